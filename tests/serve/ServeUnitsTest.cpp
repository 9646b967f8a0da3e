// The server's own pieces without HTTP: the request target's decoding, the framing checks,
// the head's deadline, the log line, the costly work's bound and sharing, the files as they
// change, and the hook's bands document against the command line's.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "cli/Commands.h"
#include "questions/UsageError.h"
#include "serve/ConnectionWatch.h"
#include "serve/CostlyWork.h"
#include "serve/HttpFraming.h"
#include "serve/LiveFiles.h"
#include "serve/RequestTarget.h"
#include "serve/ServeHooks.h"
#include "serve/ServeLog.h"
#include "support/WorkingDirectory.h"

namespace wavco {
namespace {

TEST(RequestTarget, DecodesPathAndParametersInOrder) {
  const RequestTarget target =
      ParseRequestTarget("/api/%63hart?to=SAN+ANTONIO%2C%20TX&place=a&&place=b&open&x=%C3%A9");
  EXPECT_EQ(target.path, "/api/chart");
  const QueryParameters expected = {{"to", "SAN ANTONIO, TX"},
                                    {"place", "a"},
                                    {"place", "b"},
                                    {"open", ""},
                                    {"x", "\xC3\xA9"}};
  EXPECT_EQ(target.parameters, expected);
  // A "+" of the path is itself.
  EXPECT_EQ(ParseRequestTarget("/a+b").path, "/a+b");
}

TEST(RequestTarget, RefusesWhatIsNotTextWithTheSentence) {
  const struct {
    const char* target;
    const char* sentence;
  } cases[] = {
      {"/api/places?q=%FF", "the query is not UTF-8"},
      {"/api/places?q=%C0%AF", "the query is not UTF-8"},        // an overlong "/"
      {"/api/places?q=%ED%A0%80", "the query is not UTF-8"},     // a surrogate
      {"/api/places?q=%F4%90%80%80", "the query is not UTF-8"},  // past U+10FFFF
      {"/api/places?q=%E2%82", "the query is not UTF-8"},        // cut short
      {"/api/places?q=%0A", "the query holds a control character"},
      {"/api/places?q=%00", "the query holds a control character"},
      {"/api/places?q=%4", "the query holds a \"%\" that is not an escape %XX"},
      {"/api/places?q=%zz", "the query holds a \"%\" that is not an escape %XX"},
      {"/%2e%2e%2f%FF", "the path is not UTF-8"},
  };
  for (const auto& c : cases) {
    try {
      ParseRequestTarget(c.target);
      ADD_FAILURE() << c.target << " was taken";
    } catch (const HttpError& error) {
      EXPECT_EQ(error.Status(), 400) << c.target;
      EXPECT_STREQ(error.what(), c.sentence) << c.target;
    }
  }
  EXPECT_TRUE(IsUtf8("\xF0\x9F\x93\xA1 \xE2\x82\xAC \xC3\xA9"));
}

TEST(HttpFraming, RefusesWhatRfc9112RefusesAndTakesTheRest) {
  using Fields = std::vector<std::pair<std::string, std::string>>;
  const Fields host = {{"Host", "localhost:8073"}};
  const struct {
    const char* version;
    const char* target;
    Fields fields;
    const char* sentence;  // nullptr: sound
  } cases[] = {
      {"HTTP/1.1", "/api/status", host, nullptr},
      {"HTTP/1.0", "/api/status", {}, nullptr},
      {"HTTP/1.1", "/", {{"host", ""}, {"X-Tab", "a\tb"}}, nullptr},
      {"HTTP/1.1",
       "/",
       {{"Host", "[::1]:80 \t"}, {"content-length", "0"}, {"Content-Length", "0"}},
       nullptr},
      {"HTTP/1.1",
       "/",
       {{"Host", "x"}, {"Content-Length", "0"}, {"Content-Length", "5"}},
       "the request has Content-Length fields of different values"},
      {"HTTP/1.1",
       "/",
       {{"Host", "x"}, {"Transfer-Encoding ", "chunked"}},
       "a header field's name is not a token (a blank before its colon, or before the first "
       "field?)"},
      {"HTTP/1.1",
       "/",
       {{" Host", "x"}},
       "a header field's name is not a token (a blank before its colon, or before the first "
       "field?)"},
      {"HTTP/1.1",
       "/",
       {{"Host", "x"}, {"X\xC3\xA9", "y"}},
       "a header field's name is not a token (a blank before its colon, or before the first "
       "field?)"},
      {"HTTP/1.1", "/", {{"Host", "x\rX: y"}}, "a header field's value holds a control character"},
      {"HTTP/1.1",
       "/",
       {{"Host", "x"}, {"X", "\x7f"}},
       "a header field's value holds a control character"},
      {"HTTP/1.1", "/", {}, "an HTTP/1.1 request needs a Host field"},
      {"HTTP/1.2", "/", {}, "an HTTP/1.1 request needs a Host field"},
      {"HTTP/1.1", "/", {{"Host", "a"}, {"HOST", "a"}}, "the request has more than one Host field"},
      {"HTTP/1.1", "/", {{"Host", "user@x"}}, "the Host field is not a host and port"},
      {"HTTP/1.1", "/api/status x", host,
       "the request line is not a method, a target and a version"},
      {"HTTP/1.1", "/api/\x01", host, "the request line is not a method, a target and a version"},
  };
  for (const auto& c : cases) {
    const std::optional<HttpError> fault = FramingFault({c.version, c.target, c.fields});
    if (c.sentence == nullptr) {
      EXPECT_FALSE(fault) << c.target << " " << fault->what();
    } else {
      ASSERT_TRUE(fault) << c.sentence;
      EXPECT_EQ(fault->Status(), 400);
      EXPECT_STREQ(fault->what(), c.sentence);
    }
  }
}

// Whether the other end of a socket pair has been shut down, within `ms`.
bool ShutDown(int socket, int ms) {
  pollfd event{socket, POLLIN, 0};
  char byte = 0;
  return ::poll(&event, 1, ms) == 1 && ::recv(socket, &byte, 1, MSG_DONTWAIT) == 0;
}

TEST(ConnectionWatch, ShutsDownAConnectionWhoseHeadIsNotWholeInTime) {
  std::vector<std::string> logged;
  std::mutex mutex;
  int slow[2];
  int quick[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, slow), 0);
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, quick), 0);
  {
    ConnectionWatch watch(std::chrono::milliseconds(400),
                          [&](const ConnectionWatch::Connection& connection, auto) {
                            std::lock_guard lock(mutex);
                            logged.push_back(connection.client);
                          });
    ConnectionWatch::Connection* dripping = watch.Opened(slow[0], "192.0.2.1");
    ConnectionWatch::Connection* answered = watch.Opened(quick[0], "192.0.2.2");
    watch.RequestLineCame(answered);
    watch.HeadWhole(answered);
    EXPECT_FALSE(ShutDown(slow[1], 200));
    EXPECT_TRUE(ShutDown(slow[1], 1000));
    EXPECT_TRUE(watch.Expired(dripping));
    // A head that came whole is not timed while it is answered; the next one is, from the
    // answer's end.
    EXPECT_FALSE(watch.Expired(answered));
    watch.AnswerEnded(answered);
    EXPECT_FALSE(ShutDown(quick[1], 200));
    EXPECT_TRUE(ShutDown(quick[1], 1000));
    // The one shut down before its request line is logged by the watch; the other's request
    // has a log line of its own, written as the library ends the request, before it closes.
    watch.RequestLineCame(answered);
    watch.AnswerEnded(answered);
    watch.Closed(dripping);
    watch.Closed(answered);
  }
  EXPECT_EQ(logged, std::vector<std::string>{"192.0.2.1"});
  for (const int socket : {slow[0], slow[1], quick[0], quick[1]}) ::close(socket);
}

TEST(ServeLog, RequestLinesTellWhatWentOutAndWhyItWasCut) {
  RequestRecord whole{"127.0.0.1", "GET", "/api/places?q=SAN ANTONIO",
                      200,         1234,  std::chrono::microseconds(567),
                      ""};
  EXPECT_TRUE(
      RequestLogLine(whole).ends_with("Z 127.0.0.1 GET /api/places?q=SAN%20ANTONIO 200 1234 567us"))
      << RequestLogLine(whole);
  RequestRecord cut{
      "::1", "GET", "/api/map.json", 200, 65536, std::chrono::microseconds(10000012), "timeout"};
  EXPECT_TRUE(
      RequestLogLine(cut).ends_with(" ::1 GET /api/map.json 200 65536 10000012us cut: timeout"))
      << RequestLogLine(cut);
  RequestRecord head{"127.0.0.1",
                     "",
                     "",
                     0,
                     0,
                     std::chrono::microseconds(10000001),
                     "the request's head took longer than 10 s"};
  EXPECT_TRUE(RequestLogLine(head).ends_with(
      " 127.0.0.1 - - - 0 10000001us cut: the request's head took longer than 10 s"))
      << RequestLogLine(head);
}

// A computation that waits until it is let go.
class Gate {
 public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

TEST(CostlyWork, BoundsTheQueueAndSharesIdenticalQuestions) {
  Gate gate;
  std::mutex mutex;
  std::vector<std::string> delivered;
  int computed = 0;
  {
    CostlyWork work(1, 1);
    const auto compute = [&](const std::string& text) {
      return [&, text] {
        gate.Wait();
        {
          std::lock_guard lock(mutex);
          ++computed;
        }
        Reply reply;
        reply.body = std::make_shared<const std::string>(text);
        return reply;
      };
    };
    const auto deliver = [&](const std::string& who) {
      return [&, who](const Reply& reply) {
        std::lock_guard lock(mutex);
        delivered.push_back(who + ":" + *reply.body);
      };
    };
    ASSERT_TRUE(work.Ask("a", compute("A"), deliver("first")));  // the worker takes it
    // The worker may not have taken it yet: wait until the queue is free again.
    for (int i = 0; i < 200; ++i) {
      if (work.Ask("b", compute("B"), deliver("second"))) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(work.Ask("c", compute("C"), deliver("third")));     // full: 503
    EXPECT_TRUE(work.Ask("a", compute("never"), deliver("again")));  // shares the running one
    EXPECT_TRUE(work.Ask("b", compute("never"), deliver("again")));  // and the waiting one
    gate.Open();
    for (int i = 0; i < 400; ++i) {
      {
        std::lock_guard lock(mutex);
        if (delivered.size() == 4) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Done and within the minute: the answer is taken at once.
    EXPECT_TRUE(work.Ask("a", compute("never"), deliver("late")));
  }
  std::sort(delivered.begin(), delivered.end());
  EXPECT_EQ(delivered,
            (std::vector<std::string>{"again:A", "again:B", "first:A", "late:A", "second:B"}));
  EXPECT_EQ(computed, 2);
}

TEST(CostlyWork, StoppingAnswersTheWaiting503) {
  Gate gate;
  std::vector<int> statuses;
  std::mutex mutex;
  const auto deliver = [&](const Reply& reply) {
    std::lock_guard lock(mutex);
    statuses.push_back(reply.status);
  };
  CostlyWork work(1, 4);
  const auto slow = [&] {
    gate.Wait();
    Reply reply;
    reply.body = std::make_shared<const std::string>("x");
    return reply;
  };
  ASSERT_TRUE(work.Ask("one", slow, deliver));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the worker takes "one"
  ASSERT_TRUE(work.Ask("two", slow, deliver));
  std::thread stopper([&] { work.Stop(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  gate.Open();
  stopper.join();
  std::sort(statuses.begin(), statuses.end());
  EXPECT_EQ(statuses, (std::vector<int>{200, 503}));
  EXPECT_FALSE(work.Ask("three", slow, deliver));
}

class ServedFiles : public ::testing::Test {
 protected:
  void SetUp() override { folder.CopyShippedData(); }
  std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }
  WorkingDirectory folder;
  std::vector<std::string> log;
};

TEST_F(ServedFiles, TheHooksBandsDocumentIsTheCommandLines) {
  LiveFiles files(folder.Path().string(), [this](const std::string& line) { log.push_back(line); });
  const std::unique_ptr<ServeHost> host =
      MakeServeHost(files, nullptr, [this](const std::string& line) { log.push_back(line); });
  const UtcMoment moment{{2026, 12, 22}, {14, 30}};
  // The default destination, and a far end named as the command line names it.
  for (const std::string to : {"", "city:TOKYO"}) {
    std::vector<std::string> arguments = {"bands",      "--data", folder.Path().string(),
                                          "--format",   "json",   "--date",
                                          "2026-12-22", "--time", "14:30"};
    if (!to.empty()) arguments.push_back(to);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunWavco(arguments, {out, err, moment}), 0) << err.str();
    EXPECT_EQ(host->BandsDocument(moment, to), out.str()) << to;
  }
  EXPECT_THROW(host->BandsDocument(moment, "NOWHERE AT ALL"), UsageError);
  EXPECT_EQ(host->Files()->configuration.callSign, "N0CALL");
  EXPECT_TRUE(log.empty());
}

TEST_F(ServedFiles, ADamagedFileKeepsTheLastGoodCopyAndIsReportedOnce) {
  LiveFiles files(folder.Path().string(), [this](const std::string& line) { log.push_back(line); });
  const std::shared_ptr<const LoadedFiles> good = files.Current();
  std::filesystem::remove(Path("SUNSPOT.DAT"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_EQ(files.Current(), good);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_EQ(files.Current(), good);
  ASSERT_EQ(log.size(), 1u);  // once, not at every look
  EXPECT_NE(log[0].find("SUNSPOT.DAT"), std::string::npos);
  int damaged = 0;
  for (const WatchedFile& file : files.Status()) {
    if (file.damaged) {
      ++damaged;
      EXPECT_EQ(file.name, "SUNSPOT.DAT");
    }
  }
  EXPECT_EQ(damaged, 1);
  EXPECT_EQ(files.Generation(), 1u);
}

}  // namespace
}  // namespace wavco
