// Where the classroom server listens: this machine alone unless another
// address is given, since a class's page should not be reachable from
// outside the school network by accident.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace querval {

inline constexpr std::string_view kDefaultServerHost = "127.0.0.1";
inline constexpr int kDefaultServerPort = 8437;

struct ServerAddress {
  std::string host = std::string(kDefaultServerHost);
  int port = kDefaultServerPort;  // 0: any free port
};

// "ADDRESS:PORT", "ADDRESS" or ":PORT" (the part not given is the
// default's); an IPv6 address goes in brackets ("[::1]:8080"). Nothing for
// a port that is not a number from 0 to 65535 or an empty address.
std::optional<ServerAddress> parseServerAddress(std::string_view text);

// "http://127.0.0.1:8437/", the address to open in the browser.
std::string serverUrl(const ServerAddress& address);

}  // namespace querval
