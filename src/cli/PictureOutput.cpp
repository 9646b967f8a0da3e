#include "cli/PictureOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/UsageError.h"
#include "platform/FatalError.h"
#include "platform/FileCalls.h"
#include "platform/FileStore.h"

namespace wavco {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw FatalError("Cannot write file " + path + ": " + std::strerror(error));
}

void WriteInPlace(const std::string& path, std::string_view bytes) {
  const FileCalls& calls = CurrentFileCalls();
  const int fd = calls.openFile(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) Fail(path, errno);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = calls.writeBytes(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      calls.closeFile(fd);
      Fail(path, error);
    }
    written += static_cast<std::size_t>(put);
  }
  if (calls.closeFile(fd) != 0) Fail(path, errno);
}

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
  // A device or a pipe (/dev/null, /dev/stdout, a FIFO) is written into: replacing it would put
  // a regular file where the device was. Other special files are refused.
  struct stat info {};
  if (::stat(output.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    if (!S_ISCHR(info.st_mode) && !S_ISFIFO(info.st_mode)) {
      throw FatalError("Cannot write file " + output + ": not a file, a device or a pipe");
    }
    WriteInPlace(output, bytes);
    return;
  }
  ReplaceFile(output, bytes);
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
