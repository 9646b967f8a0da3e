#include "mqtt/BandPublisher.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stop_token>
#include <thread>

#include "mqtt/BandConditions.h"
#include "mqtt/ReconnectSchedule.h"
#include "mqtt/RigPublication.h"

namespace wavco {

using namespace std::chrono_literals;

struct BandPublisher::Shared {
  std::unique_ptr<BrokerConnection> connection;
  StationTopics topics;
  StationDevice device;
  BandsDocumentSource bands;
  PublisherLog log;
  std::string broker;
  PublisherTiming timing;
  std::unique_ptr<RigPublication> rig;  // none without a rig

  std::stop_source stop;
  std::mutex mutex;
  std::condition_variable_any wake;
  std::promise<void> finished;
  std::future<void> finishedFuture = finished.get_future();
  std::thread thread;
  std::string lastProblem;  // the last failure of the bands source, logged once
  // Set when Stop left the thread behind: the log may be gone by then, so it says nothing more.
  std::atomic<bool> leftBehind{false};
};

namespace {

constexpr std::chrono::milliseconds LoopSlice = 100ms;
constexpr std::chrono::seconds HeldConnection = 60s;
constexpr const char* LogPrefix = "mqtt: ";

using Shared = BandPublisher::Shared;

void Log(Shared& s, const std::string& line) {
  if (s.log && !s.leftBehind) s.log(LogPrefix + line);
}

std::string DelayText(std::chrono::milliseconds delay) {
  if (delay.count() % 1000 == 0) return std::to_string(delay.count() / 1000) + " s";
  return std::to_string(delay.count()) + " ms";
}

std::chrono::system_clock::time_point NextMinute(std::chrono::system_clock::time_point now) {
  return std::chrono::floor<std::chrono::minutes>(now) + 1min;
}

// Waits the schedule's delay for the failures so far, or until the stop.
void WaitToRetry(Shared& s, const std::string& what, int failures) {
  const std::chrono::milliseconds delay = s.timing.reconnectDelay(failures);
  Log(s, what + "; next try in " + DelayText(delay));
  std::unique_lock lock(s.mutex);
  s.wake.wait_for(lock, s.stop.get_token(), delay, [] { return false; });
}

// The band messages of this minute, with the discovery configurations first when this
// connection has not sent them yet. A failure of the source is logged (once until it changes)
// and sends nothing; only a failure of the broker is returned.
BrokerFailure PublishBands(Shared& s, std::chrono::system_clock::time_point now,
                           bool& discoverySent) {
  BandConditions conditions;
  try {
    const auto moment = std::chrono::floor<std::chrono::minutes>(now);
    const std::chrono::sys_seconds at{moment.time_since_epoch()};
    conditions = ReadBandConditions(Json::parse(s.bands(at)), Json::parse(s.bands(at + 24h)));
  } catch (const std::exception& error) {
    const std::string problem = error.what();
    if (problem != s.lastProblem) {
      Log(s, "the band conditions cannot be computed, nothing is published until they can: " +
                 problem);
      s.lastProblem = problem;
    }
    return std::nullopt;
  }
  if (!s.lastProblem.empty()) {
    Log(s, "the band conditions are computed again");
    s.lastProblem.clear();
  }
  if (!discoverySent) {
    for (const BandCondition& band : conditions.bands) {
      if (BrokerFailure failure = s.connection->Publish(
              s.topics.Discovery(band.name), DiscoveryConfig(s.topics, s.device, band.metres))) {
        return failure;
      }
    }
    discoverySent = true;
  }
  for (const BandCondition& band : conditions.bands) {
    if (BrokerFailure failure =
            s.connection->Publish(s.topics.Band(band.name), BandPayload(band, conditions.moment))) {
      return failure;
    }
  }
  return std::nullopt;
}

// One connection's life: everything at once, then the bands every minute until the connection
// is lost (its reason) or the stop.
BrokerFailure ServeConnection(Shared& s, const std::stop_token& stop) {
  if (BrokerFailure failure = s.connection->Publish(s.topics.State(), "online")) return failure;
  bool discoverySent = false;
  const auto start = s.timing.now();
  if (BrokerFailure failure = PublishBands(s, start, discoverySent)) return failure;
  if (s.rig) {
    if (BrokerFailure failure = s.rig->Publish(*s.connection, start, true)) return failure;
  }
  auto next = NextMinute(start);
  while (!stop.stop_requested()) {
    const auto now = s.timing.now();
    // The rig's message as soon as the rig changes (within a slice of the loop).
    if (s.rig) {
      if (BrokerFailure failure = s.rig->Publish(*s.connection, now, false)) return failure;
    }
    // A clock set back keeps the minutes coming.
    if (next - now > 1min) next = NextMinute(now);
    if (now >= next) {
      if (BrokerFailure failure = PublishBands(s, now, discoverySent)) return failure;
      next = NextMinute(now);
      continue;
    }
    const auto untilNext = std::chrono::ceil<std::chrono::milliseconds>(next - now);
    if (BrokerFailure failure = s.connection->Serve(std::min(LoopSlice, untilNext))) {
      return failure;
    }
  }
  return std::nullopt;
}

void Run(Shared& s) {
  const std::stop_token stop = s.stop.get_token();
  int failures = 0;
  while (!stop.stop_requested()) {
    if (BrokerFailure failure = s.connection->Connect(stop)) {
      if (stop.stop_requested()) break;
      WaitToRetry(s, "cannot connect to " + s.broker + ": " + *failure, failures++);
      continue;
    }
    if (stop.stop_requested()) {
      // Connected just as the stop came: only the goodbye.
      s.connection->Publish(s.topics.State(), "offline");
      s.connection->Disconnect();
      break;
    }
    Log(s, "connected to " + s.broker + ", publishing " + s.topics.prefix + "/" + s.topics.call +
               " and discovery under " + s.topics.discoveryPrefix);
    const auto connectedAt = s.timing.now();
    const BrokerFailure lost = ServeConnection(s, stop);
    // A connection that held for a while starts the schedule again; one the broker drops at
    // once counts as one more failure, so that a broker that keeps doing so is not hammered.
    if (s.timing.now() - connectedAt >= HeldConnection) failures = 0;
    if (!lost && stop.stop_requested()) {
      s.connection->Publish(s.topics.State(), "offline");
      s.connection->Disconnect();
      Log(s, "disconnected from " + s.broker + ", " + s.topics.State() + " is offline");
      break;
    }
    if (stop.stop_requested()) break;
    WaitToRetry(s, "lost the connection to " + s.broker + ": " + lost.value_or("stopped"),
                failures++);
  }
}

}  // namespace

PublisherTiming DefaultPublisherTiming() {
  PublisherTiming timing;
  timing.reconnectDelay = [](int failures) {
    return std::chrono::milliseconds(ReconnectDelay(failures));
  };
  timing.now = [] { return std::chrono::system_clock::now(); };
  return timing;
}

BandPublisher::BandPublisher(std::unique_ptr<BrokerConnection> connection, StationTopics topics,
                             StationDevice device, BandsDocumentSource bands, PublisherLog log,
                             std::string brokerText, PublisherTiming timing)
    : shared_(std::make_shared<Shared>()) {
  shared_->connection = std::move(connection);
  shared_->topics = std::move(topics);
  shared_->device = std::move(device);
  shared_->bands = std::move(bands);
  shared_->log = std::move(log);
  shared_->broker = std::move(brokerText);
  shared_->timing = std::move(timing);
}

BandPublisher::~BandPublisher() { Stop(); }

void BandPublisher::PublishRig(std::unique_ptr<RigPublication> rig) {
  if (!started_) shared_->rig = std::move(rig);
}

void BandPublisher::Start() {
  if (started_) return;
  started_ = true;
  // The thread holds the shared state too, so that a thread left behind by Stop never reads
  // freed memory.
  shared_->thread = std::thread([shared = shared_] {
    try {
      Run(*shared);
    } catch (const std::exception& error) {
      Log(*shared, std::string("stopped by an error: ") + error.what());
    }
    shared->finished.set_value();
  });
}

void BandPublisher::Stop() {
  if (!started_ || !shared_->thread.joinable()) return;
  shared_->stop.request_stop();
  if (shared_->finishedFuture.wait_for(shared_->timing.stopGrace) == std::future_status::ready) {
    shared_->thread.join();
  } else {
    Log(*shared_, "left the connection attempt to " + shared_->broker + " behind");
    shared_->leftBehind = true;
    shared_->thread.detach();
  }
}

}  // namespace wavco
