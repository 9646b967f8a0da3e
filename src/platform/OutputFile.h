#pragma once

#include <string>
#include <string_view>

#include "platform/ByteSource.h"

namespace wavco {

// Writes a program's output to the file a user names, as `cp` would put it there, and never
// leaves a half file:
// - a regular file, or a new name, is replaced atomically (ReplaceFile): through a symbolic
//   link the file it leads to is replaced and the link kept; a file the user may not write or
//   one marked read-only is refused;
// - a path naming an open descriptor (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is written to
//   that descriptor, where it stands, and a character device or a FIFO (/dev/null, a pipe) is
//   opened and written into: neither is ever replaced by a file;
// - anything else (a directory, a block device, a socket) is refused.
// `contents` is written first, then every byte `rest` yields, when given. A failure throws
// FatalError "Cannot write file PATH: reason".
void WriteOutputFile(const std::string& path, std::string_view contents,
                     ByteSource* rest = nullptr);

}  // namespace wavco
