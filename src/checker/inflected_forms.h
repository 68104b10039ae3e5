// The forms the tests need to rewrite a sentence: a word of the other
// number, the gender a phrase shows. A form is given only when the
// vocabulary and the knowledge confirm it; otherwise there is none, and the
// test is told without the rewrite. Every text is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "school/school_sentence.h"
#include "school/school_word.h"

namespace querval {
class Vocabulary;
}

namespace querval::checker {

struct TestKnowledge;

class InflectedForms {
 public:
  InflectedForms(const Vocabulary& vocabulary, const school::SchoolKnowledge& knowledge, const TestKnowledge& tests)
      : vocabulary_(vocabulary), knowledge_(knowledge), tests_(tests) {}

  school::SchoolWordReading read(std::string_view word, bool sentenceStart = false) const;

  // The noun, adjective, determiner or third-person subject pronoun in the
  // other number (perro: perros, la: las, él: ellos).
  std::optional<std::string> otherNumber(std::string_view word, bool sentenceStart) const;
  // The finite verb in the same person and tense of the other number
  // (ladra: ladran, canto: cantamos, cantabais: cantabas); `person` is the
  // subject's, 1, 2 or 3.
  std::optional<std::string> verbInOtherNumber(std::string_view verb, bool sentenceStart, int person) const;
  // The participle in the other number (entregados: entregado), when the
  // knowledge reads it as a participle of the same verb.
  std::optional<std::string> participleOfOtherNumber(std::string_view participle) const;
  // 'm' or 'f' when the word's form shows it surely: an adjective or a
  // noun of persons with both forms (contenta: contento, abuela: abuelo);
  // otherwise 0.
  char sureGender(std::string_view word) const;
  // 'm' or 'f' for a noun of the vocabulary by the genders the checker's
  // knowledge gives (the noun's own, or that of its ending), looked up on
  // its singular; otherwise 0.
  char nounGender(std::string_view noun) const;
  // The punctuation marks of a sentence as written, by the word they
  // stand before; none for an empty text or several sentences.
  std::vector<school::SchoolSentence::Mark> marksOf(std::string_view sentence) const;
  // Whether the knowledge gives the verb a stem or a finite form of its
  // own: its regular forms may be wrong.
  bool irregular(const std::string& lemma) const;
  // Whether the verb is one of ser, estar, parecer.
  bool isCopulative(std::string_view verb) const;

  const school::SchoolKnowledge::Facts& facts() const { return knowledge_.facts(); }
  const TestKnowledge& tests() const { return tests_; }

 private:
  std::optional<std::string> nounOrAdjectiveOfOtherNumber(std::string_view word, bool sentenceStart) const;
  std::vector<std::string> thirdPersonCandidates(const std::string& verb, bool plural) const;
  std::vector<std::string> firstOrSecondPersonCandidates(const std::string& verb, const std::string& lemma,
                                                         bool plural) const;

  const Vocabulary& vocabulary_;
  const school::SchoolKnowledge& knowledge_;
  const TestKnowledge& tests_;
};

// The word with its first letter a capital or not, as the model's: "Mis"
// after "Mi", "él" after "a".
std::string withCapitalOf(std::string_view model, std::string word);

}  // namespace querval::checker
