#include "platform/CupsPrinter.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FatalError.h"
#include "platform/PrintSpooler.h"

namespace wavco {
namespace {

enum class Step { None, Connect, DefaultDestination, CreateJob, StartDocument, WriteData, Finish };

// A spooler that keeps every job it is given, checks that the calls come in an order CUPS
// accepts, and fails at one chosen step with the words CUPS would use.
class ScriptedSpooler : public PrintSpooler {
 public:
  struct Job {
    std::string destination;
    std::string title;
    PrintOptions options;
    std::string bytes;
    bool started = false;
    bool finished = false;
    bool cancelled = false;
  };

  bool Connect() override {
    ++connections;
    if (failAt == Step::Connect) return Failed("Host is down");
    connected = true;
    return true;
  }
  void Disconnect() override {
    connected = false;
    current = 0;
  }
  PrintDestination DefaultDestination() override {
    EXPECT_TRUE(connected);
    if (failAt == Step::DefaultDestination) return {};
    return described;
  }
  int CreateJob(const std::string& destination, const std::string& title,
                const PrintOptions& options) override {
    EXPECT_TRUE(connected);
    if (failAt == Step::CreateJob) {
      Failed("Destination \"lp1\" is not accepting jobs.");
      return 0;
    }
    current = nextId++;
    jobs[current] = Job{destination, title, options, "", false, false, false};
    return current;
  }
  bool StartDocument(const std::string& destination, int job, const std::string&) override {
    EXPECT_TRUE(connected);
    EXPECT_EQ(job, current);
    EXPECT_EQ(destination, jobs[job].destination);
    if (failAt == Step::StartDocument) return Failed("Document formats not supported.");
    jobs[job].started = true;
    return true;
  }
  bool WriteData(std::string_view bytes) override {
    EXPECT_TRUE(connected && current != 0 && jobs[current].started);
    if (failAt == Step::WriteData) return Failed("Broken pipe");
    jobs[current].bytes.append(bytes);
    return true;
  }
  bool FinishDocument(const std::string& destination) override {
    EXPECT_TRUE(connected && current != 0 && jobs[current].started);
    EXPECT_EQ(destination, jobs[current].destination);
    if (failAt == Step::Finish) return Failed("Printer \"lp1\" is out of paper.");
    jobs[current].finished = true;
    return true;
  }
  void CancelJob(const std::string& destination, int job) override {
    EXPECT_EQ(destination, jobs.at(job).destination);
    jobs.at(job).cancelled = true;
  }
  std::string ServerName() override { return "/run/test/cups.sock"; }
  std::string LastErrorText() override { return lastError; }

  // The bytes of the open job that the spooler holds now.
  const std::string& Received() { return jobs[current].bytes; }

  Step failAt = Step::None;
  PrintDestination described{"lp1", {}, true, std::nullopt};  // a raw queue by default
  std::map<int, Job> jobs;                                    // by job id
  int connections = 0;
  bool connected = false;

 private:
  bool Failed(std::string text) {
    lastError = std::move(text);
    return false;
  }

  int current = 0;
  int nextId = 41;
  std::string lastError = "successful-ok";
};

// A page as the console prints it: 66 numbered lines of at most 80 characters, CR LF ends.
std::string Page(char mark) {
  std::string page;
  for (int line = 1; line <= 66; ++line) {
    const std::string text = std::string(1, mark) + " LINE " + std::to_string(line);
    page += text + std::string(static_cast<std::size_t>(line % 70), '=') + "\r\n";
  }
  return page;
}

// One Send per character, as the console sends them.
void SendByCharacter(PrinterDevice& printer, std::string_view bytes) {
  for (const char character : bytes) printer.Send(std::string_view(&character, 1));
}

TEST(CupsPrinterTest, EachJobBecomesOnePrintJobWithItsBytesInOrder) {
  ScriptedSpooler spooler;
  CupsPrinter printer(spooler);
  const std::string first = Page('A');
  const std::string second = Page('B');
  SendByCharacter(printer, first);
  printer.EndJob();
  SendByCharacter(printer, second);
  printer.EndJob();

  ASSERT_EQ(spooler.jobs.size(), 2u);
  const ScriptedSpooler::Job& one = spooler.jobs.begin()->second;
  const ScriptedSpooler::Job& two = spooler.jobs.rbegin()->second;
  EXPECT_EQ(one.bytes, first);
  EXPECT_EQ(two.bytes, second);
  for (const ScriptedSpooler::Job* job : {&one, &two}) {
    EXPECT_EQ(job->destination, "lp1");
    EXPECT_EQ(job->title, "wavcopre");
    EXPECT_TRUE(job->finished);
    EXPECT_FALSE(job->cancelled);
  }
  // A connection of its own for each job, closed when the job is handed over.
  EXPECT_EQ(spooler.connections, 2);
  EXPECT_FALSE(spooler.connected);
}

TEST(CupsPrinterTest, AQueueThatLaysTextOutIsToldToSetThePageOnOneSheet) {
  // The generic PDF printer's Letter sheet, with its strips in points.
  const Sheet letter{612, 792, 18, 18, 36, 36};
  const PrintOptions own{{"copies", "1"}, {"lpi", "6"}};
  struct Case {
    const char* what;
    bool raw;
    std::optional<Sheet> sheet;
    PrintOptions expected;
  };
  // clang-format off
  const Case cases[] = {
      // A line printer gets the page as it stands, whatever its queue says of paper.
      {"raw queue", true, letter, own},
      // The user's lpi stands; the margins fit 66 lines at that pitch as best the sheet allows.
      {"filtered queue, Letter", false, letter,
       {{"copies", "1"}, {"lpi", "6"}, {"page-top", "36"}, {"page-bottom", "36"},
        {"cpi", "10.1"}, {"page-left", "20"}, {"page-right", "20"}}},
      {"filtered queue, no sheet reported", false, std::nullopt,
       {{"copies", "1"}, {"lpi", "6"}, {"page-top", "18"}, {"page-bottom", "18"},
        {"cpi", "10.4"}, {"page-left", "20"}, {"page-right", "20"}}},
  };
  // clang-format on
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    ScriptedSpooler spooler;
    spooler.described = PrintDestination{"lp1", own, test.raw, test.sheet};
    CupsPrinter printer(spooler);
    SendByCharacter(printer, Page('A'));
    printer.EndJob();
    ASSERT_EQ(spooler.jobs.size(), 1u);
    EXPECT_EQ(spooler.jobs.begin()->second.options, test.expected);
    EXPECT_EQ(spooler.jobs.begin()->second.bytes, Page('A'));
  }
}

TEST(CupsPrinterTest, LinesReachTheSpoolerAsTheyAreSent) {
  ScriptedSpooler spooler;
  CupsPrinter printer(spooler);
  SendByCharacter(printer, "FIRST LINE\r\n");
  EXPECT_EQ(spooler.Received(), "FIRST LINE\r\n");
  SendByCharacter(printer, "LAST, NOT ENDED");
  printer.EndJob();
  ASSERT_EQ(spooler.jobs.size(), 1u);
  EXPECT_EQ(spooler.jobs.begin()->second.bytes, "FIRST LINE\r\nLAST, NOT ENDED");
  EXPECT_TRUE(spooler.jobs.begin()->second.finished);
}

TEST(CupsPrinterTest, TheSpoolerIsNotContactedUntilBytesArrive) {
  ScriptedSpooler spooler;
  spooler.failAt = Step::Connect;  // as on a machine without a print server
  {
    CupsPrinter printer(spooler);
    printer.EndJob();
    printer.Send("");
    printer.EndJob();
  }
  EXPECT_EQ(spooler.connections, 0);
  EXPECT_TRUE(spooler.jobs.empty());
}

TEST(CupsPrinterTest, AJobLeftOpenIsCancelled) {
  ScriptedSpooler spooler;
  {
    CupsPrinter printer(spooler);
    SendByCharacter(printer, "HALF A CHART\r\n");
  }
  ASSERT_EQ(spooler.jobs.size(), 1u);
  EXPECT_TRUE(spooler.jobs.begin()->second.cancelled);
  EXPECT_FALSE(spooler.jobs.begin()->second.finished);
  EXPECT_FALSE(spooler.connected);
}

TEST(CupsPrinterTest, EachFailureStopsWithItsReportAndCancelsTheJob) {
  struct Case {
    Step step;
    const char* report;
    bool jobCreated;
  };
  const Case cases[] = {
      {Step::Connect,
       "Printer not ready: the print server cannot be reached (/run/test/cups.sock: Host is "
       "down)",
       false},
      {Step::DefaultDestination,
       "Printer not ready: no default printer is set (see lpstat -d / lpoptions -d)", false},
      {Step::CreateJob,
       "Printer not ready: the print job was refused: Destination \"lp1\" is not accepting "
       "jobs.",
       false},
      {Step::StartDocument,
       "Printer not ready: the print job was refused: Document formats not supported.", true},
      {Step::WriteData, "Printer not ready: the print job failed: Broken pipe", true},
      {Step::Finish, "Printer not ready: the print job failed: Printer \"lp1\" is out of paper.",
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.report);
    ScriptedSpooler spooler;
    spooler.failAt = test.step;
    CupsPrinter printer(spooler);
    std::string report = "no error";
    try {
      SendByCharacter(printer, "DIURNAL\r\n");
      printer.EndJob();
    } catch (const FatalError& error) {
      report = error.what();
    }
    EXPECT_EQ(report, test.report);
    EXPECT_FALSE(spooler.connected);
    ASSERT_EQ(spooler.jobs.size(), test.jobCreated ? 1u : 0u);
    for (const auto& [id, job] : spooler.jobs) {
      EXPECT_TRUE(job.cancelled);
      EXPECT_FALSE(job.finished);
    }

    // Nothing of the failed job is left over to run into the next one.
    spooler.failAt = Step::None;
    SendByCharacter(printer, "NEXT\r\n");
    printer.EndJob();
    ASSERT_FALSE(spooler.jobs.empty());
    EXPECT_EQ(spooler.jobs.rbegin()->second.bytes, "NEXT\r\n");
    EXPECT_TRUE(spooler.jobs.rbegin()->second.finished);
  }
}

}  // namespace
}  // namespace wavco
