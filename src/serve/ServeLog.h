#pragma once

#include <mutex>
#include <string>

namespace wavco {

// The server's log: whole lines to standard error ("-") or appended to a file, each line one
// write so that lines of several threads never mix.
class ServeLog {
 public:
  // FatalError when the file cannot be opened.
  explicit ServeLog(const std::string& target);
  ~ServeLog();
  ServeLog(const ServeLog&) = delete;
  ServeLog& operator=(const ServeLog&) = delete;

  void Line(const std::string& line);

 private:
  int fd_;
  bool owned_;
  std::mutex mutex_;
};

// Now in UTC, "2026-12-25T04:31:02Z".
std::string UtcTimestamp();

}  // namespace wavco
