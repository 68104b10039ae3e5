// The contents of the school analysis's knowledge file, as the analysis
// consults them. Every text is UTF-8, lower case.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "school/school_knowledge.h"

namespace querval::school {

enum class VerbForm : std::uint8_t { finite, infinitive, gerund, participle };

// Person and number of a verb form. `persons` has bit p set for each person p
// (1, 2, 3) the form can stand for.
struct Inflection {
  VerbForm form = VerbForm::finite;
  std::uint8_t persons = 0;
  bool plural = false;
};

struct VerbReading {
  std::string lemma;  // the infinitive
  Inflection inflection;
};

// A stem that is not the infinitive less its ending; it takes the endings of
// `conjugation` (the infinitive's own, or "pret" for a strong preterite).
struct IrregularStem {
  std::string lemma;
  std::string conjugation;
};

struct Ending {
  std::string text;         // "ábamos"
  std::string conjugation;  // the infinitive ending it belongs to ("ar", "er", "ir"), or "pret"
  Inflection inflection;
};

// A verb that, followed by the link word (maybe none) and a form, makes one
// verb group with it: ir a + infinitive, haber + participle...
struct Periphrasis {
  std::string verb;
  std::string link;
  VerbForm form;
};

struct Contraction {
  std::string preposition;
  std::string article;
};

// The case a clitic pronoun stands for.
enum class CliticCase : std::uint8_t { direct, indirect, either, se };

struct Clitic {
  int person = 3;
  bool plural = false;
  CliticCase kind = CliticCase::either;
};

struct Person {
  int person = 3;
  bool plural = false;
};

// The lists of single words, each a record name of the file.
enum class WordList : std::uint8_t {
  copulative,            // copul("ser"): takes an attribute
  pronominal,            // pronominal("quejarse"): used only with its pronoun
  anticausative,         // anticaus("romperse"): its se belongs to the verb
  weather,               // meteo("llover"): impersonal, no subject
  weatherNoun,           // meteonom("calor"): hace + this noun is impersonal
  movement,              // movim("ir"): a place after it is a circumstance
  dative,                // dativo("gustar"): a + person is its indirect object
  intransitive,          // intrans("llegar"): takes no direct object; its subject may follow it
  adjectivalParticiple,  // adjpart("divertido"): with ser an attribute, not a passive
  timeNoun,              // tiempo("lunes"): a phrase of it needs no preposition
  personNoun,            // persona("hermano"): persons, collectives and animals
  course,                // curso("quinto"): names of school years
  quantifier,            // cuant("muy"): a quantifier adverb
  coordinator,           // coord("y")
  subordinator,          // subord("cuando"): introduces a subordinate clause
  determiner,            // det("veinticinco"): a determiner before a noun, beside the vocabulary's
  questionAdverb,        // interradv("dónde")
  questionPronoun,       // interrpron("qué")
  doubt,                 // duda("tal vez"): makes a main clause dubitativa
  negation,              // negacion("nunca"): makes a main clause negativa
  reciprocal,            // reciproco("abrazar"): its plural clitic means "each other"
  mutual,                // mutuo("entre sí"): says "each other"
  passiveAuxiliary,      // auxpasiva("ser"): with a participle, the passive
  transitive,            // transitivo("terminar"): takes a direct object, although intrans lists it
  objectPreposition,     // prepcd("a"): may stand before a direct object
  preverbal,             // preverbal("nunca"): an adverb that may stand before its verb and takes no quantifier
  verbNegation,          // negverbo("no"): stands only right before its verb (or the verb's pronouns)
  nounPreposition,       // prepnombre("sobre"): a preposition only before a noun phrase, being another word too
  article,               // articulo("el"): an article, which may open a relative link ("a la que")
  causative,             // causativo("hacer"): with an infinitive, one causative verb group
  nounAttribute,         // atribnominal("ser"): its noun phrase is an attribute ("llamarse" too)
  timeObject,            // objtiempo("tener"): its phrase of time is its direct object when it has no other
  agentPreposition,      // prepagente("por"): opens the agent of a passive
  nounComplement,        // prepcn("de"): opens the complement of a noun, adjective or adverb
  attributePreposition,  // prepatrib("de"): opens an attribute of a verb of atribnominal
  recipientPreposition,  // prepci("para"): before a person, an indirect object
  directionPreposition,  // prepdestino("hacia"): after a form of a verb of movement too, it reads as movement
  attributeQuestion,     // interratrib("cómo"): a question word that is an attribute
  adverbEnding,          // finaladv("mente"): the ending of adverbs
  singularEnding,        // finalsing("ás"): a noun ending in it stays singular although it ends in s
  adjectiveEnding,       // finaladj("ísimo"): the ending of adjectives
  personObject,          // cdpersona("atender"): takes a person as its direct object (a los pacientes, me)
  personEnding,          // finalpersona("nte"): the ending of many nouns of persons (paciente, dueña)
  count
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(WordList::count)> kWordListRecords = {
    "copul",      "pronominal", "anticaus",    "meteo",      "meteonom",    "movim",       "dativo",       "intrans",
    "adjpart",    "tiempo",     "persona",     "curso",      "cuant",       "coord",       "subord",       "det",
    "interradv",  "interrpron", "duda",        "negacion",   "reciproco",   "mutuo",       "auxpasiva",    "transitivo",
    "prepcd",     "preverbal",  "negverbo",    "prepnombre", "articulo",    "causativo",   "atribnominal", "objtiempo",
    "prepagente", "prepcn",     "prepatrib",   "prepci",     "prepdestino", "interratrib", "finaladv",     "finalsing",
    "finaladj",   "cdpersona",  "finalpersona"};

// The tenses the classification tells apart; "presente" is the third person
// singular present, which is also the tú imperative.
enum class Tense : std::uint8_t {
  present,
  imperative,
  presentSubjunctive,
  pastSubjunctive,
  future,
  conditional,
  preterite,
  indicative  // any other tense of the indicative
};

struct EndingTense {
  std::string ending;
  std::string conjugation;  // as in Ending
  Tense tense;
};

// A word that makes a main clause a wish, alone or before a verb of a tense.
struct Wish {
  bool anyVerb = true;
  bool subjunctiveOnly = false;  // "subjuntivo": either subjunctive
  Tense tense = Tense::presentSubjunctive;
};

// Gender as bit sets: a word of unknown gender has both bits.
inline constexpr std::uint8_t kMasculine = 1, kFeminine = 2, kAnyGender = 3;

// genero("ión","f","final"), genero("el","m","palabra"): the gender a word's
// ending, or a whole word, shows ("mf" for either).
struct GenderMark {
  std::string text;
  std::uint8_t gender = kAnyGender;
};

// A comparison or an intensive consecutive: the quantifier word and the
// link of the clause that completes it.
struct Correlation {
  std::string word;
  std::string link;
  bool consecutive = false;
};

struct SchoolKnowledge::Facts {
  std::array<std::unordered_set<std::string>, static_cast<std::size_t>(WordList::count)> lists;
  std::unordered_map<std::string, std::vector<VerbReading>> forms;  // forma("fuimos","ir","1","pl")
  std::unordered_map<std::string, std::vector<IrregularStem>>
      stems;                                                  // raiz("piens","pensar"), raiz("tuv","tener","pret")
  std::vector<Ending> endings;                                // final("aba","ar","1/3","sg"), longest first
  std::vector<Periphrasis> periphrases;                       // perif("ir","a","infinitivo")
  std::unordered_multimap<std::string, std::string> regimes;  // regimen("hablar","de")
  std::unordered_map<std::string, Contraction> contractions;  // contrac("al","a","el")
  std::unordered_map<std::string, Clitic> clitics;            // clitico("me","1","sg","cd/ci")
  std::unordered_map<std::string, Person> subjectPronouns;    // sujeto("yo","1","sg")
  std::vector<EndingTense> endingTenses;                      // modofinal("e","ar","subjuntivo presente")
  std::unordered_multimap<std::string, Tense> formTenses;     // modoforma("ven","imperativo")
  std::unordered_map<std::string, Wish> wishes;               // deseo("ojalá"), deseo("así","subjuntivo presente")
  std::unordered_map<std::string, std::string> linkClasses;   // claselink("pero","adversativa")
  std::vector<std::pair<std::string, std::string>> distributivePairs;  // distrib("unos","otros")
  // impersonal("haber"), impersonal("hacer","meteonom"): with no subject, a
  // grammaticalised impersonal, when given only with a word of that list.
  std::unordered_map<std::string, std::optional<WordList>> impersonals;
  std::unordered_map<std::string, bool> linkPronouns;  // pronexo("quien","persona"): true when it stands for a person
  std::unordered_map<std::string, std::string> fusedPrepositions;    // prepfundida("conmigo","con")
  std::vector<GenderMark> genderEndings;                             // genero("ión","f","final"), longest first
  std::unordered_map<std::string, std::uint8_t> genderWords;         // genero("el","m","palabra")
  std::vector<std::pair<std::string, std::string>> feminineEndings;  // femenino("a","o"): abuela, abuelo
  std::vector<Correlation> correlations;  // comparativo("más","que"), consecutivo("tan","que")

  bool has(WordList list, std::string_view word) const {
    return lists[static_cast<std::size_t>(list)].contains(std::string(word));
  }
  bool takesRegime(std::string_view verb, std::string_view preposition) const;
};

}  // namespace querval::school
