/*
 * Plays the server on one thread that polls a stop pipe, the listening socket and at most one
 * client. The answer to give is shared with the test under a mutex and copied afresh for each line
 * end received, so a change takes effect from the next question. The destructor wakes the thread
 * through the pipe and joins it before closing the descriptors it uses.
 */
#include "FakeRig.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace wavco {

FakeRig::FakeRig() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is left 0, so bind picks a free one and getsockname writes it back into address.
  // Listening begins before the constructor returns, so a client may connect before Run first
  // polls.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe2(stop_, O_CLOEXEC) != 0) {
    throw std::runtime_error("the fake rig cannot listen");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Run(); });
}

FakeRig::~FakeRig() {
  // Run never reads this byte, so the pipe stays readable and ends a wait inside an answer as well
  // as the main loop.
  [[maybe_unused]] const ssize_t written = ::write(stop_[1], "x", 1);
  thread_.join();
  ::close(listener_);
  ::close(stop_[0]);
  ::close(stop_[1]);
}

void FakeRig::Answer(FakeRigAnswer answer) {
  std::lock_guard lock(mutex_);
  answer_ = std::move(answer);
}

FakeRigAnswer FakeRig::Current() {
  std::lock_guard lock(mutex_);
  return answer_;
}

// One client at a time, as the poller makes them: a new connection replaces the old one.
void FakeRig::Run() {
  int client = -1;
  while (true) {
    std::vector<pollfd> entries = {{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    if (client >= 0) entries.push_back({client, POLLIN, 0});
    if (::poll(entries.data(), entries.size(), -1) < 0) continue;
    if (entries[0].revents) break;
    if (entries[1].revents) {
      if (client >= 0) ::close(client);
      client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      ++connections_;
      if (client >= 0 && Current().close) {
        ::close(client);
        client = -1;
      }
      // entries[2] still describes the client just replaced; using it for the new one could block
      // in read.
      continue;
    }
    if (client >= 0 && entries[2].revents) {
      char buffer[64];
      const ssize_t got = ::read(client, buffer, sizeof buffer);
      if (got <= 0) {
        ::close(client);
        client = -1;
        continue;
      }
      // Only line ends count, so a question split over two reads is still one question.
      for (ssize_t i = 0; i < got; ++i) {
        if (buffer[i] != '\n') continue;
        ++questions_;
        const FakeRigAnswer answer = Current();
        if (answer.close) {
          ::close(client);
          client = -1;
          break;
        }
        // A late answer waits here, as a rigctld stuck on its radio would.
        pollfd stop{stop_[0], POLLIN, 0};
        // This leaves just the loop over the buffer; the byte still in the pipe then ends the
        // outer loop.
        if (::poll(&stop, 1, static_cast<int>(answer.delay.count())) > 0) break;
        if (answer.perByte.count() == 0) {
          // Without MSG_NOSIGNAL, a client that has gone would raise SIGPIPE and end the test
          // program.
          [[maybe_unused]] const ssize_t sent =
              ::send(client, answer.bytes.data(), answer.bytes.size(), MSG_NOSIGNAL);
          continue;
        }
        for (char byte : answer.bytes) {
          if (::send(client, &byte, 1, MSG_NOSIGNAL) != 1) break;
          if (::poll(&stop, 1, static_cast<int>(answer.perByte.count())) > 0) break;
        }
      }
    }
  }
  if (client >= 0) ::close(client);
}

}  // namespace wavco
