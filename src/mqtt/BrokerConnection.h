#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>

namespace wavco {

// Why a step with the broker failed ("connection refused", "not authorised"); none when it
// worked.
using BrokerFailure = std::optional<std::string>;

// A session with an MQTT broker, driven from one thread: connect, publish retained messages,
// serve the network, leave. The real one is libmosquitto's (MosquittoConnection); tests use a
// recording one.
class BrokerConnection {
 public:
  virtual ~BrokerConnection() = default;

  // Connects, with the last will set, and waits for the broker's answer or for `stop`.
  virtual BrokerFailure Connect(const std::stop_token& stop) = 0;
  // Sends a retained message (QoS 1).
  virtual BrokerFailure Publish(const std::string& topic, const std::string& payload) = 0;
  // Serves the network (acknowledgements, keep-alive) for up to `wait`; the failure when the
  // connection is lost.
  virtual BrokerFailure Serve(std::chrono::milliseconds wait) = 0;
  // Sends what is still queued and leaves cleanly, so that the broker does not send the will.
  virtual void Disconnect() = 0;
};

}  // namespace wavco
