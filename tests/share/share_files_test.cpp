// The files shipped in share/: the tutorial, the help text and the list of
// example sentences.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory_resource>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/tokenizer.h"
#include "analysis/word_facts.h"
#include "analysis/word_forms.h"
#include "analysis/word_report.h"
#include "console/console.h"
#include "console/cp437.h"
#include "share/share_file.h"
#include "support/scripted_terminal.h"
#include "syntax/sentence_syntax.h"
#include "syntax/testing.h"
#include "vocabulary/category_names.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

constexpr std::size_t kViewerWidth = 76;  // the interior of the work window

// Code page 437 bytes of a UTF-8 text; a character the code page lacks
// becomes NUL, which no word holds.
std::string utf8ToCp437(std::string_view text) {
  // Decodes one character per pass and appends exactly one byte for it, even when the code page
  // lacks the character.
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow, and the mask on the next line keeps
    // only its payload bits. For ú, the bytes C3 BA, extra is 1, the mask is 0x1F and ch starts as
    // 3; the six low bits of BA then make it (3 << 6) | 0x3A = 0xFA.
    const std::size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
    char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
    // The bound on i + k keeps a sequence cut short by the end of the text from being read past
    // it.
    for (std::size_t k = 1; k <= extra && i + k < text.size(); ++k)
      ch = (ch << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += extra + 1;
    out += static_cast<char>(toCp437(ch).value_or(0));
  }
  return out;
}

// ---------------------------------------------------------------------------
// The tutorial and the help text.

class ShownText : public testing::TestWithParam<const char*> {};

TEST_P(ShownText, IsCodePage437TextWithCrLfLinesThatFitTheViewer) {
  const std::string text = shareFile(GetParam());
  ASSERT_FALSE(text.empty());
  // linesOf returns the same lines with or without a final line feed, so the end of the text has
  // to be checked here.
  ASSERT_TRUE(text.ends_with("\r\n"));
  int lineNumber = 0;
  for (const std::string& lineWithReturn : linesOf(text)) {
    ++lineNumber;
    ASSERT_TRUE(lineWithReturn.ends_with('\r')) << "line " << lineNumber << " ends without CR LF";
    // Without its carriage return the line takes one column a byte, so size() is its width, and
    // the control byte check below does not trip over the CR.
    const std::string_view line(lineWithReturn.data(), lineWithReturn.size() - 1);
    EXPECT_LE(line.size(), kViewerWidth) << "line " << lineNumber << ": " << cp437ToUtf8(line);
    for (const char byte : line) {
      // Where char is signed, accented bytes such as 0xA3 are negative and would fail the
      // comparison with 0x20.
      const auto code = static_cast<unsigned char>(byte);
      EXPECT_TRUE(code >= 0x20 && code != 0x7F) << "line " << lineNumber << " holds the control byte " << int{code};
    }
  }
}

TEST_P(ShownText, AddressesTheReaderAsTuThroughout) {
  // The program says "tú" ("Pulsa una tecla", "¿ Estás seguro"); so do its texts.
  const std::string text = shareFile(GetParam());
  // The search is case-sensitive, hence both spellings of "usted". The spaces around "lea" keep it
  // from matching inside longer words such as "leas".
  for (const std::string_view formal : {"usted", "Usted", "Elija", "Escriba", "Pulse", "Recuerde", " lea "})
    EXPECT_EQ(text.find(formal), std::string::npos) << formal;
}

TEST_P(ShownText, HoldsItsAccentsAsCodePage437Bytes) {
  const std::string text = shareFile(GetParam());
  // In code page 437 ú is the single byte A3, in UTF-8 the pair C3 BA, so the two searches tell
  // the encodings apart.
  EXPECT_NE(text.find("menú"_cp437), std::string::npos);
  EXPECT_EQ(text.find("menú"), std::string::npos) << "the text is UTF-8";
}

// GetParam() returns these names, so the three TEST_P bodies above run as six tests.
INSTANTIATE_TEST_SUITE_P(ShareFiles, ShownText, testing::Values("analisis.tut", "analisis.hlp"));

TEST(Tutorial, WalksThroughTheExampleAndExplainsEveryTreeLabel) {
  const std::string tutorial = shareFile("analisis.tut");
  EXPECT_NE(tutorial.find("mi abuelo coge el abrigo"), std::string::npos);
  // Each label must stand after two spaces and before one. Without the spaces "CLREL" would also
  // satisfy the search for "REL", and "CLCONJ" the one for "CONJ".
  for (const std::string_view label :
       {"SN"_cp437,   "SV"_cp437,    "NúCL"_cp437, "MODIF"_cp437,  "SUST"_cp437, "VERBO"_cp437, "COMPL"_cp437,
        "PN"_cp437,   "CLREL"_cp437, "REL"_cp437,  "CLCONJ"_cp437, "CONJ"_cp437, "SP"_cp437,    "NEXO"_cp437,
        "PREP"_cp437, "REFL"_cp437,  "ADV"_cp437,  "ADJ"_cp437,    "DET"_cp437,  "???"_cp437})
    EXPECT_NE(tutorial.find("  " + std::string(label) + " "), std::string::npos) << cp437ToUtf8(label);
}

TEST(HelpText, NamesEveryCommandTheEditingKeysAndTheFiles) {
  const std::string help = shareFile("analisis.hlp");
  for (const std::string_view name :
       {"ANALIZAR"_cp437,     "Cargar"_cp437,       "Borrar"_cp437,       "Mostrar"_cp437,
        "Actualizar"_cp437,   "Grabar"_cp437,       "Editar"_cp437,       "Tutorial"_cp437,
        "Ayuda"_cp437,        "SALIR"_cp437,        "F8"_cp437,           "F10"_cp437,
        "Esc"_cp437,          "RePág"_cp437,        "AvPág"_cp437,        "analisis.len"_cp437,
        "analisis.bak"_cp437, "analisis.tut"_cp437, "analisis.hlp"_cp437, "Palabra no reconocida"_cp437})
    EXPECT_NE(help.find(name), std::string::npos) << cp437ToUtf8(name);
  // Terminals send Ctrl+Backspace as plain Backspace.
  EXPECT_EQ(help.find("Ctrl+Retroceso"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The example sentences with the starter vocabulary (the vocabulary itself
// is tested in starter_vocabulary_test.cpp).

class StarterVocabulary : public testing::Test {
 protected:
  void SetUp() override {
    text_ = shareFile("analisis.len");
    // A result that holds a value counts as a failed load. The fatal assertion in SetUp then keeps
    // the test body from running on a partly filled vocabulary.
    ASSERT_FALSE(loadVocabularyText(vocabulary_, text_).has_value());
  }

  std::string text_;
  Vocabulary vocabulary_;
};

TEST_F(StarterVocabulary, KnowsEveryWordOfTheExampleSentences) {
  const std::vector<std::string> lines = linesOf(shareFile("frases-ejemplo.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "+ mi abuelo coge el abrigo");
  std::set<char> outcomes;
  for (const std::string& line : lines) {
    // The mark, a space and at least one byte of sentence; substr(2) below relies on this.
    ASSERT_GE(line.size(), 3u) << line;
    ASSERT_TRUE(line.starts_with("+ ") || line.starts_with("- ")) << line;
    outcomes.insert(line[0]);
    std::istringstream words(utf8ToCp437(std::string_view(line).substr(2)));
    for (std::string word; words >> word;)
      EXPECT_NE(categoryName(factsOf(vocabulary_, word)), "palabra desconocida") << line << ": " << cp437ToUtf8(word);
  }
  // Both marks must occur, or the drawing test below would check only sentences that are drawn or
  // only ones that are not.
  EXPECT_EQ(outcomes, (std::set<char>{'+', '-'}));
}

// Draws one sentence of the list in a fresh analysis window, as the analysis
// does after the word report; true when a tree was drawn. Every word of a
// drawn sentence must stand in the tree, below the sentence text, at its
// own column.
class ExampleSentenceDrawing {
 public:
  ExampleSentenceDrawing(const Vocabulary& vocabulary, std::string_view sentence) : sentence_(sentence) {
    console_.openWindow(1, 0x0E, 0x1E, "", 0, 0, 25, 80);
    console_.setAttribute(0x07);
    console_.clearWindow();
    SentenceWords words(&arena_);
    std::string_view rest = sentence_;
    int start = kFirstWordColumn;
    while (const auto token = nextToken(rest)) {
      words.words.push_back(token->text);
      // The column passed to the drawing is near the middle of the word, while starts_ keeps its
      // first column. A word of six letters that starts at 10 gets column 10 + 7 / 2 = 13, and the
      // next word starts at 10 + 6 + 5 = 21.
      words.columns.push_back(static_cast<Column>(start + (token->text.size() + 1) / 2));
      words.facts.push_back(factsOf(vocabulary, token->text));
      starts_.push_back(start);
      start += static_cast<int>(token->text.size()) + 5;
      rest = token->rest;
    }
    // A null result means that no parse was found and no tree drawn.
    drawn_ = drawFirstParse(console_, words, " " + sentence_ + " ", arena_) != nullptr;
    // Copied into strings because words ends with the constructor, while missingWords() needs the
    // texts later. Both words_ and starts_ get one entry per token, so one index serves both.
    words_ = std::vector<std::string>(words.words.begin(), words.words.end());
  }

  bool drawn() const { return drawn_; }

  // The words that are not shown in the tree near their own column.
  std::vector<std::string> missingWords() const {
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < words_.size(); ++i)
      if (!shownNear(words_[i], starts_[i])) missing.push_back(words_[i]);
    return missing;
  }

 private:
  // Reads the cells back from the console and compares them with the word. The start may be off by
  // one column to either side: for start 7 the columns 6, 7 and 8 are tried, and for start 0 only
  // 0 and 1.
  bool shownNear(const std::string& word, int start) const {
    for (int row = 1; row < console_.windowHeight(); ++row)
      for (int col = std::max(0, start - 1); col <= start + 1; ++col) {
        // Collects as many cells as the word has bytes, but stops at the right edge of the window;
        // a word cut off there comes out shorter and cannot match.
        std::string cells;
        for (int k = col; k < col + static_cast<int>(word.size()) && k < console_.windowWidth(); ++k)
          cells += static_cast<char>(console_.cellAt(row, k).ch);
        if (cells == word) return true;
      }
    return false;
  }

  std::string sentence_;
  ScriptedTerminal terminal_;
  // Built from terminal_, which therefore has to be declared before it.
  Console console_{terminal_};
  std::pmr::monotonic_buffer_resource arena_;
  std::vector<int> starts_;
  std::vector<std::string> words_;
  bool drawn_ = false;
};

TEST_F(StarterVocabulary, DrawsTheExampleSentencesMarkedRecognisedAndNoOthers) {
  for (const std::string& line : linesOf(shareFile("frases-ejemplo.txt"))) {
    // A new drawing for each line, so that words left from an earlier tree cannot hide a missing
    // one.
    const ExampleSentenceDrawing drawing(vocabulary_, utf8ToCp437(std::string_view(line).substr(2)));
    // Checked in both directions: a sentence marked "+" must give a tree and any other must give
    // none. The words are looked for only when there is a tree.
    EXPECT_EQ(drawing.drawn(), line[0] == '+') << line;
    if (drawing.drawn()) {
      EXPECT_TRUE(drawing.missingWords().empty()) << line;
    }
  }
}

}  // namespace
}  // namespace querval
