#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace wavco {

// How the poller stands with the rig.
enum class RigLink {
  Connecting,  // no answer yet since the start
  Connected,   // the last question was answered with a frequency
  Lost,        // the last question or connection failed (the reason says how)
};

// The poller's view of the rig, as a copy that readers keep.
struct RigState {
  RigLink link = RigLink::Connecting;
  std::string reason;                                   // Lost: why, a sentence; else empty
  std::chrono::system_clock::time_point linkSince{};    // when the link (or its reason) changed
  std::optional<std::int64_t> frequencyHz;              // the last frequency read, kept when lost
  std::chrono::system_clock::time_point frequencyAt{};  // when it was read
  std::uint64_t changes = 0;  // counts the changes of link, reason and frequency
};

// "connecting", "connected" or "lost": the words of the documents and the log.
inline const char* RigLinkName(RigLink link) {
  switch (link) {
    case RigLink::Connecting:
      return "connecting";
    case RigLink::Connected:
      return "connected";
    case RigLink::Lost:
      return "lost";
  }
  return "lost";
}

}  // namespace wavco
