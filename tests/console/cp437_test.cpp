#include "console/cp437.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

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

TEST(Cp437, ControlCharactersLeaveAsTheirGlyphs) {
  // C0 controls and DEL as the screen shows them, C1 controls (which some
  // terminals obey) and bytes that are not UTF-8 as U+FFFD, the rest as is.
  const struct {
    std::string_view utf8, shown;
  } cases[] = {
      {"a\x1b]2;X\x07", "a←]2;X•"}, {"\r\n\t\x01\x7f", "♪◙○☺⌂"}, {"ñÁ€中", "ñÁ€中"},
      {"\u009b1m", "\uFFFD1m"},     {"b\xff", "b\uFFFD"},        {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(withControlGlyphs(c.utf8), c.shown) << c.utf8;
  EXPECT_EQ(shownName("a\rb\xff"), "a♪b\xff");  // a name keeps the bytes it has
}

TEST(Cp437, ProgramTextsReadWithTheirCapitalsOutsideTheScreen) {
  const struct {
    std::string_view cp437, reader;
  } cases[] = {
      {"N\xA3"
       "CL",
       "NÚCL"},
      {">> FRASE SINT\xA0"
       "CTICAMENTE NO RECONOCIDA <<",
       ">> FRASE SINTÁCTICAMENTE NO RECONOCIDA <<"},
      {" AN\xA0LISIS ESCOLAR", " ANÁLISIS ESCOLAR"},
      {"a\xA4o NI\xA4O", "año NIÑO"},    // only a word in capitals
      {"T\x82rm:SN \xA0", "Térm:SN á"},  // a capital alone makes no word in capitals
      {"\x01\xDA\xC4", "☺┌─"},
  };
  for (const auto& c : cases) EXPECT_EQ(readerText(c.cp437), c.reader) << cp437ToUtf8(c.cp437);
}

TEST(Cp437, FoldsWhatItLacksToTheNearestCharacter) {
  const struct {
    char32_t ch;
    std::optional<unsigned char> byte;
  } cases[] = {
      {U'a', 'a'}, {U'á', 0xA0},         {U'Á', 'A'},          {U'Í', 'I'},           {U'Ó', 'O'},
      {U'Ú', 'U'}, {U'É', 0x90},         {U'Ñ', 0xA5},         {U'ã', 'a'},           {U'Ł', 'L'},
      {U'ž', 'z'}, {U'ǻ', 0x86},         {U'“', '"'},          {U'’', '\''},          {U'—', '-'},
      {U'…', '.'}, {U'×', std::nullopt}, {U'€', std::nullopt}, {U'中', std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(nearestCp437(c.ch), c.byte) << static_cast<unsigned>(c.ch);
  EXPECT_EQ(cp437Form("Óscar Ç€\xff"), "Oscar \x80\xFE\xFE");
}

}  // namespace
}  // namespace querval
