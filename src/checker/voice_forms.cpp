#include "checker/voice_forms.h"

#include "checker/inflected_forms.h"
#include "checker/test_knowledge.h"
#include "school/knowledge_facts.h"
#include "system/unicode_text.h"

namespace querval::checker {

namespace {

std::string conjugationOf(const std::string& lemma) { return lemma.size() < 2 ? "" : lemma.substr(lemma.size() - 2); }

bool isThirdPerson(const school::SchoolWordReading& word, const std::string& lemma, bool plural) {
  if (word.guessed) return false;
  for (const school::VerbReading& reading : word.verbs)
    if (reading.lemma == lemma && reading.inflection.form == school::VerbForm::finite &&
        (reading.inflection.persons & (1u << 3)) != 0 && reading.inflection.plural == plural)
      return true;
  return false;
}

bool endsInVowel(std::string_view stem) {
  return !stem.empty() && std::string_view("aeou").find(stem.back()) != std::string_view::npos;
}

// The stem with a regular ending, the i between vowels written y
// (construyó, leyeron).
std::string regularForm(const std::string& stem, const std::string& ending) {
  if (endsInVowel(stem) && ending.size() > 1 && ending[0] == 'i' &&
      std::string_view("aeoó").find(ending[1]) != std::string_view::npos)
    return stem + "y" + ending.substr(1);
  if (endsInVowel(stem) && ending.starts_with("ió")) return stem + "y" + ending.substr(1);
  return stem + ending;
}

}  // namespace

// The participle the knowledge lists for the verb (hecho, escrito) in the
// ending asked, made from its masculine where only that is listed; none
// when it lists no participle of the verb, an empty text when it lists one
// but not one this ending can be made from.
std::optional<std::string> VoiceForms::listedParticiple(const std::string& lemma, const std::string& ending) const {
  bool listed = false;
  std::optional<std::string> masculine;
  for (const auto& [form, readings] : forms_.facts().forms)
    for (const school::VerbReading& reading : readings) {
      if (reading.lemma != lemma || reading.inflection.form != school::VerbForm::participle) continue;
      listed = true;
      if (form.ends_with(ending)) return form;
      if (form.ends_with('o')) masculine = form;
    }
  if (masculine) return masculine->substr(0, masculine->size() - 1) + ending;
  return listed ? std::optional<std::string>(std::string()) : std::nullopt;
}

std::optional<std::string> VoiceForms::auxiliaryFor(std::string_view verb, bool plural) const {
  const std::string lower = lowerCaseText(verb);
  const school::SchoolWordReading reading = forms_.read(lower);
  const VoiceEndings* best = nullptr;
  for (const school::VerbReading& form : reading.verbs) {
    if (form.inflection.form != school::VerbForm::finite || (form.inflection.persons & (1u << 3)) == 0) continue;
    for (const VoiceEndings& endings : forms_.tests().voiceEndings) {
      const std::string& ending = form.inflection.plural ? endings.plural : endings.singular;
      if (endings.conjugation != conjugationOf(form.lemma) || !lower.ends_with(ending)) continue;
      // Only a regular form tells its tense surely by its ending.
      if (regularForm(form.lemma.substr(0, form.lemma.size() - 2), ending) != lower) continue;
      // Two readings of other tenses (herían: herir, or a verb in -er) leave the tense unsure.
      if (best != nullptr && best->auxiliarySingular != endings.auxiliarySingular) return std::nullopt;
      best = &endings;
    }
  }
  if (best == nullptr) return std::nullopt;
  return plural ? best->auxiliaryPlural : best->auxiliarySingular;
}

std::optional<std::string> VoiceForms::participle(const std::string& lemma, char gender, bool plural) const {
  const std::string conjugation = conjugationOf(lemma);
  if (conjugation.empty()) return std::nullopt;
  const std::string ending = std::string(gender == 'f' ? "a" : "o") + (plural ? "s" : "");
  if (auto listed = listedParticiple(lemma, ending)) {
    if (listed->empty()) return std::nullopt;
    return listed;
  }
  const std::string stem = lemma.substr(0, lemma.size() - 2);
  // leído, caído: after a, e or o the i takes the accent.
  const std::string candidate = stem + (conjugation == "ar" ? "ad" : endsInVowel(stem) ? "íd" : "id") + ending;
  const school::SchoolWordReading reading = forms_.read(candidate);
  if (reading.guessed) return std::nullopt;
  for (const school::VerbReading& form : reading.verbs)
    if (form.lemma == lemma && form.inflection.form == school::VerbForm::participle) return candidate;
  return std::nullopt;
}

std::optional<std::string> VoiceForms::activeFor(std::string_view auxiliary, const std::string& lemma,
                                                 bool plural) const {
  const std::string lower = lowerCaseText(auxiliary);
  const std::string conjugation = conjugationOf(lemma);
  for (const VoiceEndings& endings : forms_.tests().voiceEndings) {
    if (endings.conjugation != conjugation || (lower != endings.auxiliarySingular && lower != endings.auxiliaryPlural))
      continue;
    if (forms_.irregular(lemma)) return std::nullopt;
    const std::string candidate =
        regularForm(lemma.substr(0, lemma.size() - 2), plural ? endings.plural : endings.singular);
    if (isThirdPerson(forms_.read(candidate), lemma, plural)) return candidate;
  }
  return std::nullopt;
}

}  // namespace querval::checker
