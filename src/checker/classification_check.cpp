/*
 * Reads a classification line into its three fields and compares the pupil's with the key's by
 * exact text. For each field that differs it builds a mistake whose reason comes from the key's
 * tree, not from the pupil's line. To do so it lists the tree's clauses in sentence order, so that
 * the entry at one position of the key's line and the clause at the same position are taken as the
 * same clause. The tree and the forms are held by reference while the reasons are built.
 */
#include "checker/classification_check.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "checker/inflected_forms.h"
#include "checker/italic.h"
#include "checker/tree_comparison.h"
#include "school/knowledge_facts.h"
#include "system/unicode_text.h"

namespace querval::checker {

namespace {

// Gives a view into the same text, so that text must outlive it. '\r' counts as a blank, which
// keeps a line end of "\r\n" out of the last value.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Empty pieces are kept and there is at least one piece: "a; b;" split at ";" gives "a", "b" and
// "", and an empty text gives one empty piece.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (;;) {
    const auto at = text.find(separator);
    parts.emplace_back(trimmed(text.substr(0, at)));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + separator.size());
  }
}

// Looks at what follows the colon: "Suj:PSSust" is a clause whatever its function, while "CD:SN"
// is not.
bool isClauseLabel(std::string_view label) {
  const auto colon = label.find(':');
  return label == "O" || (colon != std::string_view::npos && label.substr(colon + 1).starts_with("PS"));
}

std::string joinedWords(const AnalysisTree& tree) {
  std::string text;
  for (const std::string& word : wordsOf(tree)) text += (text.empty() ? "" : " ") + word;
  return text;
}

// `node` points into the key's tree. A clause for which no own word is found keeps the largest
// index and so sorts last.
struct KeyClause {
  const AnalysisTree* node = nullptr;
  std::size_t firstOwnWord = std::numeric_limits<std::size_t>::max();
};

// The clauses in the order of their first own word: a word belongs to the
// innermost clause that holds it, the links between main-level members to
// none.
class ClauseList {
 public:
  // The walk meets an outer clause before those inside it, which need not be sentence order. In
  // "Cuando llegó comimos", with the first two words in a subordinate clause, the main clause is
  // met first but its first own word is 2, against 0 for the other, so it is sorted second. The
  // stable sort keeps the walk's order between equal indexes.
  explicit ClauseList(const AnalysisTree& tree) {
    walk(tree, kNoClause);
    std::stable_sort(clauses_.begin(), clauses_.end(),
                     [](const KeyClause& a, const KeyClause& b) { return a.firstOwnWord < b.firstOwnWord; });
  }
  const std::vector<KeyClause>& clauses() const { return clauses_; }
  std::size_t words() const { return words_; }

 private:
  static constexpr std::size_t kNoClause = std::numeric_limits<std::size_t>::max();

  // A node with "O" children is a coordination of clauses, not a clause with a verb of its own,
  // and is left out of the list.
  static bool holdsMembers(const AnalysisTree& node) {
    return std::any_of(node.children.begin(), node.children.end(),
                       [](const AnalysisTree& child) { return child.label == "O"; });
  }

  // `clause` is passed by value, so a change made for one node reaches its descendants but not its
  // siblings. For "[O [O ...] [Nexo y] [O ...]]" the outer node resets it to none: "y" advances
  // the word count but becomes no clause's first word, and each inner "O" starts a clause of its
  // own.
  void walk(const AnalysisTree& node, std::size_t clause) {
    if (isClauseLabel(node.label) && !holdsMembers(node)) {
      clause = clauses_.size();
      clauses_.push_back({&node});
    } else if (node.label == "O") {
      clause = kNoClause;
    }
    // The words of an "SO" node are not part of the written sentence. Counting them would shift
    // the index of each word after it.
    if (node.label != "SO") {
      // `words_` is still the index of this node's first word here, because the node's words are
      // added afterwards.
      if (clause != kNoClause && !node.words.empty())
        clauses_[clause].firstOwnWord = std::min(clauses_[clause].firstOwnWord, words_);
      words_ += node.words.size();
    }
    for (const AnalysisTree& child : node.children) walk(child, clause);
  }

  std::vector<KeyClause> clauses_;
  std::size_t words_ = 0;
};

// Looks at direct children and takes the first match in written order, or gives null. The pointer
// is into `node`, so it lasts as long as the tree.
const AnalysisTree* childStarting(const AnalysisTree& node, std::string_view prefix) {
  for (const AnalysisTree& child : node.children)
    if (child.label.starts_with(prefix)) return &child;
  return nullptr;
}

// A "PV:" child wins over a "PN:" one; null when the clause has neither.
const AnalysisTree* predicateOf(const AnalysisTree& clause) {
  const AnalysisTree* verbal = childStarting(clause, "PV:");
  return verbal != nullptr ? verbal : childStarting(clause, "PN:");
}

// Empty when the clause has no predicate or the predicate has no matching child; verbList relies
// on this to leave such clauses out.
std::string verbOf(const AnalysisTree& clause) {
  const AnalysisTree* predicate = predicateOf(clause);
  const AnalysisTree* group = predicate == nullptr ? nullptr : childStarting(*predicate, "N");
  return group == nullptr ? "" : joinedWords(*group);
}

// A part of the clause's predicate, or of the clause, by its function.
const AnalysisTree* partOf(const AnalysisTree& clause, std::string_view function) {
  // The colon in the prefix makes the function match whole: "CD" finds "CD:SN" or a bare "CD", but
  // not a longer name that begins with the same letters. The predicate is searched before the
  // clause itself, and is skipped when there is none.
  const std::string prefix = std::string(function) + ":";
  const AnalysisTree* predicate = predicateOf(clause);
  for (const AnalysisTree* holder : {predicate, &clause}) {
    if (holder == nullptr) continue;
    for (const AnalysisTree& child : holder->children)
      if (child.label.starts_with(prefix) || child.label == function) return &child;
  }
  return nullptr;
}

// Goes down through "O" nodes alone, so a link inside a subordinate clause is not taken for one
// that joins main clauses.
std::vector<std::string> mainLinks(const AnalysisTree& tree) {
  std::vector<std::string> links;
  for (const AnalysisTree& child : tree.children)
    if (child.label == "Nexo") links.push_back(italic(joinedWords(child)));
    else if (child.label == "O")
      for (std::string& inner : mainLinks(child)) links.push_back(std::move(inner));
  return links;
}

// The last item is joined with " y " and the ones between with a comma: three items give "a, b y
// c", two give "a y b", and one stands alone.
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 == items.size() ? " y " : ", ") + items[i];
  return text;
}

// Builds the Spanish reason for each field from the key's tree. It stores references to the tree
// and the forms, and the clause list points into the tree, so both must outlive the object.
class Reasons {
 public:
  Reasons(const AnalysisTree& tree, const InflectedForms& forms)
      : tree_(tree), words_(wordsOf(tree)), clauses_(tree), forms_(forms) {}

  // `value` is the key's modality, not the pupil's. The negative statement is tested by its full
  // text, and a value that matches no case gets the reason of the affirmative statement.
  std::string modality(std::string_view value) const {
    const std::string question = firstWhere([&](const std::string& word) {
      const auto reading = forms_.read(word);
      return reading.questionPronoun || reading.questionAdverb;
    });
    if (value.starts_with("interrogativa"))
      return "la principal va entre " + italic("¿") + " y " + italic("?") +
             (value.ends_with("parcial") ? " y la palabra interrogativa " + italic(question) + " tiene función en ella"
                                         : " y se responde con sí o no");
    if (value == "exclamativa") return "la principal va entre " + italic("¡") + " y " + italic("!");
    if (value == "exhortativa") return "el verbo " + italic(mainVerb()) + " da una orden o un consejo";
    if (value == "desiderativa") return "la principal expresa un deseo con " + italic(words_.front());
    if (value == "dubitativa") return "la principal expresa una duda" + named(doubtWord());
    const std::string negative = firstWhere(
        [&](const std::string& word) { return forms_.facts().has(school::WordList::negation, lowerCaseText(word)); });
    if (value == "enunciativa negativa") return "informa de algo y lo niega con " + italic(negative);
    return "informa de algo sin pregunta, orden, deseo ni duda, y ninguna palabra lo niega";
  }

  // The count is of clauses that have a verb, so a verb group of several words counts once. The
  // tests go from "simple" to "compleja", and a remaining value is explained as clauses joined
  // with or without links.
  std::string structure(std::string_view value) const {
    const std::vector<std::string> verbs = verbList();
    const std::string counted = verbs.size() == 1
                                    ? "tiene un solo verbo, " + verbs.front()
                                    : "tiene " + std::to_string(verbs.size()) + " verbos (" + listed(verbs) + ")";
    if (value == "simple") return counted + ": una sola proposición";
    if (value.starts_with("compleja"))
      return counted + ": una es la principal y las demás dependen de ella como partes suyas";
    const std::vector<std::string> links = mainLinks(tree_);
    // Without "coordinación" in the value the clauses are said to have no link, whatever the tree
    // holds; with it, the links are named if the tree has any.
    const std::string joined = value.find("coordinación") == std::string_view::npos ? " sin nexo"
                               : links.empty()                                      ? " con nexos"
                                                                                    : " con " + listed(links);
    const std::string subordinate =
        value.ends_with("con subordinación") ? ", y alguna tiene proposiciones que dependen de ella" : "";
    return counted + ": las proposiciones de la oración se unen" + joined + subordinate;
  }

  // With different counts the positions no longer pair up, so the reason lists the verbs and the
  // right number instead of comparing entries. With equal counts, entry i is explained by clause i
  // of the sorted list, which requires the key's entries to follow the order of first own words.
  std::string clauses(const std::vector<std::string>& pupil, const std::vector<std::string>& key) const {
    if (pupil.size() != key.size())
      return "cada verbo es una proposición: " + listed(verbList()) + "; son " + std::to_string(key.size());
    std::string reasons;
    for (std::size_t i = 0; i < key.size() && i < clauses_.clauses().size(); ++i) {
      if (pupil[i] == key[i]) continue;
      const AnalysisTree& clause = *clauses_.clauses()[i].node;
      const std::string why = entryReasons(pupil[i], key[i], clause);
      reasons +=
          (reasons.empty() ? "" : "; ") + std::string("la proposición de ") + italic(verbOf(clause)) + ": " + why;
    }
    return reasons;
  }

 private:
  // Gives the first word of the sentence that passes the test, as written, or an empty text.
  template <typename Predicate>
  std::string firstWhere(Predicate holds) const {
    for (const std::string& word : words_)
      if (holds(word)) return word;
    return "";
  }

  static std::string named(const std::string& word) { return word.empty() ? "" : ": " + italic(word); }

  // A word or a pair of words of doubt (quizá, tal vez).
  std::string doubtWord() const {
    // At each position the single word is tried before the pair it forms with the next. The search
    // is in lower case, but the words are given back as the sentence has them.
    for (std::size_t i = 0; i < words_.size(); ++i) {
      const std::string lower = lowerCaseText(words_[i]);
      if (forms_.facts().has(school::WordList::doubt, lower)) return words_[i];
      if (i + 1 < words_.size() &&
          forms_.facts().has(school::WordList::doubt, lower + " " + lowerCaseText(words_[i + 1])))
        return words_[i] + " " + words_[i + 1];
    }
    return "";
  }

  // Takes the first "O" clause in sentence order, so among coordinated main clauses the first one
  // supplies the verb.
  std::string mainVerb() const {
    for (const KeyClause& clause : clauses_.clauses())
      if (clause.node->label == "O") return verbOf(*clause.node);
    return "";
  }

  std::vector<std::string> verbList() const {
    std::vector<std::string> verbs;
    for (const KeyClause& clause : clauses_.clauses())
      if (const std::string verb = verbOf(*clause.node); !verb.empty()) verbs.push_back(italic(verb));
    return verbs;
  }

  // Splits an entry at its first ": " into a name and properties: "principal: predicativa, activa"
  // gives the name "principal" and two properties. Without a colon the whole entry is the name and
  // there are no properties. The reasons come in a fixed order: the name, what the key has and the
  // pupil lacks, then what the pupil has in excess.
  std::string entryReasons(const std::string& pupil, const std::string& key, const AnalysisTree& clause) const {
    const auto colon = key.find(": ");
    const auto pupilColon = pupil.find(": ");
    const std::string keyName = key.substr(0, colon), pupilName = pupil.substr(0, pupilColon);
    std::vector<std::string> why;
    if (keyName != pupilName) why.push_back("es " + keyName + nameReason(keyName, clause));
    const std::vector<std::string> keyProperties =
        colon == std::string::npos ? std::vector<std::string>{} : split(key.substr(colon + 2), ", ");
    const std::vector<std::string> pupilProperties =
        pupilColon == std::string::npos ? std::vector<std::string>{} : split(pupil.substr(pupilColon + 2), ", ");
    for (const std::string& property : keyProperties)
      if (std::find(pupilProperties.begin(), pupilProperties.end(), property) == pupilProperties.end())
        why.push_back("es " + property + propertyReason(property, clause));
    // A wrong property already answered by the key's is not repeated: for a pupil's "intransitiva"
    // against "transitiva", "es transitiva" is written and "no es intransitiva" is left out.
    for (const std::string& property : pupilProperties)
      if (std::find(keyProperties.begin(), keyProperties.end(), property) == keyProperties.end() &&
          !sameSlotInKey(property, keyProperties))
        why.push_back("no es " + property);
    return listed(why);
  }

  // Whether the reason of one of the key's properties tells already why
  // the pupil's is wrong: the key gives its slot another value, or leaves
  // the slot out as a copulative or passive clause does.
  static bool sameSlotInKey(const std::string& property, const std::vector<std::string>& keyProperties) {
    // clang-format off
    static const std::vector<std::vector<std::string_view>> kSlots = {
        {"copulativa", "predicativa", "sin verbo"},
        {"activa", "pasiva perifrástica", "pasiva refleja"},
        {"transitiva", "intransitiva"},
        {"personal", "impersonal de fenómeno meteorológico", "impersonal gramaticalizada", "impersonal refleja"}};
    // clang-format on
    const auto keyHas = [&](std::string_view value) {
      return std::find(keyProperties.begin(), keyProperties.end(), value) != keyProperties.end();
    };
    const bool active = keyHas("activa");
    for (std::size_t slot = 0; slot < kSlots.size(); ++slot) {
      // The tests on `slot` below depend on the order of kSlots: 1 is the voice and 2 the
      // transitivity. Moving a row means changing them too.
      const auto& values = kSlots[slot];
      if (std::find(values.begin(), values.end(), property) == values.end()) continue;
      // A key without "predicativa" gives no voice, so its "copulativa" already explains why the
      // pupil's "activa" is wrong.
      if (slot == 1 && !keyHas("predicativa")) return true;
      if (slot == 2 && !active) return true;
      // When the key has no value in this slot the answer is false, and the pupil's property gets
      // its own "no es".
      return std::any_of(values.begin(), values.end(), keyHas);
    }
    // A form (reflexiva, pronominal...) is written only for an active clause.
    return !active;
  }

  // A name other than the first three is treated as a subordinate clause, explained by its link
  // when it has one.
  std::string nameReason(const std::string& name, const AnalysisTree& clause) const {
    const AnalysisTree* link = childStarting(clause, "Nexo");
    if (name == "principal") return ": las demás dependen de ella";
    if (name == "coordinada") return ": un nexo la une a otra";
    if (name == "yuxtapuesta") return ": se une a otra sin nexo";
    return link == nullptr ? ": depende de otra" : ": la introduce " + italic(joinedWords(*link));
  }

  // The text is appended straight after "es " and the property, so it brings its own ": ". An
  // unknown property gives an empty text and stands without a reason.
  std::string propertyReason(const std::string& property, const AnalysisTree& clause) const {
    const std::string verb = italic(verbOf(clause));
    if (property == "copulativa") {
      const AnalysisTree* attribute = partOf(clause, "Atrib");
      return ": " + verb + " lleva el atributo " + (attribute ? italic(joinedWords(*attribute)) : std::string());
    }
    if (property == "predicativa") return ": su predicado es verbal";
    if (property == "activa") return ": el sujeto hace lo que dice " + verb;
    if (property == "pasiva perifrástica") return ": " + verb + " es " + italic("ser") + " con participio";
    if (property == "pasiva refleja") return ": lleva el " + italic("se") + " de la pasiva refleja";
    if (property == "transitiva") {
      const AnalysisTree* object = partOf(clause, "CD");
      return object == nullptr ? ": tiene complemento directo"
                               : ": tiene el complemento directo " + italic(joinedWords(*object));
    }
    if (property == "intransitiva") return ": no tiene complemento directo";
    if (property == "personal") {
      // A written subject is preferred, then the first word of an "SO" node, and failing both the
      // reason just says that there is a subject.
      const AnalysisTree* subject = partOf(clause, "Suj");
      if (subject != nullptr) return ": tiene el sujeto " + italic(joinedWords(*subject));
      const AnalysisTree* omitted = partOf(clause, "SO");
      return omitted == nullptr || omitted->words.empty() ? ": tiene sujeto"
                                                          : ": tiene el sujeto omitido " + italic(omitted->words[0]);
    }
    // The prefix covers the three impersonal kinds, which share one reason.
    if (property.starts_with("impersonal")) return ": no tiene sujeto";
    if (property == "pronominal") return ": el pronombre va con el verbo " + verb;
    if (property.starts_with("reflexiva")) return ": el pronombre es de la persona del sujeto";
    if (property.starts_with("recíproca")) return ": los del sujeto se lo hacen unos a otros";
    return "";
  }

  const AnalysisTree& tree_;
  std::vector<std::string> words_;
  ClauseList clauses_;
  const InflectedForms& forms_;
};

// A classification field has no words of its own in the sentence, so both ends are set to the
// sentence's word count and the field's name serves as words and as label.
Mistake fieldMistake(std::string field, std::string pupil, std::string key, std::string reason, std::size_t words) {
  Mistake mistake;
  mistake.kind = MistakeKind::classification;
  mistake.end = mistake.pupilEnd = words;
  // Copied before the move in the next statement, which would leave nothing dependable to copy.
  mistake.words = field;
  mistake.keyLabel = std::move(field);
  mistake.pupil = std::move(pupil);
  mistake.key = std::move(key);
  mistake.test = std::move(reason);
  return mistake;
}

std::string joinedEntries(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) text += (text.empty() ? "" : "; ") + entry;
  return text;
}

}  // namespace

// The fields are matched by position, so their order is fixed: a line that begins with
// "estructura=" is reported as lacking "modalidad=". The first field that does not fit is the one
// named.
std::variant<ClassificationLine, std::string> readClassificationLine(std::string_view line) {
  const std::vector<std::string> fields = split(line, "|");
  constexpr std::string_view kNames[] = {"modalidad=", "estructura=", "oraciones="};
  std::string values[3];
  for (std::size_t i = 0; i < 3; ++i) {
    if (i >= fields.size() || !fields[i].starts_with(kNames[i])) return "falta «" + std::string(kNames[i]) + "»";
    values[i] = std::string(trimmed(std::string_view(fields[i]).substr(kNames[i].size())));
  }
  // Tested after the loop, so a missing field is reported before extra text.
  if (fields.size() > 3) return "sobra texto tras el campo «oraciones=»";
  // An empty "oraciones=" yields one empty entry, not an empty list, because split gives at least
  // one piece.
  return ClassificationLine{values[0], values[1], split(values[2], ";")};
}

// Texts are compared exactly, accents and capitals included, once the blanks around the fields and
// entries are trimmed. The mistakes come in the order of the line's fields, and equal lines give
// an empty list.
std::vector<Mistake> compareClassifications(const ClassificationLine& pupil, const ClassificationLine& key,
                                            const AnalysisTree& keyTree, const InflectedForms& forms) {
  const Reasons reasons(keyTree, forms);
  const std::size_t words = ClauseList(keyTree).words();
  std::vector<Mistake> mistakes;
  if (pupil.modality != key.modality)
    mistakes.push_back(fieldMistake("modalidad", pupil.modality, key.modality, reasons.modality(key.modality), words));
  if (pupil.structure != key.structure)
    mistakes.push_back(
        fieldMistake("estructura", pupil.structure, key.structure, reasons.structure(key.structure), words));
  if (pupil.clauses != key.clauses)
    mistakes.push_back(fieldMistake("oraciones", joinedEntries(pupil.clauses), joinedEntries(key.clauses),
                                    reasons.clauses(pupil.clauses, key.clauses), words));
  return mistakes;
}

}  // namespace querval::checker
