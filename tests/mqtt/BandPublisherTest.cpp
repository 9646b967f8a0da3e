#include "mqtt/BandPublisher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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
  std::atomic<long long> clockSeconds{1798761600};  // 2027-01-01 00:00:00 UTC
  int sourceFailures = 0;                           // the bands source throws this many times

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
};

std::string TwoDigits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The source: two bands, 20 m open from 06 to 11, 40 m always closed, on the moment's date.
BandsDocumentSource Source(std::shared_ptr<Recording> recording) {
  return [recording](std::chrono::sys_seconds moment) {
    {
      const std::lock_guard lock(recording->mutex);
      if (recording->sourceFailures > 0) {
        --recording->sourceFailures;
        recording->changed.notify_all();
        throw std::runtime_error("Cannot read file SUNSPOT.DAT");
      }
    }
    const auto day = std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{moment - day};
    const std::string dateText = std::to_string(static_cast<int>(date.year())) + "-" +
                                 TwoDigits(static_cast<unsigned>(date.month())) + "-" +
                                 TwoDigits(static_cast<unsigned>(date.day()));
    const std::string timeText = TwoDigits(static_cast<unsigned>(time.hours().count())) + ":" +
                                 TwoDigits(static_cast<unsigned>(time.minutes().count()));
    return CompactJsonText(BandsDocument(
        dateText, timeText, {{40, std::string(24, '.')}, {20, "......######............"}}));
  };
}

std::unique_ptr<BandPublisher> Publisher(const std::shared_ptr<Recording>& recording) {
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
      StationDevice{"N0CALL", "SAN ANTONIO, TX", "1.0.0"}, Source(recording),
      [recording](const std::string& line) { recording->Add(recording->log, line); },
      "mqtt://broker:1883", timing);
}

long Count(const std::vector<std::string>& events, const std::string& start) {
  return std::count_if(events.begin(), events.end(),
                       [&](const std::string& event) { return event.starts_with(start); });
}

constexpr const char* Online = "publish wavco/N0CALL/state online";
constexpr const char* Discovery20 = "publish homeassistant/binary_sensor/wavco_N0CALL/20m/config";
constexpr const char* Band20 = "publish wavco/N0CALL/bands/20m ";

TEST(BandPublisher, EveryConnectPublishesEverythingAndEveryMinuteTheBands) {
  auto recording = std::make_shared<Recording>();
  recording->refusals = {"Connection refused", "Connection refused"};
  auto publisher = Publisher(recording);
  publisher->Start();

  // Two refusals, each logged with its wait, then everything in order.
  ASSERT_TRUE(recording->WaitFor([](const auto& seen) { return Count(seen, Band20) == 1; }));
  std::vector<std::string> events = recording->Events();
  ASSERT_EQ(events.size(), 3u + 1 + 2 + 2);
  EXPECT_EQ(events[0], "connect");
  EXPECT_EQ(events[2], "connect");
  EXPECT_EQ(events[3], Online);
  EXPECT_TRUE(events[4].starts_with(
      "publish homeassistant/binary_sensor/wavco_N0CALL/40m/config {\"name\":\"40 m\""));
  EXPECT_TRUE(events[5].starts_with(Discovery20));
  EXPECT_EQ(events[6],
            "publish wavco/N0CALL/bands/40m {\"open\":false,\"luf_mhz\":2,\"muf_mhz\":10.5,"
            "\"next_change\":null,\"time\":\"2027-01-01T00:00:00Z\"}");
  EXPECT_EQ(events[7], std::string(Band20) +
                           "{\"open\":false,\"luf_mhz\":2,\"muf_mhz\":10.5,"
                           "\"next_change\":\"2027-01-01T06:00:00Z\","
                           "\"time\":\"2027-01-01T00:00:00Z\"}");

  // The next whole minute: the bands again, not the discovery.
  recording->clockSeconds += 61;
  ASSERT_TRUE(recording->WaitFor([](const auto& seen) { return Count(seen, Band20) == 2; }));
  events = recording->Events();
  EXPECT_EQ(Count(events, Discovery20), 1);
  EXPECT_NE(events.back().find("\"time\":\"2027-01-01T00:01:00Z\""), std::string::npos);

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
  EXPECT_EQ(Count(recording->Events(), "publish wavco/N0CALL/bands/"), 0);
  EXPECT_EQ(Count(recording->Events(), Online), 1);
  recording->clockSeconds += 60;
  ASSERT_TRUE(recording->WaitFor([](const auto& seen) { return Count(seen, Band20) == 1; }));
  EXPECT_EQ(Count(recording->Events(), Discovery20), 1);
  publisher->Stop();
  const std::vector<std::string> log = recording->Log();
  EXPECT_EQ(Count(log, "mqtt: the band conditions cannot be computed"), 1);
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
