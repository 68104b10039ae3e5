#include "analysis/written_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

class WrittenTextTest : public ::testing::Test {
 protected:
  WrittenTextTest() {
    std::string text;
    // Verbs are stored as infinitive and stem, so that "come" and "vive" are found as forms.
    // "Africa" is stored without its accent, and "rosa" both with and without a capital.
    for (const char* record :
         {R"(art("el"))", R"(art("la"))", R"(sust("vaca"))", R"(sust("hierba"))", R"(sust("árbol"))",
          R"(propio("Africa"))", R"(propio("Juan"))", R"(propio("Ana"))", R"(propio("Rosa"))", R"(sust("rosa"))",
          R"(prepos("en"))", R"(verb("comer"))", R"(verb("com"))", R"(verb("beber"))", R"(verb("beb"))",
          R"(verb("vivir"))", R"(verb("viv"))", R"(adv("cuándo"))", R"(sust("tren"))"})
      text += std::string(record) + "\r\n";
    EXPECT_FALSE(loadVocabularyText(vocabulary, cp437FromUtf8(text)));
  }
  static std::string cp437FromUtf8(const std::string& utf8) {
    std::string text;
    for (std::size_t at = 0; at < utf8.size();) {
      // Takes valid UTF-8 made of characters that CP437 has; both optionals are dereferenced on
      // that condition.
      const auto decoded = decodeUtf8(utf8, at);
      text += static_cast<char>(*toCp437(decoded->ch));
      at += decoded->length;
    }
    return text;
  }
  Vocabulary vocabulary;
};

// Each word as "written=read", each mark as "<mark>@wordsBefore".
std::string described(const WrittenSentence& sentence) {
  std::string text;
  std::size_t mark = 0;
  for (std::size_t word = 0; word <= sentence.words.size(); ++word) {
    for (; mark < sentence.marks.size() && sentence.marks[mark].wordsBefore == word; ++mark)
      text += "<" + sentence.marks[mark].mark + ">@" + std::to_string(word) + " ";
    if (word == sentence.words.size()) break;
    text += sentence.words[word].written + "=" + sentence.words[word].read + " ";
  }
  if (!text.empty()) text.pop_back();
  return text;
}

TEST_F(WrittenTextTest, ReadsWordsAndSetsTheMarksAside) {
  const struct {
    std::string_view line;
    std::vector<std::string> sentences;  // described()
  } cases[] = {
      {"la vaca come hierba", {"la=la vaca=vaca come=come hierba=hierba"}},
      {"La vaca come hierba.", {"La=la vaca=vaca come=come hierba=hierba <.>@4"}},
      {"¿Cuándo come Juan?", {"<¿>@0 Cuándo=cuándo come=come Juan=Juan <?>@3"}},
      {"¡Come, Ana!", {"<¡>@0 Come=come <,>@1 Ana=Ana <!>@2"}},
      {"«El árbol» come.", {"<«>@0 El=el árbol=árbol <»>@2 come=come <.>@3"}},
      {"“El Árbol” come…", {"<“>@0 El=el Árbol=árbol <”>@2 come=come <…>@3"}},
      {"—Come —dijo Juan—.", {"<—>@0 Come=come <—>@1 dijo=dijo Juan=Juan <—>@3 <.>@3"}},
      // África is looked up as Africa; a word no form finds is read as
      // written.
      {"Juan vive en ÁFRICA", {"Juan=Juan vive=vive en=en ÁFRICA=ÁFRICA"}},
      {"Juan vive en África", {"Juan=Juan vive=vive en=en África=África"}},
      // Every letter is a letter, Ç and those the code page lacks too.
      {"Barça come aÇ Łódź", {"Barça=Barça come=come aÇ=aÇ Łódź=Łódź"}},
      {"ÁRBOL", {"ÁRBOL=árbol"}},
      // Stored both ways: the form as written comes first.
      {"Rosa come rosa. La Rosa come", {"Rosa=Rosa come=come rosa=rosa <.>@3", "La=la Rosa=Rosa come=come"}},
      {"Juan come. Ana bebe.", {"Juan=Juan come=come <.>@2", "Ana=Ana bebe=bebe <.>@2"}},
      {"¿Come Juan? ¡Bebe!", {"<¿>@0 Come=come Juan=Juan <?>@2", "<¡>@0 Bebe=bebe <!>@1"}},
      // After a final mark, a word in lower case goes on with the sentence.
      {"¿Come? —dijo Juan. ¡Ana!", {"<¿>@0 Come=come <?>@1 <—>@1 dijo=dijo Juan=Juan <.>@3", "<¡>@0 Ana=Ana <!>@1"}},
      {"«¿Come?», dijo Ana", {"<«>@0 <¿>@0 Come=come <?>@1 <»>@1 <,>@1 dijo=dijo Ana=Ana"}},
      {"Ana dijo: «Juan come.» Ana bebe",
       {"Ana=Ana dijo=dijo <:>@2 <«>@2 Juan=Juan come=come <.>@4 <»>@4", "Ana=Ana bebe=bebe"}},
      // A final mark with nothing after it, and marks after the last word.
      {"Juan come... ¡", {"Juan=Juan come=come <.>@2 <.>@2 <.>@2 <¡>@2"}},
      // A hyphen between words and a decimal point stay in their words.
      {"franco-alemán 3.5", {"franco=franco -=- alemán=alemán 3.5=3.5"}},
      {"  ", {}},
      {"¿...?", {}},
      // A final mark before any word ends no sentence.
      {"?! Juan come", {"<?>@0 <!>@0 Juan=Juan come=come"}},
      // A character without a nearest one is a word of its own.
      {"Juan€ come", {"Juan=Juan €=€ come=come"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const WrittenSentence& sentence : readWrittenText(c.line, vocabulary)) got.push_back(described(sentence));
    EXPECT_EQ(got, c.sentences) << c.line;
  }
}

TEST_F(WrittenTextTest, KeepsTheTextAndTheOffsetsAsWritten) {
  const std::string line = "  «La vaca.»  Ana bebe ";
  const auto sentences = readWrittenText(line, vocabulary);
  ASSERT_EQ(sentences.size(), 2u);
  EXPECT_EQ(sentences[0].text, "«La vaca.»");
  EXPECT_EQ(sentences[0].offset, 2u);
  EXPECT_EQ(sentences[1].text, "Ana bebe");
  EXPECT_EQ(line.substr(sentences[1].offset, 3), "Ana");
  const WrittenWord& bebe = sentences[1].words[1];
  EXPECT_EQ(line.substr(bebe.offset, bebe.written.size()), "bebe");
  EXPECT_EQ(sentences[0].marks[0].offset, 2u);
  EXPECT_EQ(line.substr(sentences[0].marks[2].offset, 2), "»");
  EXPECT_TRUE(bebe.readAsWritten());
  EXPECT_FALSE(sentences[0].words[0].readAsWritten());
}

TEST_F(WrittenTextTest, DecomposedTextReadsAsComposed) {
  // "niño" and "Óscar" written with combining marks (normalisation form D).
  const std::string decomposed =
      "\xC3\x93scar come en A\xCC\x81"
      "frica con su nin\xCC\x83o";
  const auto sentences = readWrittenText(decomposed, vocabulary);
  ASSERT_EQ(sentences.size(), 1u);
  EXPECT_EQ(sentences[0].text, "Óscar come en África con su niño");
  EXPECT_EQ(described(sentences[0]), "Óscar=Óscar come=come en=en África=África con=con su=su niño=niño");
}

}  // namespace
}  // namespace querval
