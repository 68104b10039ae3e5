// checker_score FILE... [--floor SHARE] [--list]
// Plants one mistake at a time, of every kind, in each analysis of files of
// the conventions' form (sentence, tab, analysis), and checks the analysis
// so made against the right one: the checker must name exactly that
// mistake, at its words, and the mark must drop; two such mistakes at once
// must both be found and nothing else. The right analysis itself must have
// no mistake. The classification read off each analysis is planted wrong
// one field at a time, and must be found in that field only. Prints the share of planted
// mistakes named exactly, by kind, and the share of tests that come with a
// rewritten sentence; --list prints each miss and each rewrite. Ends with
// status 1 when a right analysis has a mistake, a pair is not found
// exactly, or the share is below the floor.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "analysis/written_text.h"
#include "checker/analysis_check.h"
#include "checker/classification_check.h"
#include "checker/tree_comparison.h"
#include "school/school_sentence.h"
#include "starter_files.h"

namespace {

using namespace querval::checker;

// One wrong analysis and what the checker must say of it. The words are those of the node in the
// key, taken before the change: a phrase that loses its last part is still expected under its full
// text.
struct Planted {
  AnalysisTree pupil;
  MistakeKind kind;
  std::string words;
};

// The words joined by single blanks. This text is compared for equality with the words of the
// checker's mistakes, so the spacing matters.
std::string text(const AnalysisTree& tree) {
  std::string joined;
  for (const std::string& word : wordsOf(tree)) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

// The part before the first colon: "CD:SN" gives "CD", and a label without a colon, such as "N",
// gives an empty string.
std::string functionOf(const std::string& label) {
  const auto colon = label.find(':');
  return colon == std::string::npos ? "" : label.substr(0, colon);
}
// The part after the first colon: "CD:SN" gives "SN". A label without a colon is its own kind, so
// "O" gives "O".
std::string kindOf(const std::string& label) {
  const auto colon = label.find(':');
  return colon == std::string::npos ? label : label.substr(colon + 1);
}
const std::string kNucleus = "N";
// "CD:PSSust" is a clause by its kind, "PV:SV" is not. The prefix test also takes kinds that carry
// more after the name.
bool isClause(const std::string& label) { return label == "O" || kindOf(label).starts_with("PS"); }

// A function a pupil may put instead, as pupils do.
// clang-format off
const std::map<std::string, std::string> kConfusedFunction = {
    {"Suj", "CD"}, {"CD", "CC"}, {"CI", "CD"}, {"CC", "CD"}, {"Atrib", "CPvo"}, {"CPvo", "Atrib"},
    {"CRég", "CC"}, {"CN", "CC"}, {"Ady", "CN"}, {"CAg", "CC"}, {"Apos", "Ady"}};
// Not symmetrical: SP turns into SN, but SN into SAdj. A kind that is not a key here gets no
// phraseKind mistake planted.
const std::map<std::string, std::string> kConfusedKind = {
    {"SN", "SAdj"}, {"SP", "SN"}, {"SAdj", "SAdv"}, {"SAdv", "SAdj"}};
const std::map<std::string, std::string> kConfusedClause = {
    {"PSAdj", "PSSust"}, {"PSSust", "PSAdj"}};
// clang-format on

AnalysisTree* nodeAt(AnalysisTree& copy, const AnalysisTree& original, const AnalysisTree& root) {
  // The copy's node at the original's place: found by walking both trees.
  std::function<AnalysisTree*(AnalysisTree&, const AnalysisTree&)> find = [&](AnalysisTree& c,
                                                                              const AnalysisTree& o) -> AnalysisTree* {
    // Nodes are told apart by address, since two may have the same label and words. The original
    // must therefore be a node inside root itself, not a copy of one.
    if (&o == &original) return &c;
    // Both trees are followed by the same index, so the copy must still have the shape of root
    // when this is called.
    for (std::size_t i = 0; i < o.children.size(); ++i)
      if (AnalysisTree* found = find(c.children[i], o.children[i])) return found;
    // Not in this branch; the caller goes on with the next sibling.
    return nullptr;
  };
  return find(copy, root);
}

// Walks the key from the root down and adds, for each mistake that fits a node, a copy of the
// whole key with that one change. A phrase [CD:SN [Det el] [N perro]] below a predicate gives
// five: the label CC:SN, the label CD:SAdj, the phrase left out, Det turned into N, and N wrapped
// in an SN.
std::vector<Planted> plantedMistakes(const AnalysisTree& key) {
  std::vector<Planted> planted;
  std::function<void(const AnalysisTree&, const AnalysisTree*)> walk = [&](const AnalysisTree& node,
                                                                           const AnalysisTree* parent) {
    const std::string function = functionOf(node.label), kind = kindOf(node.label);
    const auto plant = [&](MistakeKind mistake, const std::function<void(AnalysisTree&, AnalysisTree*)>& change,
                           std::string words) {
      AnalysisTree pupil = key;
      // Both nodes are looked up before the change, while copy and key still have the same shape.
      // The parent is null at the root, so the changes that use it are planted only where there is
      // a parent.
      AnalysisTree* changed = nodeAt(pupil, node, key);
      AnalysisTree* changedParent = parent ? nodeAt(pupil, *parent, key) : nullptr;
      change(*changed, changedParent);
      planted.push_back({std::move(pupil), mistake, std::move(words)});
    };
    if (!node.children.empty() && !isClause(node.label)) {
      if (const auto other = kConfusedFunction.find(function); other != kConfusedFunction.end())
        plant(
            MistakeKind::function, [&](AnalysisTree& n, AnalysisTree*) { n.label = other->second + ":" + kind; },
            text(node));
      // The function must not be empty because the new label is built as function, colon, kind.
      if (const auto other = kConfusedKind.find(kind); other != kConfusedKind.end() && !function.empty())
        plant(
            MistakeKind::phraseKind, [&](AnalysisTree& n, AnalysisTree*) { n.label = function + ":" + other->second; },
            text(node));
      // The last phrase of a phrase moved out after it: the phrase's bound is wrong.
      const AnalysisTree& last = node.children.back();
      // The phrase must keep at least one part and have a parent to take the moved one. The moved
      // part must itself be a phrase with a function, not a clause; predicates and Térm are left
      // alone.
      if (parent != nullptr && node.children.size() > 1 && !last.children.empty() && functionOf(node.label) != "" &&
          last.label.find(':') != std::string::npos && !isClause(last.label) && !node.label.starts_with("PV") &&
          !node.label.starts_with("PN") && !node.label.starts_with("Térm"))
        plant(
            MistakeKind::phraseBoundary,
            [&](AnalysisTree& n, AnalysisTree* p) {
              // Copied first, since pop_back destroys the child.
              AnalysisTree moved = n.children.back();
              n.children.pop_back();
              for (std::size_t i = 0; i < p->children.size(); ++i)
                if (&p->children[i] == &n) {
                  // The insert can move the parent's children to new storage, which leaves n
                  // dangling. So n is shortened before it, and the loop ends right after. A phrase
                  // at index 1 gets its lost part at index 2.
                  p->children.insert(p->children.begin() + static_cast<long>(i) + 1, std::move(moved));
                  break;
                }
            },
            text(node));
      // A phrase left out: its parts stand in its place.
      if (parent != nullptr && function != "" && function != "Térm" && node.children.size() > 1)
        plant(
            MistakeKind::missing,
            [&](AnalysisTree& n, AnalysisTree* p) {
              for (std::size_t i = 0; i < p->children.size(); ++i)
                if (&p->children[i] == &n) {
                  // The parts are taken out before the erase destroys their phrase. With children
                  // A, B, C and B made of x and y, the erase leaves A, C and the insert at index 1
                  // gives A, x, y, C.
                  std::vector<AnalysisTree> parts = std::move(n.children);
                  p->children.erase(p->children.begin() + static_cast<long>(i));
                  p->children.insert(p->children.begin() + static_cast<long>(i), parts.begin(), parts.end());
                  break;
                }
            },
            text(node));
    }
    // The last phrase of a clause's predicate moved out after the clause:
    // the clause's bound is wrong.
    if (isClause(node.label) && node.label != "O" && parent != nullptr && !node.children.empty()) {
      // The predicate is looked for only as the last child of the clause, and must have more than
      // one part so that it is not left empty.
      const AnalysisTree& predicate = node.children.back();
      if ((predicate.label == "PV:SV" || predicate.label == "PN:SV") && predicate.children.size() > 1 &&
          predicate.children.back().label.find(':') != std::string::npos)
        plant(
            MistakeKind::clauseBoundary,
            [&](AnalysisTree& n, AnalysisTree* p) {
              // Taken from the predicate, two levels below the parent that receives it. The
              // expected words are still those of the whole clause, as its bound is what changes.
              AnalysisTree moved = n.children.back().children.back();
              n.children.back().children.pop_back();
              for (std::size_t i = 0; i < p->children.size(); ++i)
                if (&p->children[i] == &n) {
                  p->children.insert(p->children.begin() + static_cast<long>(i) + 1, std::move(moved));
                  break;
                }
            },
            text(node));
    }
    if (isClause(node.label) && node.label != "O") {
      // A kind with a dash is looked up by the part before it. Without a dash, find gives npos and
      // substr keeps the whole kind. The planted label has no dash part.
      const auto dash = kind.find('-');
      const std::string base = kind.substr(0, dash);
      if (const auto other = kConfusedClause.find(base); other != kConfusedClause.end())
        plant(
            MistakeKind::clauseKind, [&](AnalysisTree& n, AnalysisTree*) { n.label = function + ":" + other->second; },
            text(node));
    }
    if (node.label == "Det" && parent != nullptr)
      plant(
          MistakeKind::nucleus, [&](AnalysisTree& n, AnalysisTree*) { n.label = kNucleus; }, text(node));
    // Only a one-word N with siblings inside an SN is wrapped; the extra phrase then covers less
    // than the phrase around it.
    if (node.label == "N" && parent != nullptr && parent->children.size() > 1 && node.words.size() == 1 &&
        kindOf(parent->label) == "SN")
      plant(
          MistakeKind::extra,
          [&](AnalysisTree& n, AnalysisTree*) {
            // The new node is built in full from a copy of n before it is assigned to n, so [N
            // perro] becomes [SN [N perro]].
            n = AnalysisTree{"SN", {}, {n}};
          },
          text(node));
    // The walk stays on the key's own nodes, never on a changed copy; nodeAt needs their
    // addresses.
    for (const AnalysisTree& child : node.children) walk(child, &node);
  };
  walk(key, nullptr);
  return planted;
}

// The functions and clauses whose test replaces or changes words of the
// sentence.
bool isRewritingTest(const std::string& label) {
  // The colon is part of each prefix, so that only the whole function matches. Clauses with
  // another function, such as CN:PSAdj, are let in by the last line.
  static const char* const kRewriting[] = {"Suj:", "CD:", "CI:", "Atrib:", "CPvo:", "CRég:", "CC:", "CAg:"};
  for (const char* prefix : kRewriting)
    if (label.starts_with(prefix)) return true;
  return isClause(label) && label != "O";
}

// Two analyses that differ from the key only in labels, merged: each
// node takes the label that differs from the key's.
AnalysisTree merged(const AnalysisTree& key, const AnalysisTree& a, const AnalysisTree& b) {
  // Starting from a keeps its changed labels and its words; b's label is taken only where a agrees
  // with the key. The children are indexed by the key's count, so all three trees must have the
  // same shape.
  AnalysisTree both = a;
  if (a.label == key.label) both.label = b.label;
  for (std::size_t i = 0; i < key.children.size(); ++i)
    both.children[i] = merged(key.children[i], a.children[i], b.children[i]);
  return both;
}

// Labels are left out of the comparison on purpose: a relabelled tree has the same shape as its
// key, which is what merged needs.
bool sameShape(const AnalysisTree& a, const AnalysisTree& b) {
  if (a.children.size() != b.children.size() || a.words != b.words) return false;
  for (std::size_t i = 0; i < a.children.size(); ++i)
    if (!sameShape(a.children[i], b.children[i])) return false;
  return true;
}

// Pairs of planted relabellings on parts that share no word: both must be
// found, and nothing else.
std::vector<std::pair<Planted, Planted>> plantedPairs(const AnalysisTree& key, const std::vector<Planted>& planted) {
  // Pointers into planted, which must stay unchanged while they are in use.
  std::vector<const Planted*> relabelled;
  for (const Planted& each : planted)
    if ((each.kind == MistakeKind::function || each.kind == MistakeKind::phraseKind) && sameShape(each.pupil, key))
      relabelled.push_back(&each);
  std::vector<std::pair<Planted, Planted>> pairs;
  // Each relabelling is paired with the next one only, so four give at most three pairs. Writing i
  // + 1 on the left avoids the wrap of size() - 1 when the list is empty.
  for (std::size_t i = 0; i + 1 < relabelled.size(); ++i) {
    const Planted& a = *relabelled[i];
    const Planted& b = *relabelled[i + 1];
    // Two relabellings of the same node have equal words, and a phrase contains the text of the
    // phrases inside it, so both cases are dropped here. The words of a pair that is kept are
    // therefore different.
    if (a.words.find(b.words) != std::string::npos || b.words.find(a.words) != std::string::npos) continue;
    // The first of the pair carries the tree with both mistakes; the second serves for its kind
    // and words.
    pairs.push_back({Planted{merged(key, a.pupil, b.pupil), a.kind, a.words}, b});
  }
  return pairs;
}

// The key's classification, read off its tree, against itself (no
// mistake) and with each field changed in turn to another value (that
// field, and nothing else).
void plantClassificationMistakes(AnalysisKey key, const querval::checker::test_support::StarterFiles& starter,
                                 const MarkCriteria& criteria, std::pair<int, int>& counts, int& rightWithMistakes) {
  const auto written = querval::readWrittenText(key.sentence, starter.vocabulary);
  // Text that is not read as exactly one sentence is passed over and not counted.
  if (written.size() != 1) return;
  const std::string line = classificationOf(key.accepted[0], querval::school::schoolSentenceOf(written[0]),
                                            starter.vocabulary, starter.knowledge);
  // The key is a copy, so the classification set here does not reach the caller's key.
  key.classifications = {line};
  const auto right = checkAnalysis(key.accepted[0], line, key, *starter.forms, criteria);
  // The alternative is tested first because std::get throws on the wrong one. A failure goes into
  // the same counter as a wrongly marked analysis and so leads to status 1.
  if (!std::holds_alternative<CheckedAnalysis>(right) || !std::get<CheckedAnalysis>(right).right()) {
    ++rightWithMistakes;
    std::printf("RIGHT CLASSIFICATION BUT MARKED: %s\n", line.c_str());
  }
  // The line is read back into fields so that two of them can be kept while the third is replaced.
  const auto read = readClassificationLine(line);
  const auto* fields = std::get_if<ClassificationLine>(&read);
  if (fields == nullptr) return;
  // In the order of the lines below: names[i] is what the checker must give as the words of the
  // mistake planted by others[i].
  const std::string names[] = {"modalidad", "estructura", "oraciones"};
  // The first two stop after "oraciones=" and get the right clauses added in the loop; the third
  // has its wrong clause already.
  const std::string others[] = {
      "modalidad=exclamativa | estructura=" + fields->structure + " | oraciones=",
      "modalidad=" + fields->modality + " | estructura=compuesta por yuxtaposición | oraciones=",
      "modalidad=" + fields->modality + " | estructura=" + fields->structure + " | oraciones=principal: sin verbo"};
  for (int field = 0; field < 3; ++field) {
    std::string planted = others[field];
    // Joined by "; " with none before the first: clauses a and b give "oraciones=a; b".
    if (field < 2)
      for (std::size_t i = 0; i < fields->clauses.size(); ++i) planted += (i ? "; " : "") + fields->clauses[i];
    // A sentence may already have the value to be planted, such as exclamativa. The line is then
    // right, with nothing to find, so it is left out of the count.
    if (planted == line) continue;
    ++counts.second;
    const auto checked = checkAnalysis(key.accepted[0], planted, key, *starter.forms, criteria);
    const auto* result = std::get_if<CheckedAnalysis>(&checked);
    // Adds 1 only when there is a single mistake, in the changed field, with a test text, and the
    // mark is below its maximum.
    counts.first += result != nullptr && result->mistakes.size() == 1 && result->mistakes[0].words == names[field] &&
                    !result->mistakes[0].test.empty() && result->mark.points < result->mark.outOf;
  }
}

}  // namespace

int main(int argc, char** argv) {
  double floor = 0;
  bool list = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // The value is consumed together with the option, so that it is not taken for a file name.
    if (argument == "--floor" && i + 1 < argc) floor = std::stod(argv[++i]);
    else if (argument == "--list") list = true;
    else files.push_back(argument);
  }
  const auto& starter = querval::checker::test_support::starterFiles();
  const auto criteria =
      std::get<MarkCriteria>(readMarkCriteria(querval::checker::test_support::shareFile("analisis.nota")));
  // A kind starts at 0 and 0 on first use, and the map's order is the order of the printed table.
  std::map<MistakeKind, std::pair<int, int>> byKind;  // named exactly, planted
  int rightWithMistakes = 0, tests = 0, rewritten = 0, pairsPlanted = 0, pairsFound = 0;
  for (const std::string& file : files) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      const auto tab = line.find('\t');
      if (tab == std::string::npos) continue;
      std::string bracket = line.substr(tab + 1);
      // Cuts off a further column: in "sentence, tab, analysis, tab, more" only the analysis
      // stays. Without a second tab, find gives npos and the rest is kept whole.
      bracket = bracket.substr(0, bracket.find('\t'));
      if (bracket == "-") continue;
      auto read = readBracketLine(bracket);
      if (!std::holds_alternative<AnalysisTree>(read)) continue;
      AnalysisKey key;
      key.accepted.push_back(std::get<AnalysisTree>(read));
      key.sentence = line.substr(0, tab);
      // Here std::get is meant to throw: a right analysis that cannot be checked at all ends the
      // run. The planted ones below use get_if, and count as not found instead.
      const auto self = std::get<CheckedAnalysis>(checkAnalysis(key.accepted[0], key, *starter.forms, criteria));
      if (!self.right()) {
        ++rightWithMistakes;
        std::printf("RIGHT BUT MARKED: %s\n", bracket.c_str());
      }
      // The counts for this kind come from here alone, as plantedMistakes plants none of it. They
      // still enter the total share.
      plantClassificationMistakes(key, starter, criteria, byKind[MistakeKind::classification], rightWithMistakes);
      const std::vector<Planted> plantedHere = plantedMistakes(key.accepted[0]);
      for (const auto& [first, second] : plantedPairs(key.accepted[0], plantedHere)) {
        ++pairsPlanted;
        const auto checked = checkAnalysis(first.pupil, key, *starter.forms, criteria);
        const auto* result = std::get_if<CheckedAnalysis>(&checked);
        // The pair is already counted as planted, so leaving here records it as missed.
        if (result == nullptr || result->mistakes.size() != 2) continue;
        bool both = true;
        // There are exactly two mistakes and the expected words differ, so finding both expected
        // ones means that nothing else was reported.
        for (const Planted* expected : {&first, &second})
          both = both && std::any_of(result->mistakes.begin(), result->mistakes.end(), [&](const Mistake& m) {
                   return m.kind == expected->kind && m.words == expected->words;
                 });
        pairsFound += both;
      }
      for (const Planted& planted : plantedHere) {
        auto checked = checkAnalysis(planted.pupil, key, *starter.forms, criteria);
        auto& [named, count] = byKind[planted.kind];
        ++count;
        const auto* result = std::get_if<CheckedAnalysis>(&checked);
        // A mistake found along with another one, under another kind or at other words is not
        // exact, nor is one that leaves the mark at its maximum.
        const bool exact = result != nullptr && result->mistakes.size() == 1 &&
                           result->mistakes[0].kind == planted.kind && result->mistakes[0].words == planted.words &&
                           result->mark.points < result->mark.outOf;
        if (exact) ++named;
        if (result != nullptr)
          for (const Mistake& mistake : result->mistakes) {
            // Goes over the mistakes the checker reported, not the planted one, so a miss adds its
            // tests to the count too.
            if (!isRewritingTest(mistake.keyLabel)) continue;
            ++tests;
            // A test counts as rewritten when its text has a colon, a blank and an asterisk in a
            // row.
            const bool hasRewrite = mistake.test.find(": *") != std::string::npos;
            rewritten += hasRewrite;
            if (list)
              std::printf("%s %s: %s\n", hasRewrite ? "REWRITE" : "STATED", mistake.keyLabel.c_str(),
                          mistake.test.c_str());
          }
        if (list && !exact && result != nullptr) {
          std::printf("MISS %s (%s «%s»)\n  ", line.substr(0, tab).c_str(), std::string(kindName(planted.kind)).c_str(),
                      planted.words.c_str());
          if (result)
            for (const Mistake& m : result->mistakes)
              std::printf("[%s «%s» %s/%s] ", std::string(kindName(m.kind)).c_str(), m.words.c_str(), m.pupil.c_str(),
                          m.key.c_str());
          std::printf("\n");
        }
      }
    }
  }
  std::printf("several mistakes: %d of %d pairs found exactly\n", pairsFound, pairsPlanted);
  int named = 0, planted = 0;
  // Sums over the kinds, so every planted mistake weighs the same and a frequent kind counts for
  // more than a rare one. The pairs are not part of it.
  for (const auto& [kind, counts] : byKind) {
    std::printf("%-24s %4d of %4d\n", std::string(kindName(kind)).c_str(), counts.first, counts.second);
    named += counts.first;
    planted += counts.second;
  }
  // With nothing planted the share is 1, which avoids a division by zero. The cast keeps the
  // division from being done in integers.
  const double share = planted == 0 ? 1 : static_cast<double>(named) / planted;
  std::printf("named exactly: %.1f %% of %d planted mistakes\n", 100 * share, planted);
  std::printf("tests of functions and clauses with a rewritten sentence: %.1f %% of %d\n",
              tests == 0 ? 0.0 : 100.0 * rewritten / tests, tests);
  std::printf("right analyses with a mistake: %d\n", rightWithMistakes);
  const bool pairsMissed = pairsFound < pairsPlanted;
  // Pairs and right analyses allow no failure, while single mistakes may be missed down to the
  // floor: with --floor 0.95 a share of 0.96 passes and 0.94 gives status 1.
  return rightWithMistakes > 0 || pairsMissed || share < floor ? 1 : 0;
}
