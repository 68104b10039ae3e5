// What the checker knows to carry out the tests on a sentence beyond the
// vocabulary and the school analysis's knowledge (analisis.pru): the
// determiners' gender and number, the third persons of verbs whose plural
// is not made by -n, the questions adverbs and prepositions answer. Every
// text is UTF-8, lower case.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace querval::checker {

struct DeterminerForm {
  char gender = 0;  // 'm', 'f', or 0 when its form shows none (mi, su)
  bool plural = false;
  std::string otherNumber;  // el: los
};

// The endings of the first or second person of one tense in both numbers:
// canto, cantamos.
struct PersonEndings {
  std::string conjugation;  // "ar", "er", "ir"
  std::string singular, plural;
  bool stemKept = false;  // the plural keeps the infinitive's stem in verbs with stems of their own
};

// The third persons of one tense of a conjugation and `ser` in that tense,
// for the passive of a sentence and back: ar, a, an, es, son.
struct VoiceEndings {
  std::string conjugation;
  std::string singular, plural;
  std::string auxiliarySingular, auxiliaryPlural;
};

struct TestKnowledge {
  std::map<std::string, DeterminerForm, std::less<>> determiners;
  std::map<std::string, std::string, std::less<>> pronounPlurals;     // él: ellos
  std::map<std::string, std::string, std::less<>> verbPlurals;        // es: son
  std::map<std::string, std::string, std::less<>> endingPlurals;      // ó: aron
  std::vector<PersonEndings> personEndings;                           // ar: o, amos; as, áis...
  std::map<std::string, std::string, std::less<>> personFormPlurals;  // soy: somos, eres: sois
  std::vector<VoiceEndings> voiceEndings;
  std::map<std::string, std::string, std::less<>> adverbQuestions;       // ayer: cuándo
  std::map<std::string, std::string, std::less<>> questionAdverbs;       // cuándo: entonces
  std::map<std::string, std::string, std::less<>> prepositionQuestions;  // en: dónde
  std::map<std::string, std::string, std::less<>> personQuestions;       // con: con quién, when a person follows
  std::set<std::string, std::less<>> movementPrepositions;               // a, de: a place only after a verb of movement
  std::map<std::string, std::string, std::less<>> clauseQuestions;       // tiempo: cuándo
  // The gender of a noun without a determiner to show it: by its ending
  // (-ción: f), or a noun whose ending misleads (día: m). 'm', 'f', or 0
  // where the ending does not tell it (-ista).
  std::map<std::string, char, std::less<>> genderEndings, nounGenders;
  std::set<std::string, std::less<>> negatives;  // nada, nunca: words that need the "no" before the verb
};

struct TestKnowledgeLoad {
  std::optional<TestKnowledge> knowledge;
  std::string problem;  // otherwise: "analisis.pru: línea 3: no es un registro"
};

TestKnowledgeLoad readTestKnowledge(std::string_view cp437Text);

// The value the map holds for the key, or an empty text.
std::string_view lookUp(const std::map<std::string, std::string, std::less<>>& map, std::string_view key);

}  // namespace querval::checker
