// What a terminal sends, turned into Keys (console/key.h).
//
// KeyDecoder reads the raw bytes of the keyboard as they arrive, each read
// with the time it came:
//  - UTF-8 characters become their code page 437 characters. Bytes that are
//    not UTF-8, and characters that code page 437 lacks, are refused one by
//    one: each is dropped and counted, and the bytes after it decode as if it
//    had never come. A character cut short is waited for (the long wait).
//  - Esc followed within the lone-Esc delay by '[' or 'O' starts a control
//    sequence, by ']', 'P', 'X', '^' or '_' a terminal string (OSC, DCS,
//    SOS, PM, APC). Followed in that time by any other byte, it is Alt with
//    the key that byte starts: the PC's extended Alt key, which no reader
//    uses (kOther). Followed by nothing in time, it is the Esc key.
//  - After an Esc given alone, a key or a terminal reply may still come
//    whose Esc it was, cut off on a slow link. Bytes that begin within the
//    tail wait and have that shape exactly are dropped whole: a CSI rest
//    ('[', parameter bytes, intermediates other than space, one final
//    byte; the known sequences' rests too), an SS3 rest of a cursor key or
//    of F1 to F4 ('O' and one of A B C D F H P Q R S), or an OSC rest (']',
//    its number, ';', then up to ST or BEL as a terminal string). They are
//    held until their shape is decided, for the long wait at most; what
//    turns out to be no such rest ("Oscar", "[ nota", a '[' and nothing
//    more) is typed, not a byte of it lost. A paste mark cut that way still
//    opens or closes its paste.
//  - A control sequence gives the key that escapeSequences() or the
//    terminfo entry name by it; any other is dropped whole, whatever its
//    length. Its rest is waited for the long wait, and the parameter and
//    final bytes that arrive meanwhile belong to it; a sequence not complete
//    by then is dropped whole.
//  - A terminal string is swallowed up to its end (ST or BEL), for the long
//    wait and kLongestString bytes at most.
//  - A bracketed paste (CSI 200~ to CSI 201~) gives its characters as
//    pasted keys: text, tabs, and its line ends (CR, LF, CR LF) as
//    kPastedLineEnd. Other keys and control codes in it are dropped.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace querval {

struct EscapeSequence {
  std::string bytes;
  Key key;
};

// The sequences xterm-like terminals send for the cursor, editing and
// function keys, plain and with Shift, Ctrl or Alt.
const std::vector<EscapeSequence>& escapeSequences();

// A terminfo key capability ("kcuu1", "kf1"...) and the key it is.
struct TerminfoKey {
  std::string capability;
  Key key;
};
const std::vector<TerminfoKey>& terminfoKeys();

// A typed character as a key. DEL and Backspace (0x7F, 0x08) both give
// Backspace, line feed gives Enter. Nothing for a character that code page
// 437 lacks, and for NUL.
std::optional<Key> decodeTypedCharacter(char32_t ch);

// How long the decoder waits for what may follow.
struct KeyWaits {
  // After an Esc, for a byte that starts a sequence or a string.
  std::chrono::milliseconds loneEsc{40};
  // For the rest of a sequence, a string or a character (the long wait).
  std::chrono::milliseconds rest{1000};
  // After an Esc given alone, for the rest of a key it began (the tail
  // wait).
  std::chrono::milliseconds tail{1500};
  // For the end mark of a paste after its last byte: a paste ends there.
  std::chrono::milliseconds pasteEnd{5000};
};

// No terminal string is longer.
inline constexpr std::size_t kLongestString = 4096;

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  // The escape sequences to know besides escapeSequences(); one whose bytes
  // are already known, or that does not start with Esc and '[' or 'O', is
  // left out.
  explicit KeyDecoder(KeyWaits waits = {}, const std::vector<EscapeSequence>& moreSequences = {});

  void feed(std::string_view bytes, Clock::time_point now);
  // When what is held back is given up if nothing more comes; nothing when
  // no byte is held back and no paste is open.
  std::optional<Clock::time_point> deadline() const;
  // Nothing more has come until now: what waited past its deadline is given
  // up (a lone Esc is the Esc key, a cut sequence or string is dropped, a
  // cut character is refused, a held rest is typed, an open paste ends).
  void expire(Clock::time_point now);

  // The next decoded key, oldest first. With Pastes::dropped a paste is
  // dropped whole, what is still to arrive of it included, and counted as
  // one refusal.
  std::optional<Key> takeKey(Pastes pastes);
  // True while a decoded key waits to be taken.
  bool hasKey() const { return !keys_.empty(); }
  // What is left of the paste whose key was taken last is dropped, what is
  // still to arrive of it included; one refusal if it held anything.
  void dropPaste();
  // The bytes, characters and pastes refused since the last call.
  int takeRefusals();

 private:
  enum class State { ground, escape, sequence, string, character, tail };
  struct Decoded {
    Key key;
    unsigned paste = 0;  // the paste's number; 0 for a typed key
  };

  void feed(unsigned char byte, Clock::time_point now);
  void feedGround(unsigned char byte, Clock::time_point now);
  void feedEscape(unsigned char byte, Clock::time_point now);
  void feedSequence(unsigned char byte, Clock::time_point now);
  void feedString(unsigned char byte);
  void feedCharacter(unsigned char byte, Clock::time_point now);
  void feedTail(unsigned char byte, Clock::time_point now);
  void typeHeldTail();
  void enter(State state, Clock::time_point deadline);
  void endSequence(Clock::time_point now);
  void typed(char32_t ch);
  void pastedCharacter(char32_t ch);
  void give(const Key& key);
  void givePasted(unsigned char ch);
  void dropPaste(unsigned paste, bool oneDropped);
  void refuse();
  std::vector<EscapeSequence>::const_iterator firstFrom(std::string_view bytes) const;

  KeyWaits waits_;
  std::vector<EscapeSequence> sequences_;  // sorted by bytes
  State state_ = State::ground;
  Clock::time_point stateDeadline_;
  std::string held_;                            // the sequence, the UTF-8 character or the rest of a key so far
  bool alt_ = false;                            // an Esc came with the key being decoded: it is an Alt key
  std::optional<Clock::time_point> tailUntil_;  // after an Esc given alone: until when a rest may begin
  bool overlong_ = false;                       // a sequence longer than any key's: only its end is looked for
  std::size_t stringLength_ = 0;
  bool stringEsc_ = false;  // the string's last byte was Esc (ST is Esc '\')
  bool inPaste_ = false;
  bool pasteDropped_ = false;         // the open paste is being dropped
  bool afterCarriageReturn_ = false;  // in a paste: a line feed now ends no line
  unsigned paste_ = 0;                // the open paste's number, or the last one's
  unsigned lastTakenPaste_ = 0;
  unsigned refusedPaste_ = 0;  // the last paste counted as refused
  Clock::time_point pasteDeadline_;
  std::deque<Decoded> keys_;
  int refusals_ = 0;
};

}  // namespace querval
