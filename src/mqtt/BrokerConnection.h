#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace wavco {

// Why a step with the broker failed ("connection refused", "not authorised"); none when it
// worked.
using BrokerFailure = std::optional<std::string>;

// A message the broker sent to a subscription: `retained` when the broker held it before (sent
// on subscribing), not when it is passed on as it is published.
struct BrokerMessage {
  std::string topic;
  std::string payload;
  bool retained = false;
};

// A session with an MQTT broker, driven from one thread: connect, subscribe, publish retained
// messages, serve the network, leave. The real one is libmosquitto's (MosquittoConnection); tests
// use a recording one.
class BrokerConnection {
 public:
  virtual ~BrokerConnection() = default;

  // Connects, with the last will set, and waits for the broker's answer or for `stop`.
  virtual BrokerFailure Connect(const std::stop_token& stop) = 0;
  // Sends a retained message (QoS 1); an empty payload clears what the broker retains there.
  virtual BrokerFailure Publish(const std::string& topic, const std::string& payload) = 0;
  // Subscribes to a topic filter (QoS 1); its messages arrive while the network is served.
  virtual BrokerFailure Subscribe(const std::string& filter) = 0;
  // The messages received since the last call, in their order.
  virtual std::vector<BrokerMessage> TakeMessages() = 0;
  // Serves the network (acknowledgements, keep-alive) for up to `wait`; the failure when the
  // connection is lost.
  virtual BrokerFailure Serve(std::chrono::milliseconds wait) = 0;
  // Sends what is still queued and leaves cleanly, so that the broker does not send the will.
  virtual void Disconnect() = 0;
};

}  // namespace wavco
