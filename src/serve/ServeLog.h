#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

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

// One request as the log tells it.
struct RequestRecord {
  std::string client;     // "127.0.0.1"; "-" when unknown
  std::string method;     // "" before the request line was read whole
  std::string target;     // as the client sent it
  int status = 0;         // 0: no answer was sent
  std::size_t bytes = 0;  // of the body sent: all, or as far as it is known to have gone
  std::chrono::microseconds took{0};
  std::string cut;  // why the answer (or the request) was cut short; "" when it was not
};

// The request's log line: the time (UTC), the client, the method, the target (at most 300
// bytes, blanks and bytes outside ASCII escaped, so that a line stays one line), the status,
// the bytes, the microseconds, and "cut: WHY" after an answer that did not go out whole:
// "2026-12-25T04:31:02Z 127.0.0.1 GET /api/map.json 200 65536 10002131us cut: timeout".
std::string RequestLogLine(const RequestRecord& request);

}  // namespace wavco
