#pragma once

#include <optional>
#include <string>

namespace wavco {

// The directory part of a path ("." for a bare name), where a file replacing it is made so
// that it lands on the same file system.
std::string DirectoryOf(const std::string& path);

// A descriptor of a process named by a path of its folder in /proc, as /dev/stdout,
// /dev/fd/N, /proc/self/fd/N and /proc/PID/fd/N do: its number, and whether it is one of this
// process's own.
struct OpenDescriptor {
  int number = -1;
  bool own = false;
};
std::optional<OpenDescriptor> DescriptorNamed(const std::string& path);

// The file that the path leads to through its symbolic links (relative ones taken from the
// link's own directory), or the path itself when it is no link; a name a link leads to that
// does not exist is where a new file goes. A descriptor's path (DescriptorNamed) ends the
// way: its link is no file's name. Too many links throw FatalError.
std::string LinkTarget(const std::string& path);

}  // namespace wavco
