#include "platform/SignalRestore.h"

#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace wavco {
namespace {

constexpr std::array<int, 5> RestoredSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};

// Process-wide state read by the handler; written only while the handlers are not installed
// or, for armed, as a single sig_atomic_t.
struct SavedState {
  bool exists = false;
  int terminalFd = -1;
  bool haveMode = false;
  termios mode{};
  std::array<struct sigaction, RestoredSignals.size()> previousHandlers{};
  bool handlersInstalled = false;
  int outputFd = -1;
  std::array<char, 1024> reset{};
  std::size_t resetLength = 0;
  bool exitHookRegistered = false;
};

SavedState saved;
volatile std::sig_atomic_t armed = 0;

void RestoreTerminal() {
  if (armed == 0) return;
  armed = 0;
  std::size_t done = 0;
  while (done < saved.resetLength) {
    const ssize_t put =
        ::write(saved.outputFd, saved.reset.data() + done, saved.resetLength - done);
    if (put <= 0) break;  // a hung-up terminal takes nothing; there is nothing better to do
    done += static_cast<std::size_t>(put);
  }
  if (saved.haveMode) ::tcsetattr(saved.terminalFd, TCSANOW, &saved.mode);
}

extern "C" void RestoreAndDie(int signalNumber) {
  RestoreTerminal();
  // The keyboard's quit character ends the program like an interrupt; it leaves no core file
  // in the user's directory.
  if (signalNumber == SIGQUIT) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signalNumber, &fallback, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signalNumber);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(signalNumber);
  ::_exit(128 + signalNumber);  // only if the default action did not end the process
}

extern "C" void RestoreAtExit() { RestoreTerminal(); }

void PutBackHandlers() {
  if (!saved.handlersInstalled) return;
  for (std::size_t index = 0; index < RestoredSignals.size(); ++index) {
    ::sigaction(RestoredSignals[index], &saved.previousHandlers[index], nullptr);
  }
  saved.handlersInstalled = false;
}

}  // namespace

SignalRestore::SignalRestore(int terminalFd) {
  if (saved.exists) throw std::logic_error("only one SignalRestore may exist at a time");
  saved.exists = true;
  saved.terminalFd = terminalFd;
  saved.haveMode = ::tcgetattr(terminalFd, &saved.mode) == 0;
  for (std::size_t index = 0; index < RestoredSignals.size(); ++index) {
    ::sigaction(RestoredSignals[index], nullptr, &saved.previousHandlers[index]);
  }
}

SignalRestore::~SignalRestore() {
  Disarm();
  saved.exists = false;
}

void SignalRestore::Arm(int outputFd, std::string_view resetSequence) {
  Disarm();
  saved.outputFd = outputFd;
  saved.resetLength = std::min(resetSequence.size(), saved.reset.size());
  resetSequence.copy(saved.reset.data(), saved.resetLength);
  if (!saved.exitHookRegistered) {
    std::atexit(RestoreAtExit);
    saved.exitHookRegistered = true;
  }
  struct sigaction handler {};
  handler.sa_handler = RestoreAndDie;
  sigfillset(&handler.sa_mask);  // one restore at a time, whatever else arrives
  armed = 1;
  for (const int signalNumber : RestoredSignals) ::sigaction(signalNumber, &handler, nullptr);
  saved.handlersInstalled = true;
}

void SignalRestore::Disarm() {
  PutBackHandlers();
  armed = 0;
}

std::string StripTerminfoPadding(std::string_view capability) {
  std::string plain;
  for (std::size_t index = 0; index < capability.size(); ++index) {
    if (capability.compare(index, 2, "$<") == 0) {
      const auto close = capability.find('>', index + 2);
      if (close != std::string_view::npos) {
        index = close;
        continue;
      }
    }
    plain += capability[index];
  }
  return plain;
}

}  // namespace wavco
