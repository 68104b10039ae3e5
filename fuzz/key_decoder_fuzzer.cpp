// The terminal's key decoder on raw byte streams, cut into reads with a
// time-out here and there. Every key it gives is a PC key code; after a
// time-out nothing is held back; and a key typed after any bytes, once they
// have timed out, arrives as typed: nothing after hostile bytes is lost.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/key_decoding.h"
#include "console/terminal.h"

using namespace querval;

namespace {

bool isPcKeyCode(int key) { return (key >= 0 && key < 0x100) || (key > kExtendedKey && key < kExtendedKey + 0x100); }

// Takes every decoded key, checking each.
std::size_t drain(KeyDecoder& decoder, int* last) {
  std::size_t count = 0;
  while (const auto key = decoder.takeKey()) {
    if (!isPcKeyCode(*key)) std::abort();
    *last = *key;
    ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  // Some runs know extra sequences, as a terminfo entry gives them.
  std::vector<EscapeSequence> more;
  if (data.ConsumeBool()) more = {{"\033[[A", keys::function(1)}, {"\033[[B", keys::function(2)}, {"\033\033[A", keys::kUp}};
  KeyDecoder decoder(more);
  std::size_t fed = 0, keys = 0;
  int last = -1;
  while (data.remaining_bytes() > 0) {
    const std::string chunk = data.ConsumeRandomLengthString(64);
    decoder.feed(chunk);
    fed += chunk.size();
    if (data.ConsumeBool()) {
      decoder.timeOut();
      if (decoder.waiting()) std::abort();
    }
    keys += drain(decoder, &last);
  }
  decoder.timeOut();
  if (decoder.waiting()) std::abort();
  keys += drain(decoder, &last);
  if (keys > fed || decoder.takeRefusals() < 0) std::abort();  // one byte makes one key at most
  for (const char typed : {'x', '\r'}) {
    decoder.feed(static_cast<unsigned char>(typed));
    if (drain(decoder, &last) != 1 || last != (typed == '\r' ? keys::kEnter : typed)) std::abort();
  }
  return 0;
}
