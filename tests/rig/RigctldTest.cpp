// The poller against a real rigctld (Hamlib's dummy rig, -m 1) on a free port of 127.0.0.1:
// retuned with rigctl through the network model (-m 2), paused with SIGSTOP, stopped and
// started again on its port.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RigStateWait.h"
#include "rig/RigPoller.h"

extern char** environ;

namespace wavco {
namespace {

using namespace std::chrono_literals;

int FreePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

// Runs a program with its output to /dev/null; its process id.
pid_t Spawn(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

bool Accepting(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

class Rigctld {
 public:
  explicit Rigctld(int port) : port_(port) { Start(); }
  ~Rigctld() { Stop(); }
  void Start() {
    pid_ = Spawn({"rigctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port_)});
    ASSERT_GT(pid_, 0) << "rigctld did not start";
    for (int i = 0; i < 200 && !Accepting(port_); ++i) std::this_thread::sleep_for(25ms);
    ASSERT_TRUE(Accepting(port_)) << "rigctld does not listen on " << port_;
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGCONT);
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  void Signal(int signal) { ::kill(pid_, signal); }
  // rigctl through Hamlib's network model, as an operator's other program would.
  void Tune(long long hz) {
    const pid_t pid = Spawn(
        {"rigctl", "-m", "2", "-r", "127.0.0.1:" + std::to_string(port_), "F", std::to_string(hz)});
    int status = -1;
    ASSERT_GT(pid, 0);
    ::waitpid(pid, &status, 0);
    ASSERT_EQ(status, 0) << "rigctl F " << hz;
  }

 private:
  int port_;
  pid_t pid_ = -1;
};

// rigctld and its dummy rig answer more slowly than the fake rig.
constexpr std::chrono::milliseconds RigctldLimit = 5s;

TEST(Rigctld, FollowsTheDummyRigThroughRetunesPausesAndRestarts) {
  if (std::system("command -v rigctld >/dev/null && command -v rigctl >/dev/null") != 0) {
    GTEST_SKIP() << "rigctld and rigctl (Debian's libhamlib-utils) are not installed";
  }
  const int port = FreePort();
  Rigctld daemon(port);
  const RigPollerTimes times{250ms, 1s, 1s, 250ms, 1s};
  RigPoller poller({"127.0.0.1", port}, times);
  poller.Start();

  // The dummy rig starts on 145 MHz.
  WaitForState(
      poller, [](auto& s) { return ConnectedAt(s, 145000000); }, RigctldLimit);
  daemon.Tune(14074000);
  WaitForState(
      poller, [](auto& s) { return ConnectedAt(s, 14074000); }, 2s);

  daemon.Signal(SIGSTOP);
  const RigState paused = WaitForState(
      poller, [](auto& s) { return s.link == RigLink::Lost; }, RigctldLimit);
  EXPECT_EQ(paused.reason, "no answer from rigctld within 1 s");
  EXPECT_EQ(paused.frequencyHz, 14074000);
  daemon.Signal(SIGCONT);
  WaitForState(
      poller, [](auto& s) { return ConnectedAt(s, 14074000); }, RigctldLimit);

  daemon.Stop();
  const RigState stopped = WaitForState(
      poller, [](auto& s) { return s.link == RigLink::Lost; }, RigctldLimit);
  EXPECT_TRUE(stopped.reason == "rigctld closed the connection" ||
              stopped.reason == "cannot connect to rigctld: Connection refused")
      << stopped.reason;
  std::this_thread::sleep_for(1500ms);  // the retries reach their ceiling
  EXPECT_EQ(poller.Current().reason, "cannot connect to rigctld: Connection refused");

  // Started again, the dummy rig is back on 145 MHz; found within the longest retry.
  daemon.Start();
  WaitForState(
      poller, [](auto& s) { return ConnectedAt(s, 145000000); }, 2500ms);
  daemon.Tune(7074000);
  WaitForState(
      poller, [](auto& s) { return ConnectedAt(s, 7074000); }, 2s);
}

}  // namespace
}  // namespace wavco
