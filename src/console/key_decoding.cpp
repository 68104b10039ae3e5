#include "console/key_decoding.h"

#include <algorithm>
#include <utility>

#include "console/cp437.h"
#include "console/terminal.h"

namespace querval {

namespace {

using namespace keys;

constexpr int kNone = 0;
constexpr std::string_view kCsi = "\033[", kSs3 = "\033O";
constexpr int kCtrlModifier = 5;  // the xterm modifier parameter "1;5"

// Keys sent as CSI x or SS3 x, and with Ctrl as CSI 1;5x.
struct CursorKey {
  char final;
  int plain, ctrl;
};
constexpr CursorKey kCursorKeys[] = {
    {'A', kUp, kNone},      {'B', kDown, kNone},   {'C', kRight, kCtrlRight},
    {'D', kLeft, kCtrlLeft}, {'H', kHome, kCtrlHome}, {'F', kEnd, kCtrlEnd},
};

// Keys sent as CSI n~, and with Ctrl as CSI n;5~.
struct TildeKey {
  int number, plain, ctrl;
};
constexpr TildeKey kTildeKeys[] = {
    {1, kHome, kCtrlHome}, {2, kIns, kNone},        {3, kDel, kNone},          {4, kEnd, kCtrlEnd},
    {5, kPgUp, kCtrlPgUp}, {6, kPgDn, kCtrlPgDn}, {7, kHome, kCtrlHome}, {8, kEnd, kCtrlEnd},
};

// F1 to F4 come as SS3 P..S (modified: CSI 1;m P..S) or as CSI 11~..14~;
// F5 to F10 as CSI n~ (modified: CSI n;m~).
struct FunctionKey {
  int number;
  char ss3Final;  // 0: none
  int tildeNumber;
};
constexpr FunctionKey kFunctionKeys[] = {
    {1, 'P', 11}, {2, 'Q', 12}, {3, 'R', 13}, {4, 'S', 14}, {5, 0, 15},
    {6, 0, 17},   {7, 0, 18},   {8, 0, 19},   {9, 0, 20},   {10, 0, 21},
};
struct FunctionModifier {
  int parameter;
  int (*key)(int);
};
constexpr FunctionModifier kFunctionModifiers[] = {
    {2, shiftFunction}, {5, ctrlFunction}, {3, altFunction},
};

// Alt with a letter or digit comes as Esc followed by it; the PC gives these
// keys as scan codes, letters by their row on the keyboard.
struct AltRow {
  std::string_view keys;
  int firstScanCode;
};
constexpr AltRow kAltRows[] = {
    {"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}, {"1234567890", 120},
};

// F11 and F12 are beyond the scan codes the program knows; they still
// decode whole so that their bytes do not arrive as typed characters.
constexpr int kF11 = kExtendedKey + 133, kF12 = kExtendedKey + 134;

constexpr int kUnmodified = 1;

// CSI n;m final: the number left out when 0, the modifier when unmodified.
std::string csi(int number, int modifier, char final) {
  std::string bytes(kCsi);
  if (number != 0) bytes += std::to_string(number);
  if (modifier != kUnmodified) {
    bytes += ';';
    bytes += std::to_string(modifier);
  }
  bytes += final;
  return bytes;
}

std::string ss3(char final) {
  std::string bytes(kSs3);
  bytes += final;
  return bytes;
}

std::vector<EscapeSequence> buildEscapeSequences() {
  std::vector<EscapeSequence> table;
  auto add = [&table](std::string bytes, int key) {
    if (key != kNone) table.push_back({std::move(bytes), key});
  };
  for (const CursorKey& k : kCursorKeys) {
    add(csi(0, kUnmodified, k.final), k.plain);
    add(ss3(k.final), k.plain);
    add(csi(1, kCtrlModifier, k.final), k.ctrl);
  }
  for (const TildeKey& k : kTildeKeys) {
    add(csi(k.number, kUnmodified, '~'), k.plain);
    add(csi(k.number, kCtrlModifier, '~'), k.ctrl);
  }
  for (const FunctionKey& f : kFunctionKeys) {
    add(csi(f.tildeNumber, kUnmodified, '~'), function(f.number));
    if (f.ss3Final) add(ss3(f.ss3Final), function(f.number));
    for (const FunctionModifier& m : kFunctionModifiers) {
      if (f.ss3Final) add(csi(1, m.parameter, f.ss3Final), m.key(f.number));
      else add(csi(f.tildeNumber, m.parameter, '~'), m.key(f.number));
    }
  }
  add(csi(23, kUnmodified, '~'), kF11);
  add(csi(24, kUnmodified, '~'), kF12);
  add(csi(0, kUnmodified, 'Z'), kShiftTab);
  for (const AltRow& row : kAltRows)
    for (std::size_t i = 0; i < row.keys.size(); ++i) {
      const int key = kExtendedKey + row.firstScanCode + static_cast<int>(i);
      const char upper = row.keys[i];
      add(std::string{'\033', upper}, key);
      if (upper >= 'A' && upper <= 'Z') add(std::string{'\033', static_cast<char>(upper - 'A' + 'a')}, key);
    }
  return table;
}

// terminfo numbers the function keys in rows of twelve: plain, Shift, Ctrl,
// Ctrl-Shift, Alt.
struct FunctionRow {
  int first;  // the terminfo number of F1 in this row
  int (*key)(int);
};
constexpr FunctionRow kFunctionRows[] = {
    {1, function}, {13, shiftFunction}, {25, ctrlFunction}, {49, altFunction},
};

std::vector<TerminfoKey> buildTerminfoKeys() {
  std::vector<TerminfoKey> table = {
      {"kcuu1", kUp},   {"kcud1", kDown}, {"kcub1", kLeft}, {"kcuf1", kRight}, {"khome", kHome},
      {"kend", kEnd},   {"kpp", kPgUp},   {"knp", kPgDn},   {"kich1", kIns},   {"kdch1", kDel},
      {"kcbt", kShiftTab}, {"kent", kEnter}, {"ka1", kHome}, {"ka3", kPgUp},  {"kc1", kEnd},
      {"kc3", kPgDn},   {"kf11", kF11},   {"kf12", kF12},
  };
  for (const FunctionRow& row : kFunctionRows)
    for (int n = 1; n <= 10; ++n) table.push_back({"kf" + std::to_string(row.first + n - 1), row.key(n)});
  return table;
}

// Parameter and intermediate bytes of a CSI sequence, and its final byte.
bool isCsiParameter(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isCsiFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

// "Esc [" and parameters so far, no final byte yet.
bool isCsiSoFar(std::string_view bytes) {
  if (!bytes.starts_with(kCsi)) return false;
  return std::all_of(bytes.begin() + 2, bytes.end(), [](char c) { return isCsiParameter(static_cast<unsigned char>(c)); });
}

// No key sends more; anything longer is not a key.
constexpr std::size_t kLongestSequence = 32;

}  // namespace

const std::vector<EscapeSequence>& escapeSequences() {
  static const std::vector<EscapeSequence> table = buildEscapeSequences();
  return table;
}

const std::vector<TerminfoKey>& terminfoKeys() {
  static const std::vector<TerminfoKey> table = buildTerminfoKeys();
  return table;
}

std::optional<int> decodeTypedCharacter(char32_t ch) {
  switch (ch) {
    case 0:  // Ctrl-Space: a 0 would read as the start of an extended key
      return std::nullopt;
    case 0x7F:
    case 0x08:
      return kBackspace;
    case '\n':
      return kEnter;
    default:
      if (auto byte = toCp437(ch)) return *byte;
      return std::nullopt;
  }
}

KeyDecoder::KeyDecoder(const std::vector<EscapeSequence>& moreSequences) : sequences_(escapeSequences()) {
  auto byBytes = [](const EscapeSequence& a, const EscapeSequence& b) { return a.bytes < b.bytes; };
  std::sort(sequences_.begin(), sequences_.end(), byBytes);
  for (const EscapeSequence& more : moreSequences) {
    if (more.bytes.size() < 2 || more.bytes.size() > kLongestSequence || more.bytes[0] != '\033') continue;
    const auto at = std::lower_bound(sequences_.begin(), sequences_.end(), more, byBytes);
    if (at == sequences_.end() || at->bytes != more.bytes) sequences_.insert(at, more);
  }
}

void KeyDecoder::feed(std::string_view bytes) {
  for (const char byte : bytes) feed(static_cast<unsigned char>(byte));
}

void KeyDecoder::feed(unsigned char byte) {
  if (!sequence_.empty()) feedSequenceByte(byte);
  else feedCharacterByte(byte);
}

void KeyDecoder::feedCharacterByte(unsigned char byte) {
  if (!character_.empty()) {
    if (isUtf8Continuation(byte)) {
      character_ += static_cast<char>(byte);
      if (character_.size() == characterLength_) endCharacter();
      return;
    }
    refuse();  // a character cut short; the byte starts anew
    character_.clear();
  }
  if (byte == kEsc) {
    sequence_.assign(1, static_cast<char>(byte));
    return;
  }
  characterLength_ = utf8Length(byte);
  if (characterLength_ == 0) refuse();
  else if (characterLength_ == 1) typed(byte);
  else character_.assign(1, static_cast<char>(byte));
}

void KeyDecoder::endCharacter() {
  const auto decoded = decodeUtf8(character_, 0);
  character_.clear();
  if (decoded) typed(decoded->ch);
  else refuse();  // an overlong form, a surrogate, beyond U+10FFFF
}

void KeyDecoder::typed(char32_t ch) {
  if (const auto key = decodeTypedCharacter(ch)) keys_.push_back(*key);
  else refuse();
}

void KeyDecoder::feedSequenceByte(unsigned char byte) {
  std::string longer = sequence_ + static_cast<char>(byte);
  if (longer.size() <= kLongestSequence) {
    const auto at = firstFrom(longer);
    if (at != sequences_.end() && at->bytes.starts_with(longer)) {
      sequence_ = std::move(longer);
      const bool complete = at->bytes == sequence_;
      if (complete && (at + 1 == sequences_.end() || !(at + 1)->bytes.starts_with(sequence_))) {
        keys_.push_back(at->key);
        sequence_.clear();
      }
      return;
    }
    if (isCsiSoFar(longer)) {
      sequence_ = std::move(longer);
      return;
    }
    if (isCsiSoFar(sequence_) && isCsiFinal(byte)) {  // a key the PC lacks, dropped whole
      sequence_.clear();
      return;
    }
  }
  giveUpSequence();
  feed(byte);
}

// The bytes held back name no key as they stand: the longest known key they
// start with is that key, else the Esc is the Esc key; the bytes after it
// decode anew.
void KeyDecoder::giveUpSequence() {
  const std::string held = std::move(sequence_);
  sequence_.clear();
  std::size_t length = held.size();
  while (length >= 2 && !keyOf(std::string_view(held).substr(0, length))) --length;
  if (length >= 2) keys_.push_back(*keyOf(std::string_view(held).substr(0, length)));
  else {
    keys_.push_back(kEsc);
    length = 1;
  }
  feed(std::string_view(held).substr(length));
}

void KeyDecoder::timeOut() {
  while (waiting()) {
    if (!sequence_.empty()) {
      giveUpSequence();
    } else {
      refuse();
      character_.clear();
    }
  }
}

bool KeyDecoder::waiting() const { return !sequence_.empty() || !character_.empty(); }

std::optional<int> KeyDecoder::takeKey() {
  if (keys_.empty()) return std::nullopt;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

int KeyDecoder::takeRefusals() { return std::exchange(refusals_, 0); }

void KeyDecoder::refuse() { ++refusals_; }

std::vector<EscapeSequence>::const_iterator KeyDecoder::firstFrom(std::string_view bytes) const {
  return std::lower_bound(sequences_.begin(), sequences_.end(), bytes,
                          [](const EscapeSequence& s, std::string_view b) { return s.bytes < b; });
}

std::optional<int> KeyDecoder::keyOf(std::string_view bytes) const {
  const auto at = firstFrom(bytes);
  if (at != sequences_.end() && at->bytes == bytes) return at->key;
  return std::nullopt;
}

}  // namespace querval
