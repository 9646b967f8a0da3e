/*
 * Turns a rig's host and port into socket addresses without letting a slow name server hold the
 * caller past its timeout. An address in figures is answered on the spot; a name goes to a
 * detached thread that shares a Lookup with the caller. The thread stores its result, sets
 * finished, then writes to a pipe, while the caller polls that pipe beside the wake signal and
 * copies the addresses out once finished is set.
 */
#include "rig/HostLookup.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "rig/RigFault.h"

namespace wavco {

namespace {

struct AddressList {
  addrinfo* first = nullptr;
  ~AddressList() {
    if (first) ::freeaddrinfo(first);
  }
};

int Resolve(const RigAddress& address, int flags, AddressList& list) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // The port is passed as digits, so no service name is looked up.
  hints.ai_flags = flags | AI_NUMERICSERV;
  const std::string port = std::to_string(address.port);
  return ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &list.first);
}

std::vector<SocketAddress> Copied(const AddressList& list) {
  std::vector<SocketAddress> addresses;
  for (const addrinfo* entry = list.first; entry != nullptr; entry = entry->ai_next) {
    // An address larger than the storage is left out, since the copy would run past its end.
    if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
    SocketAddress copy;
    std::memcpy(&copy.storage, entry->ai_addr, entry->ai_addrlen);
    copy.length = entry->ai_addrlen;
    addresses.push_back(copy);
  }
  return addresses;
}

// One look-up of a name, shared by the thread that makes it and the caller that waits for it;
// whichever lets go last closes the pipe the thread says "done" on.
struct Lookup {
  // A copy, because the thread may outlive the caller's address.
  RigAddress address;
  AddressList result;
  int status = 0;
  int systemError = 0;  // errno of the look-up, for EAI_SYSTEM
  std::atomic<bool> finished{false};
  int done[2] = {-1, -1};
  ~Lookup() {
    ::close(done[0]);
    ::close(done[1]);
  }
};

}  // namespace

std::vector<SocketAddress> LookUpRigHost(const RigAddress& address,
                                         std::chrono::milliseconds timeout,
                                         const WakeSignal& wake) {
  {
    AddressList figures;
    if (Resolve(address, AI_NUMERICHOST, figures) == 0) return Copied(figures);
  }
  auto lookup = std::make_shared<Lookup>();
  lookup->address = address;
  if (::pipe2(lookup->done, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw RigFault("cannot look up " + address.host + ": " + std::strerror(errno));
  }
  std::thread([lookup] {
    lookup->status = Resolve(lookup->address, AI_ADDRCONFIG, lookup->result);
    lookup->systemError = errno;
    // Release here and acquire in the caller make status, systemError and result visible with the
    // flag; setting it before the write means a caller woken by the byte finds it set.
    lookup->finished.store(true, std::memory_order_release);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(lookup->done[1], &byte, 1);
  }).detach();

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Rounded up, so that a last 0.4 ms is waited as 1 ms and not taken for the end.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      throw RigFault("no address for " + address.host + " within " + DurationText(timeout));
    }
    pollfd entries[2] = {{lookup->done[0], POLLIN, 0}, {wake.Descriptor(), POLLIN, 0}};
    const int ready = ::poll(entries, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) {
      throw RigFault("cannot look up " + address.host + ": " + std::strerror(errno));
    }
    // Checked before finished, so a stop wins over a result that arrives with it.
    if (ready > 0 && (entries[1].revents & POLLIN)) throw RigFault("stopping");
    if (lookup->finished.load(std::memory_order_acquire)) break;
  }
  if (lookup->status != 0) {
    const std::string reason = lookup->status == EAI_SYSTEM ? std::strerror(lookup->systemError)
                                                            : ::gai_strerror(lookup->status);
    throw RigFault("cannot find the host " + address.host + ": " + reason);
  }
  return Copied(lookup->result);
}

}  // namespace wavco
