/*
 * Checks two table-like conversions: pcCodesOf, from a key to the one or two codes that readChar
 * hands out, and keyOfCode, from a single code back to a key. Keys with a character code have no
 * scan code; the others give code 0 and a scan code.
 */
#include "console/key.h"

#include <gtest/gtest.h>

namespace querval {
namespace {

using namespace keys;

// readChar's codes of every key: the PC's codes and scan codes.
TEST(KeyTest, EveryKeyHasThePcCodesOfItsKind) {
  const struct {
    Key key;
    unsigned char code;
    // Empty is different from 0: Enter has no second code at all, while kOther has one and it is
    // 0.
    std::optional<unsigned char> scanCode;
  } cases[] = {
      // clang-format off
      {kEnter, 13, {}},           {kEsc, 27, {}},         {kCtrlC, 3, {}},          {kTab, 9, {}},
      {kBackspace, 8, {}},        {kCtrlBackspace, 127, {}}, {character('a'), 'a', {}}, {character(0xA4), 0xA4, {}},
      {character(10), 10, {}},    {kCtrlZ, 26, {}},       {kShiftTab, 0, 15},       {kDel, 0, 83},
      {kIns, 0, 82},              {kUp, 0, 72},           {kDown, 0, 80},           {kLeft, 0, 75},
      {kRight, 0, 77},            {kPgUp, 0, 73},         {kPgDn, 0, 81},           {kEnd, 0, 79},
      {kHome, 0, 71},             {kCtrlLeft, 0, 115},    {kCtrlRight, 0, 116},     {kCtrlEnd, 0, 117},
      {kCtrlPgDn, 0, 118},        {kCtrlHome, 0, 119},    {kCtrlPgUp, 0, 132},      {function(1), 0, 59},
      {kF10, 0, 68},              {shiftFunction(1), 0, 84}, {ctrlFunction(10), 0, 103}, {kOther, 0, 0},
      // clang-format on
  };
  for (const auto& c : cases) {
    const PcCodes codes = pcCodesOf(c.key);
    EXPECT_EQ(codes.code, c.code) << "key kind " << c.key.kind << ", code " << int{c.code};
    EXPECT_EQ(codes.scanCode, c.scanCode) << "key kind " << c.key.kind << ", code " << int{c.code};
  }
}

// Codes without a key kind of their own stay characters, control codes included: 13 is Enter, but
// 10 and 1 are character(10) and character(1).
TEST(KeyTest, AKeyOfOneCodeIsItsKindOrTheCharacter) {
  const struct {
    unsigned char code;
    Key key;
  } cases[] = {
      // clang-format off
      {13, kEnter},     {27, kEsc}, {3, kCtrlC},         {9, kTab},          {8, kBackspace},
      {127, kCtrlBackspace}, {'a', character('a')}, {' ', character(' ')}, {0xA4, character(0xA4)},
      {10, character(10)},   {1, character(1)},     {26, kCtrlZ},
      // clang-format on
  };
  // The int in the message makes control codes readable.
  for (const auto& c : cases) EXPECT_EQ(keyOfCode(c.code), c.key) << "code " << int{c.code};
}

}  // namespace
}  // namespace querval
