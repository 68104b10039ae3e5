// The one-line editor, with the line it keeps for F8. One editor serves every
// prompt of a run, so that F8 at any prompt recalls the last line given at
// any other.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace querval {

class Console;

class LineEditor {
 public:
  // The line editor at the cursor (at most 127 characters). Enter, F10 or
  // Ctrl-Z give the line; Esc, or Ctrl-Z on an empty line, fail. The last
  // line given is kept: F8 replaces the line from the cursor on with the
  // kept line from that position on, if that is longer. A paste types its
  // first line: its first line end leaves the line for the user to accept,
  // and the rest of the paste is dropped with a beep.
  std::optional<std::string> readLine(Console& console);

  // readLine, except that one of the function keys `numbers`, pressed while
  // nothing has been typed into the line yet, ends the read at once: the
  // result then has no line and `functionKey` holds its number. Once the
  // line has held a character, the keys do what they do in readLine.
  struct LineOrFunctionKey {
    std::optional<std::string> line;
    int functionKey = 0;  // none
  };
  LineOrFunctionKey readLineOrFunctionKey(Console& console, std::span<const int> numbers);

 private:
  std::string kept_;
};

}  // namespace querval
