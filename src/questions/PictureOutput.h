#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/MapProjection.h"
#include "pictures/Picture.h"
#include "pictures/Theme.h"

namespace wavco {

// The standard output's name for -o.
inline constexpr std::string_view StandardOutputName = "-";

// The picture format of -o and --format: the file's extension (.png or .svg), or --format png
// or svg, which must agree with the extension when the file has one; "-" (standard output)
// takes --format and PNG without it. Anything else throws UsageError. `format` is the
// --format as typed, "text" when not given. A program that cannot draw (PicturesUnavailable)
// throws FatalError with the reason here, before the picture's numbers are computed.
PictureFormat ChoosePictureFormat(const std::string& output, const std::string& format);

// Writes a command's bytes to `out` for "-", otherwise to the file as WriteOutputFile does:
// a regular file (or a link's) replaced atomically, a descriptor, device or pipe written into,
// a read-only file or another special file refused with FatalError naming it.
void WriteOutput(const std::string& output, std::string_view bytes, std::ostream& out);

// Refuses (UsageError) an -o that names one of the files the command reads, by any path: a
// link, a hard link or another spelling of its name.
void RefuseOutputOntoInputs(const std::string& output, const std::vector<std::string>& inputs);

// The picture that draw() makes; Cairo's failure to draw it (no memory for a large image) is
// reported as a FatalError with Cairo's reason.
std::string DrawPicture(const std::function<std::string()>& draw);

// The --size option: WIDTHxHEIGHT within the pictures' limits, or UsageError.
PictureSize ParseSizeOption(const std::string& text);

// The --theme option, light or dark, and the map's --projection, equirectangular or
// azimuthal; anything else is a UsageError.
PictureTheme ParseThemeOption(const std::string& text);
MapProjection ParseProjectionOption(const std::string& text);

}  // namespace wavco
