#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wavco {

// Reads the comma- and line-separated fields of the configuration file. A line end separates
// fields just as a comma does, so only the order of the fields matters.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  // The next number field: the run up to a comma, blank or line end (at most 255
  // characters), as NumberValue reads it. No value at the end of the file.
  std::optional<std::string> NextNumberText();

  // The next text field: up to the closing double quote when it starts with one (the quotes
  // dropped), otherwise up to a comma or line end with its blanks. No value at the end of the
  // file.
  std::optional<std::string> NextText();

 private:
  bool AtEnd() const { return position_ >= bytes_.size(); }
  char Peek() const { return bytes_[position_]; }
  void SkipBlanks();
  void EndField();

  std::string_view bytes_;
  std::size_t position_ = 0;
};

}  // namespace wavco
