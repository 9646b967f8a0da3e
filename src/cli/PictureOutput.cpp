#include "cli/PictureOutput.h"

#include "cli/UsageError.h"
#include "platform/FatalError.h"
#include "platform/OutputFile.h"

namespace wavco {

namespace {

std::string_view FormatName(PictureFormat format) {
  return format == PictureFormat::Png ? "png" : "svg";
}

}  // namespace

PictureFormat ChoosePictureFormat(const std::string& output, const std::string& format) {
  std::optional<PictureFormat> asked;
  if (format == "png") {
    asked = PictureFormat::Png;
  } else if (format == "svg") {
    asked = PictureFormat::Svg;
  } else if (format != "text") {
    throw UsageError("--format: \"" + format + "\" is not png or svg for a picture");
  }
  if (output == StandardOutputName) return asked.value_or(PictureFormat::Png);
  const std::optional<PictureFormat> named = PictureFormatOfPath(output);
  if (asked && named && *asked != *named) {
    throw UsageError("--format " + format + " does not match the " +
                     std::string(FormatName(*named)) + " file " + output);
  }
  if (!asked && !named) {
    throw UsageError("-o: \"" + output +
                     "\" names no .png or .svg file (or give --format png or svg)");
  }
  return asked ? *asked : *named;
}

void WriteOutput(const std::string& output, std::string_view bytes, std::ostream& out) {
  if (output == StandardOutputName) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return;
  }
  WriteOutputFile(output, bytes);
}

std::string DrawPicture(const std::function<std::string()>& draw) {
  try {
    return draw();
  } catch (const FatalError&) {
    throw;
  } catch (const std::runtime_error& error) {
    throw FatalError(error.what());
  }
}

PictureSize ParseSizeOption(const std::string& text) {
  const std::optional<PictureSize> size = ParsePictureSize(text);
  if (!size) {
    throw UsageError("--size: \"" + text + "\" is not WIDTHxHEIGHT in pixels, each " +
                     std::to_string(MinimumPictureSide) + " to " +
                     std::to_string(MaximumPictureSide));
  }
  return *size;
}

}  // namespace wavco
