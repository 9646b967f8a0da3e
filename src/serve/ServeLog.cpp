#include "serve/ServeLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/FatalError.h"

namespace wavco {

ServeLog::ServeLog(const std::string& target) : fd_(STDERR_FILENO), owned_(false) {
  if (target.empty() || target == "-") return;
  fd_ = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) throw FatalError("Cannot write file " + target + ": " + std::strerror(errno));
  owned_ = true;
}

ServeLog::~ServeLog() {
  if (owned_) ::close(fd_);
}

void ServeLog::Line(const std::string& line) {
  const std::string text = line + '\n';
  std::lock_guard lock(mutex_);
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t put = ::write(fd_, text.data() + written, text.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;  // a log that cannot be written loses the line, not the service
    written += static_cast<std::size_t>(put);
  }
}

std::string UtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace wavco
