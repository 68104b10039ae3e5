// Sentences written as people write them, read with the starter vocabulary:
// the word reports and bracket lines of the reading as written, and the
// example sentences of share/ written with a capital and a full stop, which
// must give the trees their lower-case lines give.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/text_analysis.h"
#include "share/share_file.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

class WrittenSentencesTest : public ::testing::Test {
 protected:
  WrittenSentencesTest() { EXPECT_FALSE(loadVocabularyText(vocabulary_, shareFile("analisis.len"))); }
  Vocabulary vocabulary_;
};

// The word report of an analysis: the lines after "Frase: ..." up to the
// first empty line.
std::vector<std::string> reportOf(const std::string& output) {
  const std::vector<std::string> lines = linesOf(output);
  std::vector<std::string> report;
  for (std::size_t i = 1; i < lines.size() && !lines[i].empty(); ++i) report.push_back(lines[i]);
  return report;
}

std::string lastLineOf(const std::string& output) { return linesOf(output).back(); }

struct WrittenSentence {
  std::vector<std::string> report;
  std::string brackets;
};

TEST_F(WrittenSentencesTest, ReportsAndBracketLinesOfWrittenSentences) {
  const struct {
    std::string_view line;
    std::vector<WrittenSentence> sentences;
  } cases[] = {
      // A capital and a final full stop.
      {"La vaca come hierba.",
       {{{"   La (la) : artículo", "   vaca : sustantivo", "   come : verbo", "   hierba : sustantivo"},
         "[O [SN [MODIF La] [NÚCL vaca]] [SV [VERBO come] [COMPL [SUST hierba]]]]"}}},
      // Inner punctuation.
      {"Ayer, Pablo come pan.",
       {{{"   Ayer (ayer) : adverbio", "   Pablo : nombre propio", "   come : verbo", "   pan : sustantivo"},
         "[O [SN [MODIF Ayer] [NÚCL Pablo]] [SV [VERBO come] [COMPL [SUST pan]]]]"}}},
      {"Pedro lee un libro (nuevo).",
       {{{"   Pedro : nombre propio", "   lee : verbo", "   un : artículo", "   libro : sustantivo",
          "   nuevo : adjetivo"},
         "[O [SN [NÚCL Pedro]] [SV [VERBO lee] [COMPL [MODIF un] [NÚCL libro] [COMPL nuevo]]]]"}}},
      // ¿? and ¡!
      {"¿Cuándo llega tu tren?",
       {{{"   Cuándo (cuándo) : adverbio", "   llega : verbo", "   tu : artículo", "   tren : sustantivo"},
         "[O [? [??? Cuándo]] [SV [VERBO llega] [COMPL [MODIF tu] [SUST tren]]]]"}}},
      {"¡Juan, come!", {{{"   Juan : nombre propio", "   come : verbo"}, "[O [SN [NÚCL Juan]] [SV [VERBO come]]]"}}},
      // Quotes of every kind, and an ellipsis.
      {"«El perro come»",
       {{{"   El (el) : artículo", "   perro : sustantivo", "   come : verbo"},
         "[O [SN [MODIF El] [NÚCL perro]] [SV [VERBO come]]]"}}},
      {"“Los perros comen”",
       {{{"   Los (los) : artículo", "   perros : sustantivo", "   comen : verbo"},
         "[O [SN [MODIF Los] [NÚCL perros]] [SV [VERBO comen]]]"}}},
      {"'Ana canta'", {{{"   Ana : nombre propio", "   canta : verbo"}, "[O [SN [NÚCL Ana]] [SV [VERBO canta]]]"}}},
      {"El niño come…",
       {{{"   El (el) : artículo", "   niño : sustantivo", "   come : verbo"},
         "[O [SN [MODIF El] [NÚCL niño]] [SV [VERBO come]]]"}}},
      // Á Í Ó Ú: the lower-case form, or a name stored without its accent,
      // which is the same word; shown as written.
      {"Los camellos viven en África.",
       {{{"   Los (los) : artículo", "   camellos : sustantivo", "   viven : verbo", "   en : preposición",
          "   África : nombre propio"},
         "[O [SN [MODIF Los] [NÚCL camellos]] [SV [VERBO viven] [COMPL [PREP en] [* África]]]]"}}},
      {"Óscar lee el ÍNDICE.",
       {{{"   Óscar : nombre propio", "   lee : verbo", "   el : artículo", "   ÍNDICE (índice) : sustantivo"},
         "[O [SN [NÚCL Óscar]] [SV [VERBO lee] [COMPL [MODIF el] [SUST ÍNDICE]]]]"}}},
      {"El ÚLTIMO tren llega.",
       {{{"   El (el) : artículo", "   ÚLTIMO (último) : adjetivo", "   tren : sustantivo", "   llega : verbo"},
         "[O [SN [MODIF El] [MODIF ÚLTIMO] [NÚCL tren]] [SV [VERBO llega]]]"}}},
      // A word stored both ways: as written first.
      {"Rosa compra una rosa.",
       {{{"   Rosa : nombre propio", "   compra : sustantivo", "   una : artículo", "   rosa : sustantivo"},
         "[O [SN [NÚCL Rosa]] [SV [VERBO compra] [COMPL [MODIF una] [SUST rosa]]]]"}}},
      // Two sentences on one line.
      {"Juan come. Ana bebe.",
       {{{"   Juan : nombre propio", "   come : verbo"}, "[O [SN [NÚCL Juan]] [SV [VERBO come]]]"},
        {{"   Ana : nombre propio", "   bebe : verbo"}, "[O [SN [NÚCL Ana]] [SV [VERBO bebe]]]"}}},
  };
  for (const auto& c : cases) {
    const std::vector<TextAnalysis> analyses = analyseWrittenText(vocabulary_, c.line, false);
    ASSERT_EQ(analyses.size(), c.sentences.size()) << c.line;
    for (std::size_t i = 0; i < analyses.size(); ++i) {
      EXPECT_TRUE(analyses[i].recognised) << c.line;
      EXPECT_TRUE(analyses[i].warnings.empty()) << c.line;
      EXPECT_EQ(reportOf(analyses[i].output), c.sentences[i].report) << c.line;
      EXPECT_EQ(lastLineOf(analyses[i].output), c.sentences[i].brackets) << c.line;
    }
  }
}

TEST_F(WrittenSentencesTest, EchoAndTreeRootShowTheSentenceAsWritten) {
  const std::vector<TextAnalysis> analyses = analyseWrittenText(vocabulary_, "  «Óscar lee.»  Ana bebe", false);
  ASSERT_EQ(analyses.size(), 2u);
  const std::vector<std::string> lines = linesOf(analyses[0].output);
  EXPECT_EQ(lines[0], "Frase: «Óscar lee.»");
  const std::string root = lines[reportOf(analyses[0].output).size() + 2];
  EXPECT_EQ(root.substr(root.find_first_not_of(' ')), "«Óscar lee.»") << analyses[0].output;
  EXPECT_EQ(linesOf(analyses[1].output)[0], "Frase: Ana bebe");
}

std::string repeated(const std::string& text, std::size_t times) {
  std::string line;
  for (std::size_t i = 0; i < times; ++i) line += text;
  return line;
}

TEST_F(WrittenSentencesTest, TheWordBoundIsASentencesAndMarksAreNoWords) {
  const std::string tooManyWords =
      "la frase tiene más de " + std::to_string(kMaxSentenceWords) + " palabras; no se analiza";
  // 300 words and 300 commas: at the bound.
  const auto commas = analyseWrittenText(vocabulary_, repeated("come, ", kMaxSentenceWords), false);
  ASSERT_EQ(commas.size(), 1u);
  EXPECT_EQ(commas[0].problem, "");
  const auto tooMany = analyseWrittenText(vocabulary_, repeated("come ", kMaxSentenceWords + 1), false);
  ASSERT_EQ(tooMany.size(), 1u);
  EXPECT_EQ(tooMany[0].problem, tooManyWords);
  // 200 sentences of two words on one line: each within the bound.
  const auto many = analyseWrittenText(vocabulary_, repeated("Juan come. ", 200), false);
  ASSERT_EQ(many.size(), 200u);
  for (const TextAnalysis& analysis : many) EXPECT_TRUE(analysis.recognised);
  // The characters are counted on the line.
  const auto tooLong = analyseWrittenText(vocabulary_, repeated("Juan come. ", 400), false);
  ASSERT_EQ(tooLong.size(), 1u);
  EXPECT_EQ(tooLong[0].problem,
            "la frase tiene más de " + std::to_string(kMaxSentenceCharacters) + " caracteres; no se analiza");
}

// "mi abuelo coge el abrigo" written "Mi abuelo coge el abrigo.".
std::string asWritten(const std::string& line) {
  std::string written = line;
  if (written[0] >= 'a' && written[0] <= 'z') written[0] = static_cast<char>(written[0] - 'a' + 'A');
  return written + ".";
}

// The bracket line with its first word as the written line has it.
std::string withFirstWordAs(std::string brackets, const std::string& line, const std::string& written) {
  const std::string first = line.substr(0, line.find(' '));
  const std::string writtenFirst = written.substr(0, first.size());
  const std::size_t at = brackets.find(" " + first + "]");
  if (at != std::string::npos) brackets.replace(at + 1, first.size(), writtenFirst);
  return brackets;
}

TEST_F(WrittenSentencesTest, ExampleSentencesWrittenWithCapitalsAndFullStopsGiveTheSameTrees) {
  const std::vector<std::string> lines = linesOf(shareFile("frases-reconocidas.txt"));
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    const std::string written = asWritten(line);
    const TextAnalysis typed = analyseText(vocabulary_, line, false);
    const std::vector<TextAnalysis> read = analyseWrittenText(vocabulary_, written, false);
    ASSERT_TRUE(typed.recognised) << line;
    ASSERT_EQ(read.size(), 1u) << written;
    EXPECT_TRUE(read[0].recognised) << written;
    // Read as written, the labels are those a reader expects: NÚCL for the screen's NúCL.
    std::string typedBrackets = withFirstWordAs(lastLineOf(typed.output), line, written);
    for (auto at = typedBrackets.find("NúCL"); at != std::string::npos; at = typedBrackets.find("NúCL"))
      typedBrackets.replace(at, std::string_view("NúCL").size(), "NÚCL");
    EXPECT_EQ(lastLineOf(read[0].output), typedBrackets) << written;
  }
}

}  // namespace
}  // namespace querval
