// A small vocabulary file (code page 437): the example sentence's words, a
// clitic pronoun, a relative and three verbs with their stems; and the words
// of the example sentence alone, stored straight into a store.
#pragma once

#include <string>
#include <string_view>

#include "console/cp437.h"
#include "vocabulary/vocabulary.h"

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

// Stores the words of "mi abuelo coge el abrigo", the verb with its stems.
inline void storeExampleSentenceWords(Vocabulary& vocabulary) {
  for (std::string_view word : {"mi", "el"}) vocabulary.appendWord(WordCategory::art, word);
  for (std::string_view word : {"abuelo", "abrigo"}) vocabulary.appendWord(WordCategory::sust, word);
  for (std::string_view word : {"coger", "cog", "no_cog"}) vocabulary.appendWord(WordCategory::verb, word);
}

}  // namespace querval::test_support
