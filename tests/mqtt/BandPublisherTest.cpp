#include "mqtt/BandPublisher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "BandsDocumentFixture.h"

namespace wavco {
namespace {

using namespace std::chrono_literals;

// What a recording broker session saw, shared with the test (the publisher owns the session).
struct Recording {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> events;   // "connect", "publish TOPIC PAYLOAD", "disconnect"
  std::deque<std::string> refusals;  // the next connects fail with these
  std::vector<std::string> log;
  std::vector<int> delaysAskedFor;  // the failures counts the schedule was asked about
  bool loseConnection = false;      // the next Serve reports the connection lost
  bool hangConnect = false;         // Connect waits until released
  std::atomic<long long> clockSeconds{1798761600};     // 2027-01-01 00:00:00 UTC
  int sourceFailures = 0;                              // the bands source throws this many times
  std::string defaultDestination = "LONDON, ENGLAND";  // the far end of the path to ""
  std::vector<BrokerMessage> retained;  // what the broker sends on the next subscription

  void Add(std::vector<std::string>& list, std::string line) {
    {
      const std::lock_guard lock(mutex);
      list.push_back(std::move(line));
    }
    changed.notify_all();
  }
  // Waits (at most five seconds) until the events satisfy the predicate.
  template <typename Predicate>
  bool WaitFor(Predicate predicate) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 5s, [&] { return predicate(events); });
  }
  std::vector<std::string> Events() {
    const std::lock_guard lock(mutex);
    return events;
  }
  std::vector<std::string> Log() {
    const std::lock_guard lock(mutex);
    return log;
  }
};

class RecordingConnection : public BrokerConnection {
 public:
  explicit RecordingConnection(std::shared_ptr<Recording> recording)
      : recording_(std::move(recording)) {}

  BrokerFailure Connect(const std::stop_token&) override {
    recording_->Add(recording_->events, "connect");
    std::unique_lock lock(recording_->mutex);
    recording_->changed.wait(lock, [&] { return !recording_->hangConnect; });
    if (recording_->refusals.empty()) return std::nullopt;
    std::string refusal = recording_->refusals.front();
    recording_->refusals.pop_front();
    return refusal;
  }
  BrokerFailure Publish(const std::string& topic, const std::string& payload) override {
    recording_->Add(recording_->events, "publish " + topic + " " + payload);
    return std::nullopt;
  }
  BrokerFailure Subscribe(const std::string& filter) override {
    recording_->Add(recording_->events, "subscribe " + filter);
    const std::lock_guard lock(recording_->mutex);
    pending_ = recording_->retained;
    return std::nullopt;
  }
  std::vector<BrokerMessage> TakeMessages() override { return std::exchange(pending_, {}); }
  BrokerFailure Serve(std::chrono::milliseconds wait) override {
    std::this_thread::sleep_for(std::min(wait, std::chrono::milliseconds(2)));
    const std::lock_guard lock(recording_->mutex);
    if (!recording_->loseConnection) return std::nullopt;
    recording_->loseConnection = false;
    return "connection reset";
  }
  void Disconnect() override { recording_->Add(recording_->events, "disconnect"); }

 private:
  std::shared_ptr<Recording> recording_;
  std::vector<BrokerMessage> pending_;
};

std::string TwoDigits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The source: two bands, 20 m open from 06 to 11, 40 m always closed, on the moment's date; the
// far end of "" is the recording's default destination, of any other place its name after a
// "city:".
BandsDocumentSource Source(std::shared_ptr<Recording> recording) {
  return [recording](std::chrono::sys_seconds moment, const std::string& to) {
    std::string farEnd = to.substr(to.find(':') + 1);
    {
      const std::lock_guard lock(recording->mutex);
      if (recording->sourceFailures > 0) {
        --recording->sourceFailures;
        recording->changed.notify_all();
        throw std::runtime_error("Cannot read file SUNSPOT.DAT");
      }
      if (to.empty()) farEnd = recording->defaultDestination;
    }
    const auto day = std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{moment - day};
    const std::string dateText = std::to_string(static_cast<int>(date.year())) + "-" +
                                 TwoDigits(static_cast<unsigned>(date.month())) + "-" +
                                 TwoDigits(static_cast<unsigned>(date.day()));
    const std::string timeText = TwoDigits(static_cast<unsigned>(time.hours().count())) + ":" +
                                 TwoDigits(static_cast<unsigned>(time.minutes().count()));
    return CompactJsonText(
        BandsDocument(dateText, timeText,
                      {{40, std::string(24, '.')}, {20, "......######............"}}, farEnd));
  };
}

std::unique_ptr<BandPublisher> Publisher(const std::shared_ptr<Recording>& recording,
                                         std::vector<std::string> paths = {}) {
  PublisherTiming timing;
  timing.reconnectDelay = [recording](int failures) {
    recording->Add(recording->log, "delay " + std::to_string(failures));
    return 5ms;
  };
  timing.now = [recording] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(recording->clockSeconds));
  };
  timing.stopGrace = 300ms;
  return std::make_unique<BandPublisher>(
      std::make_unique<RecordingConnection>(recording),
      StationTopics("wavco", "homeassistant", "N0CALL"),
      StationDevice{"N0CALL", "SAN ANTONIO, TX", "1.0.0"}, std::move(paths), Source(recording),
      [recording](const std::string& line) { recording->Add(recording->log, line); },
      "mqtt://broker:1883", timing);
}

long Count(const std::vector<std::string>& events, const std::string& start) {
  return std::count_if(events.begin(), events.end(),
                       [&](const std::string& event) { return event.starts_with(start); });
}

constexpr const char* Online = "publish wavco/N0CALL/state online";
constexpr const char* Subscribe = "subscribe homeassistant/+/wavco_N0CALL/+/config";
constexpr const char* Discovery20 =
    "publish homeassistant/binary_sensor/wavco_N0CALL/london-england_20m/config";
constexpr const char* Band20 = "publish wavco/N0CALL/to/london-england/bands/20m ";

TEST(BandPublisher, EveryConnectPublishesEverythingAndEveryMinuteTheBands) {
  auto recording = std::make_shared<Recording>();
  recording->refusals = {"Connection refused", "Connection refused"};
  auto publisher = Publisher(recording);
  publisher->Start();

  // Two refusals, each logged with its wait, then everything in order: the discovery of the
  // two bands and the four numbers, the bands, the path.
  ASSERT_TRUE(recording->WaitFor([](const auto& seen) {
    return Count(seen, "publish wavco/N0CALL/to/london-england/path ") == 1;
  }));
  std::vector<std::string> events = recording->Events();
  ASSERT_EQ(events.size(), 3u + 1 + 1 + 6 + 3);
  EXPECT_EQ(events[0], "connect");
  EXPECT_EQ(events[2], "connect");
  EXPECT_EQ(events[3], Online);
  EXPECT_EQ(events[4], Subscribe);
  const std::string node = "publish homeassistant/";
  EXPECT_TRUE(events[5].starts_with(
      node + "binary_sensor/wavco_N0CALL/london-england_40m/config {\"name\":\"40 m\""));
  EXPECT_TRUE(events[6].starts_with(Discovery20));
  EXPECT_TRUE(events[7].starts_with(node + "sensor/wavco_N0CALL/london-england_muf/config "));
  EXPECT_TRUE(events[8].starts_with(node + "sensor/wavco_N0CALL/london-england_luf/config "));
  EXPECT_TRUE(events[9].starts_with(node + "sensor/wavco_N0CALL/london-england_ssn/config "));
  EXPECT_TRUE(
      events[10].starts_with(node + "sensor/wavco_N0CALL/london-england_best_band/config "));
  EXPECT_EQ(events[11],
            "publish wavco/N0CALL/to/london-england/bands/40m {\"open\":false,\"next_change\":null,"
            "\"next\":\"closed all day\",\"to\":\"LONDON, ENGLAND\",\"luf_mhz\":2,\"muf_mhz\":10.5,"
            "\"time\":\"2027-01-01T00:00:00Z\"}");
  EXPECT_EQ(events[12], std::string(Band20) +
                            "{\"open\":false,\"next_change\":\"2027-01-01T06:00:00Z\","
                            "\"next\":\"opens 06:00\",\"to\":\"LONDON, ENGLAND\",\"luf_mhz\":2,"
                            "\"muf_mhz\":10.5,\"time\":\"2027-01-01T00:00:00Z\"}");
  EXPECT_TRUE(events[13].starts_with("publish wavco/N0CALL/to/london-england/path {\"to\""));

  // The next whole minute: the bands again, not the discovery.
  recording->clockSeconds += 61;
  ASSERT_TRUE(recording->WaitFor([](const auto& seen) { return Count(seen, Band20) == 2; }));
  events = recording->Events();
  EXPECT_EQ(Count(events, Discovery20), 1);
  EXPECT_NE(events.back().find("\"time\":\"2027-01-01T00:01:00Z\""), std::string::npos);
  EXPECT_EQ(Count(events, "subscribe "), 1);

  // A connection lost after a minute: logged, tried again with the first delay, everything
  // again. One lost at once counts on from there.
  for (int lost = 1; lost <= 2; ++lost) {
    {
      const std::lock_guard lock(recording->mutex);
      recording->loseConnection = true;
    }
    ASSERT_TRUE(
        recording->WaitFor([lost](const auto& seen) { return Count(seen, Band20) == 2 + lost; }));
    events = recording->Events();
    EXPECT_EQ(Count(events, Online), 1 + lost);
    EXPECT_EQ(Count(events, Discovery20), 1 + lost);
  }

  publisher->Stop();
  events = recording->Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "publish wavco/N0CALL/state offline");
  EXPECT_EQ(events.back(), "disconnect");

  const std::vector<std::string> log = recording->Log();
  const std::vector<std::string> expected = {
      "delay 0",
      "mqtt: cannot connect to mqtt://broker:1883: Connection refused; next try in 5 ms",
      "delay 1",
      "mqtt: cannot connect to mqtt://broker:1883: Connection refused; next try in 5 ms",
      "mqtt: connected to mqtt://broker:1883, publishing wavco/N0CALL and discovery under "
      "homeassistant",
      "mqtt: publishing the paths to LONDON, ENGLAND (wavco/N0CALL/to/london-england/path)",
      "delay 0",
      "mqtt: lost the connection to mqtt://broker:1883: connection reset; next try in 5 ms",
      "mqtt: connected to mqtt://broker:1883, publishing wavco/N0CALL and discovery under "
      "homeassistant",
      "delay 1",
      "mqtt: lost the connection to mqtt://broker:1883: connection reset; next try in 5 ms",
      "mqtt: connected to mqtt://broker:1883, publishing wavco/N0CALL and discovery under "
      "homeassistant",
      "mqtt: disconnected from mqtt://broker:1883, wavco/N0CALL/state is offline",
  };
  EXPECT_EQ(log, expected);
}

TEST(BandPublisher, ANewDefaultDestinationMakesNewEntitiesAndRemovesTheOldOnes) {
  auto recording = std::make_shared<Recording>();
  // What the broker retains from an earlier version: one band of the station-wide layout.
  const std::string old = "homeassistant/binary_sensor/wavco_N0CALL/20m/config";
  recording->retained = {
      {old,
       R"({"state_topic":"wavco/N0CALL/bands/20m","json_attributes_topic":"wavco/N0CALL/bands/20m"})",
       true},
      {"homeassistant/binary_sensor/wavco_N0CALL/london-england_20m/config", "{}", true},
      {"homeassistant/binary_sensor/wavco_N0CALL/40m/config", "{}", false},  // not retained
  };
  auto publisher = Publisher(recording);
  publisher->Start();
  // The old band's state is cleared last, after its configuration.
  ASSERT_TRUE(recording->WaitFor(
      [&](const auto& seen) { return Count(seen, "publish wavco/N0CALL/bands/20m ") == 1; }));
  std::vector<std::string> events = recording->Events();
  EXPECT_EQ(Count(events, "publish " + old + " "), 1);  // cleared: an empty payload
  EXPECT_EQ(std::count(events.begin(), events.end(), "publish " + old + " "), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "publish wavco/N0CALL/bands/20m "), 1);
  EXPECT_EQ(Count(events, "publish homeassistant/binary_sensor/wavco_N0CALL/40m/"), 0);
  EXPECT_EQ(Count(events, Discovery20), 1);

  // wavcoset makes Tokyo the default destination: its entities come, London's go.
  {
    const std::lock_guard lock(recording->mutex);
    recording->defaultDestination = "TOKYO, JAPAN";
  }
  recording->clockSeconds += 60;
  ASSERT_TRUE(recording->WaitFor([](const auto& seen) {
    return Count(seen, "publish wavco/N0CALL/to/tokyo-japan/path ") == 1;
  }));
  events = recording->Events();
  EXPECT_EQ(
      Count(events, "publish homeassistant/binary_sensor/wavco_N0CALL/tokyo-japan_20m/config {"),
      1);
  EXPECT_EQ(Count(events, "publish homeassistant/sensor/wavco_N0CALL/tokyo-japan_muf/config {"), 1);
  for (const char* gone :
       {"binary_sensor/wavco_N0CALL/london-england_20m",
        "binary_sensor/wavco_N0CALL/london-england_40m", "sensor/wavco_N0CALL/london-england_muf",
        "sensor/wavco_N0CALL/london-england_best_band"}) {
    const std::string clearing = "publish homeassistant/" + std::string(gone) + "/config ";
    EXPECT_EQ(std::count(events.begin(), events.end(), clearing), 1) << gone;
  }
  for (const char* state : {"bands/20m", "bands/40m", "path"}) {
    const std::string clearing =
        "publish wavco/N0CALL/to/london-england/" + std::string(state) + " ";
    EXPECT_EQ(std::count(events.begin(), events.end(), clearing), 1) << state;
  }
  publisher->Stop();
  const std::vector<std::string> log = recording->Log();
  EXPECT_EQ(Count(log, "mqtt: removed 1 entity no longer published from discovery"), 1);
  EXPECT_EQ(Count(log, "mqtt: removed 6 entities no longer published from discovery"), 1);
  EXPECT_EQ(
      Count(log, "mqtt: publishing the paths to TOKYO, JAPAN (wavco/N0CALL/to/tokyo-japan/path)"),
      1);
}

TEST(BandPublisher, MorePathsArePublishedEachFarEndOnce) {
  auto recording = std::make_shared<Recording>();
  auto publisher = Publisher(recording, {"city:TOKYO", "file1:LONDON, ENGLAND"});
  publisher->Start();
  ASSERT_TRUE(recording->WaitFor(
      [](const auto& seen) { return Count(seen, "publish wavco/N0CALL/to/tokyo/path ") == 1; }));
  publisher->Stop();
  const std::vector<std::string> events = recording->Events();
  EXPECT_EQ(Count(events, Band20), 1);
  EXPECT_EQ(Count(events, "publish wavco/N0CALL/to/tokyo/bands/20m {"), 1);
  EXPECT_EQ(Count(events, "publish homeassistant/sensor/wavco_N0CALL/tokyo_luf/config {"), 1);
  EXPECT_EQ(Count(events, Discovery20), 1);
  const std::vector<std::string> log = recording->Log();
  EXPECT_EQ(Count(log,
                  "mqtt: publishing the paths to LONDON, ENGLAND "
                  "(wavco/N0CALL/to/london-england/path), TOKYO (wavco/N0CALL/to/tokyo/path)"),
            1);
  EXPECT_EQ(Count(log,
                  "mqtt: --mqtt-path file1:LONDON, ENGLAND is published as LONDON, ENGLAND "
                  "(wavco/N0CALL/to/london-england/path), a path of the same name"),
            1);
}

TEST(BandPublisher, ASourceThatFailsIsLoggedOnceAndTheBandsFollowWhenItRecovers) {
  auto recording = std::make_shared<Recording>();
  recording->sourceFailures = 2;  // the connect's minute and the next one
  auto publisher = Publisher(recording);
  publisher->Start();
  const auto sourceFailuresLeft = [&](int left) {
    std::unique_lock lock(recording->mutex);
    return recording->changed.wait_for(
        lock, 5s, [&] { return recording->sourceFailures == left && !recording->log.empty(); });
  };
  ASSERT_TRUE(sourceFailuresLeft(1));
  recording->clockSeconds += 60;
  ASSERT_TRUE(sourceFailuresLeft(0));
  EXPECT_EQ(Count(recording->Events(), "publish wavco/N0CALL/to/"), 0);
  EXPECT_EQ(Count(recording->Events(), Online), 1);
  recording->clockSeconds += 60;
  ASSERT_TRUE(recording->WaitFor([](const auto& seen) { return Count(seen, Band20) == 1; }));
  EXPECT_EQ(Count(recording->Events(), Discovery20), 1);
  publisher->Stop();
  const std::vector<std::string> log = recording->Log();
  EXPECT_EQ(Count(log,
                  "mqtt: the path to the default destination cannot be computed, it is not "
                  "published until it can: Cannot read file SUNSPOT.DAT"),
            1);
  EXPECT_EQ(Count(log, "mqtt: the band conditions are computed again"), 1);
}

TEST(BandPublisher, AClockSetBackKeepsTheMinutesComing) {
  auto recording = std::make_shared<Recording>();
  auto publisher = Publisher(recording);
  publisher->Start();
  ASSERT_TRUE(recording->WaitFor([](const auto& seen) { return Count(seen, Band20) == 1; }));
  recording->clockSeconds -= 3600;  // 23:00 the day before
  for (int i = 0; i < 200 && Count(recording->Events(), Band20) < 2; ++i) {
    recording->clockSeconds += 60;
    std::this_thread::sleep_for(10ms);
  }
  // A slow machine may publish a further minute before the loop looks again: at least two.
  ASSERT_GE(Count(recording->Events(), Band20), 2);
  EXPECT_NE(recording->Events().back().find("\"time\":\"2026-12-31T23:"), std::string::npos)
      << recording->Events().back();
  publisher->Stop();
}

TEST(BandPublisher, StopDoesNotWaitForAConnectThatHangs) {
  auto recording = std::make_shared<Recording>();
  recording->hangConnect = true;
  auto publisher = Publisher(recording);
  publisher->Start();
  ASSERT_TRUE(recording->WaitFor([](const auto& seen) { return !seen.empty(); }));
  const auto start = std::chrono::steady_clock::now();
  publisher->Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  publisher.reset();
  EXPECT_EQ(Count(recording->Log(), "mqtt: left the connection attempt to mqtt://broker:1883"), 1);
  // The thread left behind ends on its own once the connect returns.
  {
    const std::lock_guard lock(recording->mutex);
    recording->hangConnect = false;
  }
  recording->changed.notify_all();
  for (int i = 0; i < 100 && recording.use_count() > 1; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(recording.use_count(), 1);
  // It said goodbye at once, without publishing the bands, and logged nothing more.
  EXPECT_EQ(
      recording->Events(),
      (std::vector<std::string>{"connect", "publish wavco/N0CALL/state offline", "disconnect"}));
  EXPECT_EQ(recording->Log().size(), 1u);
}

}  // namespace
}  // namespace wavco
