#include "school/clause_reading.h"

#include <algorithm>
#include <array>

#include "school/clause_map.h"
#include "school/school_word.h"
#include "school/verb_tense.h"
#include "system/unicode_text.h"

namespace querval::school {

namespace {

// A verb the knowledge names in one of its lists of verbs.
bool knownVerb(const std::string& lemma, const SchoolKnowledge::Facts& facts) {
  static constexpr std::array kVerbLists = {WordList::copulative, WordList::weather,      WordList::movement,
                                            WordList::dative,     WordList::intransitive, WordList::reciprocal,
                                            WordList::transitive};
  return facts.has(WordList::pronominal, lemma + "se") || facts.has(WordList::anticausative, lemma + "se") ||
         std::any_of(kVerbLists.begin(), kVerbLists.end(), [&](WordList list) { return facts.has(list, lemma); });
}

}  // namespace

const VerbLookup::Word& VerbLookup::word(const std::string& lowerWord) const {
  const auto known = read_.find(lowerWord);
  if (known != read_.end()) return known->second;
  auto reading = readSchoolWord(lowerWord, false, vocabulary_, facts_);
  // Of the guesses for a word the vocabulary lacks, one of a verb the knowledge names is the likeliest.
  if (reading.guessed)
    std::stable_partition(reading.verbs.begin(), reading.verbs.end(),
                          [&](const VerbReading& verb) { return knownVerb(verb.lemma, facts_); });
  return read_.emplace(lowerWord, Word{std::move(reading.verbs), reading.guessed, reading.preposition}).first->second;
}

std::vector<VerbReading> VerbLookup::verbs(const std::string& lowerWord, bool guesses) const {
  const Word& read = word(lowerWord);
  if (!read.guessed || read.verbs.empty()) return read.verbs;
  if (!guesses) return {};
  return {read.verbs.front()};  // the likeliest guess: the word reading puts it first
}

bool VerbLookup::preposition(const std::string& lowerWord) const { return word(lowerWord).preposition; }

bool ClauseReading::hasPart(std::string_view function) const {
  return std::any_of(parts.begin(), parts.end(), [&](const SchoolNode* part) {
    return part->label == function || functionOf(part->label) == function;
  });
}

bool ClauseReading::verbIn(std::size_t word, WordList list, const SchoolKnowledge::Facts& facts) const {
  if (word >= verbReadings.size()) return false;
  const auto& readings = verbReadings[word];
  return std::any_of(readings.begin(), readings.end(),
                     [&](const VerbReading& reading) { return facts.has(list, reading.lemma); });
}

namespace {

bool hasFinite(const std::vector<VerbReading>& readings) {
  return std::any_of(readings.begin(), readings.end(),
                     [](const VerbReading& reading) { return reading.inflection.form == VerbForm::finite; });
}

// A written accent that the pronouns after a form put on it: dá(melo).
std::string withoutAccent(std::string word) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kAccented = {
      {{"á", "a"}, {"é", "e"}, {"í", "i"}, {"ó", "o"}, {"ú", "u"}}};
  for (const auto& [accented, plain] : kAccented)
    for (auto at = word.find(accented); at != std::string::npos; at = word.find(accented, at + plain.size()))
      word.replace(at, accented.size(), plain);
  return word;
}

struct Stripped {
  std::string form;
  std::vector<VerbReading> readings;
  std::vector<std::string> pronouns;
};

// Pronouns are written after an infinitive or a gerund whatever its verb,
// so one the vocabulary lacks is still read from its ending (recuperarla).
std::vector<VerbReading> nonFiniteGuess(const std::string& form, const VerbLookup& lookup) {
  auto guess = lookup.verbs(form, true);
  if (!guess.empty() && guess.front().inflection.form != VerbForm::infinitive &&
      guess.front().inflection.form != VerbForm::gerund)
    guess.clear();
  return guess;
}

// The form under the pronouns written after it (dámelo: da, me, lo), when
// the word is no verb form as it stands.
// The forms a word may be before the pronoun written after it: the
// imperative loses its last consonant before nos and os (sentémonos,
// lavaos), and the pronouns put a written accent on it (dámelo).
std::vector<std::string> formsBefore(const std::string& rest, const Clitic& pronoun) {
  std::vector<std::string> forms;
  if (pronoun.plural && pronoun.person == 1) forms.push_back(rest + "s");
  if (pronoun.plural && pronoun.person == 2) forms.push_back(rest + "d");
  forms.push_back(rest);
  const std::size_t written = forms.size();
  for (std::size_t f = 0; f < written; ++f) forms.push_back(withoutAccent(forms[f]));
  return forms;
}

bool stripPronouns(const std::string& word, const VerbLookup& lookup, int depth, Stripped& out) {
  if (depth == 0) return false;
  for (const auto& [clitic, pronoun] : lookup.facts().clitics) {
    if (!word.ends_with(clitic) || word.size() < clitic.size() + 2) continue;
    const std::string rest = word.substr(0, word.size() - clitic.size());
    for (const std::string& form : formsBefore(rest, pronoun)) {
      auto readings = lookup.verbs(form, false);
      if (readings.empty()) readings = nonFiniteGuess(form, lookup);
      if (readings.empty()) continue;
      out = {form, std::move(readings), {clitic}};
      return true;
    }
    if (stripPronouns(rest, lookup, depth - 1, out)) {
      out.pronouns.push_back(clitic);
      return true;
    }
  }
  return false;
}

void readVerb(const SchoolNode& verb, const VerbLookup& lookup, ClauseReading& reading) {
  const auto& facts = lookup.facts();
  for (const std::string& written : verb.words) {
    const std::string word = lowerCaseText(written);
    if (facts.clitics.contains(word)) {
      reading.pronounInVerb = true;
      continue;
    }
    reading.verbWords.push_back(word);
    reading.verbReadings.push_back(lookup.verbs(word, true));
  }
  if (reading.verbWords.empty()) return;
  // Pronouns on an infinitive, a gerund or an imperative: haberlo sabido, voy a comprarlo, dámelo.
  for (std::size_t w = 0; w < reading.verbWords.size(); ++w) {
    Stripped stripped;
    // No pronoun is written on a finite form as it stands or on a participle (entregados is no entregad + os).
    const auto known = lookup.verbs(reading.verbWords[w], false);
    const bool asWritten = std::any_of(known.begin(), known.end(), [](const VerbReading& r) {
      return r.inflection.form == VerbForm::finite || r.inflection.form == VerbForm::participle;
    });
    if (asWritten || !stripPronouns(reading.verbWords[w], lookup, 3, stripped)) continue;
    reading.attached.insert(reading.attached.end(), stripped.pronouns.begin(), stripped.pronouns.end());
    if (w == 0) reading.attachedToFinite = hasFinite(stripped.readings);
    reading.verbWords[w] = stripped.form;
    reading.verbReadings[w] = std::move(stripped.readings);
  }
  const auto& first = reading.verbReadings.front();
  std::copy_if(first.begin(), first.end(), std::back_inserter(reading.finite),
               [](const VerbReading& r) { return r.inflection.form == VerbForm::finite; });
  reading.tenses = tensesOf(reading.verbWords.front(), first, facts);
}

}  // namespace

ClauseReading readClause(const SchoolNode& clause, const VerbLookup& lookup) {
  ClauseReading reading;
  for (const SchoolNode& child : clause.children) {
    reading.parts.push_back(&child);
    const std::string_view function = functionOf(child.label);
    if (kindOf(child.label) == "SV" && (function == "PV" || function == "PN")) {
      reading.predicate = &child;
      reading.nominal = function == "PN";
    }
  }
  if (reading.predicate)
    for (const SchoolNode& child : reading.predicate->children) reading.parts.push_back(&child);
  for (const SchoolNode* part : reading.parts) {
    if (part->label == "SO") {
      reading.subject = true;
      if (!part->words.empty()) reading.omitted = part->words.front();
    }
    if (functionOf(part->label) == "Suj") {
      reading.subject = true;
      reading.subjectPhrase = part;
    }
    if (part->label == "MP") reading.reflexivePassive = true;
    if (part->label == "MI") reading.impersonalSe = true;
    if (part->label == "N" && reading.predicate && part->children.empty() && reading.verbWords.empty())
      readVerb(*part, lookup, reading);
  }
  return reading;
}

}  // namespace querval::school
