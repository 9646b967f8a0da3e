#include "platform/FileNames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/FatalError.h"

namespace wavco {

namespace {

// Links followed to the file they lead to, as many as the system follows.
constexpr int MaximumLinkHops = 40;

[[noreturn]] void Fail(const std::string& path, int error) {
  throw FatalError("Cannot write file " + path + ": " + std::strerror(error));
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::optional<OpenDescriptor> DescriptorNamed(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string number = slash == std::string::npos ? path : path.substr(slash + 1);
  if (number.empty() || number.size() > 9 ||
      !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // /dev/fd, /proc/self/fd and /proc/thread-self/fd are all links to a process's folder.
  char* resolved = ::realpath(DirectoryOf(path).c_str(), nullptr);
  if (resolved == nullptr) return std::nullopt;
  const std::string folder = resolved;
  std::free(resolved);
  const auto digitsAt = [&](std::size_t& at) {
    const std::size_t start = at;
    while (at < folder.size() && std::isdigit(static_cast<unsigned char>(folder[at]))) ++at;
    return at > start;
  };
  if (!folder.starts_with("/proc/")) return std::nullopt;
  std::size_t at = 6;
  if (!digitsAt(at)) return std::nullopt;
  const int pid = std::stoi(folder.substr(6, at - 6));
  if (folder.compare(at, std::string::npos, "/fd") != 0) {
    if (folder.compare(at, 6, "/task/") != 0) return std::nullopt;
    at += 6;
    if (!digitsAt(at) || folder.compare(at, std::string::npos, "/fd") != 0) return std::nullopt;
  }
  return OpenDescriptor{std::stoi(number), pid == ::getpid()};
}

std::string LinkTarget(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < MaximumLinkHops; ++hop) {
    if (DescriptorNamed(current)) return current;
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::vector<char> buffer(static_cast<std::size_t>(std::max<off_t>(status.st_size, 255)) + 1);
    const ssize_t length = ::readlink(current.c_str(), buffer.data(), buffer.size());
    if (length < 0) Fail(path, errno);
    std::string next(buffer.data(), static_cast<std::size_t>(length));
    if (next.empty()) Fail(path, ENOENT);
    current = next.front() == '/' ? next : DirectoryOf(current) + "/" + next;
  }
  Fail(path, ELOOP);
}

}  // namespace wavco
