#pragma once

#include <string>

namespace wavco {

// The broker password kept in a file, so that it never stands on a command line (where every
// user of the machine can read it). The password is the file's first line without its line end.
// The file must be a regular file that other users cannot read (as ssh asks of a key), at most
// 4 KiB, its first line not empty; anything else throws FatalError naming the file and saying how
// to mend it.
std::string ReadPasswordFile(const std::string& path);

}  // namespace wavco
