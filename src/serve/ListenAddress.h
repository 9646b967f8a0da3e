#pragma once

#include <string>

namespace wavco {

// A listening socket for --listen ADDR:PORT ("127.0.0.1:8073", "[::1]:8073", "0.0.0.0:0"; port
// 0 takes a free one). UsageError for a malformed address, FatalError when it cannot be bound.
struct ListeningSocket {
  int fd = -1;
  std::string url;  // the dashboard's address: "http://127.0.0.1:8073/"
  bool loopback = true;
  std::string shown;  // the address and port as bound: "127.0.0.1:8073", "[::]:8073"
};
ListeningSocket OpenListeningSocket(const std::string& listen);

}  // namespace wavco
