/*
 * Chooses the one modality that describes a sentence by putting its main-level clauses through a
 * fixed series of tests; the first test that any of them meets decides. Modality::text holds that
 * series, and the other methods each answer a question about a clause, given by its index. That
 * index serves both the clause map and the readings, so the two must run in parallel. Word
 * positions are likewise shared: the index of a word in the map is compared directly with the
 * positions of the punctuation marks.
 */
#include "school/sentence_modality.h"

#include <algorithm>

#include "school/clause_properties.h"
#include "school/verb_tense.h"

namespace querval::school {

namespace {

// The words from `open` up to the word before `close`.
struct Span {
  std::size_t open, close;
};

// Every stretch between the marks: an end mark with no opening one counts from the start.
std::vector<Span> spans(const SchoolSentence& sentence, char32_t open, char32_t close) {
  // In a sentence of two words with the opening mark before the second, the marks stand at 1 and 2
  // and give the stretch {1, 2}, which holds word 1 alone. An opening mark that is never closed
  // gives no stretch.
  std::vector<Span> found;
  std::size_t start = 0;
  for (const SchoolSentence::Mark& mark : sentence.marks) {
    if (mark.mark == open) start = mark.beforeWord;
    else if (mark.mark == close) {
      found.push_back({start, mark.beforeWord});
      // A later end mark without its opening one then counts from here, not from the first word
      // again.
      start = mark.beforeWord;
    }
  }
  return found;
}

// Holds references only, so the map, readings, sentence and facts must outlive it;
// sentenceModality makes one for a single call.
class Modality {
 public:
  Modality(const ClauseMap& map, const std::vector<ClauseReading>& readings, const SchoolSentence& sentence,
           const SchoolKnowledge::Facts& facts)
      : map_(map), readings_(readings), sentence_(sentence), facts_(facts) {}

  // The order of the tests matters. A wish such as "ojalá venga" has a present subjunctive, which
  // order() would also accept, so wishes go first. Questions come before doubt, so a doubtful
  // question is still a question, and a negative counts only when nothing else has fitted.
  std::string text() const {
    const std::vector<std::size_t> main = mainClauses();
    const auto any = [&](auto test) { return std::any_of(main.begin(), main.end(), test); };
    if (any([&](std::size_t c) { return wish(c); })) return "desiderativa";
    if (any([&](std::size_t c) { return order(c); })) return "exhortativa";
    const auto questions = spans(sentence_, U'¿', U'?');
    // The question is partial only if the question word belongs to a clause that itself lies
    // between the marks.
    if (any([&](std::size_t c) { return within(c, questions); }))
      return any([&](std::size_t c) { return within(c, questions) && questionWord(c); })
                 ? "interrogativa directa parcial"
                 : "interrogativa directa total";
    if (any([&](std::size_t c) { return doubt(c); })) return "dubitativa";
    if (any([&](std::size_t c) { return within(c, spans(sentence_, U'¡', U'!')); })) return "exclamativa";
    // A negation may also stand outside every clause, so the words that belong to none are
    // searched as well.
    const bool negative = any([&](std::size_t c) { return ownWordIn(c, WordList::negation); }) ||
                          std::any_of(map_.words.begin(), map_.words.end(), [&](const TreeWord& word) {
                            return word.clause == kNoClause && facts_.has(WordList::negation, leafText(*word.leaf));
                          });
    return negative ? "enunciativa negativa" : "enunciativa afirmativa";
  }

 private:
  std::vector<std::size_t> mainClauses() const {
    std::vector<std::size_t> main;
    for (std::size_t c = 0; c < map_.clauses.size(); ++c)
      if (map_.clauses[c].mainLevel) main.push_back(c);
    return main;
  }

  // The clause's own words, maybe but those of its verb.
  std::vector<std::size_t> ownWords(std::size_t clause, bool withVerb = false) const {
    // A word counts for the one clause the map assigns it to, so the words of a subordinate clause
    // are not found under its main clause.
    std::vector<std::size_t> words;
    for (std::size_t w = 0; w < map_.words.size(); ++w)
      if (map_.words[w].clause == clause && (withVerb || !isVerb(clause, *map_.words[w].leaf))) words.push_back(w);
    return words;
  }

  // Compares addresses, not labels: the map's leaves and the reading's predicate must point into
  // the same tree, and a copied node would never match. A clause without a predicate has no verb
  // words.
  bool isVerb(std::size_t clause, const SchoolNode& leaf) const {
    const SchoolNode* predicate = readings_[clause].predicate;
    return predicate && std::any_of(predicate->children.begin(), predicate->children.end(),
                                    [&](const SchoolNode& child) { return &child == &leaf; });
  }

  // Each word has a space on both sides, the first and last included, so doubt() can look for
  // whole words.
  std::string ownText(std::size_t clause) const {
    std::string text = " ";
    for (const std::size_t w : ownWords(clause)) text += map_.words[w].lower + " ";
    return text;
  }

  bool ownWordIn(std::size_t clause, WordList list) const {
    const auto words = ownWords(clause);
    return std::any_of(words.begin(), words.end(),
                       [&](std::size_t w) { return facts_.has(list, map_.words[w].lower); });
  }

  bool subjunctive(std::size_t clause) const {
    const auto& tenses = readings_[clause].tenses;
    return hasTense(tenses, Tense::presentSubjunctive) || hasTense(tenses, Tense::pastSubjunctive);
  }

  // ojalá; así or quién before a verb of the tense the knowledge gives.
  bool wish(std::size_t clause) const {
    // The word that opens the clause is the key to the table of wishes. It is the earlier of the
    // clause's first word and its first own word outside the verb.
    const auto words = ownWords(clause);
    std::size_t first = map_.clauses[clause].firstWord;
    if (!words.empty()) first = std::min(first, words.front());
    if (first >= map_.words.size()) return false;
    const auto known = facts_.wishes.find(map_.words[first].lower);
    if (known == facts_.wishes.end()) return false;
    const Wish& wish = known->second;
    if (wish.anyVerb) return true;
    // Some wish words accept either subjunctive, others only the tense stored with them.
    return wish.subjunctiveOnly ? subjunctive(clause) : hasTense(readings_[clause].tenses, wish.tense);
  }

  // For "tal vez venga" the text is " tal vez ", since the verb is left out, and a listed phrase
  // "tal vez" is found in it. The spaces keep a phrase from matching inside a longer word.
  bool doubt(std::size_t clause) const {
    const std::string text = ownText(clause);
    const auto& phrases = facts_.lists[static_cast<std::size_t>(WordList::doubt)];
    return std::any_of(phrases.begin(), phrases.end(),
                       [&](const std::string& phrase) { return text.find(" " + phrase + " ") != std::string::npos; });
  }

  // Searches the whole sentence, not just the clause, for a singular second person such as te or
  // tú. Words spelled like the clause's verb are passed over, so that the verb can't be its own
  // evidence.
  bool secondPersonElsewhere(std::size_t clause) const {
    const auto& verbWords = readings_[clause].verbWords;
    return std::any_of(map_.words.begin(), map_.words.end(), [&](const TreeWord& word) {
      if (!verbWords.empty() && word.lower == verbWords.front()) return false;
      const auto clitic = facts_.clitics.find(word.lower);
      // A word that is a clitic is judged by that entry alone, even if it is a subject pronoun
      // too.
      if (clitic != facts_.clitics.end()) return clitic->second.person == 2 && !clitic->second.plural;
      const auto subject = facts_.subjectPronouns.find(word.lower);
      return subject != facts_.subjectPronouns.end() && subject->second.person == 2 && !subject->second.plural;
    });
  }

  // A mark after the last word has the number of words as its position.
  bool lineEndsWith(char32_t mark) const {
    return !sentence_.marks.empty() && sentence_.marks.back().mark == mark &&
           sentence_.marks.back().beforeWord == sentence_.words.size();
  }

  // An imperative, or a present subjunctive that no word of wish or doubt governs.
  bool order(std::size_t clause) const {
    const ClauseReading& reading = readings_[clause];
    // Without a verb there is nothing to command, and the tests below all depend on its tenses.
    if (reading.verbWords.empty()) return false;
    const auto persons = subjectPersons(reading, facts_);
    const bool secondPerson =
        std::any_of(persons.begin(), persons.end(), [](const Person& p) { return p.person == 2 && !p.plural; });
    // di, ve: imperatives, unless the subject is another person (dar's yo, ver's él).
    const bool otherPerson =
        (!reading.omitted.empty() || reading.subjectPhrase) &&
        std::none_of(persons.begin(), persons.end(), [](const Person& p) { return p.person == 2; });
    // An attached pronoun settles it on its own, whatever the tenses or the subject.
    if ((hasTense(reading.tenses, Tense::imperative) && !otherPerson) || reading.attachedToFinite) return true;
    // Canta is both "he sings" and an order, so the present needs a further sign: a second person
    // among the subjects, a closing exclamation mark, or a second-person word elsewhere. "¡Canta!"
    // passes by its mark.
    const bool thirdPresent = hasTense(reading.tenses, Tense::present) && !reading.omitted.empty();
    if (thirdPresent && (secondPerson || lineEndsWith('!') || secondPersonElsewhere(clause))) return true;
    // Doubt is excluded here because text() tests for orders first: "quizá venga" would otherwise
    // never reach the test for doubt.
    return hasTense(reading.tenses, Tense::presentSubjunctive) && !doubt(clause);
  }

  bool within(std::size_t clause, const std::vector<Span>& found) const {
    // The verb is included, since in "¿Vienes?" it is the only word there is. One word between the
    // marks is enough.
    const auto words = ownWords(clause, true);
    return std::any_of(words.begin(), words.end(), [&](std::size_t w) {
      return std::any_of(found.begin(), found.end(), [&](const Span& s) { return s.open <= w && w < s.close; });
    });
  }

  bool questionWord(std::size_t clause) const {
    return ownWordIn(clause, WordList::questionAdverb) || ownWordIn(clause, WordList::questionPronoun);
  }

  const ClauseMap& map_;
  const std::vector<ClauseReading>& readings_;
  const SchoolSentence& sentence_;
  const SchoolKnowledge::Facts& facts_;
};

}  // namespace

std::string sentenceModality(const ClauseMap& map, const std::vector<ClauseReading>& readings,
                             const SchoolSentence& sentence, const SchoolKnowledge::Facts& facts) {
  return Modality(map, readings, sentence, facts).text();
}

}  // namespace querval::school
