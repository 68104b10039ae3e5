// What a terminal sends, turned into the PC key codes of terminal.h.
//
// KeyDecoder reads the raw bytes of the keyboard: UTF-8 characters become
// their code page 437 bytes, and the escape sequences of escapeSequences()
// (the xterm, tmux and screen keys), together with those the terminfo entry
// names (terminfoKeys()), become the PC's extended keys. Bytes that are not
// UTF-8, and characters that code page 437 lacks, are refused one by one:
// each is dropped and counted, and the bytes after it decode as if it had
// never come. A well-formed CSI sequence of a key the PC lacks is dropped
// whole. An Esc waits for what follows it; when nothing follows in time
// (timeOut), it is the Esc key.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace querval {

struct EscapeSequence {
  std::string bytes;
  int key;  // PC key code
};

// The sequences xterm-like terminals send for the cursor, editing and
// function keys, plain and with Shift, Ctrl or Alt, and for Alt with a
// letter or digit (Esc and the character), which give the PC's Alt keys
// rather than an Esc and a typed character.
const std::vector<EscapeSequence>& escapeSequences();

// A terminfo key capability ("kcuu1", "kf1"...) and the PC key it is.
struct TerminfoKey {
  std::string capability;
  int key;
};
const std::vector<TerminfoKey>& terminfoKeys();

// A typed character: its code page 437 byte as the PC key code. DEL and
// Backspace (0x7F, 0x08) both give Backspace, line feed gives Enter. Nothing
// for a character that code page 437 lacks, and for NUL.
std::optional<int> decodeTypedCharacter(char32_t ch);

class KeyDecoder {
 public:
  // The escape sequences to know besides escapeSequences(); one whose bytes
  // are already known, or that does not start with Esc, is left out.
  explicit KeyDecoder(const std::vector<EscapeSequence>& moreSequences = {});

  void feed(unsigned char byte);
  void feed(std::string_view bytes);
  // Nothing more came for a while: the bytes held back are taken as they
  // stand (an Esc alone is the Esc key; a cut character is refused).
  void timeOut();
  // True while bytes are held back waiting for the rest of a sequence.
  bool waiting() const;

  // The next decoded key, oldest first.
  std::optional<int> takeKey();
  // The bytes and characters refused since the last call.
  int takeRefusals();

 private:
  void feedSequenceByte(unsigned char byte);
  void feedCharacterByte(unsigned char byte);
  void endCharacter();
  void typed(char32_t ch);
  void giveUpSequence();
  void refuse();
  std::vector<EscapeSequence>::const_iterator firstFrom(std::string_view bytes) const;
  std::optional<int> keyOf(std::string_view bytes) const;

  std::vector<EscapeSequence> sequences_;  // sorted by bytes
  std::string sequence_;   // an escape sequence so far
  std::string character_;  // a UTF-8 character so far
  std::size_t characterLength_ = 0;
  std::deque<int> keys_;
  int refusals_ = 0;
};

}  // namespace querval
