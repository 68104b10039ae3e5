// The terminal's key decoder on byte streams that arrive at random times:
// hostile bytes, and between them keys, terminal strings and pastes whose
// bytes are cut at random points and arrive within the waits. Every key it
// gives is a valid Key; a known sequence gives its key and nothing else (no
// typed key from its bytes); a terminal string gives no key; a paste gives
// only pasted characters; Esc with a character straight after it gives the
// Alt key alone; after an Esc that acted alone, the rest of a known
// sequence or of an OSC reply gives nothing more, and text that is no such
// rest is typed whole; once every wait is over nothing is held back; and a
// key typed after all that arrives as typed.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoding.h"

using namespace querval;
using namespace std::chrono_literals;

namespace {

using Clock = KeyDecoder::Clock;

void check(bool holds) {
  if (!holds) std::abort();
}

// The SS3 finals whose rest after a lone Esc is dropped.
constexpr std::string_view kSs3Finals = "ABCDFHPQRS";

bool isOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

bool isValid(const Key& key) {
  if (key.kind < Key::cr || key.kind > Key::otherspec) return false;
  if (key.kind == Key::fkey && (key.functionNumber < 1 || key.functionNumber > 30)) return false;
  return !key.pasted || key.kind == Key::character;
}

class Run {
 public:
  Run(FuzzedDataProvider& data, const std::vector<EscapeSequence>& more) : data_(data), decoder_({}, more) {}

  // Time runs on to `now`; a deadline met on the way is expired, as the
  // terminal does when nothing comes.
  void runUntil(Clock::time_point until) {
    while (const auto deadline = decoder_.deadline()) {
      if (*deadline > until) break;
      decoder_.expire(*deadline);
    }
    now_ = until;
  }
  void settle() {
    runUntil(now_ + 10s);
    check(!decoder_.deadline());
    drain();
  }
  std::vector<Key> drain() {
    std::vector<Key> keys;
    while (const auto key = decoder_.takeKey(Pastes::given)) {
      check(isValid(*key));
      keys.push_back(*key);
    }
    decoder_.takeRefusals();
    return keys;
  }
  // The bytes cut at random points, the pieces arriving within `most`
  // after the first; a cut right after an Esc, within the Esc delay.
  void feedCut(const std::string& bytes, std::chrono::milliseconds most) {
    std::size_t at = 0;
    auto spent = 0ms;
    while (at < bytes.size()) {
      const std::size_t length = data_.ConsumeIntegralInRange<std::size_t>(1, bytes.size() - at);
      decoder_.feed(std::string_view(bytes).substr(at, length), now_);
      at += length;
      const bool afterEsc = bytes[at - 1] == '\033';
      const auto gap = std::chrono::milliseconds(data_.ConsumeIntegralInRange(0, afterEsc ? 39 : 300));
      if (spent + gap >= most) continue;
      spent += gap;
      runUntil(now_ + gap);
    }
  }
  // An Esc that has acted alone, the time after it still within the wait
  // for the rest of a key it began.
  void loneEsc() {
    settle();
    decoder_.feed("\033", now_);
    runUntil(now_ + std::chrono::milliseconds(data_.ConsumeIntegralInRange(40, 1539)));
    check(drain() == std::vector<Key>{keys::kEsc});
  }
  // At least one printable ASCII character.
  std::string typedText(std::size_t most) {
    std::string text = data_.ConsumeRandomLengthString(most);
    if (text.empty()) text = "x";
    for (char& c : text) c = static_cast<char>(0x20 + static_cast<unsigned char>(c) % 0x5F);
    return text;
  }
  // Bytes that are neither Esc nor BEL.
  std::string body(std::size_t most) {
    std::string bytes = data_.ConsumeRandomLengthString(most);
    for (char& c : bytes)
      if (c == '\033' || c == '\a') c = 'x';
    return bytes;
  }

  void hostileBytes() {
    decoder_.feed(data_.ConsumeRandomLengthString(64), now_);
    drain();
    if (data_.ConsumeBool()) runUntil(now_ + std::chrono::milliseconds(data_.ConsumeIntegralInRange(0, 2000)));
  }
  void knownSequence() {
    settle();
    const auto& table = escapeSequences();
    const EscapeSequence& sequence = table[data_.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1)];
    feedCut(sequence.bytes, 900ms);
    const std::vector<Key> keys = drain();
    check(keys.size() == 1 && keys[0] == sequence.key);
  }
  void terminalString() {
    settle();
    static constexpr char kOpeners[] = "]PX^_";
    std::string bytes = {'\033', kOpeners[data_.ConsumeIntegralInRange(0, 4)]};
    bytes += body(kLongestString - 2);
    bytes += data_.ConsumeBool() ? "\a" : "\033\\";
    feedCut(bytes, 900ms);
    check(drain().empty());
    check(!decoder_.deadline());
  }
  void altKey() {
    settle();
    std::string bytes = {'\033', typedText(1)[0]};
    if (isOneOf(bytes[1], "[O]PX^_")) bytes[1] = 'x';
    feedCut(bytes, 30ms);
    check(drain() == std::vector<Key>{keys::kOther});
  }
  void restAfterLoneEsc() {
    loneEsc();
    std::string rest;
    if (data_.ConsumeBool()) {
      const auto& table = escapeSequences();
      rest = table[data_.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1)].bytes.substr(1);
    } else {
      rest = "]" + std::to_string(data_.ConsumeIntegralInRange(0, 999)) + ";" + body(512);
      rest += data_.ConsumeBool() ? "\a" : "\033\\";
    }
    feedCut(rest, 900ms);
    runUntil(now_ + 10s);
    check(drain().empty());
    check(!decoder_.deadline());
  }
  void typedAfterLoneEsc() {
    loneEsc();
    std::string text = typedText(64);
    if (text[0] == '[' || text[0] == ']') text[0] = 'x';
    if (text[0] == 'O' && text.size() > 1 && isOneOf(text[1], kSs3Finals)) text[1] = 'x';
    feedCut(text, 900ms);
    runUntil(now_ + 10s);
    std::vector<Key> typed;
    for (const char c : text) typed.push_back(keyOfCode(static_cast<unsigned char>(c)));
    check(drain() == typed);
  }
  void paste() {
    settle();
    feedCut("\033[200~" + body(512) + "\033[201~", 900ms);
    for (const Key& key : drain()) check(key.pasted && key.kind == Key::character);
    check(!decoder_.deadline());
  }
  void typedAfterAll() {
    settle();
    decoder_.feed("x\r", now_);
    const std::vector<Key> keys = drain();
    check(keys == std::vector<Key>{keys::character('x'), keys::kEnter});
  }

 private:
  FuzzedDataProvider& data_;
  KeyDecoder decoder_;
  Clock::time_point now_{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  // Some runs know extra sequences, as a terminfo entry gives them.
  std::vector<EscapeSequence> more;
  if (data.ConsumeBool())
    more = {{"\033[[A", keys::function(1)}, {"\033[[B", keys::function(2)}, {"\033OM", keys::kEnter}};
  Run run(data, more);
  while (data.remaining_bytes() > 0) {
    switch (data.ConsumeIntegralInRange(0, 6)) {
      case 0: run.hostileBytes(); break;
      case 1: run.knownSequence(); break;
      case 2: run.terminalString(); break;
      case 3: run.altKey(); break;
      case 4: run.restAfterLoneEsc(); break;
      case 5: run.typedAfterLoneEsc(); break;
      default: run.paste(); break;
    }
  }
  run.typedAfterAll();
  return 0;
}
