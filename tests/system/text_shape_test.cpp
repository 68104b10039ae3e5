#include "system/text_shape.h"

#include <gtest/gtest.h>

#include <string>

namespace querval {
namespace {

std::string lines(std::size_t count, const std::string& end) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += "sust(\"casa\")" + end;
  return text;
}

// The counts run over blocks of 32 bytes and then byte by byte, so the
// cases put line ends on both sides of a block's edge.
TEST(LooksLikeCarriageReturnLines, TellsOldMacFilesByTheirLoneReturns) {
  const struct {
    const char* what;
    std::string text;
    bool oldMac;
  } cases[] = {
      {"nothing", "", false},
      {"one return", "\r", true},
      {"one feed", "\n", false},
      {"lines ending in CR LF", lines(100, "\r\n"), false},
      {"lines ending in LF", lines(100, "\n"), false},
      {"lines ending in CR", lines(100, "\r"), true},
      {"a return doubled before its feed", lines(50, "\r\r\n"), false},
      {"a return just before a block's edge", std::string(30, 'a') + "\rb\rc\n", true},
      {"a return at a block's edge", std::string(31, 'a') + "\rb\rc\n", true},
      {"a CR LF across a block's edge", std::string(31, 'a') + "\r\nb\r\nc", false},
      {"more feeds than lone returns", lines(40, "\r") + lines(41, "\n"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(looksLikeCarriageReturnLines(c.text), c.oldMac) << c.what;
}

}  // namespace
}  // namespace querval
