#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/SheetLayout.h"

namespace wavco {

// A destination as the spooler describes it.
struct PrintDestination {
  std::string name;  // empty when no default destination is set
  // The options set for it, which every job on it carries, as lp gives them: those of lpoptions
  // (or of the instance PRINTER or LPDEST names) and the queue's own defaults.
  PrintOptions options;
  // A raw queue hands the bytes of a job to the device as they stand (a line printer); any
  // other lays plain text out on its sheets with the text filter.
  bool raw = false;
  // The sheet a job prints on: the one the options name, else the queue's default; nothing
  // when the queue reports none.
  std::optional<Sheet> sheet;
};

// The calls through which CupsPrinter hands a job to the system print spooler. Production uses
// CUPS (MakeCupsSpooler in platform/CupsPrinter.h); a test puts a scripted spooler in its place
// to see how the bytes are framed into jobs and to make any step fail.
//
// One job is one connection: Connect, DefaultDestination, CreateJob, StartDocument,
// WriteData as often as needed, FinishDocument, Disconnect. After a call that failed,
// LastErrorText gives the spooler's own words for it.
class PrintSpooler {
 public:
  virtual ~PrintSpooler() = default;

  // Opens a connection to the print server; false when it cannot be reached.
  virtual bool Connect() = 0;
  // Closes the connection, if one is open.
  virtual void Disconnect() = 0;

  // The default destination as the spooler's own settings give it (the user's and the
  // system's choice of default printer); its name is empty when none is set.
  virtual PrintDestination DefaultDestination() = 0;

  // Creates a job on the destination with exactly these options; the job id, or 0 when the
  // job is refused.
  virtual int CreateJob(const std::string& destination, const std::string& title,
                        const PrintOptions& options) = 0;
  // Starts the job's one document, of plain text; false when refused.
  virtual bool StartDocument(const std::string& destination, int job, const std::string& name) = 0;
  // Sends bytes of the document; false when they could not be delivered.
  virtual bool WriteData(std::string_view bytes) = 0;
  // Ends the document, which lets the job print; false when the spooler fails the job.
  virtual bool FinishDocument(const std::string& destination) = 0;
  // Cancels a job that will not be completed. Never fails: there is nothing left to report.
  virtual void CancelJob(const std::string& destination, int job) = 0;

  // The server being used, as a user would name it (a host name or a socket path).
  virtual std::string ServerName() = 0;
  // The spooler's text for the last failure.
  virtual std::string LastErrorText() = 0;
};

}  // namespace wavco
