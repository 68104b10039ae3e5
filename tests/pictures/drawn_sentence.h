// A sentence drawn in the analysis window, the texts its pictures show, and
// a table of sentences that the picture tests draw.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "pictures/tree_layout.h"
#include "support/scripted_terminal.h"
#include "support/temporary_folder.h"
#include "syntax/expected_window.h"
#include "syntax/sentence_fixture.h"
#include "syntax/sentence_syntax.h"

namespace querval::test_support {

// A sentence drawn in the analysis window, with the labelled tree that the
// drawing gave.
class DrawnSentence {
 public:
  explicit DrawnSentence(std::span<const TestWord> words) : sentence_(words) {
    openAnalysisWindow(console_);
    const std::string framed = sentence_.rootText();
    line_ = framed.substr(1, framed.size() - 2);
    labels_ = drawFirstLabelledParse(console_, sentence_.words(), framed, sentence_.arena()).labels;
  }

  const LabelNode& labels() const { return *labels_; }
  bool drawn() const { return labels_ != nullptr; }
  // The words as typed, one blank between two (code page 437).
  const std::string& line() const { return line_; }

 private:
  TestSentence sentence_;
  std::string line_;
  ScriptedTerminal terminal_;
  Console console_{terminal_};
  const LabelNode* labels_ = nullptr;
};

// The texts a picture shows, in the tree's order: the sentence for the root,
// then every phrase's label and every word's label and word (UTF-8, the
// labels as a reader expects them).
inline void appendShownTexts(const LabelNode& node, std::vector<std::string>& texts) {
  for (const LabelNode* child : node.children) {
    texts.push_back(readerText(child->label));
    if (!child->word.empty()) texts.push_back(cp437ToUtf8(child->word));
    appendShownTexts(*child, texts);
  }
}

inline std::vector<std::string> shownTexts(const LabelNode& root, const std::string& line) {
  std::vector<std::string> texts = {cp437ToUtf8(line)};
  appendShownTexts(root, texts);
  return texts;
}

struct PictureCase {
  std::string name;
  std::vector<TestWord> words;
};

inline void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

// Words with letters beyond ASCII (code page 437).
constexpr std::string_view kNino = "niño"_cp437;
constexpr std::string_view kLeia = "leía"_cp437;
constexpr std::string_view kAlla = "allá"_cp437;

inline const std::vector<PictureCase>& pictureCases() {
  static const std::vector<PictureCase> cases = {
      {"Example", {article("mi"), noun("abuelo"), verbForm("coge"), article("el"), noun("abrigo")}},
      {"RelativeClause",
       {article("el"), noun("perro"), relative("que"), verbForm("come"), article("el"), noun("pan"),
        verbForm("duerme")}},
      {"PrepositionalComplement",
       {article("la"), noun("casa"), preposition("de"), article("mi"), noun("abuelo"), verbForm("es"),
        adjective("grande")}},
      // Wider and deeper than the screen: the picture shows all of it.
      {"LongSentence",
       {article("el"), noun("perro"), relative("que"), verbForm("come"), article("el"), noun("gato"), relative("que"),
        verbForm("come"), article("el"), noun("raton"), relative("que"), verbForm("come"), article("el"), noun("queso"),
        verbForm("cae")}},
      {"XmlSpecials", {properName("Tom&Jerry"), verbForm("ve"), article("<el>"), noun("\"cine\"'")}},
      {"TexSpecials", {properName("Ana_#1[a,b=c]"), verbForm("paga"), article("$5"), noun("{100%}~^\\|")}},
      {"Accents", {article("el"), noun(kNino), verbForm(kLeia), adverb(kAlla)}},
      {"LoneVerb", {verbForm("come")}},
  };
  return cases;
}

// A test over the picture cases: the case's sentence drawn, its layout, and
// a folder for the files written.
class DrawnPictureTest : public ::testing::TestWithParam<PictureCase> {
 protected:
  DrawnPictureTest() : drawn(GetParam().words) {}

  TreeLayout layout(bool worksheet = false) const { return layOutTree(drawn.labels(), drawn.line(), {}, worksheet); }

  TemporaryFolder folder;
  DrawnSentence drawn;
};

}  // namespace querval::test_support
