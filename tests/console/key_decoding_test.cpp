/*
 * Feeds bytes to a KeyDecoder at chosen times and checks which keys come out, how much was refused
 * and when the next deadline falls. The table of cases goes through decode(), where a fresh
 * TimedDecoder moves a simulated clock from feed to feed, meets passed deadlines with expire() and
 * returns keys and refusals as one Decoded to compare. The tests of deadlines, late reads and
 * dropped pastes call the KeyDecoder themselves, since the moment or the kind of a call is what
 * they check. Nothing sleeps: time is just the value handed to feed() and expire().
 */
#include "console/key_decoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace querval {
namespace {

using namespace std::chrono_literals;
using namespace keys;
using Clock = KeyDecoder::Clock;

// The clock's epoch serves as time zero, so a deadline is a fixed sum and no result hangs on the
// real clock.
const Clock::time_point kStart{};

// Bytes that arrive `at` milliseconds after the start.
struct Feed {
  // Counted from kStart, not from the feed before: feeds at 0, 30 and 500 leave 470 ms between the
  // last two. The times in a list must not go down.
  int at = 0;
  // Holds its own length, so a NUL can be fed like any other byte.
  std::string bytes;
};

// The keys that come out (pastes given) and how much was refused.
struct Decoded {
  std::vector<Key> keys;
  // The sum over all feeds, not the count after the last one.
  int refusals = 0;
  // Keys and refusals are compared as one, so a byte lost in silence where a refusal is expected
  // fails the case even when the keys are right.
  bool operator==(const Decoded&) const = default;
};

// The keys, pasted or typed, of a text of code page 437 bytes.
std::vector<Key> typed(std::string_view text) {
  std::vector<Key> out;
  // Where char is signed, 0xA4 would arrive as -92 without the cast; the code wanted is 164.
  for (const char c : text) out.push_back(keyOfCode(static_cast<unsigned char>(c)));
  return out;
}
// Here '\n' stands for one line end in whatever form the paste had it. The paste "a\r\nb\nc\rd" is
// expected as "a\nb\nc\nd", seven keys, because CR LF counts once.
std::vector<Key> pastedText(std::string_view text) {
  std::vector<Key> out;
  for (const char c : text) out.push_back(pasted(c == '\n' ? kPastedLineEnd : static_cast<unsigned char>(c)));
  return out;
}
// Takes `a` by value, so the copy can be extended and returned while the caller's vector stays as
// it was.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Lets a sum begin with a single key: kEsc + pastedText("ab") + typed("z") uses this operator
// first and the one above for the rest.
std::vector<Key> operator+(const Key& a, const std::vector<Key>& b) { return std::vector<Key>{a} + b; }

// As the terminal does it: time runs on between the feeds, and a deadline
// that passes before the next bytes come is met with expire().
class TimedDecoder {
 public:
  // `more` stands for the sequences of a terminfo entry, which the decoder knows beside its
  // built-in ones.
  explicit TimedDecoder(KeyWaits waits = {}, const std::vector<EscapeSequence>& more = {}) : decoder_(waits, more) {}

  // Asks for the deadline anew after each expire(), as giving up one thing may leave another held
  // back with a later deadline.
  void runUntil(Clock::time_point now) {
    while (const auto deadline = decoder_.deadline()) {
      // A deadline equal to `now` has passed.
      if (*deadline > now) break;
      // The decoder is told the moment the deadline fell, as a terminal waking on time would tell
      // it. Passing `now` would make a wait that starts here begin too late.
      decoder_.expire(*deadline);
    }
  }
  Decoded decode(const std::vector<Feed>& feeds) {
    for (const Feed& feed : feeds) {
      // Deadlines are met before the new bytes go in. The other way round, "[B" coming 1200 ms
      // after an Esc would still join it and give Down, instead of being dropped as the rest of a
      // key after an Esc already given.
      runUntil(kStart + std::chrono::milliseconds(feed.at));
      decoder_.feed(feed.bytes, kStart + std::chrono::milliseconds(feed.at));
      take();
    }
    runUntil(kStart + 1h);  // long after: nothing can be held back any more
    EXPECT_EQ(decoder_.deadline(), std::nullopt);
    // Keys released by the last deadlines are collected here; a lone Esc at the end of the feeds
    // comes out at no earlier point.
    take();
    // Leaves decoded_ empty, so that a second decode() on the same object does not return the
    // first one's keys again.
    return std::exchange(decoded_, {});
  }
  KeyDecoder& decoder() { return decoder_; }

 private:
  // Empties the decoder after each feed. takeRefusals() starts again from zero once read, hence
  // the sum.
  void take() {
    while (const auto key = decoder_.takeKey(Pastes::given)) decoded_.keys.push_back(*key);
    decoded_.refusals += decoder_.takeRefusals();
  }

  KeyDecoder decoder_;
  Decoded decoded_;
};

// Each call has a decoder of its own, so an unfinished sequence or paste of one case cannot reach
// the next.
Decoded decode(const std::vector<Feed>& feeds, KeyWaits waits = {}) { return TimedDecoder(waits).decode(feeds); }

// Chunks far apart, every wait over between them.
std::vector<Feed> apart(const std::vector<std::string>& chunks) {
  std::vector<Feed> feeds;
  // The chunks come at 0, 10000, 20000 ms and so on. A single chunk is therefore one feed at time
  // zero, with its bytes all there at once.
  for (std::size_t i = 0; i < chunks.size(); ++i) feeds.push_back({static_cast<int>(i) * 10000, chunks[i]});
  return feeds;
}

std::string printable(const std::vector<Feed>& feeds) {
  std::string out;
  for (const Feed& feed : feeds) {
    out += std::to_string(feed.at) + " ms: ";
    for (const char c : feed.bytes) {
      // The cast keeps bytes from 0x80 up positive, so 0xC3 is shown as <195>. Esc [ A reads
      // "<27>[A" and a space "<32>", which leaves no control code in the failure message.
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x21 && byte < 0x7F) out += c;
      else out += '<' + std::to_string(byte) + '>';
    }
    out += " | ";
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, const Key& key) {
  out << (key.pasted ? "pasted " : "") << "kind " << key.kind;
  // The code is written as a number because it may be a control code or a code page 437 byte that
  // the test's output cannot show.
  if (key.kind == Key::character) out << " char " << int{key.ch};
  if (key.kind == Key::fkey) out << " F" << key.functionNumber;
  return out;
}

// GoogleTest prints both sides of a failed comparison through this operator, which in turn uses
// the one for Key.
std::ostream& operator<<(std::ostream& out, const Decoded& decoded) {
  out << "keys";
  for (const Key& key : decoded.keys) out << " (" << key << ")";
  return out << ", " << decoded.refusals << " refused";
}

TEST(KeyDecodingTest, XtermAndTmuxSequencesGiveTheirPcKeys) {
  // The number after the semicolon is xterm's modifier: 2 is Shift, 5 is Ctrl and 3 is Alt. Alt
  // with a function key, F11 (23~) and F12 (24~) give kOther, which is still a key to take,
  // whereas a sequence the decoder does not know gives none.
  const struct {
    std::string_view bytes;
    Key key;
  } cases[] = {
      // clang-format off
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
      {"\033[1;3R", keys::kOther},           {"\033[20;3~", keys::kOther},
      {"\033[23~", keys::kOther},            {"\033[24~", keys::kOther},
      // clang-format on
  };
  // substr(1) cuts the Esc from the message, which could otherwise act on the terminal that shows
  // it.
  for (const auto& c : cases) {
    KeyDecoder decoder;
    decoder.feed(c.bytes, kStart);
    EXPECT_EQ(decoder.deadline(), std::nullopt) << c.bytes.substr(1);  // decoded at its last byte, with no wait
    EXPECT_EQ(decoder.takeKey(Pastes::given), c.key) << c.bytes.substr(1);
    // Nothing may be left over: a final "~" not used up with its sequence would turn up here as a
    // typed character.
    EXPECT_EQ(decoder.takeKey(Pastes::given), std::nullopt) << c.bytes.substr(1);
  }
}

TEST(KeyDecodingTest, SequencesAreDistinctEscapeSequences) {
  std::set<std::string> seen;
  for (const EscapeSequence& s : escapeSequences()) {
    // These two openings are the CSI and SS3 forms.
    EXPECT_TRUE(s.bytes.starts_with("\033[") || s.bytes.starts_with("\033O")) << s.bytes;
    // insert() reports false for bytes already seen. The same bytes listed for two keys would have
    // no clear meaning.
    EXPECT_TRUE(seen.insert(s.bytes).second) << "twice: " << s.bytes.substr(1);
  }
}

// Terminfo numbers function keys in blocks of twelve: kf13 is Shift with F1, kf25 Ctrl with F1 and
// kf49 Alt with F1. So kf22 is Shift with F10 (22 - 12) and kf34 Ctrl with F10 (34 - 24), while
// kf58 falls in the Alt block and gives kOther, as does kf11.
TEST(KeyDecodingTest, TerminfoKeyCapabilitiesNameTheirPcKeys) {
  const struct {
    std::string_view capability;
    Key key;
  } cases[] = {
      // clang-format off
      {"kcuu1", keys::kUp},   {"kcud1", keys::kDown},  {"kcub1", keys::kLeft}, {"kcuf1", keys::kRight},
      {"khome", keys::kHome}, {"kend", keys::kEnd},    {"kpp", keys::kPgUp},   {"knp", keys::kPgDn},
      {"kich1", keys::kIns},  {"kdch1", keys::kDel},   {"kcbt", keys::kShiftTab}, {"kent", keys::kEnter},
      {"kf1", keys::function(1)},        {"kf10", keys::kF10},              {"kf13", keys::shiftFunction(1)},
      {"kf22", keys::shiftFunction(10)}, {"kf25", keys::ctrlFunction(1)},   {"kf34", keys::ctrlFunction(10)},
      {"kf49", keys::kOther},            {"kf58", keys::kOther},            {"kf11", keys::kOther},
      // clang-format on
  };
  std::set<std::string> seen;
  // Checked over the whole table first, because the search below stops at the first entry with the
  // name and would not notice a second.
  for (const TerminfoKey& k : terminfoKeys()) EXPECT_TRUE(seen.insert(k.capability).second) << k.capability;
  for (const auto& c : cases) {
    const auto& table = terminfoKeys();
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const TerminfoKey& k) { return k.capability == c.capability; });
    // Must be an ASSERT: going on with the end iterator would read past the table.
    ASSERT_NE(found, table.end()) << c.capability;
    EXPECT_EQ(found->key, c.key) << c.capability;
  }
}

TEST(KeyDecodingTest, TheTerminfoEntrysOwnSequencesAreKnownBesideTheBuiltInOnes) {
  const std::vector<EscapeSequence> linuxConsole = {
      {"\033[[A", keys::function(1)},  // the Linux console's F1
      {"\033[A", keys::kDown},         // already known as Up: the built-in meaning stays
      {"\177", keys::kDel},            // not an escape sequence: left out
      {"\033a", keys::kDel},           // Alt with a letter: left out
      {"\033OM", keys::kEnter},        // the keypad's Enter
  };
  // The first and last entries bring new keys. The other three keep the meaning they have without
  // the entry: Up, Backspace, and kOther for Alt with a letter.
  EXPECT_EQ(TimedDecoder({}, linuxConsole).decode(apart({"\033[[A", "\033[A", "\177", "\033a", "\033OM"})),
            (Decoded{{keys::function(1), keys::kUp, keys::kBackspace, keys::kOther, keys::kEnter}, 0}));
  // Cut after their Esc: the CSI rest is known and dropped, the keypad's
  // SS3 rest is typed like the letters it is.
  EXPECT_EQ(TimedDecoder({}, linuxConsole).decode({{0, "\033"}, {100, "[[A"}}), (Decoded{{keys::kEsc}, 0}));
  EXPECT_EQ(TimedDecoder({}, linuxConsole).decode({{0, "\033"}, {100, "OM"}}),
            (Decoded{{keys::kEsc, character('O'), character('M')}, 0}));
}

// Each case: bytes at their times, the keys that come out and how many
// bytes, characters or pastes were refused.
struct DecodingCase {
  // Becomes part of the GoogleTest name, so it must be unique in the table and made of letters,
  // digits and underscores.
  const char* name;
  // A literal is split after a hex escape when a hex digit follows, as in "\xF1" "abc": the escape
  // takes every hex digit it can reach, so "\xF1abc" would be read as one oversized character.
  std::vector<Feed> feeds;
  // Bytes that begin no character count one by one, five for FF FE C0 C1 F5. A malformed or cut
  // character counts once whatever its length: E1 80 before an 'a' is one refusal. A dropped
  // escape sequence counts as none.
  Decoded decoded;
};

// 0xFF can stand nowhere in UTF-8, so each of the 5000 bytes is a refusal of its own. Defined
// before the table, whose initialisation reads it.
const std::string kBurst(5000, '\xFF');
const std::string kLongCsi = "\033[" + std::string(37, '1') + "~";  // 40 bytes

// The times also hold the default waits within bounds. A lone Esc must still wait at 30 ms
// (LeftSplitInThree) and have acted by 60 ms (DownsRestAt60Ms). An opened sequence still waits at
// 900 ms but a cut character is given up by 1100 ms. The rest of a key cut after its Esc is
// recognised at 1200 ms and typed as text at 1600 ms. A paste stays open at 3000 ms and is over by
// 6000 ms. Changing a default beyond these bounds changes expected keys here.
const DecodingCase kDecodingCases[] = {
    // clang-format off
    {"Utf8CharactersAsCodePage437", apart({"a\xC3\xB1\xC3\x91\xC2\xBF"}), {typed("a\xA4\xA5\xA8"), 0}},
    {"ALatin1ByteAlone", apart({"\xF1"}), {{}, 1}},
    {"ALatin1ByteBeforeLetters", apart({"\xF1" "abc"}), {typed("abc"), 1}},
    {"ALatin1ByteBeforeEnter", apart({"\xE1\r"}), {{kEnter}, 1}},
    {"ALatin1ByteBeforeEsc", apart({"\xE9\033"}), {{kEsc}, 1}},
    {"ALatin1ByteBeforeAnArrow", apart({"\xD1\033[A"}), {{kUp}, 1}},
    {"AStrayContinuationByte", apart({"\x80" "a"}), {typed("a"), 1}},
    {"ACutTwoByteCharacter", apart({"\xC3" "a"}), {typed("a"), 1}},
    {"ACutThreeByteCharacter", apart({"\xE1\x80" "a"}), {typed("a"), 1}},
    {"BytesThatStartNoCharacter", apart({"\xFF\xFE\xC0\xC1\xF5" "z"}), {typed("z"), 5}},
    {"AnOverlongForm", apart({"\xE0\x80\xAF" "z"}), {typed("z"), 1}},
    {"ASurrogate", apart({"\xED\xA0\x80" "z"}), {typed("z"), 1}},
    {"BeyondTheLastCodePoint", apart({"\xF4\x90\x80\x80" "z"}), {typed("z"), 1}},
    {"ACharacterCodePage437Lacks", apart({"\xE2\x82\xAC" "z"}), {typed("z"), 1}},
    {"ANul", apart({std::string(1, '\0') + "z"}), {typed("z"), 1}},
    {"ABurstOfThousands", apart({kBurst + "x\r\033"}), {{character('x'), kEnter, kEsc}, 5000}},
    {"BurstsBetweenKeys", apart({kBurst + "a" + kBurst, "\033", "b"}), {{character('a'), kEsc, character('b')}, 10000}},
    // Slow links: the rest of a sequence or a character is waited for.
    {"DownSplitAt60Ms", {{0, "\033["}, {60, "B"}}, {{kDown}, 0}},
    {"DownSplitAt200Ms", {{0, "\033["}, {200, "B"}}, {{kDown}, 0}},
    {"RightSplitAt900Ms", {{0, "\033["}, {900, "C"}}, {{kRight}, 0}},
    {"LeftSplitInThree", {{0, "\033"}, {30, "["}, {500, "D"}}, {{kLeft}, 0}},
    {"CtrlLeftSplitInItsParameters", {{0, "\033[1;"}, {300, "5"}, {600, "D"}}, {{kCtrlLeft}, 0}},
    {"F1SplitAfterSs3", {{0, "\033O"}, {700, "P"}}, {{function(1)}, 0}},
    {"AUtf8LetterSplitAt80Ms", {{0, "\xC3"}, {80, "\xB1"}}, {typed("\xA4"), 0}},
    {"AUtf8LetterSplitAt900Ms", {{0, "\xE2\x94"}, {900, "\x8C"}}, {typed("\xDA"), 0}},
    {"ACharacterWhoseRestComesTooLate", {{0, "\xC3"}, {1100, "\xB1"}}, {{}, 2}},
    {"ASequenceNeverCompletedIsDroppedWhole", {{0, "\033[1;"}, {1500, "x"}}, {typed("x"), 0}},
    {"AFinalByteWithinTheWaitEndsTheSequence", {{0, "\033["}, {500, "x"}, {600, "y"}}, {typed("y"), 0}},
    {"ASequenceCutByAControlCode", {{0, "\033[1"}, {100, "\r"}}, {{kEnter}, 0}},
    {"ACsiSequenceCutByAnInvalidByte", apart({"\033[12\xFF"}), {{}, 1}},
    {"Ss3AloneIsDroppedWhole", apart({"\033O"}), {{}, 0}},
    {"EscBracketAloneIsDroppedWhole", apart({"\033["}), {{}, 0}},
    // Esc and what follows it at once: the PC's Alt keys, which no reader uses.
    {"EscAloneAfterTheDelay", apart({"\033"}), {{kEsc}, 0}},
    {"EscThenALetterApart", apart({"\033", "x"}), {{kEsc, character('x')}, 0}},
    {"AltWithALetterInOneRead", apart({"\033s"}), {{kOther}, 0}},
    {"AltWithALetter10MsApart", {{0, "\033"}, {10, "b"}}, {{kOther}, 0}},
    {"AltWithALetterThenTyping", apart({"\033bhola"}), {kOther + typed("hola"), 0}},
    {"AltWithEsc", apart({"\033\033"}), {{kOther}, 0}},
    {"AltWithAnArrow", apart({"\033\033[A" "z"}), {kOther + typed("z"), 0}},
    {"AltWithEnter", apart({"\033\r"}), {{kOther}, 0}},
    {"AltWithAPunctuationMark", apart({"\033."}), {{kOther}, 0}},
    {"AltWithAUtf8Character", apart({"\033\xC3\xB1"}), {{kOther}, 0}},
    {"AltWithAnInvalidByte", apart({"\033\xFF" "a"}), {typed("a"), 1}},
    {"AltWithACharacterCutShort", {{0, "\033\xC3"}, {1100, "a"}}, {typed("a"), 1}},
    {"AltWithASequenceOfNoKey", apart({"\033\033[1;5A" "z"}), {typed("z"), 0}},
    // After an Esc given alone: the rest of a key or a reply cut after its
    // Esc is dropped whole, anything else is typed.
    {"DownsRestAt60Ms", {{0, "\033"}, {60, "[B"}}, {{kEsc}, 0}},
    {"DownsRestAt300Ms", {{0, "\033"}, {300, "[B"}}, {{kEsc}, 0}},
    {"DownsRestAt1200Ms", {{0, "\033"}, {1200, "[B"}}, {{kEsc}, 0}},
    {"AnSs3RestAt60Ms", {{0, "\033"}, {60, "OB"}}, {{kEsc}, 0}},
    {"F4sSs3Rest", {{0, "\033"}, {300, "OS"}}, {{kEsc}, 0}},
    {"ARestInPieces", {{0, "\033"}, {100, "["}, {400, "1;5"}, {900, "D"}}, {{kEsc}, 0}},
    {"ARestOfAnUnknownSequence", {{0, "\033"}, {100, "[?1;2c" "z"}}, {kEsc + typed("z"), 0}},
    {"ARestAfterTheTailWaitIsTyped", {{0, "\033"}, {1600, "[B"}}, {kEsc + typed("[B"), 0}},
    {"AnOscRestEndedByBel", {{0, "\033"}, {100, "]11;rgb:1/2/3\a" "z"}}, {kEsc + typed("z"), 0}},
    {"AnOscRestEndedBySt", {{0, "\033"}, {1200, "]11;rgb:1/2/3\033\\" "z"}}, {kEsc + typed("z"), 0}},
    {"AnOscRestInPieces", {{0, "\033"}, {100, "]1"}, {300, "1;rgb:1"}, {700, "/2/3\a"}}, {{kEsc}, 0}},
    {"APasteWhoseStartMarkIsCut", {{0, "\033"}, {60, "[200~ab\033[201~z"}}, {kEsc + pastedText("ab") + typed("z"), 0}},
    {"APasteWhoseEndMarkIsCut", {{0, "\033[200~ab\033"}, {60, "[201~z"}}, {pastedText("ab") + typed("z"), 0}},
    {"OscarAfterAnEsc", {{0, "\033"}, {200, "Oscar"}}, {kEsc + typed("Oscar"), 0}},
    {"OscarLetterByLetter", {{0, "\033"}, {200, "O"}, {350, "s"}, {500, "car"}}, {kEsc + typed("Oscar"), 0}},
    {"PabloAfterAnEsc", {{0, "\033"}, {200, "Pablo"}}, {kEsc + typed("Pablo"), 0}},
    {"AnOAndNothingMore", {{0, "\033"}, {200, "O"}}, {kEsc + typed("O"), 0}},
    {"ABracketAndNothingMore", {{0, "\033"}, {200, "["}}, {kEsc + typed("["), 0}},
    {"ABracketThenASpace", {{0, "\033"}, {200, "[ nota"}}, {kEsc + typed("[ nota"), 0}},
    {"ABracketThenAnArrow", {{0, "\033"}, {200, "["}, {300, "\033[A"}}, {{kEsc, character('['), kUp}, 0}},
    {"AnOThenEnter", {{0, "\033"}, {200, "O\r"}}, {{kEsc, character('O'), kEnter}, 0}},
    {"AClosingBracketThenText", {{0, "\033"}, {200, "]abc"}}, {kEsc + typed("]abc"), 0}},
    {"AnOscNumberWithoutItsSemicolon", {{0, "\033"}, {200, "]12a"}}, {kEsc + typed("]12a"), 0}},
    {"ARestLongerThanAnyKey", {{0, "\033"}, {200, "[" + std::string(40, '1')}}, {kEsc + typed("[" + std::string(40, '1')), 0}},
    {"ATypedLetterEndsTheTailWait", {{0, "\033"}, {100, "x"}, {200, "[B"}}, {kEsc + typed("x[B"), 0}},
    {"AnotherLoneEscWaitsAnew", {{0, "\033"}, {200, "\033"}, {500, "[B"}}, {{kEsc, kEsc}, 0}},
    // Sequences and strings of no key.
    {"AnUnknownCsiKeyIsDroppedWhole", apart({"\033[1;5A" "z"}), {typed("z"), 0}},
    {"ACsiSequenceLongerThanAnyKey", apart({kLongCsi + "z"}), {typed("z"), 0}},
    {"AVeryLongCsiSequence", apart({"\033[" + std::string(3000, ';') + "m" + "z"}), {typed("z"), 0}},
    {"AnOscAnswerEndedBySt", apart({"\033]11;rgb:0000/0000/0000\033\\" "z"}), {typed("z"), 0}},
    {"AnOscAnswerEndedByBel", apart({"\033]11;rgb:0000/0000/0000\a" "z"}), {typed("z"), 0}},
    {"ADcsAnswer", apart({"\033P1$r0m\033\\" "z"}), {typed("z"), 0}},
    {"ADcsAnswerEndedByBel", apart({"\033P1$r0m\a" "z"}), {typed("z"), 0}},
    {"ApcPmAndSosStrings", apart({"\033_abc\033\\\033^def\033\\\033Xghi\033\\" "z"}), {typed("z"), 0}},
    {"AStringSplitOverASlowLink", {{0, "\033]11;rgb:00"}, {400, "00/00"}, {800, "00/0000\033"}, {900, "\\z"}},
     {typed("z"), 0}},
    {"AStringWithEscsInside", apart({"\033]a\033b\033\033\\" "z"}), {typed("z"), 0}},
    {"AStringNeverEndedIsGivenUpAfterTheWait", {{0, "\033]11;rgb"}, {1200, "z"}}, {typed("z"), 0}},
    {"AStringIsGivenUpAfterItsLongestLength", apart({"\033]" + std::string(kLongestString, 'x') + "z"}),
     {typed("z"), 0}},
    // Pastes.
    {"APasteGivesPastedCharacters", apart({"\033[200~hola\033[201~z"}), {pastedText("hola") + typed("z"), 0}},
    {"APastesLineEnds", apart({"\033[200~a\r\nb\nc\rd\033[201~"}), {pastedText("a\nb\nc\nd"), 0}},
    {"APastesTabsAndNoOtherControlCodes", apart({"\033[200~a\tb\x01\x7F\033[201~"}), {pastedText("a\tb"), 0}},
    {"APastesUtf8AndRefusedCharacters", apart({"\033[200~\xC3\xB1\xE2\x82\xAC\033[201~"}), {pastedText("\xA4"), 1}},
    {"KeysInsideAPasteAreDropped", apart({"\033[200~a\033[Ab\033\033[201~"}), {pastedText("ab"), 0}},
    {"APasteSplitOverASlowLink", {{0, "\033[200~ab"}, {3000, "c\033[2"}, {3500, "01~z"}}, {pastedText("abc") + typed("z"), 0}},
    {"APasteWhoseEndNeverComes", {{0, "\033[200~ab"}, {6000, "z"}}, {pastedText("ab") + typed("z"), 0}},
    {"APasteEndWithoutAStart", apart({"\033[201~z"}), {typed("z"), 0}},
    // clang-format on
};

// Holds no state; it only turns each row into a test that passes or fails by itself.
class DecodingTest : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(DecodingTest, NothingButTheRefusedBytesIsLost) {
  EXPECT_EQ(decode(GetParam().feeds), GetParam().decoded) << printable(GetParam().feeds);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DecodingTest, ::testing::ValuesIn(kDecodingCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(KeyDecodingTest, TheDeadlineIsTheLoneEscDelayThenTheLongWait) {
  // Three different values, so that a deadline taken from the wrong wait shows in the sums below.
  const KeyWaits waits{.loneEsc = 300ms, .rest = 1000ms, .pasteEnd = 5000ms};
  KeyDecoder decoder(waits);
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  decoder.expire(kStart);  // nothing held back: nothing happens
  EXPECT_EQ(decoder.takeKey(Pastes::given), std::nullopt);
  decoder.feed("\033", kStart);
  EXPECT_EQ(decoder.deadline(), kStart + 300ms);
  // Too early by 150 ms: expire() must check the time it is given and not release the Esc just
  // because it was called.
  decoder.expire(kStart + 150ms);
  EXPECT_EQ(decoder.takeKey(Pastes::given), std::nullopt);  // a lone Esc does not act at 150 ms
  // The "[" comes within the 300 ms and opens a sequence, so the longer wait takes over: 200 +
  // 1000 = 1200 ms.
  decoder.feed("[", kStart + 200ms);
  EXPECT_EQ(decoder.deadline(), kStart + 1200ms);
  decoder.feed("1;", kStart + 700ms);
  EXPECT_EQ(decoder.deadline(), kStart + 1200ms);  // counted from the opening of the sequence
  // By now the 1200 ms deadline has passed without an expire(), yet the new Esc still finds the
  // old sequence open and cuts it. The paste mark then starts its own wait: 2000 + 5000 = 7000 ms.
  decoder.feed("\033[200~", kStart + 2000ms);      // Esc cuts the sequence short: dropped
  EXPECT_EQ(decoder.deadline(), kStart + 7000ms);
  // Neither the cut sequence nor the start mark of the paste is a key.
  EXPECT_EQ(decoder.takeKey(Pastes::given), std::nullopt);
  EXPECT_EQ(decoder.takeRefusals(), 0);
}

TEST(KeyDecodingTest, EscDelayDecidesWhenALoneEscActs) {
  // At 250 ms the Esc is still held, so "[" and then "B" complete Down. The default delay would
  // have given the Esc before that.
  EXPECT_EQ(decode({{0, "\033"}, {250, "["}, {260, "B"}}, {.loneEsc = 300ms}), (Decoded{{kDown}, 0}));
  // The same letter is Alt with x at 250 ms, but a separate key at 350 ms, once the Esc has been
  // given.
  EXPECT_EQ(decode({{0, "\033"}, {250, "x"}}, {.loneEsc = 300ms}), (Decoded{{kOther}, 0}));
  EXPECT_EQ(decode({{0, "\033"}, {350, "x"}}, {.loneEsc = 300ms}), (Decoded{{kEsc, character('x')}, 0}));
  TimedDecoder slow({.loneEsc = 300ms});
  // Fed directly, because decode() would run the clock an hour on and hide the exact moment.
  slow.decoder().feed("\033", kStart);
  slow.runUntil(kStart + 299ms);
  EXPECT_EQ(slow.decoder().takeKey(Pastes::given), std::nullopt);
  slow.runUntil(kStart + 300ms);
  EXPECT_EQ(slow.decoder().takeKey(Pastes::given), kEsc);
}

TEST(KeyDecodingTest, BytesReadLateStillCountAsComingInTime) {
  // The program was busy: the bytes were there, read only after the
  // deadline, and expire() was never called in between.
  KeyDecoder decoder;
  // A bare KeyDecoder is needed here: TimedDecoder would call expire() before the second feed.
  decoder.feed("\033", kStart);
  // feed() does not act on a deadline that has passed. Only expire() tells the decoder that no
  // bytes were there in time, so the owner must read waiting input before calling it.
  decoder.feed("[B", kStart + 2s);
  EXPECT_EQ(decoder.takeKey(Pastes::given), kDown);
}

TEST(KeyDecodingTest, APasteDroppedByTheReaderGoesWholeWhatIsStillToComeIncluded) {
  KeyDecoder decoder;
  // The end mark is missing, so the paste is still open when its first half is refused.
  decoder.feed("\033[200~el perro\r", kStart);
  // One call throws away all that has come of the paste, and the decision outlasts it: what the
  // next feed brings up to the end mark goes too, leaving just the 's' typed after it.
  EXPECT_EQ(decoder.takeKey(Pastes::dropped), std::nullopt);
  EXPECT_EQ(decoder.takeRefusals(), 1);
  decoder.feed("zzq come\r\033[201~s", kStart + 10ms);
  EXPECT_EQ(decoder.takeKey(Pastes::dropped), character('s'));
  EXPECT_EQ(decoder.takeRefusals(), 0);  // one paste, one refusal
}

TEST(KeyDecodingTest, DropPasteDropsTheRestOfThePasteTakenFrom) {
  KeyDecoder decoder;
  decoder.feed("\033[200~ab\rcd", kStart);
  // The "\r" comes out as a pasted line end, written '\n' in pastedText(). After it 'c' and 'd'
  // are still waiting.
  for (const Key expected : pastedText("ab\n")) EXPECT_EQ(decoder.takeKey(Pastes::given), expected);
  // Drops the waiting "cd" and also marks the open paste, so that "ef", which has not come yet, is
  // not given either.
  decoder.dropPaste();
  decoder.feed("ef\033[201~z", kStart + 10ms);
  EXPECT_EQ(decoder.takeKey(Pastes::given), character('z'));
  // Two pieces dropped in two feeds are one refusal, counted per paste.
  EXPECT_EQ(decoder.takeRefusals(), 1);
}

TEST(KeyDecodingTest, DropPasteAtTheLastLineEndOfAPasteDropsNothing) {
  KeyDecoder decoder;
  // Two pastes back to back in one feed: the first is known to have ended, with nothing behind its
  // line end.
  decoder.feed("\033[200~ab\r\033[201~\033[200~c\033[201~", kStart);
  for (const Key expected : pastedText("ab\n")) EXPECT_EQ(decoder.takeKey(Pastes::given), expected);
  // With nothing left to drop there is no refusal. The call must not reach over the end mark and
  // take the second paste instead.
  decoder.dropPaste();
  EXPECT_EQ(decoder.takeRefusals(), 0);
  EXPECT_EQ(decoder.takeKey(Pastes::given), pasted('c'));  // the next paste is another one
  // The 'c' was all of the second paste, so this call finds nothing either.
  decoder.dropPaste();
  EXPECT_EQ(decoder.takeRefusals(), 0);
}

TEST(KeyDecodingTest, DropPasteAfterATypedKeyDropsNothing) {
  KeyDecoder decoder;
  decoder.feed("x\033[200~ab\033[201~", kStart);
  EXPECT_EQ(decoder.takeKey(Pastes::given), character('x'));
  // dropPaste() goes by the key taken last. The 'x' was typed and belongs to no paste, so the
  // paste waiting behind it stays.
  decoder.dropPaste();
  EXPECT_EQ(decoder.takeKey(Pastes::given), pasted('a'));
  EXPECT_EQ(decoder.takeRefusals(), 0);
}

TEST(KeyDecodingTest, TypedCharactersBecomeCodePage437Bytes) {
  const struct {
    char32_t ch;
    // Empty where the character gives no key: NUL, and those code page 437 lacks, such as the euro
    // sign. Most control codes in the table have a key of their own, but 0x13 comes through as a
    // plain character.
    std::optional<Key> key;
  } cases[] = {
      {U'a', character('a')},  {U'Z', character('Z')},  {U' ', character(' ')},  {U'ñ', character(0xA4)},
      {U'Ñ', character(0xA5)}, {U'á', character(0xA0)}, {U'é', character(0x82)}, {U'í', character(0xA1)},
      {U'ó', character(0xA2)}, {U'ú', character(0xA3)}, {U'ü', character(0x81)}, {U'¿', character(0xA8)},
      {U'¡', character(0xAD)}, {U'┌', character(0xDA)}, {U'\r', kEnter},         {U'\n', kEnter},
      {0x7F, kBackspace},      {0x08, kBackspace},      {U'\t', kTab},           {0x1B, kEsc},
      {0x1A, kCtrlZ},          {0x03, kCtrlC},          {0x13, character(0x13)}, {U'€', std::nullopt},
      {0, std::nullopt},       {U'ß', character(0xE1)}, {U'Ω', character(0xEA)}, {U'😀', std::nullopt},
  };
  // The unary plus makes an integer of the char32_t, which a stream would not print as a number,
  // or in C++20 at all.
  for (const auto& c : cases) EXPECT_EQ(decodeTypedCharacter(c.ch), c.key) << "U+" << std::hex << +c.ch;
}

}  // namespace
}  // namespace querval
