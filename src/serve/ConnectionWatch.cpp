#include "serve/ConnectionWatch.h"

#include <sys/socket.h>

#include <algorithm>

namespace wavco {

namespace {

// How often the watch looks: the deadline is kept to within this.
constexpr auto WatchInterval = std::chrono::milliseconds(250);

}  // namespace

ConnectionWatch::ConnectionWatch(std::chrono::milliseconds headDeadline, Log log)
    : deadline_(headDeadline), log_(std::move(log)), thread_([this] { Watch(); }) {}

ConnectionWatch::~ConnectionWatch() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

ConnectionWatch::Connection* ConnectionWatch::Opened(int socket, std::string client) {
  std::lock_guard lock(mutex_);
  Connection& connection = open_.emplace_back();
  connection.socket = socket;
  connection.client = std::move(client);
  connection.headSince = std::chrono::steady_clock::now();
  return &connection;
}

void ConnectionWatch::RequestLineCame(Connection* connection) {
  std::lock_guard lock(mutex_);
  connection->requestLine = true;
}

void ConnectionWatch::HeadWhole(Connection* connection) {
  std::lock_guard lock(mutex_);
  connection->inHead = false;
}

void ConnectionWatch::AnswerEnded(Connection* connection) {
  std::lock_guard lock(mutex_);
  if (connection->expired) return;  // it is closing, its request logged
  connection->inHead = true;
  connection->requestLine = false;
  connection->headSince = std::chrono::steady_clock::now();
}

bool ConnectionWatch::Expired(Connection* connection) {
  std::lock_guard lock(mutex_);
  return connection->expired;
}

void ConnectionWatch::Closed(Connection* connection) {
  std::lock_guard lock(mutex_);
  if (connection->expired && !connection->requestLine) {
    log_(*connection, std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - connection->headSince));
  }
  open_.remove_if([connection](const Connection& each) { return &each == connection; });
}

void ConnectionWatch::Watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, WatchInterval, [this] { return stopping_; });
    const auto now = std::chrono::steady_clock::now();
    for (Connection& connection : open_) {
      if (connection.inHead && !connection.expired && now - connection.headSince > deadline_) {
        // The socket stays open until Closed, which waits for this lock: it is the
        // connection's own.
        ::shutdown(connection.socket, SHUT_RDWR);
        connection.expired = true;
      }
    }
  }
}

}  // namespace wavco
