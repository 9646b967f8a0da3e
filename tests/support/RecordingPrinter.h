#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PrinterDevice.h"

namespace wavco {

// A printer for tests: records the bytes of each job, a job being everything sent between two
// EndJob() calls, and can be made to fail like a printer that is not ready.
class RecordingPrinter : public PrinterDevice {
 public:
  void Send(std::string_view bytes) override;
  void EndJob() override;

  // Every later Send() throws FatalError with this report.
  void FailWith(std::string report) { failure_ = std::move(report); }

  // The completed jobs, in order.
  const std::vector<std::string>& Jobs() const { return jobs_; }
  // The bytes of the job still open (sent since the last EndJob).
  const std::string& OpenJob() const { return open_; }

  // The lines of a job, as CrLfLines gives them.
  static std::vector<std::string> Lines(std::string_view job);

 private:
  std::vector<std::string> jobs_;
  std::string open_;
  bool jobOpen_ = false;
  std::optional<std::string> failure_;
};

}  // namespace wavco
