#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "rig/RigAddress.h"
#include "rig/WakeSignal.h"

namespace wavco {

// One TCP connection to rigctld, speaking its text protocol: a command line out, a line of
// answer back. Every wait is bounded by its timeout and ends at once when the wake signal is
// raised; nothing it reads is kept beyond one line of at most MaxAnswerBytes. Every failure is
// a RigFault with the reason (the signal raised too: "stopping").
class RigConnection {
 public:
  static constexpr std::size_t MaxAnswerBytes = 256;

  // Looks the host up and connects to the first of its addresses that accepts, all within
  // `timeout`.
  RigConnection(const RigAddress& address, std::chrono::milliseconds timeout,
                const WakeSignal& wake);
  ~RigConnection();
  RigConnection(const RigConnection&) = delete;
  RigConnection& operator=(const RigConnection&) = delete;

  // Sends get_freq (`f`) and gives the first line of the answer, without its line end. Bytes
  // that arrive before the question (an answer to nothing) are refused, since every later
  // answer would be read against the wrong question.
  std::string AskFrequency(std::chrono::milliseconds timeout);

 private:
  void FailIfUnasked();
  int fd_ = -1;
  const WakeSignal& wake_;
};

}  // namespace wavco
