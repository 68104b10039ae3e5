#include "console/key_decoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "console/terminal.h"

namespace querval {
namespace {

// The keys a fresh decoder gives for these bytes, Esc waiting answered by a
// time-out after each chunk; the refusals are counted.
struct Decoded {
  std::vector<int> keys;
  int refusals = 0;
  bool operator==(const Decoded&) const = default;
};

Decoded decode(const std::vector<std::string>& chunks, const std::vector<EscapeSequence>& more = {}) {
  KeyDecoder decoder(more);
  Decoded decoded;
  for (const std::string& chunk : chunks) {
    decoder.feed(chunk);
    decoder.timeOut();
    EXPECT_FALSE(decoder.waiting());
    while (const auto key = decoder.takeKey()) decoded.keys.push_back(*key);
    decoded.refusals += decoder.takeRefusals();
  }
  return decoded;
}

std::string printable(const std::vector<std::string>& chunks) {
  std::string out;
  for (const std::string& chunk : chunks) {
    for (const char c : chunk) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x21 && byte < 0x7F) out += c;
      else {
        out += '<';
        out += std::to_string(byte);
        out += '>';
      }
    }
    out += " | ";
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, const Decoded& decoded) {
  out << "keys";
  for (const int key : decoded.keys) out << ' ' << key;
  return out << ", " << decoded.refusals << " refused";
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
  for (const auto& c : cases) {
    KeyDecoder decoder;
    decoder.feed(c.bytes);
    EXPECT_FALSE(decoder.waiting()) << c.bytes.substr(1);  // decoded at its last byte, with no wait
    EXPECT_EQ(decoder.takeKey(), c.key) << c.bytes.substr(1);
    EXPECT_EQ(decoder.takeKey(), std::nullopt) << c.bytes.substr(1);
  }
}

TEST(KeyDecodingTest, SequencesAreDistinctEscapeSequences) {
  std::set<std::string> seen;
  for (const EscapeSequence& s : escapeSequences()) {
    EXPECT_TRUE(s.bytes.starts_with("\033")) << s.bytes;
    EXPECT_TRUE(seen.insert(s.bytes).second) << "twice: " << s.bytes.substr(1);
  }
}

TEST(KeyDecodingTest, TerminfoKeyCapabilitiesNameTheirPcKeys) {
  const struct {
    std::string_view capability;
    int key;
  } cases[] = {
      {"kcuu1", keys::kUp},   {"kcud1", keys::kDown},  {"kcub1", keys::kLeft}, {"kcuf1", keys::kRight},
      {"khome", keys::kHome}, {"kend", keys::kEnd},    {"kpp", keys::kPgUp},   {"knp", keys::kPgDn},
      {"kich1", keys::kIns},  {"kdch1", keys::kDel},   {"kcbt", keys::kShiftTab}, {"kent", keys::kEnter},
      {"kf1", keys::function(1)},        {"kf10", keys::kF10},              {"kf13", keys::shiftFunction(1)},
      {"kf22", keys::shiftFunction(10)}, {"kf25", keys::ctrlFunction(1)},   {"kf34", keys::ctrlFunction(10)},
      {"kf49", keys::altFunction(1)},    {"kf58", keys::altFunction(10)},
  };
  std::set<std::string> seen;
  for (const TerminfoKey& k : terminfoKeys()) EXPECT_TRUE(seen.insert(k.capability).second) << k.capability;
  for (const auto& c : cases) {
    const auto& table = terminfoKeys();
    const auto found = std::find_if(table.begin(), table.end(), [&](const TerminfoKey& k) { return k.capability == c.capability; });
    ASSERT_NE(found, table.end()) << c.capability;
    EXPECT_EQ(found->key, c.key) << c.capability;
  }
}

TEST(KeyDecodingTest, TheTerminfoEntrysOwnSequencesAreKnownBesideTheBuiltInOnes) {
  const std::vector<EscapeSequence> linuxConsole = {
      {"\033[[A", keys::function(1)},  // the Linux console's F1
      {"\033[A", keys::kDown},          // already known as Up: the built-in meaning stays
      {"\177", keys::kDel},             // not an escape sequence: left out
  };
  EXPECT_EQ(decode({"\033[[A", "\033[A", "\177"}, linuxConsole),
            (Decoded{{keys::function(1), keys::kUp, keys::kBackspace}, 0}));
}

// Each case: the chunks of bytes (a time-out after each), the keys that
// come out and how many bytes or characters were refused.
struct DecodingCase {
  const char* name;
  std::vector<std::string> chunks;
  Decoded decoded;
};

const std::string kBurst(5000, '\xFF');

const DecodingCase kDecodingCases[] = {
    {"Utf8CharactersAsCodePage437", {"a\xC3\xB1\xC3\x91\xC2\xBF"}, {{'a', 0xA4, 0xA5, 0xA8}, 0}},
    {"ALatin1ByteAlone", {"\xF1"}, {{}, 1}},
    {"ALatin1ByteBeforeLetters", {"\xF1" "abc"}, {{'a', 'b', 'c'}, 1}},
    {"ALatin1ByteBeforeEnter", {"\xE1\r"}, {{keys::kEnter}, 1}},
    {"ALatin1ByteBeforeEsc", {"\xE9\033"}, {{keys::kEsc}, 1}},
    {"ALatin1ByteBeforeAnArrow", {"\xD1\033[A"}, {{keys::kUp}, 1}},
    {"AStrayContinuationByte", {"\x80" "a"}, {{'a'}, 1}},
    {"ACutTwoByteCharacter", {"\xC3" "a"}, {{'a'}, 1}},
    {"ACutThreeByteCharacter", {"\xE1\x80" "a"}, {{'a'}, 1}},
    {"ACharacterCutByTheTimeOut", {"\xC3", "\xB1"}, {{}, 2}},
    {"BytesThatStartNoCharacter", {"\xFF\xFE\xC0\xC1\xF5" "z"}, {{'z'}, 5}},
    {"AnOverlongForm", {"\xE0\x80\xAF" "z"}, {{'z'}, 1}},
    {"ASurrogate", {"\xED\xA0\x80" "z"}, {{'z'}, 1}},
    {"BeyondTheLastCodePoint", {"\xF4\x90\x80\x80" "z"}, {{'z'}, 1}},
    {"ACharacterCodePage437Lacks", {"\xE2\x82\xAC" "z"}, {{'z'}, 1}},
    {"ANul", {std::string(1, '\0') + "z"}, {{'z'}, 1}},
    {"ABurstOfThousands", {kBurst + "x\r\033"}, {{'x', keys::kEnter, keys::kEsc}, 5000}},
    {"BurstsBetweenKeys", {kBurst + "a" + kBurst, "\033", "b"}, {{'a', keys::kEsc, 'b'}, 10000}},
    {"EscAloneAfterTheTimeOut", {"\033"}, {{keys::kEsc}, 0}},
    {"EscThenALetterApart", {"\033", "x"}, {{keys::kEsc, 'x'}, 0}},
    {"EscAndALetterTogetherAreAlt", {"\033x"}, {{kExtendedKey + 45}, 0}},
    {"AltOWaitsForAnSs3Key", {"\033O"}, {{kExtendedKey + 24}, 0}},
    {"EscBracketAloneIsEscAndTheBracket", {"\033["}, {{keys::kEsc, '['}, 0}},
    {"TwoEscs", {"\033\033"}, {{keys::kEsc, keys::kEsc}, 0}},
    {"EscBeforeAPunctuationMark", {"\033."}, {{keys::kEsc, '.'}, 0}},
    {"EscBeforeAUtf8Character", {"\033\xC3\xB1"}, {{keys::kEsc, 0xA4}, 0}},
    {"EscBeforeAnInvalidByte", {"\033\xFF" "a"}, {{keys::kEsc, 'a'}, 1}},
    {"ACsiSequenceCutByAnInvalidByte", {"\033[12\xFF"}, {{keys::kEsc, '[', '1', '2'}, 1}},
    {"AnUnknownCsiKeyIsDroppedWhole", {"\033[1;5A" "z"}, {{'z'}, 0}},
    {"PasteMarksAreDropped", {"\033[200~hola\033[201~"}, {{'h', 'o', 'l', 'a'}, 0}},
    {"ACsiSequenceLongerThanAnyKey",
     {"\033[" + std::string(40, '1') + "~"},
     {[] {
        std::vector<int> keys = {keys::kEsc, '['};
        keys.insert(keys.end(), 40, '1');
        keys.push_back('~');
        return keys;
      }(),
      0}},
};

class DecodingTest : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(DecodingTest, NothingButTheRefusedBytesIsLost) {
  EXPECT_EQ(decode(GetParam().chunks), GetParam().decoded) << printable(GetParam().chunks);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DecodingTest, ::testing::ValuesIn(kDecodingCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(KeyDecodingTest, AnEscWaitsOnlyWhileASequenceCanStillFollow) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.waiting());
  decoder.timeOut();  // nothing held back: nothing happens
  EXPECT_EQ(decoder.takeKey(), std::nullopt);
  decoder.feed("\033[1;");
  EXPECT_TRUE(decoder.waiting());
  decoder.feed("5D");
  EXPECT_FALSE(decoder.waiting());
  EXPECT_EQ(decoder.takeKey(), keys::kCtrlLeft);
  decoder.feed("\xC3");
  EXPECT_TRUE(decoder.waiting());
  decoder.feed("\xA1");
  EXPECT_FALSE(decoder.waiting());
  EXPECT_EQ(decoder.takeKey(), 0xA0);  // á
  EXPECT_EQ(decoder.takeRefusals(), 0);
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
