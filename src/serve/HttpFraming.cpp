#include "serve/HttpFraming.h"

#include <cstring>
#include <string_view>

namespace wavco {

namespace {

bool IsAlphaNumeric(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// RFC 9110's tchar.
bool IsToken(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!IsAlphaNumeric(c) && std::strchr("!#$%&'*+-.^_`|~", c) == nullptr) return false;
  }
  return true;
}

bool HoldsControl(std::string_view text, bool tabAllowed) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 32 && !(tabAllowed && c == '\t')) || byte == 127) return true;
  }
  return false;
}

// RFC 3986's host (a name, an IPv4 address or a bracketed IPv6 one) with an optional port:
// only the characters they are made of. An empty Host is what a client sends for a target
// without an authority.
bool IsHostAndPort(std::string_view value) {
  for (const char c : value) {
    if (!IsAlphaNumeric(c) && std::strchr("-._~%!$&'()*+,;=:[]", c) == nullptr) return false;
  }
  return true;
}

// A field value without the blanks and tabs the library leaves at its end.
std::string_view Trimmed(std::string_view value) {
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  return value;
}

bool NameIs(std::string_view name, std::string_view lower) {
  if (name.size() != lower.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c =
        name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<HttpError> FramingFault(const RequestHead& head) {
  if (head.target.find(' ') != std::string::npos || HoldsControl(head.target, false)) {
    return HttpError(400, "the request line is not a method, a target and a version");
  }
  std::optional<std::string_view> length;
  int hosts = 0;
  std::string_view host;
  for (const auto& [name, value] : head.fields) {
    if (!IsToken(name)) {
      return HttpError(400,
                       "a header field's name is not a token (a blank before its colon, "
                       "or before the first field?)");
    }
    if (HoldsControl(value, true)) {
      return HttpError(400, "a header field's value holds a control character");
    }
    if (NameIs(name, "content-length")) {
      if (length && *length != Trimmed(value)) {
        return HttpError(400, "the request has Content-Length fields of different values");
      }
      length = Trimmed(value);
    }
    if (NameIs(name, "host")) {
      ++hosts;
      host = Trimmed(value);
    }
  }
  const bool hostRequired = head.version.rfind("HTTP/1.", 0) == 0 && head.version != "HTTP/1.0";
  if (hostRequired && hosts == 0) return HttpError(400, "an HTTP/1.1 request needs a Host field");
  if (hosts > 1) return HttpError(400, "the request has more than one Host field");
  if (!IsHostAndPort(host)) {
    return HttpError(400, "the Host field is not a host and port");
  }
  return std::nullopt;
}

}  // namespace wavco
