#include "rig/WakeSignal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

namespace wavco {

WakeSignal::WakeSignal() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "the rig poller's pipe");
  }
  read_ = ends[0];
  write_ = ends[1];
}

WakeSignal::~WakeSignal() {
  ::close(read_);
  ::close(write_);
}

void WakeSignal::Raise() {
  const char byte = 1;
  // A full pipe (after many raises) is raised already, so a failed write changes nothing.
  [[maybe_unused]] const ssize_t written = ::write(write_, &byte, 1);
}

bool WakeSignal::Raised() const { return WaitFor(std::chrono::milliseconds(0)); }

bool WakeSignal::WaitFor(std::chrono::milliseconds duration) const {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  while (true) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const long long wait = std::clamp<long long>(left.count(), 0, std::numeric_limits<int>::max());
    pollfd entry{read_, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(wait));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    if (ready == 0 && std::chrono::steady_clock::now() >= deadline) return false;
  }
}

}  // namespace wavco
