#include "console/key_decoding.h"

#include <gtest/gtest.h>

#include <set>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS
#include <curses.h>

#include "console/terminal.h"

namespace querval {
namespace {

// The key the terminal gives for these bytes, through the registered codes.
std::optional<int> keyForSequence(std::string_view bytes) {
  const auto& table = escapeSequences();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].bytes == bytes) return decodeCursesKey(definedKeyCode(i));
  return std::nullopt;
}

TEST(KeyDecodingTest, XtermAndTmuxSequencesGiveTheirPcKeys) {
  const struct {
    std::string_view bytes;
    int key;
  } cases[] = {
      {"\033[A", keys::kUp},           {"\033OB", keys::kDown},          {"\033[C", keys::kRight},
      {"\033OD", keys::kLeft},         {"\033[H", keys::kHome},          {"\033OF", keys::kEnd},
      {"\033[1~", keys::kHome},        {"\033[4~", keys::kEnd},          {"\033[7~", keys::kHome},
      {"\033[8~", keys::kEnd},         {"\033[2~", keys::kIns},          {"\033[3~", keys::kDel},
      {"\033[5~", keys::kPgUp},        {"\033[6~", keys::kPgDn},         {"\033[Z", keys::kShiftTab},
      {"\033[1;5D", keys::kCtrlLeft},  {"\033[1;5C", keys::kCtrlRight},  {"\033[1;5H", keys::kCtrlHome},
      {"\033[1;5F", keys::kCtrlEnd},   {"\033[5;5~", keys::kCtrlPgUp},   {"\033[6;5~", keys::kCtrlPgDn},
      {"\033[1;5~", keys::kCtrlHome},  {"\033[4;5~", keys::kCtrlEnd},
      {"\033OP", keys::function(1)},   {"\033[11~", keys::function(1)},  {"\033OS", keys::function(4)},
      {"\033[15~", keys::function(5)}, {"\033[17~", keys::function(6)},  {"\033[21~", keys::function(10)},
      {"\033[1;2P", keys::shiftFunction(1)},  {"\033[21;2~", keys::shiftFunction(10)},
      {"\033[1;5Q", keys::ctrlFunction(2)},   {"\033[19;5~", keys::ctrlFunction(8)},
      {"\033[1;3R", keys::altFunction(3)},    {"\033[20;3~", keys::altFunction(9)},
      {"\033q", kExtendedKey + 16},  {"\033P", kExtendedKey + 25},  {"\033a", kExtendedKey + 30},
      {"\033s", kExtendedKey + 31},  {"\033S", kExtendedKey + 31},  {"\033m", kExtendedKey + 50},
      {"\0331", kExtendedKey + 120}, {"\0330", kExtendedKey + 129},
  };
  for (const auto& c : cases) EXPECT_EQ(keyForSequence(c.bytes), c.key) << c.bytes.substr(1);
}

TEST(KeyDecodingTest, SequencesAreDistinctEscapeSequences) {
  std::set<std::string> seen;
  for (const EscapeSequence& s : escapeSequences()) {
    EXPECT_TRUE(s.bytes.starts_with("\033")) << s.bytes;
    EXPECT_TRUE(seen.insert(s.bytes).second) << "twice: " << s.bytes.substr(1);
  }
}

TEST(KeyDecodingTest, CursesKeyCodesGiveTheirPcKeys) {
  const struct {
    int code, key;
  } cases[] = {
      {KEY_UP, keys::kUp},         {KEY_DOWN, keys::kDown},         {KEY_LEFT, keys::kLeft},
      {KEY_RIGHT, keys::kRight},   {KEY_HOME, keys::kHome},         {KEY_END, keys::kEnd},
      {KEY_PPAGE, keys::kPgUp},    {KEY_NPAGE, keys::kPgDn},        {KEY_IC, keys::kIns},
      {KEY_DC, keys::kDel},        {KEY_BTAB, keys::kShiftTab},     {KEY_BACKSPACE, keys::kBackspace},
      {KEY_ENTER, keys::kEnter},   {KEY_F(1), keys::function(1)},   {KEY_F(10), keys::kF10},
      {KEY_F(13), keys::shiftFunction(1)}, {KEY_F(22), keys::shiftFunction(10)},
      {KEY_F(25), keys::ctrlFunction(1)},  {KEY_F(34), keys::ctrlFunction(10)},
      {KEY_F(49), keys::altFunction(1)},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeCursesKey(c.code), c.key) << "curses code " << c.code;
}

TEST(KeyDecodingTest, CursesKeysWithoutAPcMeaningGiveNothing) {
  EXPECT_EQ(decodeCursesKey(KEY_MOUSE), std::nullopt);
  EXPECT_EQ(decodeCursesKey(KEY_F(23)), std::nullopt);
  EXPECT_EQ(decodeCursesKey(definedKeyCode(escapeSequences().size())), std::nullopt);
}

TEST(KeyDecodingTest, TypedCharactersBecomeCodePage437Bytes) {
  const struct {
    char32_t ch;
    std::optional<int> key;
  } cases[] = {
      {U'a', 'a'},          {U'Z', 'Z'},        {U' ', ' '},          {U'ñ', 0xA4},        {U'Ñ', 0xA5},
      {U'á', 0xA0},         {U'é', 0x82},       {U'í', 0xA1},         {U'ó', 0xA2},        {U'ú', 0xA3},
      {U'ü', 0x81},         {U'¿', 0xA8},       {U'¡', 0xAD},         {U'┌', 0xDA},        {U'\r', keys::kEnter},
      {U'\n', keys::kEnter}, {0x7F, keys::kBackspace}, {0x08, keys::kBackspace}, {U'\t', keys::kTab},
      {0x1B, keys::kEsc},   {0x1A, keys::kCtrlZ}, {0x03, keys::kCtrlC}, {0x13, 0x13},
      {U'€', std::nullopt}, {0, std::nullopt}, {U'ß', 0xE1},       {U'Ω', 0xEA},         {U'😀', std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeTypedCharacter(c.ch), c.key) << "U+" << std::hex << +c.ch;
}

}  // namespace
}  // namespace querval
