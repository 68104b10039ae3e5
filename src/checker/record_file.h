// The records of the checker's files, written like the vocabulary's and the
// knowledge file's: one record a line, name("argument",...), in code page
// 437; a line that starts with % is a comment.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace querval::checker {

struct Record {
  std::string name;
  std::vector<std::string> arguments;  // UTF-8
  std::size_t line = 0;                // from 1
};

// The records in order, or the message of the first line that is none
// ("línea 4: no es un registro").
std::variant<std::vector<Record>, std::string> readRecords(std::string_view cp437Text);

}  // namespace querval::checker
