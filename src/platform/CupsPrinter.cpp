#include "platform/CupsPrinter.h"

#include <cups/cups.h>

#include "platform/FatalError.h"

namespace wavco {
namespace {

constexpr const char* JobTitle = "wavcopre";
constexpr const char* DocumentName = "chart";

// Held-back bytes go to the spooler at each line end, or sooner when this many pile up.
constexpr std::size_t MaxPending = 4096;

// A server that does not answer within these times counts as one that cannot be reached
// (connecting) or as one that refused or failed the job (any later request), rather than
// holding the program.
constexpr int ConnectTimeoutMs = 10000;
constexpr double RequestTimeoutSeconds = 30.0;

class CupsSpooler : public PrintSpooler {
 public:
  ~CupsSpooler() override { Disconnect(); }

  bool Connect() override {
    Disconnect();
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         ConnectTimeoutMs, nullptr);
    if (http_ == nullptr) return false;
    // With no callback to ask, an answer that does not come within this time fails the request.
    httpSetTimeout(http_, RequestTimeoutSeconds, nullptr, nullptr);
    return true;
  }

  void Disconnect() override {
    ForgetDestination();
    if (http_ != nullptr) httpClose(http_);
    http_ = nullptr;
  }

  std::string DefaultDestination() override {
    ForgetDestination();
    // No name asks for the user's default: PRINTER or LPDEST, then the lpoptions files,
    // then the server's default.
    destination_ = cupsGetNamedDest(http_, nullptr, nullptr);
    return destination_ == nullptr ? std::string() : std::string(destination_->name);
  }

  int CreateJob(const std::string& destination, const std::string& title) override {
    // The destination's own options (those set with lpoptions) apply, as they do for lp.
    int optionCount = 0;
    cups_option_t* options = nullptr;
    if (destination_ != nullptr && destination == destination_->name) {
      optionCount = destination_->num_options;
      options = destination_->options;
    }
    return cupsCreateJob(http_, destination.c_str(), title.c_str(), optionCount, options);
  }

  bool StartDocument(const std::string& destination, int job,
                     const std::string& name) override {
    return cupsStartDocument(http_, destination.c_str(), job, name.c_str(), CUPS_FORMAT_TEXT,
                             1) == HTTP_STATUS_CONTINUE;
  }

  bool WriteData(std::string_view bytes) override {
    return cupsWriteRequestData(http_, bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
  }

  bool FinishDocument(const std::string& destination) override {
    // Every status below the redirection ones is a success, some with a remark.
    return cupsFinishDocument(http_, destination.c_str()) < IPP_STATUS_REDIRECTION_OTHER_SITE;
  }

  void CancelJob(const std::string& destination, int job) override {
    // On a connection of its own: the job's may have broken off in the middle of a document.
    Disconnect();
    if (!Connect()) return;
    cupsCancelJob2(http_, destination.c_str(), job, 0);
    Disconnect();
  }

  std::string ServerName() override { return cupsServer(); }

  std::string LastErrorText() override { return cupsLastErrorString(); }

 private:
  void ForgetDestination() {
    if (destination_ != nullptr) cupsFreeDests(1, destination_);
    destination_ = nullptr;
  }

  http_t* http_ = nullptr;
  cups_dest_t* destination_ = nullptr;
};

std::string UnreachableServerReport(const std::string& server, const std::string& reason) {
  return "Printer not ready: the print server cannot be reached (" + server + ": " + reason +
         ")";
}

}  // namespace

std::unique_ptr<PrintSpooler> MakeCupsSpooler() { return std::make_unique<CupsSpooler>(); }

CupsPrinter::CupsPrinter() : ownSpooler_(MakeCupsSpooler()), spooler_(*ownSpooler_) {}

CupsPrinter::CupsPrinter(PrintSpooler& spooler) : spooler_(spooler) {}

CupsPrinter::~CupsPrinter() {
  if (job_ == 0) return;
  spooler_.CancelJob(destination_, job_);
  spooler_.Disconnect();
}

void CupsPrinter::Send(std::string_view bytes) {
  if (bytes.empty()) return;
  if (job_ == 0) OpenJob();
  pending_.append(bytes);
  if (bytes.find('\n') != std::string_view::npos || pending_.size() >= MaxPending) {
    WritePending();
  }
}

void CupsPrinter::EndJob() {
  if (job_ == 0) return;
  WritePending();
  if (!spooler_.FinishDocument(destination_)) {
    Fail("Printer not ready: the print job failed: " + spooler_.LastErrorText());
  }
  job_ = 0;
  spooler_.Disconnect();
}

void CupsPrinter::OpenJob() {
  pending_.clear();
  if (!spooler_.Connect()) {
    Fail(UnreachableServerReport(spooler_.ServerName(), spooler_.LastErrorText()));
  }
  destination_ = spooler_.DefaultDestination();
  if (destination_.empty()) {
    Fail("Printer not ready: no default printer is set (see lpstat -d / lpoptions -d)");
  }
  const int job = spooler_.CreateJob(destination_, JobTitle);
  if (job == 0) Fail("Printer not ready: the print job was refused: " + spooler_.LastErrorText());
  job_ = job;
  if (!spooler_.StartDocument(destination_, job_, DocumentName)) {
    Fail("Printer not ready: the print job was refused: " + spooler_.LastErrorText());
  }
}

void CupsPrinter::WritePending() {
  if (pending_.empty()) return;
  if (!spooler_.WriteData(pending_)) {
    Fail("Printer not ready: the print job failed: " + spooler_.LastErrorText());
  }
  pending_.clear();
}

void CupsPrinter::Fail(const std::string& report) {
  if (job_ != 0) spooler_.CancelJob(destination_, job_);
  job_ = 0;
  pending_.clear();
  spooler_.Disconnect();
  throw FatalError(report);
}

}  // namespace wavco
