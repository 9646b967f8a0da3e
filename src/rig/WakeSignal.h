#pragma once

#include <chrono>

namespace wavco {

// A one-way signal that ends every wait of the rig's poller at once: a pipe that is written to
// once and never drained, so that poll() on its read end reports it from then on, beside a
// socket too.
class WakeSignal {
 public:
  WakeSignal();  // std::system_error when the system has no pipe to give
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  // Raises the signal; safe from any thread, any number of times.
  void Raise();
  bool Raised() const;
  // Waits up to `duration` (none when negative); true when the signal is raised.
  bool WaitFor(std::chrono::milliseconds duration) const;
  // The descriptor to poll for POLLIN beside others.
  int Descriptor() const { return read_; }

 private:
  int read_ = -1;
  int write_ = -1;
};

}  // namespace wavco
