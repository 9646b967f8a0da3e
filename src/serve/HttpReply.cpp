/*
 * Turns a Reply into a libmicrohttpd response and names the reason an answer was cut short. The
 * body stays in a shared Outgoing, which the response holds through a heap-allocated shared_ptr
 * until the library calls ForgetBody. For a long body ReadBody also records there how far the
 * sending went.
 */
#include "serve/HttpReply.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace wavco {

namespace {

// Copies the piece at `position` and notes that position as the bytes sent so far. For a body of
// 40000 bytes, position 32768 and room 16384 it sets sent to 32768 and returns the last 7232.
ssize_t ReadBody(void* context, std::uint64_t position, char* buffer, std::size_t room) {
  Outgoing& outgoing = **static_cast<std::shared_ptr<Outgoing>*>(context);
  const std::string& body = *outgoing.body;
  outgoing.sent = static_cast<std::size_t>(position);
  if (position >= body.size()) return MHD_CONTENT_READER_END_OF_STREAM;
  const std::size_t count = std::min(room, body.size() - static_cast<std::size_t>(position));
  std::memcpy(buffer, body.data() + position, count);
  return static_cast<ssize_t>(count);
}

void ForgetBody(void* context) { delete static_cast<std::shared_ptr<Outgoing>*>(context); }

}  // namespace

// The outgoing body must not be null, even for an answer without content: its size is read first.
MHD_Response* MakeResponse(const Reply& reply, bool api, const std::string& assetTag,
                           std::size_t block, std::shared_ptr<Outgoing> outgoing) {
  const std::size_t size = outgoing->body->size();
  // The library takes only a plain pointer, so the shared_ptr itself goes on the heap; it keeps
  // the body's bytes alive after the request has let go of them.
  auto* context = new std::shared_ptr<Outgoing>(std::move(outgoing));
  // A short body goes out with the header in one write; a long one in pieces, so that a cut
  // answer tells how far it went.
  MHD_Response* response =
      size <= OneWriteBytes
          ? MHD_create_response_from_buffer_with_free_callback_cls(
                size, const_cast<char*>((*context)->body->data()), &ForgetBody, context)
          : MHD_create_response_from_callback(size, std::min(size, block), &ReadBody, context,
                                              &ForgetBody);
  // Without a response the library will not call ForgetBody, so the context is freed here.
  if (response == nullptr) {
    delete context;
    return nullptr;
  }
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
  MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
  if (api) {
    MHD_add_response_header(response, MHD_HTTP_HEADER_ACCESS_CONTROL_ALLOW_ORIGIN, "*");
    // no-store forbids keeping a momentary answer; no-cache lets it be kept but asks for a check
    // before reuse.
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL,
                            reply.momentary ? "no-store" : "no-cache");
  } else {
    if (!assetTag.empty())
      MHD_add_response_header(response, MHD_HTTP_HEADER_ETAG, assetTag.c_str());
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-cache");
  }
  if (reply.status == 405) MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, "GET, HEAD");
  if (reply.retryAfterSeconds > 0) {
    MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER,
                            std::to_string(reply.retryAfterSeconds).c_str());
  }
  if (reply.closes || reply.status == 413 || reply.status == 431 || reply.status == 414) {
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
  }
  return response;
}

const char* CutReason(MHD_RequestTerminationCode code) {
  switch (code) {
    case MHD_REQUEST_TERMINATED_COMPLETED_OK:
      return "";
    case MHD_REQUEST_TERMINATED_TIMEOUT_REACHED:
      return "timeout";
    case MHD_REQUEST_TERMINATED_DAEMON_SHUTDOWN:
      return "server stopping";
    case MHD_REQUEST_TERMINATED_READ_ERROR:
    case MHD_REQUEST_TERMINATED_CLIENT_ABORT:
      return "client gone";
    default:
      return "error";
  }
}

}  // namespace wavco
