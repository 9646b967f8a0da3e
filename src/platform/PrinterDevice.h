#pragma once

#include <string_view>

namespace wavco {

// The printed page: a chart is completed to this many lines, each of at most this many
// characters, as on the paper of a line printer.
inline constexpr int PrinterPageLines = 66;
inline constexpr int PrinterColumns = 80;

// Where printed lines go: the system print spooler in production, a recording printer in
// tests. A job opens with the first bytes sent after the previous EndJob.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;

  // Sends bytes (printed characters and CR LF line ends) to the current job. A printer that
  // is not ready throws FatalError naming the condition.
  virtual void Send(std::string_view bytes) = 0;

  // Completes the current job, if one is open, and hands it to the printer.
  virtual void EndJob() = 0;
};

}  // namespace wavco
