// Words of the sentence inside a test or a hint, marked as a teacher writes
// them in italics: "*los perros ladran*".
#pragma once

#include <string>
#include <string_view>

namespace querval::checker {

inline std::string italic(std::string_view text) {
  std::string marked;
  marked.reserve(text.size() + 2);
  marked += '*';
  marked += text;
  marked += '*';
  return marked;
}

}  // namespace querval::checker
