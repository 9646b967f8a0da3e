#include "support/RecordingPrinter.h"

#include "platform/FatalError.h"
#include "support/TextLines.h"

namespace wavco {

void RecordingPrinter::Send(std::string_view bytes) {
  if (failure_) throw FatalError(*failure_);
  if (bytes.empty()) return;
  open_.append(bytes);
  jobOpen_ = true;
}

void RecordingPrinter::EndJob() {
  if (!jobOpen_) return;
  jobs_.push_back(std::move(open_));
  open_.clear();
  jobOpen_ = false;
}

std::vector<std::string> RecordingPrinter::Lines(std::string_view job) { return CrLfLines(job); }

}  // namespace wavco
