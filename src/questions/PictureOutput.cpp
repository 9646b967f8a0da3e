/*
 * Checks the options of commands that draw pictures and delivers the finished bytes. The parsers
 * turn typed text into a format, size, theme or projection, or throw UsageError listing what is
 * accepted. Drawing failures become FatalError, and the output goes to a stream or a file.
 */
#include "questions/PictureOutput.h"

#include <sys/stat.h>

#include "platform/FatalError.h"
#include "platform/OutputFile.h"
#include "questions/OutputFormat.h"
#include "questions/Parameters.h"
#include "questions/UsageError.h"

namespace wavco {

namespace {

// "light or dark": the names of a table of names.
template <typename Table>
std::string NamesText(const Table& names) {
  std::vector<std::string> words;
  for (const auto& [name, value] : names) words.emplace_back(name);
  return AlternativesText(words);
}

}  // namespace

PictureFormat ChoosePictureFormat(const std::string& output, const std::string& format) {
  std::optional<PictureFormat> asked;
  for (const PictureFormat each : PictureFormats) {
    if (format == PictureFormatName(each)) asked = each;
  }
  // The default name counts as no request, so a typed "--format text" acts like no --format and
  // the file's extension decides.
  if (!asked && format != DefaultFormatName) {
    throw UsageError("--format: \"" + format + "\" is not png or svg for a picture");
  }
  // Standard output has no extension to read, so it takes the requested format or PNG. With "-"
  // the two therefore cannot disagree below.
  const std::optional<PictureFormat> named = output == StandardOutputName
                                                 ? asked.value_or(PictureFormat::Png)
                                                 : PictureFormatOfPath(output);
  if (asked && named && *asked != *named) {
    throw UsageError("--format " + format + " does not match the " +
                     std::string(PictureFormatName(*named)) + " file " + output);
  }
  if (!asked && !named) {
    throw UsageError("-o: \"" + output +
                     "\" names no .png or .svg file (or give --format png or svg)");
  }
  // Comes after the usage checks, so a mistyped option is reported as such even where pictures
  // cannot be drawn.
  if (const std::optional<std::string> problem = PicturesUnavailable()) throw FatalError(*problem);
  // At least one is set here, and when both are they are equal.
  return asked ? *asked : *named;
}

void WriteOutput(const std::string& output, std::string_view bytes, std::ostream& out) {
  if (output == StandardOutputName) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return;
  }
  WriteOutputFile(output, bytes);
}

void RefuseOutputOntoInputs(const std::string& output, const std::vector<std::string>& inputs) {
  struct stat target {};
  // An output that stat cannot find has no existing file to compare with the inputs.
  if (output == StandardOutputName || ::stat(output.c_str(), &target) != 0) return;
  for (const std::string& input : inputs) {
    struct stat read {};
    // The same device and inode mean the same file, whatever the path; stat follows symbolic
    // links, so those are caught as well.
    if (::stat(input.c_str(), &read) == 0 && read.st_dev == target.st_dev &&
        read.st_ino == target.st_ino) {
      throw UsageError("-o: " + output + " would replace " + input +
                       ", which the command reads; give another file");
    }
  }
}

std::string DrawPicture(const std::function<std::string()>& draw) {
  try {
    return draw();
  } catch (const FatalError&) {
    // Passed on unchanged, so that the handler below rewraps only other runtime errors.
    throw;
  } catch (const std::runtime_error& error) {
    throw FatalError(error.what());
  }
}

PictureTheme ParseThemeOption(const std::string& text) {
  const std::optional<PictureTheme> theme = PictureThemeNamed(text);
  if (!theme) throw UsageError("--theme: \"" + text + "\" is not " + NamesText(PictureThemeNames));
  return *theme;
}

MapProjection ParseProjectionOption(const std::string& text) {
  const std::optional<MapProjection> projection = MapProjectionNamed(text);
  if (!projection) {
    throw UsageError("--projection: \"" + text + "\" is not " + NamesText(MapProjectionNames));
  }
  return *projection;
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
