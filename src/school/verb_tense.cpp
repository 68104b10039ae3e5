/*
 * Finds the tenses a written verb form can have. Tenses listed for the form itself are final;
 * failing those, each known ending is taken off and its tense kept if what remains is a stem of
 * the reading's verb. tensesOf does this for every reading and keeps only the tenses they share,
 * so an ambiguous form may end with none.
 */
#include "school/verb_tense.h"

#include <algorithm>
#include <string>

namespace querval::school {

namespace {

std::string_view conjugationOf(std::string_view infinitive) {
  // Tested first because "í" takes more than one byte in UTF-8, so the last two bytes would not
  // spell the ending.
  if (infinitive.ends_with("ír")) return "ir";
  return infinitive.size() < 2 ? infinitive : infinitive.substr(infinitive.size() - 2);
}

// A stem may be listed for several verbs or conjugations, so both must match.
bool irregularStemOf(const SchoolKnowledge::Facts& facts, const std::string& stem, std::string_view lemma,
                     std::string_view conjugation) {
  const auto stems = facts.stems.find(stem);
  if (stems == facts.stems.end()) return false;
  return std::any_of(stems->second.begin(), stems->second.end(), [&](const IrregularStem& irregular) {
    return irregular.lemma == lemma && irregular.conjugation == conjugation;
  });
}

// Whether the stem left by an ending of that conjugation is the lemma's.
bool stemFits(const SchoolKnowledge::Facts& facts, const std::string& stem, std::string_view conjugation,
              const VerbReading& reading) {
  const std::string_view lemma = reading.lemma;
  // The future is built on the whole infinitive: comerá less "á" is "comer", the lemma itself.
  if (conjugation == "fut") return stem == lemma;
  if (conjugation == "pret") return irregularStemOf(facts, stem, lemma, conjugation);
  if (conjugationOf(lemma) != conjugation) return false;
  constexpr std::string_view kAccentedIr = "ír";  // oír, reír: the ending is still "ír"
  const std::size_t ending = lemma.ends_with(kAccentedIr) ? kAccentedIr.size() : 2;
  // A regular stem is the lemma without its ending, "habl" for hablar; any other must be listed as
  // irregular for this verb.
  return stem == lemma.substr(0, lemma.size() - ending) || irregularStemOf(facts, stem, lemma, conjugation);
}

// The tenses of one reading of the form.
std::vector<Tense> readingTenses(std::string_view form, const VerbReading& reading,
                                 const SchoolKnowledge::Facts& facts) {
  std::vector<Tense> tenses;
  // An irregular form the knowledge lists is read as the third person
  // singular present by its ending (cierra, tiene); other tenses of such
  // forms (has, han) only by modoforma.
  const auto listed = facts.forms.find(std::string(form));
  const bool irregular = listed != facts.forms.end() &&
                         std::any_of(listed->second.begin(), listed->second.end(),
                                     [&](const VerbReading& known) { return known.lemma == reading.lemma; });
  for (const EndingTense& ending : facts.endingTenses) {
    // Skips an ending that is the whole form, and a tense already found through another ending.
    if (!form.ends_with(ending.ending) || form.size() == ending.ending.size() || hasTense(tenses, ending.tense))
      continue;
    const std::string stem(form.substr(0, form.size() - ending.ending.size()));
    // For cierra, the ending "a" leaves "cierr", which is not the "cerr" of cerrar. If the form is
    // listed for that lemma, the present is still accepted, but only for a third person singular
    // and an ending of the verb's own conjugation.
    if (stemFits(facts, stem, ending.conjugation, reading) ||
        (irregular && ending.tense == Tense::present && conjugationOf(reading.lemma) == ending.conjugation &&
         reading.inflection.persons == (1u << 3) && !reading.inflection.plural))
      tenses.push_back(ending.tense);
  }
  return tenses;
}

}  // namespace

std::vector<Tense> tensesOf(std::string_view form, const std::vector<VerbReading>& readings,
                            const SchoolKnowledge::Facts& facts) {
  std::vector<Tense> tenses;
  // A form may be listed with several tenses, and all of them are taken.
  const auto [first, last] = facts.formTenses.equal_range(std::string(form));
  for (auto listed = first; listed != last; ++listed) tenses.push_back(listed->second);
  if (!tenses.empty() || readings.empty()) return tenses;
  tenses = readingTenses(form, readings.front(), facts);
  for (std::size_t r = 1; r < readings.size(); ++r) {
    const auto more = readingTenses(form, readings[r], facts);
    // If one reading allows two tenses and the next only the first of them, just that first one is
    // left.
    std::erase_if(tenses, [&](Tense tense) { return !hasTense(more, tense); });
  }
  return tenses;
}

bool hasTense(const std::vector<Tense>& tenses, Tense tense) {
  return std::find(tenses.begin(), tenses.end(), tense) != tenses.end();
}

}  // namespace querval::school
