#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/PrintSpooler.h"
#include "platform/PrinterDevice.h"

namespace wavco {

// The printer of the real programs: each job (a chart) becomes one print job of plain text on
// the default destination of the system print spooler.
//
// Nothing is contacted until the first bytes of a job arrive, so a program that never prints
// needs no print server. The first bytes connect, look up the default destination, create the
// job and start its document; the bytes then stream to the spooler a line at a time; EndJob
// finishes the document, which lets the job print, and closes the connection.
//
// The job carries the destination's own options. A raw queue (a line printer) receives the
// bytes as they stand; on any other queue the text filter lays the page out, and the job also
// carries the options that set the page on one sheet of the queue's paper (OnePageOptions),
// apart from those the destination's options already give.
//
// A printer that is not ready throws FatalError from Send or EndJob, naming the condition: no
// default printer, a print server that cannot be reached, a job the spooler refused or failed.
// The job is cancelled first, so nothing half-sent is printed.
class CupsPrinter : public PrinterDevice {
 public:
  // Through CUPS, at the server and default destination its own settings name.
  CupsPrinter();
  // Through the given spooler, which must outlive the printer.
  explicit CupsPrinter(PrintSpooler& spooler);
  // Cancels a job left open, as when a failure elsewhere ends the program mid-chart.
  ~CupsPrinter() override;

  CupsPrinter(const CupsPrinter&) = delete;
  CupsPrinter& operator=(const CupsPrinter&) = delete;

  void Send(std::string_view bytes) override;
  void EndJob() override;

 private:
  void OpenJob();
  // Hands the bytes held back so far to the spooler.
  void WritePending();
  // Cancels the open job, closes the connection and throws FatalError with the report.
  [[noreturn]] void Fail(const std::string& report);

  std::unique_ptr<PrintSpooler> ownSpooler_;
  PrintSpooler& spooler_;
  std::string destination_;
  int job_ = 0;          // the open job's id, 0 when none is open
  std::string pending_;  // bytes of the open job not yet handed to the spooler
};

// The system print spooler through the CUPS library.
std::unique_ptr<PrintSpooler> MakeCupsSpooler();

}  // namespace wavco
