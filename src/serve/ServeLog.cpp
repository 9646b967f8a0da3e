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

namespace {

std::string LoggedTarget(std::string_view target) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (const char c : target.substr(0, 300)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 32 || byte >= 127) {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else {
      out += c;
    }
  }
  if (target.size() > 300) out += "...";
  return out;
}

}  // namespace

std::string RequestLogLine(const RequestRecord& request) {
  std::string line = UtcTimestamp() + " " + request.client + " " +
                     (request.method.empty() ? "-" : request.method) + " " +
                     (request.target.empty() ? "-" : LoggedTarget(request.target)) + " " +
                     (request.status == 0 ? "-" : std::to_string(request.status)) + " " +
                     std::to_string(request.bytes) + " " + std::to_string(request.took.count()) +
                     "us";
  if (!request.cut.empty()) line += " cut: " + request.cut;
  return line;
}

}  // namespace wavco
