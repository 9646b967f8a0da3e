#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wavco {

// A request the server refuses, with its HTTP status and the sentence of its JSON body.
class HttpError : public std::runtime_error {
 public:
  HttpError(int status, const std::string& sentence)
      : std::runtime_error(sentence), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};

// The parameters of a query string in their order, names and values decoded.
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// A request's target ("/api/chart?to=LONDON&date=2026-12-25") split into its path and its
// parameters. Both are percent-decoded; in the query a "+" is a blank, as forms send it. A
// malformed escape, a NUL or control byte, or a text that is not UTF-8 throws HttpError 400.
struct RequestTarget {
  std::string path;
  QueryParameters parameters;
};
RequestTarget ParseRequestTarget(std::string_view target);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool IsUtf8(std::string_view text);

}  // namespace wavco
