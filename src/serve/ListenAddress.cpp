#include "serve/ListenAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FatalError.h"
#include "questions/UsageError.h"

namespace wavco {

namespace {

[[noreturn]] void Malformed(const std::string& listen) {
  throw UsageError("--listen: \"" + listen +
                   "\" is not ADDRESS:PORT (127.0.0.1:8073, [::]:8073) or none");
}

}  // namespace

ListeningSocket OpenListeningSocket(const std::string& listen) {
  const std::size_t colon = listen.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == listen.size()) Malformed(listen);
  std::string host = listen.substr(0, colon);
  const std::string port = listen.substr(colon + 1);
  if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(port) > 65535) {
    Malformed(listen);
  }
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') Malformed(listen);
    host = host.substr(1, host.size() - 2);
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr) {
    Malformed(listen);
  }
  const int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
  const int one = 1;
  int error = 0;
  if (fd < 0) {
    error = errno;
  } else {
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (found->ai_family == AF_INET6) {
      // [::] takes IPv4 too, as an operator who asks for every address means.
      const int zero = 0;
      ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &zero, sizeof zero);
    }
    if (::bind(fd, found->ai_addr, found->ai_addrlen) != 0 || ::listen(fd, 256) != 0) {
      error = errno;
    }
  }
  ::freeaddrinfo(found);
  if (error != 0) {
    if (fd >= 0) ::close(fd);
    throw FatalError("Cannot listen on " + listen + ": " + std::strerror(error));
  }

  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  char text[INET6_ADDRSTRLEN] = "";
  int boundPort = 0;
  ListeningSocket socket;
  socket.fd = fd;
  if (bound.ss_family == AF_INET6) {
    const auto* address = reinterpret_cast<const sockaddr_in6*>(&bound);
    ::inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text);
    boundPort = ntohs(address->sin6_port);
    socket.loopback = IN6_IS_ADDR_LOOPBACK(&address->sin6_addr);
    socket.shown = "[" + std::string(text) + "]:" + std::to_string(boundPort);
    const bool any = IN6_IS_ADDR_UNSPECIFIED(&address->sin6_addr);
    socket.url = "http://" + (any ? std::string("localhost") : "[" + std::string(text) + "]") +
                 ":" + std::to_string(boundPort) + "/";
  } else {
    const auto* address = reinterpret_cast<const sockaddr_in*>(&bound);
    ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    boundPort = ntohs(address->sin_port);
    socket.loopback = (ntohl(address->sin_addr.s_addr) >> 24) == 127;
    socket.shown = std::string(text) + ":" + std::to_string(boundPort);
    const bool any = address->sin_addr.s_addr == htonl(INADDR_ANY);
    socket.url = "http://" + (any ? std::string("localhost") : std::string(text)) + ":" +
                 std::to_string(boundPort) + "/";
  }
  return socket;
}

}  // namespace wavco
