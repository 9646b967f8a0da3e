#pragma once

#include <string>
#include <string_view>

namespace wavco {

// Gives the terminal back to the shell when the program is stopped by SIGINT, SIGTERM, SIGHUP,
// SIGQUIT or SIGABRT (an uncaught exception ends in abort), or leaves through exit() without
// unwinding. The handler does only async-signal-safe things: it writes reset sequences that
// were prepared at start-up with write(2), puts the saved terminal mode back with tcsetattr and
// then dies of the same signal, so the parent sees the usual status (128 + signal in a shell).
// There is one terminal per process, so the saved state is process-wide; only one
// SignalRestore may exist at a time.
class SignalRestore {
 public:
  // Saves the mode of the terminal on terminalFd, which must still be the shell's mode, and
  // the handlers the five signals have now. Installs nothing yet.
  explicit SignalRestore(int terminalFd);

  // Disarms and puts the saved handlers back.
  ~SignalRestore();

  SignalRestore(const SignalRestore&) = delete;
  SignalRestore& operator=(const SignalRestore&) = delete;

  // Installs the handlers. From now on a signal or exit() writes resetSequence to outputFd
  // and restores the saved mode of the terminal.
  void Arm(int outputFd, std::string_view resetSequence);

  // Stops restoring, for when the terminal has been given back in the ordinary way.
  void Disarm();
};

// A terminfo string without its padding requests ("$<5>", "$<2*/>"), which only the terminfo
// output routines understand and which must not reach the terminal as text.
std::string StripTerminfoPadding(std::string_view capability);

}  // namespace wavco
