#include "mqtt/BandPublisher.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <stop_token>
#include <thread>

#include "mqtt/DiscoveryLedger.h"
#include "mqtt/PathConditions.h"
#include "mqtt/ReconnectSchedule.h"
#include "mqtt/RigPublication.h"

namespace wavco {

using namespace std::chrono_literals;

struct BandPublisher::Shared {
  std::unique_ptr<BrokerConnection> connection;
  StationTopics topics;
  StationDevice device;
  std::vector<std::string> paths;  // "" first, the default destination; then --mqtt-path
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
  std::set<std::string> problems;  // the paths' failures of the last minute, each logged once
  std::set<std::string> noticed;   // the paths published once for another's name, logged once
  std::string pathNames;           // the paths published, logged when they change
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

// A path's name in the log: its place as typed, or the default destination.
std::string PathLabel(const std::string& to) {
  return to.empty() ? "the path to the default destination" : "the path to " + to;
}

// The paths computed for one minute, each far end once, and whether every path was.
struct MinutePaths {
  std::vector<PathConditions> paths;
  bool complete = true;
};

// The paths at the minute. A failure of the source is logged (once until it changes) and that
// path is left out for the minute.
MinutePaths ComputePaths(Shared& s, std::chrono::system_clock::time_point now) {
  const auto moment = std::chrono::floor<std::chrono::minutes>(now);
  const std::chrono::sys_seconds at{moment.time_since_epoch()};
  MinutePaths minute;
  std::set<std::string> problems;
  for (const std::string& to : s.paths) {
    try {
      PathConditions path = ReadPathConditions(Json::parse(s.bands(at, to)));
      const auto same = std::find_if(minute.paths.begin(), minute.paths.end(),
                                     [&](const PathConditions& p) { return p.slug == path.slug; });
      if (same == minute.paths.end()) {
        minute.paths.push_back(std::move(path));
      } else if (s.noticed.insert(to + " " + path.slug).second) {
        Log(s, "--mqtt-path " + to + " is published as " + same->to + " (" +
                   s.topics.PathState(path.slug) + "), a path of the same name");
      }
    } catch (const std::exception& error) {
      problems.insert(PathLabel(to) +
                      " cannot be computed, it is not published until it can: " + error.what());
      minute.complete = false;
    }
  }
  for (const std::string& problem : problems) {
    if (!s.problems.contains(problem)) Log(s, problem);
  }
  if (problems.empty() && !s.problems.empty()) Log(s, "the band conditions are computed again");
  s.problems = std::move(problems);

  std::string names;
  for (const PathConditions& path : minute.paths) {
    names += (names.empty() ? "" : ", ") + path.to + " (" + s.topics.PathState(path.slug) + ")";
  }
  if (!names.empty() && names != s.pathNames) {
    Log(s, "publishing the paths to " + names);
    s.pathNames = names;
  }
  return minute;
}

// Publishes the messages in their order; the discovery configurations cleared among them are
// logged in one line.
BrokerFailure PublishAll(Shared& s, const std::vector<RetainedMessage>& messages) {
  int removed = 0;
  for (const RetainedMessage& message : messages) {
    if (BrokerFailure failure = s.connection->Publish(message.topic, message.payload)) {
      return failure;
    }
    if (message.payload.empty() && message.topic.starts_with(s.topics.discoveryPrefix + "/")) {
      ++removed;
    }
  }
  if (removed > 0) {
    Log(s, "removed " + std::to_string(removed) + " entit" + (removed == 1 ? "y" : "ies") +
               " no longer published from discovery");
  }
  return std::nullopt;
}

// The messages of this minute: the discovery configurations the ledger asks for (a new path's,
// the clearing of those no longer wanted), then each path's band and path messages, and the
// rig's with its entities when the server follows a rig. Only a failure of the broker is
// returned.
BrokerFailure PublishPaths(Shared& s, std::chrono::system_clock::time_point now,
                           DiscoveryLedger& ledger) {
  const MinutePaths minute = ComputePaths(s, now);
  std::vector<RetainedMessage> wanted;
  std::vector<RetainedMessage> states;
  for (const PathConditions& path : minute.paths) {
    for (RetainedMessage& config : PathDiscovery(s.topics, s.device, path)) {
      wanted.push_back(std::move(config));
    }
    for (const BandCondition& band : path.bands) {
      states.push_back({s.topics.PathBand(path.slug, band.name), BandPayload(path, band)});
    }
    states.push_back({s.topics.PathState(path.slug), PathPayload(path)});
  }
  if (s.rig) {
    for (RetainedMessage& config : s.rig->Discovery(minute.paths))
      wanted.push_back(std::move(config));
    if (std::optional<RetainedMessage> rig = s.rig->Due(now, true))
      states.push_back(std::move(*rig));
  }
  if (BrokerFailure failure = PublishAll(s, ledger.Want(wanted, minute.complete))) return failure;
  return PublishAll(s, states);
}

// The retained configurations the broker sent on the subscription, and the clearing of those
// not wanted.
BrokerFailure HandleMessages(Shared& s, DiscoveryLedger& ledger) {
  for (const BrokerMessage& message : s.connection->TakeMessages()) {
    if (!message.retained) continue;
    if (BrokerFailure failure = PublishAll(s, ledger.Retained(message.topic, message.payload))) {
      return failure;
    }
  }
  return std::nullopt;
}

// One connection's life: everything at once, then the paths every minute until the connection
// is lost (its reason) or the stop.
BrokerFailure ServeConnection(Shared& s, const std::stop_token& stop) {
  if (BrokerFailure failure = s.connection->Publish(s.topics.State(), "online")) return failure;
  DiscoveryLedger ledger(s.topics);
  if (BrokerFailure failure = s.connection->Subscribe(s.topics.DiscoveryFilter())) return failure;
  const auto start = s.timing.now();
  if (BrokerFailure failure = PublishPaths(s, start, ledger)) return failure;
  auto next = NextMinute(start);
  while (!stop.stop_requested()) {
    const auto now = s.timing.now();
    // The rig's message as soon as the rig changes (within a slice of the loop).
    if (const std::optional<RetainedMessage> rig = s.rig ? s.rig->Due(now, false) : std::nullopt) {
      if (BrokerFailure failure = s.connection->Publish(rig->topic, rig->payload)) return failure;
    }
    // A clock set back keeps the minutes coming.
    if (next - now > 1min) next = NextMinute(now);
    if (now >= next) {
      if (BrokerFailure failure = PublishPaths(s, now, ledger)) return failure;
      next = NextMinute(now);
      continue;
    }
    const auto untilNext = std::chrono::ceil<std::chrono::milliseconds>(next - now);
    if (BrokerFailure failure = s.connection->Serve(std::min(LoopSlice, untilNext))) {
      return failure;
    }
    if (BrokerFailure failure = HandleMessages(s, ledger)) return failure;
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
                             StationDevice device, std::vector<std::string> paths,
                             BandsDocumentSource bands, PublisherLog log, std::string brokerText,
                             PublisherTiming timing)
    : shared_(std::make_shared<Shared>()) {
  shared_->connection = std::move(connection);
  shared_->topics = std::move(topics);
  shared_->device = std::move(device);
  shared_->paths.push_back("");
  for (std::string& to : paths) shared_->paths.push_back(std::move(to));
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
