/*
 * Reads the address given for the server and writes the URL for it. Parsing first splits the text
 * into host and port, then overwrites the defaults of a ServerAddress only with the parts that
 * were given.
 */
#include "server/server_address.h"

#include <charconv>

namespace querval {

namespace {

std::optional<int> portOf(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // from_chars stops at the first character it cannot use, so the end test refuses "80x"; it
  // accepts a minus sign, hence the test for negatives.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || port < 0 || port > 65535)
    return std::nullopt;
  return port;
}

}  // namespace

std::optional<ServerAddress> parseServerAddress(std::string_view text) {
  ServerAddress address;
  std::string_view host = text;
  std::string_view port;
  if (text.starts_with('[')) {
    const auto close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) return std::nullopt;
    if (!rest.empty()) port = rest.substr(1);
    // A colon must be followed by a port: "[::1]:" is refused, while "[::1]" keeps the default
    // one.
    if (rest == ":") return std::nullopt;
  } else if (const auto colon = text.rfind(':'); colon != std::string_view::npos) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (port.empty()) return std::nullopt;
  }
  // ":8080" keeps the default host; with neither part, as in "" or "[]", there is no address.
  if (!host.empty()) address.host = std::string(host);
  else if (port.empty()) return std::nullopt;
  if (!port.empty()) {
    const auto number = portOf(port);
    if (!number) return std::nullopt;
    address.port = *number;
  }
  return address;
}

std::string serverUrl(const ServerAddress& address) {
  const bool ipv6 = address.host.find(':') != std::string::npos;
  const std::string host = ipv6 ? "[" + address.host + "]" : address.host;
  return "http://" + host + ":" + std::to_string(address.port) + "/";
}

}  // namespace querval
