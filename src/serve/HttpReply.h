#pragma once

#include <microhttpd.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "serve/QueryDoor.h"

namespace wavco {

// A body on its way: shared by the library's response, which reads it in pieces, and the
// request, which logs how far it went.
struct Outgoing {
  std::shared_ptr<const std::string> body;
  // Every byte before the piece the library asked for last has been written to the socket:
  // the library asks for the next piece only when the one before is sent. Nothing is known of
  // a body sent in one write.
  std::atomic<std::size_t> sent{0};
};

// A body up to this long goes out with the header in one write (in pieces, each would be a
// write of its own: some 15% more of the server's time for a short answer).
inline constexpr std::size_t OneWriteBytes = 16 * 1024;

// The library's response for a reply: its body from `outgoing`, in one write up to
// OneWriteBytes, else read in pieces of at most `block` bytes, and its headers: the media type,
// nosniff, for the API (`api`) the origin and the caching of a momentary or a fixed answer, for a
// dashboard file its tag and no-cache, Allow after 405, Retry-After, and Connection: close after a
// reply that closes the connection (a refused framing, 413, 414, 431). Null when the library has no
// memory for it.
MHD_Response* MakeResponse(const Reply& reply, bool api, const std::string& assetTag,
                           std::size_t block, std::shared_ptr<Outgoing> outgoing);

// Why an answer did not go out whole, for the log: "timeout", "client gone", "server
// stopping", "error"; "" when it did.
const char* CutReason(MHD_RequestTerminationCode code);

}  // namespace wavco
