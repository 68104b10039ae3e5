// Runs a command line through the shell, for the tests that hand files to
// other programs (an XML parser, an SVG renderer, pdflatex).
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace querval::test_support {

// The command's exit status, or -1 when it did not exit normally.
inline int shellStatus(const std::string& command) {
  const int result = std::system(command.c_str());
  return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
}

// The text in single quotes for the shell.
inline std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

}  // namespace querval::test_support
