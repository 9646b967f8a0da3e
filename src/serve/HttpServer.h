#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "serve/ConnectionWatch.h"
#include "serve/CostlyWork.h"
#include "serve/LiveFiles.h"
#include "serve/ServeLog.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace wavco {

class ServedRig;

// The bounds of the server on every connection and request.
struct HttpLimits {
  std::size_t targetBytes = 8192;   // the request's target, path and query: 414 beyond
  std::size_t headerBytes = 16384;  // the request's header fields together: 431 beyond
  unsigned connections = 512;       // open at once; more wait to be accepted
  // Open at once from one client address, so that one client cannot take them all; more are
  // closed at once.
  unsigned connectionsPerClient = 64;
  unsigned idleSeconds = 10;  // a connection with nothing happening is closed
  // A request's head (its line and header fields) must be whole within this of the
  // connection's opening or of the end of the answer before it.
  std::chrono::milliseconds headDeadline{10000};
  // The library's buffer a connection: a head within the bounds above fits whatever its number
  // of fields (each takes some 60 bytes besides its text), so that the server's own checks
  // answer it.
  std::size_t connectionMemory = 256 * 1024;
  std::size_t sendBlock = 64 * 1024;  // a long body is handed to the library in pieces of this
};

// The HTTP server: GNU libmicrohttpd on its own threads (epoll, a thread pool), a fixed table of
// paths (the dashboard's files, /api/...), the costly questions on a pool of their own, one log
// line per request.
class HttpServer {
 public:
  HttpServer(LiveFiles& files, ServeLog& log, int threads);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Serves on the listening socket (which the server then owns). FatalError when the library
  // cannot start.
  void Start(int listeningSocket);
  // Stops accepting, lets the requests in flight finish for up to `grace`, then stops.
  void Stop(std::chrono::milliseconds grace);

  // The rig that /api/rig shows and freq=rig follows (none without --rig); set before Start,
  // and it outlives the server.
  void FollowRig(const ServedRig* rig) { rig_ = rig; }

  // The requests answered so far.
  unsigned long Requests() const { return requests_.load(); }

  // The status document of /api/status.
  std::string StatusDocument();

  // The library's callbacks, and the state of one request.
  struct Callbacks;
  struct Exchange;

 private:
  LiveFiles& files_;
  ServeLog& log_;
  const ServedRig* rig_ = nullptr;
  int threads_;
  HttpLimits limits_;
  CostlyWork costly_;
  ConnectionWatch watch_;
  MHD_Daemon* daemon_ = nullptr;
  int socket_ = -1;
  std::atomic<unsigned long> requests_{0};
  std::atomic<int> inFlight_{0};
  std::chrono::steady_clock::time_point started_;
};

}  // namespace wavco
