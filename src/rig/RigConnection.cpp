#include "rig/RigConnection.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "rig/HostLookup.h"
#include "rig/RigFault.h"

namespace wavco {

namespace {

using Clock = std::chrono::steady_clock;

// Waits until `fd` is ready for `events` or the deadline passes: true when ready. RigFault
// when the wake signal is raised.
bool WaitReady(int fd, short events, Clock::time_point deadline, const WakeSignal& wake) {
  while (true) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd entries[2] = {{fd, events, 0}, {wake.Descriptor(), POLLIN, 0}};
    const int ready = ::poll(entries, 2, static_cast<int>(left.count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw RigFault(std::string("cannot wait for rigctld: ") + std::strerror(errno));
    }
    if (entries[1].revents & POLLIN) throw RigFault("stopping");
    if (entries[0].revents != 0) return true;
  }
}

// A connected socket to one address, or -1 with `error` set to the reason it failed.
int ConnectOne(const SocketAddress& address, Clock::time_point deadline, const WakeSignal& wake,
               std::string& error) {
  const int fd =
      ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length);
  if (result != 0 && errno == EINPROGRESS) {
    try {
      if (!WaitReady(fd, POLLOUT, deadline, wake)) {
        ::close(fd);
        error.clear();  // out of time
        return -1;
      }
    } catch (...) {
      ::close(fd);
      throw;
    }
    int failure = 0;
    socklen_t length = sizeof failure;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &length);
    result = failure == 0 ? 0 : -1;
    errno = failure;
  }
  if (result != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  // The questions are two bytes each: send them at once rather than after Nagle's wait.
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

}  // namespace

RigConnection::RigConnection(const RigAddress& address, std::chrono::milliseconds timeout,
                             const WakeSignal& wake)
    : wake_(wake) {
  const Clock::time_point deadline = Clock::now() + timeout;
  const std::vector<SocketAddress> addresses = LookUpRigHost(address, timeout, wake);
  std::string error = "the host has no address";
  for (const SocketAddress& candidate : addresses) {
    if (Clock::now() >= deadline) break;
    fd_ = ConnectOne(candidate, deadline, wake, error);
    if (fd_ >= 0) return;
  }
  if (error.empty() || Clock::now() >= deadline) {
    throw RigFault("no connection to rigctld within " + DurationText(timeout));
  }
  throw RigFault("cannot connect to rigctld: " + error);
}

RigConnection::~RigConnection() {
  if (fd_ >= 0) ::close(fd_);
}

void RigConnection::FailIfUnasked() {
  char byte;
  const ssize_t peeked = ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (peeked == 0) throw RigFault("rigctld closed the connection");
  if (peeked > 0) throw RigFault("rigctld sent an answer to no question");
  if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
    throw RigFault(std::string("the connection to rigctld failed: ") + std::strerror(errno));
  }
}

std::string RigConnection::AskFrequency(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  FailIfUnasked();
  static constexpr char Question[] = "f\n";
  // Two bytes always fit an empty send buffer; MSG_NOSIGNAL turns a closed peer into EPIPE.
  if (::send(fd_, Question, sizeof Question - 1, MSG_NOSIGNAL) != sizeof Question - 1) {
    throw RigFault(std::string("cannot ask rigctld: ") + std::strerror(errno));
  }
  std::string answer;
  char chunk[MaxAnswerBytes];
  while (true) {
    if (!WaitReady(fd_, POLLIN, deadline, wake_)) {
      throw RigFault("no answer from rigctld within " + DurationText(timeout));
    }
    // Never more than the one line may hold, so that what follows it stays unread and is
    // seen before the next question.
    const ssize_t got = ::recv(fd_, chunk, MaxAnswerBytes - answer.size(), MSG_PEEK);
    if (got == 0) throw RigFault("rigctld closed the connection");
    if (got < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      throw RigFault(std::string("the connection to rigctld failed: ") + std::strerror(errno));
    }
    const char* end = std::find(chunk, chunk + got, '\n');
    const std::size_t take = end == chunk + got ? static_cast<std::size_t>(got) : end - chunk + 1;
    ::recv(fd_, chunk, take, 0);  // what was peeked: it is there
    answer.append(chunk, take);
    if (answer.back() == '\n') {
      answer.pop_back();
      return answer;
    }
    if (answer.size() >= MaxAnswerBytes) {
      throw RigFault("rigctld sent " + std::to_string(MaxAnswerBytes) +
                     " bytes without a line end");
    }
  }
}

}  // namespace wavco
