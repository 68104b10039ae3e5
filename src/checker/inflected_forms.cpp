#include "checker/inflected_forms.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "analysis/written_text.h"
#include "checker/test_knowledge.h"
#include "school/knowledge_facts.h"
#include "system/unicode_text.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/written_word_lookup.h"

namespace querval::checker {

namespace {

// The last vowel with an accent taken off, for the plural (camión:
// camiones) and the accent put back for the singular.
// clang-format off
constexpr std::pair<std::string_view, std::string_view> kStressedEnds[] = {
    {"ón", "on"}, {"én", "en"}, {"ín", "in"}, {"ún", "un"}, {"és", "es"}, {"ás", "as"}, {"ís", "is"}, {"ós", "os"},
    {"ús", "us"}};
// clang-format on

bool endsWithAny(std::string_view word, std::initializer_list<std::string_view> ends) {
  for (const std::string_view end : ends)
    if (word.ends_with(end)) return true;
  return false;
}

std::size_t vowelGroups(std::string_view word) {
  std::size_t groups = 0;
  bool inVowel = false;
  for (std::size_t at = 0; at < word.size(); ++at) {
    const auto character = characterAt(word, at);
    if (!character) return 0;
    const bool vowel = std::u32string_view(U"aeiouáéíóúü").find(character->ch) != std::u32string_view::npos;
    groups += vowel && !inVowel;
    inVowel = vowel;
    at += character->length - 1;
  }
  return groups;
}

bool hasWrittenAccent(std::string_view word) {
  for (const std::string_view accented : {"á", "é", "í", "ó", "ú"})
    if (word.find(accented) != std::string_view::npos) return true;
  return false;
}

// The plural by the spelling rules: -s after a vowel, -es after a
// consonant (the stressed last vowel losing its accent, z becoming c).
// None where the rules need an accent the word lacks (joven: jóvenes) or
// leave the word as it is (lunes).
std::optional<std::string> pluralBySpelling(const std::string& word) {
  if (endsWithAny(word, {"a", "e", "i", "o", "u", "á", "é", "ó"})) return word + "s";
  if (endsWithAny(word, {"í", "ú"})) return word + "es";
  if (word.ends_with('z')) return word.substr(0, word.size() - 1) + "ces";
  for (const auto& [stressed, plain] : kStressedEnds)
    if (word.ends_with(stressed)) return word.substr(0, word.size() - stressed.size()) + std::string(plain) + "es";
  if ((word.ends_with('n') || word.ends_with('s')) && !hasWrittenAccent(word) && vowelGroups(word) > 1)
    return std::nullopt;
  return word + "es";
}

std::vector<std::string> singularCandidates(const std::string& word) {
  std::vector<std::string> candidates;
  if (!word.ends_with('s')) return candidates;
  candidates.push_back(word.substr(0, word.size() - 1));
  if (word.ends_with("es")) candidates.push_back(word.substr(0, word.size() - 2));
  if (word.ends_with("ces")) candidates.push_back(word.substr(0, word.size() - 3) + "z");
  for (const auto& [stressed, plain] : kStressedEnds) {
    const std::string ending = std::string(plain) + "es";
    if (word.ends_with(ending))
      candidates.push_back(word.substr(0, word.size() - ending.size()) + std::string(stressed));
  }
  return candidates;
}

// A form the vocabulary and the knowledge confirm, not one guessed from its
// ending.
bool hasPerson(const school::SchoolWordReading& word, const std::string& lemma, unsigned personBit, bool plural) {
  if (word.guessed) return false;
  for (const school::VerbReading& reading : word.verbs)
    if (reading.lemma == lemma && reading.inflection.form == school::VerbForm::finite &&
        (reading.inflection.persons & personBit) != 0 && reading.inflection.plural == plural)
      return true;
  return false;
}

}  // namespace

std::string withCapitalOf(std::string_view model, std::string word) {
  const auto modelFirst = characterAt(model, 0);
  const auto wordFirst = characterAt(word, 0);
  if (!modelFirst || !wordFirst) return word;
  const bool capital = lowerCase(modelFirst->ch) != modelFirst->ch;
  std::string first;
  appendUtf8(first, capital ? upperCase(wordFirst->ch) : lowerCase(wordFirst->ch));
  return first + word.substr(wordFirst->length);
}

school::SchoolWordReading InflectedForms::read(std::string_view word, bool sentenceStart) const {
  return school::readSchoolWord(std::string(word), sentenceStart, vocabulary_, knowledge_.facts());
}

std::optional<std::string> InflectedForms::otherNumber(std::string_view word, bool sentenceStart) const {
  const std::string lower = lowerCaseText(word);
  if (const auto determiner = tests_.determiners.find(lower); determiner != tests_.determiners.end())
    return withCapitalOf(word, determiner->second.otherNumber);
  for (const auto& [singular, plural] : tests_.pronounPlurals) {
    if (lower == singular) return withCapitalOf(word, plural);
    if (lower == plural) return withCapitalOf(word, singular);
  }
  return nounOrAdjectiveOfOtherNumber(word, sentenceStart);
}

std::optional<std::string> InflectedForms::nounOrAdjectiveOfOtherNumber(std::string_view word,
                                                                        bool sentenceStart) const {
  const school::SchoolWordReading reading = read(word, sentenceStart);
  if ((!reading.noun && !reading.adjective) || reading.guessed || reading.properNoun) return std::nullopt;
  if (reading.number != school::kSingular && reading.number != school::kPlural) return std::nullopt;
  const bool plural = reading.number == school::kPlural;
  const std::string lower = lowerCaseText(word);
  std::vector<std::string> candidates;
  if (plural) candidates = singularCandidates(lower);
  else if (auto spelled = pluralBySpelling(lower)) candidates.push_back(std::move(*spelled));
  for (const std::string& candidate : candidates) {
    // The singular must be a word of the vocabulary whose plural is this
    // one, the plural a word of the vocabulary or this one's by the rules.
    const std::string& singular = plural ? candidate : lower;
    const WordCategory category = reading.noun ? WordCategory::sust : WordCategory::adj;
    if (!holdsWrittenWord(vocabulary_, category, singular)) continue;
    if (plural && pluralBySpelling(candidate) != lower && !holdsWrittenWord(vocabulary_, category, lower)) continue;
    const school::SchoolWordReading other = read(candidate);
    const bool sameKind = reading.noun ? other.noun : other.adjective;
    if (sameKind && other.number == (plural ? school::kSingular : school::kPlural))
      return withCapitalOf(word, candidate);
  }
  return std::nullopt;
}

std::vector<std::string> InflectedForms::thirdPersonCandidates(const std::string& verb, bool plural) const {
  std::vector<std::string> candidates;
  for (const auto& [singular, pluralForm] : tests_.verbPlurals)
    if (verb == (plural ? pluralForm : singular)) candidates.push_back(plural ? singular : pluralForm);
  for (const auto& [singular, pluralEnding] : tests_.endingPlurals) {
    const std::string& from = plural ? pluralEnding : singular;
    if (verb.ends_with(from))
      candidates.push_back(verb.substr(0, verb.size() - from.size()) + (plural ? singular : pluralEnding));
  }
  // Every other tense makes its third person plural with -n.
  if (!plural) candidates.push_back(verb + "n");
  else if (verb.ends_with('n')) candidates.push_back(verb.substr(0, verb.size() - 1));
  return candidates;
}

// The infinitive's stem with the ending of the other number in the same
// tense (canto: cantamos, prefiero: preferimos), or a whole form.
std::vector<std::string> InflectedForms::firstOrSecondPersonCandidates(const std::string& verb,
                                                                       const std::string& lemma, bool plural) const {
  std::vector<std::string> candidates;
  for (const auto& [singular, pluralForm] : tests_.personFormPlurals)
    if (verb == (plural ? pluralForm : singular)) candidates.push_back(plural ? singular : pluralForm);
  if (lemma.size() < 2) return candidates;
  const std::string conjugation = lemma.substr(lemma.size() - 2);
  const std::string lemmaStem = lemma.substr(0, lemma.size() - 2);
  // The longest ending first: it tells the tense (cantaba, not canta + ba).
  std::vector<std::pair<std::size_t, std::string>> byEnding;
  // The stem of a verb with irregular stems changes in some tenses and
  // persons (friego, fregamos; tenga, tengamos): its plural is built only
  // in the tenses that keep the infinitive's stem, its singular never.
  // A regular form is the infinitive's stem and an ending, which tells its
  // tense. A verb with stems of its own changes them in some tenses and
  // persons (friego, fregamos; tenga, tengamos): its plural is built only
  // in the tenses that keep the infinitive's stem, by the longest ending,
  // and its singular not at all.
  const bool irregularStems = irregular(lemma);
  if (irregularStems && plural) return candidates;
  std::size_t longest = 0;
  for (const PersonEndings& endings : tests_.personEndings) {
    const std::string& from = plural ? endings.plural : endings.singular;
    if (endings.conjugation == conjugation && verb.ends_with(from) && (irregularStems || verb == lemmaStem + from))
      longest = std::max(longest, from.size());
  }
  for (const PersonEndings& endings : tests_.personEndings) {
    const std::string& from = plural ? endings.plural : endings.singular;
    if (endings.conjugation != conjugation || from.size() != longest || !verb.ends_with(from)) continue;
    if (irregularStems ? endings.stemKept : verb == lemmaStem + from)
      byEnding.emplace_back(from.size(), lemmaStem + (plural ? endings.singular : endings.plural));
  }
  std::stable_sort(byEnding.begin(), byEnding.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [length, candidate] : byEnding) candidates.push_back(std::move(candidate));
  return candidates;
}

bool InflectedForms::irregular(const std::string& lemma) const {
  for (const auto& [stem, irregularStems] : knowledge_.facts().stems)
    for (const school::IrregularStem& irregularStem : irregularStems)
      if (irregularStem.lemma == lemma) return true;
  for (const auto& [form, readings] : knowledge_.facts().forms)
    for (const school::VerbReading& reading : readings)
      if (reading.lemma == lemma && reading.inflection.form == school::VerbForm::finite) return true;
  return false;
}

std::optional<std::string> InflectedForms::verbInOtherNumber(std::string_view verb, bool sentenceStart,
                                                             int person) const {
  const std::string lower = lowerCaseText(verb);
  const school::SchoolWordReading reading = read(verb, sentenceStart);
  const unsigned personBit = 1u << person;
  // A form of two verbs (creemos: creer, crear) or two tenses has a form
  // in the other number for each; unless all are one, the test cannot
  // tell which.
  std::optional<std::string> found;
  for (const school::VerbReading& form : reading.verbs) {
    if (form.inflection.form != school::VerbForm::finite || (form.inflection.persons & personBit) == 0) continue;
    const bool plural = form.inflection.plural;
    const std::vector<std::string> candidates =
        person == 3 ? thirdPersonCandidates(lower, plural) : firstOrSecondPersonCandidates(lower, form.lemma, plural);
    const auto confirmed = std::find_if(candidates.begin(), candidates.end(), [&](const std::string& candidate) {
      return hasPerson(read(candidate), form.lemma, personBit, !plural);
    });
    if (confirmed == candidates.end() || (found && *found != *confirmed)) return std::nullopt;
    found = *confirmed;
  }
  if (!found) return std::nullopt;
  return withCapitalOf(verb, *found);
}

std::optional<std::string> InflectedForms::participleOfOtherNumber(std::string_view participle) const {
  const std::string lower = lowerCaseText(participle);
  if (!lower.ends_with('o') && !lower.ends_with('a') && !lower.ends_with("os") && !lower.ends_with("as"))
    return std::nullopt;
  const std::string other = lower.ends_with('s') ? lower.substr(0, lower.size() - 1) : lower + "s";
  const school::SchoolWordReading reading = read(lower), otherReading = read(other);
  if (otherReading.guessed) return std::nullopt;
  for (const school::VerbReading& verb : reading.verbs)
    if (verb.inflection.form == school::VerbForm::participle)
      for (const school::VerbReading& otherVerb : otherReading.verbs)
        if (otherVerb.lemma == verb.lemma && otherVerb.inflection.form == school::VerbForm::participle) return other;
  return std::nullopt;
}

char InflectedForms::sureGender(std::string_view word) const {
  const std::string lower = lowerCaseText(word);
  const bool plural = lower.ends_with('s');
  const std::string singular = plural ? lower.substr(0, lower.size() - 1) : lower;
  if (singular.empty() || (singular.back() != 'a' && singular.back() != 'o')) return 0;
  const char gender = singular.back() == 'a' ? 'f' : 'm';
  std::string other = singular;
  other.back() = gender == 'f' ? 'o' : 'a';
  if (holdsWrittenWord(vocabulary_, WordCategory::adj, singular) &&
      holdsWrittenWord(vocabulary_, WordCategory::adj, other))
    return gender;
  const auto& facts = knowledge_.facts();
  const std::string masculine = gender == 'm' ? singular : other;
  if (holdsWrittenWord(vocabulary_, WordCategory::sust, singular) &&
      holdsWrittenWord(vocabulary_, WordCategory::sust, other) && facts.has(school::WordList::personNoun, masculine))
    return gender;
  return 0;
}

char InflectedForms::nounGender(std::string_view noun) const {
  const school::SchoolWordReading reading = read(noun);
  if (!reading.noun || reading.guessed) return 0;
  const std::string lower = lowerCaseText(noun);
  std::vector<std::string> forms;
  if (reading.number == school::kPlural) forms = singularCandidates(lower);
  else forms.push_back(lower);
  for (const std::string& singular : forms) {
    if (!holdsWrittenWord(vocabulary_, WordCategory::sust, singular)) continue;
    if (const auto own = tests_.nounGenders.find(singular); own != tests_.nounGenders.end()) return own->second;
    std::size_t longest = 0;
    char gender = 0;
    for (const auto& [ending, endingGender] : tests_.genderEndings)
      if (ending.size() > longest && singular.ends_with(ending)) {
        longest = ending.size();
        gender = endingGender;
      }
    return gender;
  }
  return 0;
}

std::vector<school::SchoolSentence::Mark> InflectedForms::marksOf(std::string_view sentence) const {
  if (sentence.empty()) return {};
  const auto written = readWrittenText(sentence, vocabulary_);
  if (written.size() != 1) return {};
  return school::schoolSentenceOf(written[0]).marks;
}

bool InflectedForms::isCopulative(std::string_view verb) const {
  for (const school::VerbReading& form : read(verb).verbs)
    if (knowledge_.facts().has(school::WordList::copulative, form.lemma)) return true;
  return false;
}

}  // namespace querval::checker
