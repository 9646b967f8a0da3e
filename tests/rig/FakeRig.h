#pragma once

// A rigctld of the test's own on a free port of 127.0.0.1: it answers each line it receives
// as told (a frequency, garbage, a line too long, nothing, late, or by closing), on a thread of
// its own, and counts the connections and questions.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace wavco {

struct FakeRigAnswer {
  std::string bytes = "14074000\n";      // sent for each question
  std::chrono::milliseconds delay{0};    // before the answer
  bool close = false;                    // closes the connection instead of answering
  std::chrono::milliseconds perByte{0};  // between its bytes, for a rig that trickles
};

class FakeRig {
 public:
  FakeRig();
  ~FakeRig();
  FakeRig(const FakeRig&) = delete;
  FakeRig& operator=(const FakeRig&) = delete;

  int Port() const { return port_; }
  void Answer(FakeRigAnswer answer);
  int Connections() const { return connections_; }
  int Questions() const { return questions_; }

 private:
  void Run();
  void Serve(int fd);
  FakeRigAnswer Current();

  int listener_ = -1;
  int port_ = 0;
  int stop_[2] = {-1, -1};
  std::mutex mutex_;
  FakeRigAnswer answer_;
  std::atomic<int> connections_{0};
  std::atomic<int> questions_{0};
  std::thread thread_;
};

}  // namespace wavco
