#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "serve/RequestTarget.h"

namespace wavco {

// A request's head as the HTTP library hands it over: the version of its request line, its
// target, and its header fields in their order, repeated ones each on its own.
struct RequestHead {
  std::string version;  // "HTTP/1.1"
  std::string target;
  std::vector<std::pair<std::string, std::string>> fields;
};

// What RFC 9112 (and RFC 9110's field syntax) says a server must refuse, as far as the library
// lets it be seen: 400 with the sentence for
//   - a target with a blank or a control character (the request line is not three parts);
//   - a field name that is not a token: a blank before its colon ("Transfer-Encoding :"), a
//     blank before the first field, bytes outside ASCII;
//   - a field value with a control character other than a tab (a lone CR among them);
//   - Content-Length fields with different values;
//   - an HTTP/1.1 request without a Host field, with more than one, or with one that is no
//     host and port.
// Nothing when the head is sound. What the library answers itself, or hides, is listed in the
// manual page.
std::optional<HttpError> FramingFault(const RequestHead& head);

}  // namespace wavco
