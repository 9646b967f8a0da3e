#include "mqtt/MosquittoConnection.h"

#include <mosquitto.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace wavco {

namespace {

constexpr std::chrono::seconds ConnackWait{10};
constexpr int LoopSliceMs = 100;
constexpr int QualityOfService = 1;

void InitialiseLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mosquitto_lib_init(); });
}

// The library's sentence without its full stop, as the log lines go on after it.
std::string ReasonOf(int code) {
  std::string reason = code == MOSQ_ERR_ERRNO ? std::strerror(errno) : mosquitto_strerror(code);
  if (reason.ends_with('.')) reason.pop_back();
  return reason;
}

void Require(int code, const char* what) {
  if (code != MOSQ_ERR_SUCCESS) {
    throw std::runtime_error(std::string("MQTT client ") + what + ": " + ReasonOf(code));
  }
}

}  // namespace

MosquittoConnection::MosquittoConnection(ClientSettings settings) : settings_(std::move(settings)) {
  InitialiseLibrary();
  NewClient();
}

void MosquittoConnection::NewClient() {
  if (client_ != nullptr) mosquitto_destroy(client_);
  // A random client id and a clean session: every connect publishes everything anew.
  client_ = mosquitto_new(nullptr, true, this);
  if (client_ == nullptr) throw std::runtime_error("MQTT client: " + ReasonOf(MOSQ_ERR_ERRNO));
  mosquitto_connect_callback_set(client_, &MosquittoConnection::OnConnect);
  mosquitto_message_callback_set(client_, &MosquittoConnection::OnMessage);
  Require(mosquitto_int_option(client_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311), "protocol");
  if (settings_.user) {
    Require(mosquitto_username_pw_set(client_, settings_.user->c_str(),
                                      settings_.password ? settings_.password->c_str() : nullptr),
            "user");
  }
  Require(mosquitto_will_set(client_, settings_.willTopic.c_str(),
                             static_cast<int>(settings_.willPayload.size()),
                             settings_.willPayload.data(), QualityOfService, true),
          "last will");
  if (settings_.broker.tls) {
    Require(mosquitto_int_option(client_, MOSQ_OPT_TLS_USE_OS_CERTS, 1), "TLS");
  }
}

MosquittoConnection::~MosquittoConnection() { mosquitto_destroy(client_); }

void MosquittoConnection::OnConnect(struct mosquitto*, void* self, int code) {
  static_cast<MosquittoConnection*>(self)->connackCode_ = code;
}

void MosquittoConnection::OnMessage(struct mosquitto*, void* self,
                                    const struct mosquitto_message* message) {
  const char* bytes = static_cast<const char*>(message->payload);
  static_cast<MosquittoConnection*>(self)->received_.push_back(
      {message->topic,
       std::string(bytes, bytes == nullptr ? 0 : static_cast<std::size_t>(message->payloadlen)),
       message->retain});
}

BrokerFailure MosquittoConnection::Connect(const std::stop_token& stop) {
  connected_ = false;
  connackCode_.reset();
  received_.clear();
  // A fresh client for every attempt: one that failed (a TLS error, say) is not used again.
  try {
    NewClient();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  const int code = mosquitto_connect(client_, settings_.broker.host.c_str(), settings_.broker.port,
                                     settings_.keepAliveSeconds);
  if (code != MOSQ_ERR_SUCCESS) return ReasonOf(code);
  const auto deadline = std::chrono::steady_clock::now() + ConnackWait;
  while (!connackCode_) {
    if (stop.stop_requested()) return "stopped";
    if (std::chrono::steady_clock::now() >= deadline) {
      mosquitto_disconnect(client_);
      return "no answer from the broker";
    }
    const int loop = mosquitto_loop(client_, LoopSliceMs, 1);
    if (loop != MOSQ_ERR_SUCCESS && !connackCode_) return ReasonOf(loop);
  }
  if (*connackCode_ != 0) {
    mosquitto_disconnect(client_);
    return std::string("refused: ") + mosquitto_connack_string(*connackCode_);
  }
  connected_ = true;
  return std::nullopt;
}

BrokerFailure MosquittoConnection::Publish(const std::string& topic, const std::string& payload) {
  const int code =
      mosquitto_publish(client_, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                        payload.data(), QualityOfService, true);
  if (code != MOSQ_ERR_SUCCESS) return ReasonOf(code);
  return std::nullopt;
}

BrokerFailure MosquittoConnection::Subscribe(const std::string& filter) {
  const int code = mosquitto_subscribe(client_, nullptr, filter.c_str(), QualityOfService);
  if (code != MOSQ_ERR_SUCCESS) return ReasonOf(code);
  return std::nullopt;
}

std::vector<BrokerMessage> MosquittoConnection::TakeMessages() {
  return std::exchange(received_, {});
}

BrokerFailure MosquittoConnection::Serve(std::chrono::milliseconds wait) {
  const int code = mosquitto_loop(client_, static_cast<int>(wait.count()), 1);
  if (code != MOSQ_ERR_SUCCESS) {
    connected_ = false;
    return ReasonOf(code);
  }
  return std::nullopt;
}

void MosquittoConnection::Disconnect() {
  if (!connected_) return;
  // What is queued goes first, for up to a second; then the clean goodbye.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (mosquitto_want_write(client_) && std::chrono::steady_clock::now() < deadline) {
    if (mosquitto_loop(client_, LoopSliceMs, 1) != MOSQ_ERR_SUCCESS) break;
  }
  mosquitto_disconnect(client_);
  mosquitto_loop(client_, LoopSliceMs, 1);
  connected_ = false;
}

}  // namespace wavco
