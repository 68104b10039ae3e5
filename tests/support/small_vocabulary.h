// A small vocabulary file (code page 437): the example sentence's words, a
// clitic pronoun, a relative and three verbs with their stems.
#pragma once

#include <string>
#include <string_view>

#include "console/cp437.h"

namespace querval::test_support {

inline std::string smallVocabularyFile() {
  std::string text;
  for (std::string_view record :
       {R"(sust("abuelo"))", R"(sust("abrigo"))", R"(sust("perro"))", R"(sust("Juan"))", R"(pronom("se"))",
        R"(rel("que"))", R"(art("mi"))", R"(art("el"))", R"(verb("coger"))", R"(verb("cog"))", R"(verb("no_cog"))",
        R"(verb("lavar"))", R"(verb("lav"))", R"(verb("no_lav"))", R"(verb("comer"))", R"(verb("com"))",
        R"(verb("no_com"))"})
    text += std::string(record) + "\r\n";
  return text + std::string(R"(sust("niño"))"_cp437) + "\r\n";
}

}  // namespace querval::test_support
