#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mqtt/BrokerConnection.h"
#include "mqtt/Discovery.h"
#include "mqtt/Topics.h"

namespace wavco {

class RigPublication;

// Where the publisher's numbers come from: the server's own bands document (the JSON text of
// /api/bands) of the path from home to `to` (a place as wavco takes it; "" for the
// configuration's default destination) at a moment, from the files in use. It may throw; the
// publisher logs the reason and tries again at the next minute.
using BandsDocumentSource =
    std::function<std::string(std::chrono::sys_seconds moment, const std::string& to)>;

// One line for the log, without its line end.
using PublisherLog = std::function<void(const std::string& line)>;

struct PublisherTiming {
  // The wait before the next try after so many failures in a row (ReconnectDelay by default).
  std::function<std::chrono::milliseconds(int failures)> reconnectDelay;
  // The moment now; the publisher writes the bands at every whole minute of it.
  std::function<std::chrono::system_clock::time_point()> now;
  // The longest a stop waits for the broker's goodbye before leaving the thread behind (a
  // name look-up or TCP connect that hangs must not hold up the end of the process).
  std::chrono::milliseconds stopGrace{800};
};
PublisherTiming DefaultPublisherTiming();

// Publishes the band conditions of the station's paths to an MQTT broker from a thread of its
// own: the path to the configuration's default destination (as it stands each minute) and to
// each of `paths`, each far end once. On every connect PREFIX/CALL/state "online", then each
// path's Home Assistant discovery configurations (PathDiscovery), its band messages and its path
// message, all retained; then the messages again at every whole minute, with the
// configurations of a far end that is new. The configurations of the station that the broker
// holds and that are no longer wanted are removed (DiscoveryLedger). A lost or unreachable
// broker is logged and tried again after ReconnectDelay, counting the failures in a row (a
// connection that held for a minute ends the row); nothing of it reaches the caller. Stop says
// "offline" and leaves.
class BandPublisher {
 public:
  BandPublisher(std::unique_ptr<BrokerConnection> connection, StationTopics topics,
                StationDevice device, std::vector<std::string> paths, BandsDocumentSource bands,
                PublisherLog log, std::string brokerText,
                PublisherTiming timing = DefaultPublisherTiming());
  ~BandPublisher();  // stops
  BandPublisher(const BandPublisher&) = delete;
  BandPublisher& operator=(const BandPublisher&) = delete;

  // The rig's messages, sent on the same connection beside the bands (RigPublication); given
  // before Start.
  void PublishRig(std::unique_ptr<RigPublication> rig);

  void Start();
  // Returns within the timing's stop grace (plus a slice of the network loop).
  void Stop();

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  bool started_ = false;
};

}  // namespace wavco
