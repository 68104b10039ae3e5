#include "console/key_decoding.h"

#include <algorithm>
#include <utility>

#include "console/cp437.h"

namespace querval {

namespace {

using namespace keys;

constexpr std::string_view kCsi = "\033[", kSs3 = "\033O";
constexpr std::string_view kPasteStart = "\033[200~", kPasteEnd = "\033[201~";
constexpr std::string_view kSequenceOpeners = "[O", kStringOpeners = "]PX^_";
// What the rest of a key or a reply cut after its Esc starts with, and the
// finals of the SS3 keys whose rests are looked for: the keypad's other
// SS3 keys ("Op", "Os"...) begin too many words.
constexpr std::string_view kTailOpeners = "[O]", kSs3TailFinals = "ABCDFHPQRS";
constexpr unsigned char kEscByte = 27, kBel = 0x07, kStringTerminator = '\\';
constexpr int kCtrlModifier = 5;  // the xterm modifier parameter "1;5"

// Keys sent as CSI x or SS3 x, and with Ctrl as CSI 1;5x.
struct CursorKey {
  char final;
  Key plain;
  std::optional<Key> ctrl;
};
const CursorKey kCursorKeys[] = {
    {'A', kUp, {}},          {'B', kDown, {}},        {'C', kRight, kCtrlRight},
    {'D', kLeft, kCtrlLeft}, {'H', kHome, kCtrlHome}, {'F', kEnd, kCtrlEnd},
};

// Keys sent as CSI n~, and with Ctrl as CSI n;5~.
struct TildeKey {
  int number;
  Key plain;
  std::optional<Key> ctrl;
};
const TildeKey kTildeKeys[] = {
    {1, kHome, kCtrlHome}, {2, kIns, {}},         {3, kDel, {}},         {4, kEnd, kCtrlEnd},
    {5, kPgUp, kCtrlPgUp}, {6, kPgDn, kCtrlPgDn}, {7, kHome, kCtrlHome}, {8, kEnd, kCtrlEnd},
};

// Alt with a function key is a key the program has no use for.
Key altFunction(int) { return kOther; }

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
  Key (*key)(int);
};
constexpr FunctionModifier kFunctionModifiers[] = {
    {2, shiftFunction},
    {5, ctrlFunction},
    {3, altFunction},
};

// F11 and F12: keys the program has no use for, that still decode whole
// as keys.
constexpr int kF11Tilde = 23, kF12Tilde = 24;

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
  auto add = [&table](std::string bytes, std::optional<Key> key) {
    if (key) table.push_back({std::move(bytes), *key});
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
  add(csi(kF11Tilde, kUnmodified, '~'), kOther);
  add(csi(kF12Tilde, kUnmodified, '~'), kOther);
  add(csi(0, kUnmodified, 'Z'), kShiftTab);
  return table;
}

// terminfo numbers the function keys in rows of twelve: plain, Shift, Ctrl,
// Ctrl-Shift, Alt.
struct FunctionRow {
  int first;  // the terminfo number of F1 in this row
  Key (*key)(int);
};
const FunctionRow kFunctionRows[] = {
    {1, function},
    {13, shiftFunction},
    {25, ctrlFunction},
    {49, altFunction},
};

std::vector<TerminfoKey> buildTerminfoKeys() {
  std::vector<TerminfoKey> table = {
      // clang-format off
      {"kcuu1", kUp},   {"kcud1", kDown}, {"kcub1", kLeft}, {"kcuf1", kRight}, {"khome", kHome},
      {"kend", kEnd},   {"kpp", kPgUp},   {"knp", kPgDn},   {"kich1", kIns},   {"kdch1", kDel},
      {"kcbt", kShiftTab}, {"kent", kEnter}, {"ka1", kHome}, {"ka3", kPgUp},  {"kc1", kEnd},
      {"kc3", kPgDn},   {"kf11", kOther}, {"kf12", kOther},
      // clang-format on
  };
  for (const FunctionRow& row : kFunctionRows)
    for (int n = 1; n <= 10; ++n) table.push_back({"kf" + std::to_string(row.first + n - 1), row.key(n)});
  return table;
}

// Parameter and intermediate bytes of a control sequence, and its final byte.
bool isSequenceParameter(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isSequenceFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
// In the rest of a sequence cut after its Esc, parameters come before the
// intermediates, and a space is no intermediate: no key or reply has one,
// and typed text often does.
bool isParameterByte(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool isTailIntermediate(unsigned char byte) { return byte > 0x20 && byte <= 0x2F; }
bool isDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

bool isOneOf(unsigned char byte, std::string_view bytes) {
  return bytes.find(static_cast<char>(byte)) != std::string_view::npos;
}

// No key sends more; a longer sequence is not a key.
constexpr std::size_t kLongestSequence = 32;

// What the bytes after an Esc given alone may still be the rest of.
enum class TailShape { partial, sequence, string, none };

// The position of the first byte of `rest` from `at` on that `belongs`
// does not hold.
template <typename Predicate>
std::size_t skipWhile(std::string_view rest, std::size_t at, Predicate belongs) {
  while (at < rest.size() && belongs(static_cast<unsigned char>(rest[at]))) ++at;
  return at;
}

// The shape of the bytes after the Esc, by the grammar of sequences and
// OSC strings alone.
TailShape tailShape(std::string_view rest) {
  if (rest.size() >= kLongestSequence) return TailShape::none;
  if (rest.size() == 1) return TailShape::partial;
  const auto last = static_cast<unsigned char>(rest.back());
  if (rest[0] == 'O') return rest.size() == 2 && isOneOf(last, kSs3TailFinals) ? TailShape::sequence : TailShape::none;
  if (rest[0] == ']') {
    const std::size_t end = skipWhile(rest, 1, isDigit);
    if (end == rest.size()) return TailShape::partial;
    return end > 1 && end + 1 == rest.size() && last == ';' ? TailShape::string : TailShape::none;
  }
  const std::size_t end = skipWhile(rest, skipWhile(rest, 1, isParameterByte), isTailIntermediate);
  if (end == rest.size()) return TailShape::partial;
  return end + 1 == rest.size() && isSequenceFinal(last) ? TailShape::sequence : TailShape::none;
}

}  // namespace

const std::vector<EscapeSequence>& escapeSequences() {
  static const std::vector<EscapeSequence> table = buildEscapeSequences();
  return table;
}

const std::vector<TerminfoKey>& terminfoKeys() {
  static const std::vector<TerminfoKey> table = buildTerminfoKeys();
  return table;
}

std::optional<Key> decodeTypedCharacter(char32_t ch) {
  switch (ch) {
    case 0:  // Ctrl-Space: no key of the PC
      return std::nullopt;
    case 0x7F:
    case 0x08: return kBackspace;
    case '\n': return kEnter;
    default:
      if (auto byte = toCp437(ch)) return keyOfCode(*byte);
      return std::nullopt;
  }
}

KeyDecoder::KeyDecoder(KeyWaits waits, const std::vector<EscapeSequence>& moreSequences)
    : waits_(waits), sequences_(escapeSequences()) {
  auto byBytes = [](const EscapeSequence& a, const EscapeSequence& b) { return a.bytes < b.bytes; };
  std::sort(sequences_.begin(), sequences_.end(), byBytes);
  for (const EscapeSequence& more : moreSequences) {
    const bool opened = more.bytes.starts_with(kCsi) || more.bytes.starts_with(kSs3);
    if (!opened || more.bytes.size() < 3 || more.bytes.size() > kLongestSequence) continue;
    const auto at = std::lower_bound(sequences_.begin(), sequences_.end(), more, byBytes);
    if (at == sequences_.end() || at->bytes != more.bytes) sequences_.insert(at, more);
  }
}

void KeyDecoder::feed(std::string_view bytes, Clock::time_point now) {
  for (const char byte : bytes) feed(static_cast<unsigned char>(byte), now);
  if (inPaste_ && !bytes.empty()) pasteDeadline_ = now + waits_.pasteEnd;
}

void KeyDecoder::feed(unsigned char byte, Clock::time_point now) {
  switch (state_) {
    case State::ground: feedGround(byte, now); break;
    case State::escape: feedEscape(byte, now); break;
    case State::sequence: feedSequence(byte, now); break;
    case State::string: feedString(byte); break;
    case State::character: feedCharacter(byte, now); break;
    case State::tail: feedTail(byte, now); break;
  }
  if (state_ == State::ground) alt_ = false;  // what the Alt went with is over, key or not
}

void KeyDecoder::enter(State state, Clock::time_point deadline) {
  state_ = state;
  stateDeadline_ = deadline;
}

void KeyDecoder::feedGround(unsigned char byte, Clock::time_point now) {
  const auto tailUntil = std::exchange(tailUntil_, std::nullopt);
  if (tailUntil && now < *tailUntil && isOneOf(byte, kTailOpeners)) {
    held_ = {'\033', static_cast<char>(byte)};
    overlong_ = false;
    enter(State::tail, now + waits_.rest);
    return;
  }
  if (byte == kEscByte) {
    enter(State::escape, now + waits_.loneEsc);
    return;
  }
  const std::size_t length = utf8Length(byte);
  if (length == 0) {
    refuse();
  } else if (length == 1) {
    typed(byte);
  } else {
    held_.assign(1, static_cast<char>(byte));
    enter(State::character, now + waits_.rest);
  }
}

void KeyDecoder::feedEscape(unsigned char byte, Clock::time_point now) {
  if (isOneOf(byte, kSequenceOpeners)) {
    held_ = {'\033', static_cast<char>(byte)};
    overlong_ = false;
    enter(State::sequence, now + waits_.rest);
  } else if (isOneOf(byte, kStringOpeners)) {
    stringLength_ = 0;
    stringEsc_ = false;
    enter(State::string, now + waits_.rest);
  } else {
    alt_ = true;
    state_ = State::ground;
    feedGround(byte, now);
  }
}

// Known sequences come first, so that one whose bytes the grammar would end
// early (the Linux console's "Esc [ [ A") is still seen whole.
void KeyDecoder::feedSequence(unsigned char byte, Clock::time_point now) {
  if (!overlong_) {
    const std::string longer = held_ + static_cast<char>(byte);
    const auto at = firstFrom(longer);
    if (at != sequences_.end() && at->bytes == longer) {
      state_ = State::ground;
      give(at->key);
      return;
    }
    if (at != sequences_.end() && at->bytes.starts_with(longer)) {
      held_ = longer;
      return;
    }
  }
  if (isSequenceParameter(byte)) {
    if (held_.size() < kLongestSequence) held_ += static_cast<char>(byte);
    else overlong_ = true;
    return;
  }
  if (isSequenceFinal(byte)) {
    held_ += static_cast<char>(byte);
    endSequence(now);
    return;
  }
  state_ = State::ground;  // cut by a byte that no sequence holds: dropped, the byte decodes anew
  feedGround(byte, now);
}

// A complete sequence that names no key: a paste mark, or dropped.
void KeyDecoder::endSequence(Clock::time_point now) {
  state_ = State::ground;
  if (overlong_) return;
  if (held_ == kPasteStart && !inPaste_) {
    inPaste_ = true;
    pasteDropped_ = false;
    afterCarriageReturn_ = false;
    ++paste_;
    pasteDeadline_ = now + waits_.pasteEnd;
  } else if (held_ == kPasteEnd) {
    inPaste_ = false;
  }
}

void KeyDecoder::feedString(unsigned char byte) {
  const bool ends = byte == kBel || (stringEsc_ && byte == kStringTerminator);
  stringEsc_ = byte == kEscByte;
  if (ends || ++stringLength_ >= kLongestString) state_ = State::ground;
}

void KeyDecoder::feedCharacter(unsigned char byte, Clock::time_point now) {
  if (!isUtf8Continuation(byte)) {
    refuse();  // a character cut short; the byte starts anew
    state_ = State::ground;
    feedGround(byte, now);
    return;
  }
  held_ += static_cast<char>(byte);
  if (held_.size() < utf8Length(static_cast<unsigned char>(held_[0]))) return;
  state_ = State::ground;
  if (const auto decoded = decodeUtf8(held_, 0)) typed(decoded->ch);
  else refuse();  // an overlong form, a surrogate, beyond U+10FFFF
}

// Known sequences come first here too (the Linux console's "Esc [ [ A"
// again); SS3 rests are only those of kSs3TailFinals.
void KeyDecoder::feedTail(unsigned char byte, Clock::time_point now) {
  held_ += static_cast<char>(byte);
  const auto known = firstFrom(held_);
  const bool knownSoFar = held_.starts_with(kCsi) && known != sequences_.end() && known->bytes.starts_with(held_);
  if (knownSoFar && known->bytes != held_) return;
  switch (knownSoFar ? TailShape::sequence : tailShape(std::string_view(held_).substr(1))) {
    case TailShape::partial: return;
    case TailShape::sequence: return endSequence(now);
    case TailShape::string:
      stringLength_ = 0;
      stringEsc_ = false;
      state_ = State::string;
      return;
    case TailShape::none:
      held_.pop_back();
      state_ = State::ground;
      typeHeldTail();
      feedGround(byte, now);
      return;
  }
}

void KeyDecoder::typeHeldTail() {
  for (const char byte : std::string_view(held_).substr(1)) typed(static_cast<unsigned char>(byte));
}

void KeyDecoder::typed(char32_t ch) {
  if (inPaste_) pastedCharacter(ch);
  else if (const auto key = decodeTypedCharacter(ch)) give(*key);
  else refuse();
}

void KeyDecoder::pastedCharacter(char32_t ch) {
  const bool lineFeedOfCrLf = ch == '\n' && afterCarriageReturn_;
  afterCarriageReturn_ = ch == '\r';
  if (ch == '\r' || (ch == '\n' && !lineFeedOfCrLf)) givePasted(kPastedLineEnd);
  else if (ch == '\t') givePasted('\t');
  else if (ch < 0x20 || ch == 0x7F) return;  // a control code: no text
  else if (const auto byte = toCp437(ch)) givePasted(*byte);
  else refuse();
}

void KeyDecoder::give(const Key& key) {
  const bool alt = std::exchange(alt_, false);
  if (!inPaste_) keys_.push_back({alt ? kOther : key});  // a key inside a paste is no text: dropped
}

void KeyDecoder::givePasted(unsigned char ch) {
  if (!pasteDropped_) keys_.push_back({keys::pasted(ch), paste_});
  else if (refusedPaste_ != paste_) {
    refuse();
    refusedPaste_ = paste_;
  }
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::deadline() const {
  std::optional<Clock::time_point> earliest;
  if (state_ != State::ground) earliest = stateDeadline_;
  if (inPaste_ && (!earliest || pasteDeadline_ < *earliest)) earliest = pasteDeadline_;
  return earliest;
}

void KeyDecoder::expire(Clock::time_point now) {
  if (state_ != State::ground && stateDeadline_ <= now) {
    const State given = std::exchange(state_, State::ground);
    if (given == State::escape) {
      give(kEsc);
      tailUntil_ = stateDeadline_ + waits_.tail;
    } else if (given == State::character) {
      refuse();
    } else if (given == State::tail) {
      typeHeldTail();
    }
    alt_ = false;
  }
  if (inPaste_ && pasteDeadline_ <= now) inPaste_ = false;
}

std::optional<Key> KeyDecoder::takeKey(Pastes pastes) {
  while (!keys_.empty()) {
    const Decoded decoded = keys_.front();
    keys_.pop_front();
    if (decoded.paste != 0 && pastes == Pastes::dropped) {
      dropPaste(decoded.paste, true);
      continue;
    }
    lastTakenPaste_ = decoded.paste;
    return decoded.key;
  }
  return std::nullopt;
}

void KeyDecoder::dropPaste() {
  if (lastTakenPaste_ != 0) dropPaste(lastTakenPaste_, false);
}

// The keys of one paste are next to each other: the paste's end comes before
// any later key.
void KeyDecoder::dropPaste(unsigned paste, bool oneDropped) {
  bool dropped = oneDropped;
  while (!keys_.empty() && keys_.front().paste == paste) {
    keys_.pop_front();
    dropped = true;
  }
  if (inPaste_ && paste_ == paste) pasteDropped_ = true;
  if (dropped && refusedPaste_ != paste) {
    refuse();
    refusedPaste_ = paste;
  }
}

int KeyDecoder::takeRefusals() { return std::exchange(refusals_, 0); }

void KeyDecoder::refuse() { ++refusals_; }

std::vector<EscapeSequence>::const_iterator KeyDecoder::firstFrom(std::string_view bytes) const {
  return std::lower_bound(sequences_.begin(), sequences_.end(), bytes,
                          [](const EscapeSequence& s, std::string_view b) { return s.bytes < b; });
}

}  // namespace querval
