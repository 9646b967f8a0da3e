#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wavco {

// Reads the whole file. A file that cannot be opened or read throws FatalError with a report
// that names the file and the system's reason.
std::string ReadFileBytes(const std::string& path);

// Reads a file that must be a regular one of at most maximumBytes, for files a user names on a
// command line: a device, a FIFO or a file too large throws FatalError naming it rather than
// blocking or filling memory.
std::string ReadRegularFileBytes(const std::string& path, std::size_t maximumBytes);

// Replaces the file with the given bytes atomically: a temporary file in the same directory is
// written, flushed, fsync'ed and renamed over the old one, so the file is at every moment
// either the old one or the complete new one. A failure removes the temporary file, leaves the
// old file as it was and throws FatalError naming the file and the system's reason.
void ReplaceFile(const std::string& path, std::string_view contents);

}  // namespace wavco
