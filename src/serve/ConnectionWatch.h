#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

namespace wavco {

// The deadline of a request's head, which the HTTP library does not keep: its timeout counts
// only silence, so a client that sends a byte of its header every few seconds would hold its
// connection for ever. Each open connection is watched from its opening, and again from the end
// of each answer: when the next request's head (its request line and header fields) is not
// whole within the deadline, a thread of the watch shuts the connection's socket down, and the
// library closes it as one the client has left.
class ConnectionWatch {
 public:
  // One open connection. Owned by the watch from Opened to Closed.
  struct Connection {
    int socket = -1;
    std::string client;
    std::chrono::steady_clock::time_point headSince;
    bool inHead = true;        // waiting for a request's head to be whole
    bool requestLine = false;  // its request line has come: the request's own log line follows
    bool expired = false;      // shut down by the deadline
  };
  // A line for the log of a connection closed by the deadline before its request line came.
  using Log = std::function<void(const Connection& connection, std::chrono::microseconds age)>;

  ConnectionWatch(std::chrono::milliseconds headDeadline, Log log);
  ~ConnectionWatch();
  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

  // The library's notices, from its threads.
  Connection* Opened(int socket, std::string client);
  void RequestLineCame(Connection* connection);
  void HeadWhole(Connection* connection);
  void AnswerEnded(Connection* connection);
  // Whether the deadline shut the connection down.
  bool Expired(Connection* connection);
  // Before the library closes the socket; the connection is forgotten.
  void Closed(Connection* connection);

  std::chrono::milliseconds Deadline() const { return deadline_; }

 private:
  void Watch();

  const std::chrono::milliseconds deadline_;
  Log log_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::list<Connection> open_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace wavco
