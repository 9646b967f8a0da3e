#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "pictures/Picture.h"

namespace wavco {

// The standard output's name for -o.
inline constexpr std::string_view StandardOutputName = "-";

// The picture format of -o and --format: the file's extension (.png or .svg), or --format png
// or svg, which must agree with the extension when the file has one; "-" (standard output)
// takes --format and PNG without it. Anything else throws UsageError. `format` is the
// --format as typed, "text" when not given.
PictureFormat ChoosePictureFormat(const std::string& output, const std::string& format);

// Writes a command's bytes to `out` for "-", otherwise replaces the file atomically
// (ReplaceFile): the file is the old one or the whole new one at every moment, and a failure
// throws FatalError naming the file and the system's reason. A character device or a pipe
// (/dev/null, /dev/stdout, a FIFO) is written into instead, never replaced; another special
// file is refused.
void WriteOutput(const std::string& output, std::string_view bytes, std::ostream& out);

// The picture that draw() makes; Cairo's failure to draw it (no memory for a large image) is
// reported as a FatalError with Cairo's reason.
std::string DrawPicture(const std::function<std::string()>& draw);

// The --size option: WIDTHxHEIGHT within the pictures' limits, or UsageError.
PictureSize ParseSizeOption(const std::string& text);

}  // namespace wavco
