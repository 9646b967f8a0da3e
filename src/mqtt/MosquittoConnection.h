#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mqtt/BrokerConnection.h"
#include "mqtt/BrokerUrl.h"

struct mosquitto;
struct mosquitto_message;

namespace wavco {

// What the client presents to the broker.
struct ClientSettings {
  BrokerAddress broker;
  std::optional<std::string> user;
  std::optional<std::string> password;  // only with a user, as MQTT 3.1.1 asks
  std::string willTopic;                // gets "offline" (retained) when the client vanishes
  std::string willPayload = "offline";
  int keepAliveSeconds = 60;
};

// The broker session through libmosquitto, used from one thread with its own network loop (not
// the library's thread, which gives up for good on a failed name look-up or TLS error).
class MosquittoConnection : public BrokerConnection {
 public:
  // Throws std::runtime_error when the library cannot make a client.
  explicit MosquittoConnection(ClientSettings settings);
  ~MosquittoConnection() override;
  MosquittoConnection(const MosquittoConnection&) = delete;
  MosquittoConnection& operator=(const MosquittoConnection&) = delete;

  BrokerFailure Connect(const std::stop_token& stop) override;
  BrokerFailure Publish(const std::string& topic, const std::string& payload) override;
  BrokerFailure Subscribe(const std::string& filter) override;
  std::vector<BrokerMessage> TakeMessages() override;
  BrokerFailure Serve(std::chrono::milliseconds wait) override;
  void Disconnect() override;

 private:
  // Makes the library's client with the settings, in place of the one before.
  void NewClient();
  static void OnConnect(struct mosquitto* client, void* self, int code);
  static void OnMessage(struct mosquitto* client, void* self,
                        const struct mosquitto_message* message);

  ClientSettings settings_;
  struct mosquitto* client_ = nullptr;
  std::optional<int> connackCode_;  // the broker's answer to the last connect
  bool connected_ = false;
  std::vector<BrokerMessage> received_;  // since the last TakeMessages
};

}  // namespace wavco
