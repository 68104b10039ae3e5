/*
 * Turns the key's tree into an ordered list of hint texts in Spanish. One recursive walk carries
 * the nearest enclosing clause down with it and sorts what it finds into four lists: verbs,
 * clauses, subjects and complements. The lists are then written out one after another, so the
 * order of the hints follows the kind of step, and the order of the tree counts only within a
 * kind.
 */
#include "checker/hints.h"

#include <string_view>

#include "checker/italic.h"
#include "checker/tree_comparison.h"

namespace querval::checker {

namespace {

std::string wordsText(const AnalysisTree& tree) {
  std::string text;
  for (const std::string& word : wordsOf(tree)) text += (text.empty() ? "" : " ") + word;
  return text;
}

bool isClause(const std::string& label) {
  const auto colon = label.find(':');
  // Only the two letters after the first colon are compared, so a label such as CD:PS counts as a
  // clause whatever follows PS.
  return label == "O" || (colon != std::string::npos && label.compare(colon + 1, 2, "PS") == 0);
}

bool isPredicate(const std::string& label) { return label == "PV:SV" || label == "PN:SV"; }

// The question each complement's test asks, with the verb it goes with.
// clang-format off
constexpr std::pair<std::string_view, std::string_view> kComplementTests[] = {
    {"CD", "¿qué palabras se cambian por *lo*, *la*, *los* o *las*"},
    {"CI", "¿qué palabras se cambian por *le* o *les*"},
    {"Atrib", "¿qué palabras se cambian por *lo*"},
    {"CPvo", "¿qué palabras concuerdan con el sujeto y se cambian por *así*"},
    {"CRég", "¿qué preposición pide el verbo"},
    {"CC", "¿qué palabras se cambian por *allí*, *entonces* o *así*"},
    {"CAg", "¿quién lo hace, si pasas la oración a activa"},
};
// clang-format on

struct Steps {
  std::vector<std::string> verbs, clauses, subjects, complements;
};

// The verb group of the clause's predicate, or an empty text.
std::string verbOf(const AnalysisTree* clause) {
  if (clause == nullptr) return "";
  // The first N found under a predicate child ends the search; predicates inside nested clauses
  // are not reached, since only direct children are tried.
  for (const AnalysisTree& child : clause->children)
    if (isPredicate(child.label))
      for (const AnalysisTree& part : child.children)
        if (part.label == "N") return wordsText(part);
  return "";
}

std::string lastWordOf(const AnalysisTree& tree) {
  // The words are kept in a local because back() on an empty vector is undefined.
  const std::vector<std::string> words = wordsOf(tree);
  return words.empty() ? "" : words.back();
}

void collect(const AnalysisTree& tree, const AnalysisTree* clause, Steps& steps) {
  if (isPredicate(tree.label)) {
    for (const AnalysisTree& child : tree.children)
      if (child.label == "N") steps.verbs.push_back(italic(wordsText(child)));
  }
  if (isClause(tree.label) && tree.label != "O") {
    std::string nexo;
    for (const AnalysisTree& child : tree.children)
      if (child.label == "Nexo") nexo = wordsText(child);
    steps.clauses.push_back(italic(wordsText(tree)) + " es una proposición" +
                            (nexo.empty() ? "" : ": empieza en el nexo " + italic(nexo)) + " y acaba en " +
                            italic(lastWordOf(tree)));
  }
  // For a node that is itself a clause, this is still the verb of the clause around it: a CD:PS is
  // tested with the main verb, not with its own.
  const std::string verb = verbOf(clause);
  if (tree.label == "SO")
    steps.subjects.push_back("el sujeto no está escrito: la terminación de " + italic(verb) + " dice quién es");
  if (tree.label.starts_with("Suj:") && clause != nullptr)
    steps.subjects.push_back("cambia el número de " + italic(verb) + ": ¿qué palabras cambian con el verbo?");
  for (const auto& [function, question] : kComplementTests) {
    // The colon makes the whole function name match, not just its beginning.
    if (!tree.label.starts_with(std::string(function) + ":")) continue;
    // The questions in the table open with ¿ and stay unclosed, so that the verb can go in before
    // the final mark: "¿qué preposición pide el verbo con ...?".
    steps.complements.push_back(std::string(question) + (verb.empty() ? "" : " con " + italic(verb)) + "?");
  }
  // Only the children see this node as their clause.
  const AnalysisTree* inner = isClause(tree.label) ? &tree : clause;
  for (const AnalysisTree& child : tree.children) collect(child, inner, steps);
}

std::string joinedList(const std::vector<std::string>& items) {
  std::string text;
  // Three items give "a, b y c", two give "a y b", one stands alone.
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 == items.size() ? " y " : ", ") + items[i];
  return text;
}

}  // namespace

std::vector<std::string> hintsFor(const AnalysisTree& key) {
  Steps steps;
  collect(key, nullptr, steps);
  std::vector<std::string> hints;
  hints.push_back("busca los verbos: " + joinedList(steps.verbs));
  if (steps.clauses.empty() && steps.verbs.size() <= 1) hints.push_back("un solo verbo: es una oración simple");
  for (const std::string& clause : steps.clauses) hints.push_back(clause);
  for (const std::string& subject : steps.subjects) hints.push_back(subject);
  for (const std::string& complement : steps.complements) hints.push_back(complement);
  return hints;
}

}  // namespace querval::checker
