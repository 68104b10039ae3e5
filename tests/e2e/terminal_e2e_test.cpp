// The ncurses terminal on a real terminal (tmux), through the probe program:
// every code page 437 glyph, every attribute, the keys, the sizes, and the
// terminal given back at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/cp437.h"
#include "console/terminal.h"
#include "tmux_session.h"

namespace querval::e2e {
namespace {

using namespace std::chrono_literals;

const std::string kProbe = QUERVAL_TERMINAL_PROBE;
const std::string kBefore = "ANTES DEL PROGRAMA";

TmuxSession::Options withTerm(const std::string& term) {
  TmuxSession::Options options;
  options.term = term;
  return options;
}

// The keys the probe has logged (row 20, after "keys:").
std::string loggedKeys(TmuxSession& session) {
  const auto lines = session.lines();
  return lines.size() > 20 ? lines[20] : "";
}

::testing::AssertionResult logEndsWith(TmuxSession& session, const std::string& codes) {
  return session.waitUntil([&] { return loggedKeys(session).ends_with(codes); },
                           "the keys logged as \"" + codes + "\"");
}

// A key as the probe logs it: its PC codes.
std::string code(Key key) {
  const PcCodes codes = pcCodesOf(key);
  std::string text(" ");
  text += std::to_string(codes.code);
  if (codes.scanCode) {
    text += ' ';
    text += std::to_string(*codes.scanCode);
  }
  return text;
}
std::string code(unsigned char typed) { return code(keyOfCode(typed)); }

class ProbeTest : public ::testing::TestWithParam<std::string> {
 protected:
  ProbeTest() : session("echo " + kBefore + "; " + kProbe, withTerm(GetParam())) {
    EXPECT_TRUE(session.waitForText("keys:"));
  }
  TmuxSession session;
};

TEST_P(ProbeTest, EveryCodePage437ByteShowsAsItsCharacter) {
  const PaneCells cells = session.cells();
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(cells[byte / 32][byte % 32].ch, kCp437Glyphs[byte]) << "byte " << byte;
}

TEST_P(ProbeTest, EveryAttributeShowsAsItsColours) {
  const PaneCells cells = session.cells();
  for (int attr = 0; attr < 256; ++attr) EXPECT_EQ(cells[9 + attr / 64][attr % 64].attr, attr) << "attribute " << attr;
}

struct NamedKey {
  const char* name;  // as tmux calls it
  std::string codes;
};
const NamedKey kNamedKeys[] = {
    // clang-format off
    {"F1", code(keys::function(1))},       {"F5", code(keys::function(5))},        {"F9", code(keys::function(9))},
    {"S-F1", code(keys::shiftFunction(1))}, {"S-F10", code(keys::shiftFunction(10))}, {"C-F2", code(keys::ctrlFunction(2))},
    {"C-F10", code(keys::ctrlFunction(10))}, {"Up", code(keys::kUp)},               {"Down", code(keys::kDown)},
    {"Left", code(keys::kLeft)},           {"Right", code(keys::kRight)},          {"Home", code(keys::kHome)},
    {"End", code(keys::kEnd)},             {"PPage", code(keys::kPgUp)},           {"NPage", code(keys::kPgDn)},
    {"IC", code(keys::kIns)},              {"DC", code(keys::kDel)},               {"BTab", code(keys::kShiftTab)},
    {"C-Left", code(keys::kCtrlLeft)},     {"C-Right", code(keys::kCtrlRight)},    {"C-Home", code(keys::kCtrlHome)},
    {"C-End", code(keys::kCtrlEnd)},       {"C-PPage", code(keys::kCtrlPgUp)},     {"C-NPage", code(keys::kCtrlPgDn)},
    {"Enter", code(keys::kEnter)},         {"Tab", code(keys::kTab)},              {"BSpace", code(keys::kBackspace)},
    {"C-h", code(keys::kBackspace)},       {"C-z", code(keys::kCtrlZ)},            {"C-c", code(keys::kCtrlC)},
    {"C-s", code(19)},                     {"C-q", code(17)},                      {"Escape", code(keys::kEsc)},
    {"F11", code(keys::kOther)},
    // Alt with a letter is the PC's Alt key, an extended key of no use.
    {"M-s", code(keys::kOther)},           {"M-a", code(keys::kOther)},
    // clang-format on
};

TEST_P(ProbeTest, TerminalKeysArriveAsPcKeyCodes) {
  for (const NamedKey& k : kNamedKeys) {
    session.sendKeys({k.name});
    EXPECT_TRUE(logEndsWith(session, k.codes)) << "key " << k.name;
    session.sendKeys({"x"});  // a mark between keys, so a repeated code is not taken for the next
    ASSERT_TRUE(logEndsWith(session, code('x')));
  }
}

TEST_P(ProbeTest, XtermHomeEndAndCtrlSequencesDecodeWhole) {
  const struct {
    const char* bytes;
    std::string codes;
  } sequences[] = {
      // clang-format off
      {"\033[1~", code(keys::kHome)},      {"\033[4~", code(keys::kEnd)},       {"\033[H", code(keys::kHome)},
      {"\033OF", code(keys::kEnd)},        {"\033[1;5D", code(keys::kCtrlLeft)}, {"\033[5;5~", code(keys::kCtrlPgUp)},
      {"\033[15;2~", code(keys::shiftFunction(5))}, {"\033[1;5P", code(keys::ctrlFunction(1))},
      {"\033OR", code(keys::function(3))},
      {"\033s", code(keys::kOther)},  // Esc and a letter sent together: Alt with the letter
      // clang-format on
  };
  for (const auto& s : sequences) {
    session.sendBytes(s.bytes);
    EXPECT_TRUE(logEndsWith(session, s.codes)) << "sequence " << s.bytes + 1;
    session.sendKeys({"x"});
    ASSERT_TRUE(logEndsWith(session, code('x')));
  }
}

TEST_P(ProbeTest, TypedUtf8ArrivesAsCodePage437AndAForeignCharacterIsRefused) {
  session.typeText("ñÑáé¿¡ü");
  EXPECT_TRUE(
      logEndsWith(session, code(0xA4) + code(0xA5) + code(0xA0) + code(0x82) + code(0xA8) + code(0xAD) + code(0x81)));
  session.typeText("€");  // not in code page 437: no key
  session.typeText("z");
  EXPECT_TRUE(logEndsWith(session, code(0x81) + code('z')));
}

TEST_P(ProbeTest, EscAloneAnswersWithoutWaitingForAnotherKey) {
  const auto start = std::chrono::steady_clock::now();
  session.sendKeys({"Escape"});
  ASSERT_TRUE(logEndsWith(session, code(keys::kEsc)));
  // curses would wait a whole second for the rest of a sequence.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
}

TEST_P(ProbeTest, F10EndsItWithStatusZeroAndTheTerminalAsItWas) {
  session.sendKeys({"F10"});
  ASSERT_TRUE(session.waitForExit());
  EXPECT_EQ(session.exitStatus(), 0);
  const std::string shown = session.text();
  EXPECT_NE(shown.find(kBefore), std::string::npos) << shown;
  EXPECT_EQ(shown.find("keys:"), std::string::npos) << shown;
}

TEST_P(ProbeTest, ASmallerTerminalShowsAMessageUntilItIsLargeEnough) {
  session.resize(70, 20);
  ASSERT_TRUE(session.waitForText("QUERVAL necesita una pantalla de 80 x 25"));
  session.sendKeys({"y"});             // not taken while the screen cannot be seen
  std::this_thread::sleep_for(800ms);  // longer than a key is kept for a size change on its way
  session.resize(80, 25);
  ASSERT_TRUE(session.waitForText("keys:"));
  EXPECT_EQ(session.text().find("necesita"), std::string::npos);
  const PaneCells cells = session.cells();
  EXPECT_EQ(cells[6][0].ch, U'└');
  session.sendKeys({"z"});
  EXPECT_TRUE(logEndsWith(session, "keys:" + code('z')));
}

INSTANTIATE_TEST_SUITE_P(Terminals, ProbeTest, ::testing::Values("tmux-256color", "xterm-256color", "screen"));

// Without colours a background shows as reverse video and a bright
// foreground as bold; this terminal has no blink.
TEST(MonochromeTest, BackgroundsShowReversedAndBrightColoursBold) {
  TmuxSession session(kProbe, withTerm("xterm-mono"));
  ASSERT_TRUE(session.waitForText("keys:"));
  const PaneCells cells = session.cells();
  for (int attr = 0; attr < 256; ++attr) {
    const Attr expected = (attr & 0x70) ? 0x70 : static_cast<Attr>(0x07 | (attr & 0x08));
    EXPECT_EQ(cells[9 + attr / 64][attr % 64].attr, expected) << "attribute " << attr;
  }
  // The glyphs do not depend on colours.
  EXPECT_EQ(cells[0][1].ch, kCp437Glyphs[1]);
  EXPECT_EQ(cells[7][31].ch, kCp437Glyphs[255]);
}

TEST(LocaleTest, ANonUtf8LocaleStillShowsAndReadsCodePage437) {
  TmuxSession session("LC_ALL=C LANG=C " + kProbe);
  ASSERT_TRUE(session.waitForText("keys:"));
  EXPECT_EQ(session.cells()[5][0].ch, U'á');
  session.typeText("ñ");
  EXPECT_TRUE(logEndsWith(session, code(0xA4)));
}

TEST(NoTerminalTest, WithoutATerminalItSaysSoAndFails) {
  TemporaryFolder folder;
  TmuxSession::Options options;
  options.workingDirectory = folder.path();
  TmuxSession session(kProbe + " < /dev/null > /dev/null 2> message", options);
  ASSERT_TRUE(session.waitForExit());
  EXPECT_NE(session.exitStatus(), 0);
  EXPECT_EQ(folder.readFile("message"), "terminal_probe: QUERVAL necesita un terminal\n");
}

TEST(LargeTerminalTest, TheScreenShowsAtTheTopLeft) {
  TmuxSession::Options options;
  options.width = 100;
  options.height = 30;
  TmuxSession session(kProbe, options);
  ASSERT_TRUE(session.waitForText("keys:"));
  const auto lines = session.lines();
  EXPECT_TRUE(lines[20].starts_with("keys:"));
  EXPECT_EQ(session.cells()[7][31].ch, kCp437Glyphs[255]);
}

struct FatalSignal {
  const char* key;  // the probe's key for it
  const char* name;
  std::optional<int> status;  // as the shell tells it; a sanitizer may end a crash its own way
};

class FatalSignalTest : public ::testing::TestWithParam<FatalSignal> {};

TEST_P(FatalSignalTest, GivesTheTerminalBack) {
  // After the probe, the shell shows whether line editing and echo are back.
  // What a sanitizer reports of a crash is dropped rather than written over
  // the screen.
  TmuxSession session("echo " + kBefore + "; " + kProbe +
                      " 2> /dev/null; status=$?; stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo | tr '\\n' ' ';"
                      " echo TERMINADO; exit $status");
  ASSERT_TRUE(session.waitForText("keys:"));
  session.sendKeys({GetParam().key});
  // A sanitizer's report of the crash, symbolised, can take seconds on a
  // loaded machine before the program ends.
  ASSERT_TRUE(session.waitForExit(20s));
  if (GetParam().status) EXPECT_EQ(session.exitStatus(), GetParam().status);
  else EXPECT_NE(session.exitStatus(), 0);
  const std::string shown = session.text();
  EXPECT_NE(shown.find(kBefore), std::string::npos) << shown;
  EXPECT_EQ(shown.find("keys:"), std::string::npos) << shown;
  EXPECT_NE(shown.find("icanon echo TERMINADO"), std::string::npos) << shown;
}

// A sanitizer may end a crash its own way, so only the signals that ask the
// program to end have a status to expect.
INSTANTIATE_TEST_SUITE_P(
    Signals, FatalSignalTest,
    ::testing::Values(FatalSignal{"T", "term", 128 + SIGTERM}, FatalSignal{"H", "hup", 128 + SIGHUP},
                      FatalSignal{"Q", "quit", std::nullopt}, FatalSignal{"X", "xcpu", std::nullopt},
                      FatalSignal{"P", "pipe", 128 + SIGPIPE}, FatalSignal{"U", "usr1", 128 + SIGUSR1},
                      FatalSignal{"A", "abort", std::nullopt}, FatalSignal{"S", "segv", std::nullopt},
                      FatalSignal{"B", "bus", std::nullopt}, FatalSignal{"F", "fpe", std::nullopt},
                      FatalSignal{"I", "ill", std::nullopt}, FatalSignal{"O", "stack_overflow", std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// Bytes a terminal may send that are not UTF-8, or not a character code page
// 437 has, then keys: the bytes are dropped and every key after them arrives.
struct HostileBytes {
  const char* name;
  std::string bytes;
  std::vector<std::string_view> keysAfter;  // tmux key names
  std::string codesAfter;                   // as the probe logs them
};

std::string burst(std::size_t count, std::uint32_t seed) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes += static_cast<char>(0x80 + (seed >> 16) % 0x80);  // 0x80 to 0xFF: never a whole character alone
  }
  return bytes;
}

const HostileBytes kHostileBytes[] = {
    {"Latin1EnyeAlone", "\xF1", {"x"}, code('x')},
    {"Latin1EnyeBeforeLetters", "\xF1", {"a", "b", "c"}, code('a') + code('b') + code('c')},
    {"Latin1ABeforeEnter", "\xE1", {"Enter"}, code(keys::kEnter)},
    {"Latin1EBeforeEsc", "\xE9", {"Escape"}, code(keys::kEsc)},
    {"AStrayContinuationByte", "\x80", {"y"}, code('y')},
    {"ACutLeadByte", "\xC3", {"z"}, code('z')},
    {"ByteFF", "\xFF", {"Up"}, code(keys::kUp)},
    {"AThousandFFs", std::string(1000, '\xFF'), {"a", "Enter"}, code('a') + code(keys::kEnter)},
    {"AMixedBurstOfThousands", burst(6000, 11), {"q", "Escape", "F10"}, code('q') + code(keys::kEsc)},
};

class HostileBytesTest : public ::testing::TestWithParam<HostileBytes> {};

TEST_P(HostileBytesTest, AreDroppedAndEveryLaterKeyArrives) {
  TmuxSession session(kProbe);
  ASSERT_TRUE(session.waitForText("keys:"));
  session.sendKeys({"w"});  // a mark before the bytes
  ASSERT_TRUE(logEndsWith(session, code('w')));
  session.sendBytes(GetParam().bytes);
  for (const std::string_view key : GetParam().keysAfter) {
    session.sendKeys({key});
    if (key == "Escape") {
      ASSERT_TRUE(logEndsWith(session, code(keys::kEsc)));  // alone, before the next key
    }
  }
  if (GetParam().keysAfter.back() == "F10") {
    // F10 ends the probe: it was still there to read it.
    ASSERT_TRUE(session.waitForExit());
    EXPECT_EQ(session.exitStatus(), 0);
    return;
  }
  EXPECT_TRUE(logEndsWith(session, code('w') + GetParam().codesAfter));
  EXPECT_EQ(session.exitStatus(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Bytes, HostileBytesTest, ::testing::ValuesIn(kHostileBytes),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ResizeSoakTest, WhateverTheOrderOfSizesTheScreenComesBackAt80By25) {
  TmuxSession session(kProbe);
  ASSERT_TRUE(session.waitForText("keys:"));
  std::uint32_t seed = 7;
  auto next = [&seed](int below) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(below));
  };
  for (int round = 0; round < 4; ++round) {
    for (int change = 0; change < 12; ++change) {
      session.resize(40 + next(90), 10 + next(30));
      if (next(3) == 0) session.sendKeys({"y"});
    }
    session.resize(80, 25);
    ASSERT_TRUE(session.waitUntil(
        [&] {
          const PaneCells cells = session.cells();
          return cells[6][0].ch == U'└' && session.text().find("necesita") == std::string::npos;
        },
        "the screen back at 80 x 25"))
        << "round " << round;
  }
  session.sendKeys({"z"});
  EXPECT_TRUE(logEndsWith(session, code('z')));
}

struct RefusedTerminal {
  const char* name;
  const char* term;
};

class RefusedTerminalTest : public ::testing::TestWithParam<RefusedTerminal> {};

TEST_P(RefusedTerminalTest, IsRefusedWithAClearMessage) {
  TemporaryFolder folder;
  TmuxSession::Options options = withTerm(GetParam().term);
  options.workingDirectory = folder.path();
  // ncurses keeps a little memory of a terminal it could not set up.
  TmuxSession session("ASAN_OPTIONS=detect_leaks=0 " + kProbe + " 2> message", options);
  ASSERT_TRUE(session.waitForExit());
  EXPECT_EQ(session.exitStatus(), 1);
  EXPECT_EQ(folder.readFile("message"), "terminal_probe: QUERVAL no conoce este terminal (variable TERM)\n");
}

// A terminal without cursor addressing would get the screen as a stream.
INSTANTIATE_TEST_SUITE_P(Terms, RefusedTerminalTest,
                         ::testing::Values(RefusedTerminal{"unknown", "no-such-terminal"},
                                           RefusedTerminal{"dumb", "dumb"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(HangUpTest, ATerminalThatHasGoneEndsItAsAHangUpEvenWithSigHupIgnored) {
  TemporaryFolder folder;
  const std::string statusFile = folder.path() + "/status";
  // The shell and the probe ignore SIGHUP: the probe learns that the
  // terminal has gone from its reads alone. (LeakSanitizer's check at the
  // exit of a process without a terminal can hang on a busy machine, so it
  // is left out here.)
  TmuxSession session("trap '' HUP; ASAN_OPTIONS=detect_leaks=0 " + kProbe + "; echo $? > " + statusFile);
  ASSERT_TRUE(session.waitForText("keys:"));
  session.closePane();
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!folder.readFile("status") && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(folder.readFile("status"), std::to_string(128 + SIGHUP) + "\n");
}

}  // namespace
}  // namespace querval::e2e
