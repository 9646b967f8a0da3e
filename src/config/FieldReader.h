#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ByteSource.h"

namespace wavco {

// Reads the comma- and line-separated fields of the configuration file, taking the bytes from
// their source only as far as the fields read need them. A line end separates fields just as
// a comma does, so only the order of the fields matters.
class FieldReader {
 public:
  explicit FieldReader(ByteSource& source) : stream_(source) {}

  // The next number field: the run up to a comma, blank or line end (at most 255
  // characters), as NumberValue reads it. No value at the end of the file.
  std::optional<std::string> NextNumberText();

  // The next text field: up to the closing double quote when it starts with one (the quotes
  // dropped), otherwise up to a comma or line end with its blanks. It keeps its first 255
  // characters, more than any typed entry can hold; the rest of the field is read past. No
  // value at the end of the file.
  std::optional<std::string> NextText();

  // Whether the field read last was longer than the characters it kept.
  bool LastFieldCut() const { return lastCut_; }

  static constexpr std::size_t MaximumFieldLength = 255;

 private:
  bool AtEnd() { return stream_.AtEnd(); }
  char Peek() const { return stream_.Peek(); }
  void SkipBlanks();
  void EndField();

  ByteStream stream_;
  bool lastCut_ = false;
};

}  // namespace wavco
