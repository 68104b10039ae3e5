/*
 * Works out every part of speech one written word can have, so that later steps can choose among
 * them. readSchoolWord fills a single SchoolWordReading in stages: the vocabulary's categories
 * first, then the verb forms, then the knowledge's word lists. That order counts, because the
 * knowledge takes back some flags the vocabulary has set. Only a word that comes out of these
 * stages with no category at all is guessed from its ending. guessVerbReadings adds guessed verb
 * forms later, to a word that was already read as something else.
 */
#include "school/school_word.h"

#include <algorithm>
#include <bit>

#include "analysis/plural_forms.h"
#include "system/unicode_text.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/written_word_lookup.h"

namespace querval::school {

bool SchoolWordReading::finiteVerb() const { return verbOf(VerbForm::finite); }

bool SchoolWordReading::verbOf(VerbForm form) const {
  return std::any_of(verbs.begin(), verbs.end(), [&](const VerbReading& v) { return v.inflection.form == form; });
}

namespace {

bool endsWith(std::string_view word, std::string_view end) { return word.size() >= end.size() && word.ends_with(end); }

// The same reading can be reached by several routes, for instance as a listed form and again
// through a regular ending, so one with equal lemma, form, persons and number is dropped.
void addReading(std::vector<VerbReading>& readings, VerbReading reading) {
  const bool known = std::any_of(readings.begin(), readings.end(), [&](const VerbReading& r) {
    return r.lemma == reading.lemma && r.inflection.form == reading.inflection.form &&
           r.inflection.persons == reading.inflection.persons && r.inflection.plural == reading.inflection.plural;
  });
  if (!known) readings.push_back(std::move(reading));
}

// The verb forms the word is, by the knowledge's forms, its stems and the
// endings of the verbs the vocabulary holds.
std::vector<VerbReading> verbReadings(const std::string& word, const Vocabulary& vocabulary,
                                      const SchoolKnowledge::Facts& facts) {
  std::vector<VerbReading> readings;
  if (const auto forms = facts.forms.find(word); forms != facts.forms.end())
    for (const auto& reading : forms->second) addReading(readings, reading);
  // Being held as a verb is not enough for an infinitive, since the vocabulary keeps stems and
  // single forms under that category too; verbStem must accept the word as well.
  if (holdsWrittenWord(vocabulary, WordCategory::verb, word) && verbStem(word))
    addReading(readings, {word, {VerbForm::infinitive, 0, false}});
  // An infinitive with its pronouns written after it: ponerme, dárselo.
  for (const auto& [clitic, unused] : facts.clitics) {
    // At least three bytes must remain before the pronoun. With the clitic "me", ponerme has 7
    // bytes, needs 2 + 3, and leaves "poner" to be looked up.
    if (!endsWith(word, clitic) || word.size() < clitic.size() + 3) continue;
    const auto infinitive = word.substr(0, word.size() - clitic.size());
    if (verbStem(infinitive) && holdsWrittenWord(vocabulary, WordCategory::verb, infinitive))
      addReading(readings, {infinitive, {VerbForm::infinitive, 0, false}});
  }
  // Asked once before the loop, since it concerns the whole word and not the ending being tried.
  const bool storedForm = holdsWrittenWord(vocabulary, WordCategory::verb, word);
  for (const auto& ending : facts.endings) {
    // An ending that is the entire word would leave an empty stem.
    if (!endsWith(word, ending.text) || word.size() == ending.text.size()) continue;
    const std::string stem = word.substr(0, word.size() - ending.text.size());
    // Irregular stems are tried before any of the exits below, so they serve every conjugation,
    // and they are the one way a "pret" ending yields a reading. The lemma comes from the table,
    // because it can't be rebuilt from such a stem.
    if (const auto stems = facts.stems.find(stem); stems != facts.stems.end())
      for (const auto& irregular : stems->second)
        if (irregular.conjugation == ending.conjugation) addReading(readings, {irregular.lemma, ending.inflection});
    // Here the stem is already a whole infinitive: comerá less "á" is "comer", which is looked up
    // as it stands.
    if (ending.conjugation == "fut") {
      // The future and the conditional: the infinitive and an ending.
      if (verbStem(stem) && holdsWrittenWord(vocabulary, WordCategory::verb, stem))
        addReading(readings, {stem, ending.inflection});
      continue;
    }
    // The vocabulary holds a regular verb's stem, or, where a stem would
    // read other words as verbs ("est" + "o"), each of its forms.
    if (ending.conjugation == "pret" || !(holdsWrittenWord(vocabulary, WordCategory::verb, stem) || storedForm))
      continue;
    // The stem alone doesn't tell the verb, so the infinitive is rebuilt and must itself be in the
    // vocabulary: canto less "o" gives "cant", and with "ar" the candidate "cantar". Verbs such as
    // oír need the accented ending as a second candidate.
    std::vector<std::string> infinitives{stem + ending.conjugation};
    if (ending.conjugation == "ir") infinitives.push_back(stem + std::string("ír"));
    for (const auto& infinitive : infinitives)
      if (holdsWrittenWord(vocabulary, WordCategory::verb, infinitive))
        addReading(readings, {infinitive, ending.inflection});
  }
  return readings;
}

// A word no category holds: its readings guessed from its ending.
std::vector<VerbReading> guessedVerbReadings(const std::string& word, const SchoolKnowledge::Facts& facts) {
  // Nothing is looked up here, so the lemmas are only plausible ones and callers mark the word as
  // guessed.
  std::vector<VerbReading> readings;
  for (const auto& ending : facts.endings) {
    // "pret" and "fut" are not infinitive endings, so joining them to a stem would not make a
    // lemma. The stem must keep at least three bytes, or short words would match nearly every
    // ending.
    if (ending.conjugation == "pret" || ending.conjugation == "fut" || !endsWith(word, ending.text) ||
        word.size() < ending.text.size() + 3)
      continue;
    // For araña and an ending "a" of "ar", the stem "arañ" gives the lemma "arañar".
    addReading(readings, {word.substr(0, word.size() - ending.text.size()) + ending.conjugation, ending.inflection});
  }
  // An ending that fits one person (canta) before one that fits two (cante).
  std::stable_sort(readings.begin(), readings.end(), [](const VerbReading& a, const VerbReading& b) {
    // `persons` has one bit for each person, so the count is 1 for a third person alone and 2 for
    // a first or third. The sort is stable: readings with equal counts keep the order of the
    // endings table.
    return std::popcount(a.inflection.persons) < std::popcount(b.inflection.persons);
  });
  return readings;
}

// The word and the singulars it may be the plural of.
std::vector<std::string> singularForms(std::string_view word) {
  // The word itself must stay first: isPluralOf skips that element to look at the singulars alone.
  std::vector<std::string> forms{std::string(word)};
  for (std::string& singular : schoolSingulars(word)) forms.push_back(std::move(singular));
  return forms;
}

// True only through a singular that differs in position from the word itself, so a noun stored as
// written doesn't count as its own plural.
bool isPluralOf(const std::string& word, const Vocabulary& vocabulary, WordCategory category) {
  const auto forms = singularForms(word);
  return std::any_of(forms.begin() + 1, forms.end(),
                     [&](const std::string& form) { return holdsWrittenWord(vocabulary, category, form); });
}

bool endsWithOneOf(std::string_view word, const SchoolKnowledge::Facts& facts, WordList endings) {
  const auto& list = facts.lists[static_cast<std::size_t>(endings)];
  return std::any_of(list.begin(), list.end(), [&](const std::string& end) { return endsWith(word, end); });
}

// The plural's spelling, as the vocabulary's plurals have it.
std::string_view withoutPluralMark(std::string_view word) {
  // Takes off one final "s" and no more, so camiones gives "camione", which is not a singular but
  // is enough to compare endings. The result is a view into the argument and must not outlive it.
  return endsWith(word, "s") ? word.substr(0, word.size() - 1) : word;
}

// The first mark that fits decides, so the order of genderEndings is their priority. Each is tried
// on the word and on the word without its "s": a mark "a" fits mesas through "mesa".
std::uint8_t genderByEnding(std::string_view word, const SchoolKnowledge::Facts& facts) {
  const std::string_view singular = withoutPluralMark(word);
  for (const auto& mark : facts.genderEndings)
    if (endsWith(word, mark.text) || endsWith(singular, mark.text)) return mark.gender;
  return kAnyGender;
}

// The gender and number the determiners and pronouns show by their form.
void inflectByEnding(SchoolWordReading& word, bool storedSingular, const SchoolKnowledge::Facts& facts) {
  // The ending gives a first gender, which a listed word then overrides. The number rests on the
  // final "s": without one the word is singular, and with one it is plural unless the caller says
  // it is stored as a singular. A stored word such as lunes is then singular if its ending is in
  // the singularEnding list, and of either number if not.
  const auto& lower = word.lower;
  word.gender = genderByEnding(lower, facts);
  for (const auto form : {std::string_view(lower), withoutPluralMark(lower)})
    if (const auto listed = facts.genderWords.find(std::string(form)); listed != facts.genderWords.end()) {
      word.gender = listed->second;
      word.genderListed = true;
      break;
    }
  if (withoutPluralMark(lower).size() == lower.size()) word.number = kSingular;
  else if (!storedSingular) word.number = kPlural;
  else if (endsWithOneOf(lower, facts, WordList::singularEnding)) word.number = kSingular;
  else word.number = kAnyNumber;
}

void readFromVocabulary(SchoolWordReading& word, bool sentenceStart, const Vocabulary& vocabulary,
                        const SchoolKnowledge::Facts& facts) {
  const auto& lower = word.lower;
  word.determiner = holdsWrittenWord(vocabulary, WordCategory::art, lower);
  const bool storedNoun = holdsWrittenWord(vocabulary, WordCategory::sust, lower);
  // storedNoun is kept apart from this flag because the number, worked out below, depends on
  // whether the word was found as written or through a singular.
  word.noun = storedNoun || isPluralOf(lower, vocabulary, WordCategory::sust);
  // A capital marks a name only away from the start of the sentence, where any word has one. The
  // test reads word.noun, so it has to follow the line that sets it.
  word.properNoun = holdsWrittenWord(vocabulary, WordCategory::propio, word.written) ||
                    (!sentenceStart && word.written != lower && !word.noun &&
                     !holdsWrittenWord(vocabulary, WordCategory::pronom, lower));
  word.pronoun = holdsWrittenWord(vocabulary, WordCategory::pronom, lower);
  word.adjective = holdsWrittenWord(vocabulary, WordCategory::adj, lower);
  word.adverb = holdsWrittenWord(vocabulary, WordCategory::adv, lower);
  word.preposition = holdsWrittenWord(vocabulary, WordCategory::prepos, lower);
  word.relative = holdsWrittenWord(vocabulary, WordCategory::rel, lower);
  word.subordinator = holdsWrittenWord(vocabulary, WordCategory::conjunc, lower);
  // A noun that is stored but is also the plural of another stored noun is not passed as a
  // singular, so its final "s" makes it plural.
  inflectByEnding(word, storedNoun && !isPluralOf(lower, vocabulary, WordCategory::sust), facts);
  // The final "s" of a name such as Carlos would otherwise have made it plural.
  if (word.properNoun && !word.noun) word.number = kSingular;
}

// Must run after readFromVocabulary, whose subordinator and pronoun flags it may clear.
void readFromKnowledge(SchoolWordReading& word, const SchoolKnowledge::Facts& facts) {
  const auto& lower = word.lower;
  if (facts.has(WordList::coordinator, lower)) {
    // Clears what the vocabulary said of the word; the subordinator list is consulted afterwards,
    // so a word in both lists ends up with both flags.
    word.coordinator = true;
    word.subordinator = false;
  }
  if (facts.has(WordList::subordinator, lower)) word.subordinator = true;
  if (facts.has(WordList::quantifier, lower)) word.quantifier = word.adverb = true;
  if (facts.has(WordList::questionAdverb, lower)) word.questionAdverb = word.adverb = true;
  if (facts.has(WordList::questionPronoun, lower)) word.questionPronoun = true;
  if (facts.has(WordList::determiner, lower)) word.determiner = true;
  if (facts.contractions.contains(lower)) word.preposition = true;
  // The pronoun flag is for tonic pronouns, so a clitic gives it up and takes its person and case
  // from the table.
  if (const auto clitic = facts.clitics.find(lower); clitic != facts.clitics.end()) {
    word.clitic = true;
    word.pronoun = false;
    word.person = {clitic->second.person, clitic->second.plural};
    word.cliticCase = clitic->second.kind;
  }
  // Comes after the clitics, so for a word in both tables the subject pronoun's person is the one
  // that stays.
  if (const auto subject = facts.subjectPronouns.find(lower); subject != facts.subjectPronouns.end()) {
    word.subjectPronoun = true;
    word.pronoun = false;
    word.person = subject->second;
    word.number = subject->second.plural ? kPlural : kSingular;
  }
}

// Quantifiers and question adverbs need no test of their own, since they are given the adverb flag
// too, and question pronouns count as nominal.
bool anyCategory(const SchoolWordReading& w) {
  return w.determiner || w.nominal() || w.adjective || w.adverb || w.preposition || w.coordinator || w.subordinator ||
         w.relative || w.clitic || !w.verbs.empty();
}

// The tests go from the surest sign to the weakest, and the first that fits ends the guess: an
// adverb's ending, a capital inside the sentence, a participle's ending, and last a noun or
// adjective.
void guessCategory(SchoolWordReading& word, bool sentenceStart, const SchoolKnowledge::Facts& facts) {
  word.guessed = true;
  if (endsWithOneOf(word.lower, facts, WordList::adverbEnding)) {
    word.adverb = true;
    return;
  }
  if (!sentenceStart && word.written != word.lower) {
    word.properNoun = true;
    return;
  }
  // Set before the participle test, so a word taken for an adjective there keeps its verb
  // readings.
  word.verbs = guessedVerbReadings(word.lower, facts);
  // A participle is read as an adjective; the rest as a noun that may also be a verb.
  for (const auto& ending : facts.endings)
    if (ending.inflection.form == VerbForm::participle && endsWith(word.lower, ending.text) && word.lower.size() > 5) {
      word.adjective = true;
      inflectByEnding(word, false, facts);
      return;
    }
  word.noun = true;
  word.adjective = true;
  inflectByEnding(word, false, facts);
}

}  // namespace

// Tries the noun and its singulars, each as it is and with a feminine ending exchanged. For
// abuelas, the singular "abuela" with the pair "a", "o" leads to "abuelo".
bool listHoldsNoun(const SchoolKnowledge::Facts& facts, WordList list, std::string_view noun) {
  for (const auto& form : singularForms(noun)) {
    if (facts.has(list, form)) return true;
    for (const auto& [feminine, masculine] : facts.feminineEndings)
      if (endsWith(form, feminine) && facts.has(list, form.substr(0, form.size() - feminine.size()) + masculine))
        return true;
  }
  return false;
}

// Only words read as nominal or adjective, or not read at all, get this far. Their other flags
// stay, so the verb is one more possibility and not a replacement.
void guessVerbReadings(SchoolWordReading& word, const SchoolKnowledge::Facts& facts) {
  if (!word.verbs.empty() || word.clitic || word.determiner || word.preposition || word.adverb || word.relative ||
      word.coordinator || word.subordinator)
    return;
  word.verbs = guessedVerbReadings(word.lower, facts);
  if (!word.verbs.empty()) word.guessed = true;
}

SchoolWordReading readSchoolWord(const std::string& written, bool sentenceStart, const Vocabulary& vocabulary,
                                 const SchoolKnowledge::Facts& facts) {
  SchoolWordReading word;
  word.written = written;
  word.lower = lowerCaseText(written);
  readFromVocabulary(word, sentenceStart, vocabulary, facts);
  word.verbs = verbReadings(word.lower, vocabulary, facts);
  readFromKnowledge(word, facts);
  // A number written in figures is a determiner, or the núcleo alone ("a las 8").
  if (!word.lower.empty() &&
      std::all_of(word.lower.begin(), word.lower.end(), [](char c) { return c >= '0' && c <= '9'; }))
    word.determiner = true;
  // Has to come last: by now a number in figures is a determiner, so "8" is not guessed to be a
  // noun.
  if (!anyCategory(word)) guessCategory(word, sentenceStart, facts);
  return word;
}

}  // namespace querval::school
