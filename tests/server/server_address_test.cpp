#include "server/server_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace querval {
namespace {

struct AddressCase {
  const char* text;
  std::optional<ServerAddress> address;
  const char* url;  // of the address, when there is one
};

TEST(ServerAddress, TheGivenPartsOverTheDefaultOnes) {
  const AddressCase cases[] = {
      {"127.0.0.1:8437", ServerAddress{"127.0.0.1", 8437}, "http://127.0.0.1:8437/"},
      {"0.0.0.0:80", ServerAddress{"0.0.0.0", 80}, "http://0.0.0.0:80/"},
      {"192.168.1.20", ServerAddress{"192.168.1.20", kDefaultServerPort}, "http://192.168.1.20:8437/"},
      {":9000", ServerAddress{"127.0.0.1", 9000}, "http://127.0.0.1:9000/"},
      {"localhost:0", ServerAddress{"localhost", 0}, "http://localhost:0/"},
      {"[::1]:8080", ServerAddress{"::1", 8080}, "http://[::1]:8080/"},
      {"[::]", ServerAddress{"::", kDefaultServerPort}, "http://[::]:8437/"},
      {"", std::nullopt, ""},
      {":", std::nullopt, ""},
      {"127.0.0.1:", std::nullopt, ""},
      {"127.0.0.1:65536", std::nullopt, ""},
      {"127.0.0.1:-1", std::nullopt, ""},
      {"127.0.0.1:80x", std::nullopt, ""},
      {"[::1", std::nullopt, ""},
      {"[::1]8080", std::nullopt, ""},
      {"[::1]:", std::nullopt, ""},
  };
  for (const AddressCase& c : cases) {
    const auto address = parseServerAddress(c.text);
    // A mismatch ends the whole test here, so past the next line both optionals are known to hold
    // an address.
    ASSERT_EQ(address.has_value(), c.address.has_value()) << c.text;
    if (!address) continue;
    EXPECT_EQ(address->host, c.address->host) << c.text;
    EXPECT_EQ(address->port, c.address->port) << c.text;
    EXPECT_EQ(serverUrl(*address), c.url) << c.text;
  }
}

}  // namespace
}  // namespace querval
