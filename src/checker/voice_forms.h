// The forms that turn a sentence from active to passive and back, for the
// tests of the CD and the CAg: `ser` in the tense of the active verb, the
// participle agreeing with its subject, the active verb in the tense of
// `ser`. A form is given only when the word reading confirms it. Every text
// is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace querval::checker {

class InflectedForms;

class VoiceForms {
 public:
  explicit VoiceForms(const InflectedForms& forms) : forms_(forms) {}

  // `ser` in the tense of the finite verb, in the third person of the
  // number given (lee, plural: son).
  std::optional<std::string> auxiliaryFor(std::string_view verb, bool plural) const;
  // The participle of the verb, in the gender and number given (leer, 'f',
  // plural: leídas).
  std::optional<std::string> participle(const std::string& lemma, char gender, bool plural) const;
  // The verb in the tense of the form of `ser`, in the third person of the
  // number given (fue, cortar, singular: cortó).
  std::optional<std::string> activeFor(std::string_view auxiliary, const std::string& lemma, bool plural) const;

 private:
  std::optional<std::string> listedParticiple(const std::string& lemma, const std::string& ending) const;

  const InflectedForms& forms_;
};

}  // namespace querval::checker
