#include "console/cp437.h"

#include <gtest/gtest.h>

namespace querval {
namespace {

TEST(Cp437, LiteralsBecomeCodePage437Bytes) {
  // clang-format off
  EXPECT_EQ(" NúCL "_cp437, "\x20N\xA3" "CL ");
  EXPECT_EQ("ó¿¡ñÑáéí"_cp437, "\xA2\xA8\xAD\xA4\xA5\xA0\x82\xA1");
  EXPECT_EQ("┌─┐│└┘"_cp437, "\xDA\xC4\xBF\xB3\xC0\xD9");
  EXPECT_EQ("a\nb"_cp437, "a\nb");
  // clang-format on
}

TEST(Cp437, EveryByteShowsAsItsUnicodeCharacterAndBack) {
  for (int byte = 0x80; byte < 0x100; ++byte) EXPECT_EQ(toCp437(kCp437Glyphs[byte]), byte) << byte;
  EXPECT_EQ(cp437ToUtf8("\xA8Qu\x82?"), "¿Qué?");
  EXPECT_EQ(cp437ToUtf8("\x01", false), "☺");
}

TEST(Cp437, Utf8ShowsAsTheScreenWouldShowIt) {
  // Control characters as their glyphs, characters the code page lacks as
  // themselves, a byte that is not UTF-8 as U+FFFD.
  EXPECT_EQ(utf8AsGlyphs("a\x1b\x7f ñÁ€"), "a←⌂ ñÁ€");
  EXPECT_EQ(utf8AsGlyphs("b\xff"), "b\uFFFD");
  EXPECT_EQ(utf8AsGlyphs(""), "");
}

}  // namespace
}  // namespace querval
