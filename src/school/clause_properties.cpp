#include "school/clause_properties.h"

#include <algorithm>
#include <optional>

#include "school/school_word.h"
#include "school/verb_tense.h"
#include "system/unicode_text.h"

namespace querval::school {

namespace {

// The person of a subject phrase: the first or second when a pronoun of it
// stands in the phrase (mis primas y yo), else the third.
int personOfPhrase(const SchoolNode& phrase, const SchoolKnowledge::Facts& facts) {
  int person = 3;
  for (const std::string& word : phrase.words)
    if (const auto known = facts.subjectPronouns.find(lowerCaseText(word)); known != facts.subjectPronouns.end())
      person = std::min(person, known->second.person);
  for (const SchoolNode& child : phrase.children) person = std::min(person, personOfPhrase(child, facts));
  return person;
}

}  // namespace

std::vector<Person> subjectPersons(const ClauseReading& reading, const SchoolKnowledge::Facts& facts) {
  if (reading.omitted.size() > 2) {
    // "(yo)", "(yo/él)": the persons it names.
    std::vector<Person> named;
    for (std::size_t at = 1; at < reading.omitted.size();) {
      const std::size_t end = std::min(reading.omitted.find_first_of("/)", at), reading.omitted.size());
      const auto known = facts.subjectPronouns.find(lowerCaseText(reading.omitted.substr(at, end - at)));
      if (known != facts.subjectPronouns.end()) named.push_back(known->second);
      at = end + 1;
    }
    if (!named.empty()) return named;
  }
  // A form with pronouns written on it is an imperative: no first person
  // singular, and the tú of a form read as the third person.
  const bool imperative = reading.attachedToFinite;
  const int phrasePerson = reading.subjectPhrase ? personOfPhrase(*reading.subjectPhrase, facts) : 0;
  std::vector<Person> persons;
  for (const VerbReading& verb : reading.finite)
    for (int person = 1; person <= 3; ++person)
      if ((verb.inflection.persons & (1u << person)) && !(imperative && person == 1 && !verb.inflection.plural) &&
          (phrasePerson == 0 || person == phrasePerson))
        persons.push_back({person, verb.inflection.plural});
  if (imperative && (hasTense(reading.tenses, Tense::present) || hasTense(reading.tenses, Tense::imperative)))
    persons.push_back({2, false});
  return persons;
}

namespace {

struct ClauseClitic {
  std::string word;
  Clitic clitic;
  bool direct;  // its function is CD, else CI
};

class ClauseProperties {
 public:
  ClauseProperties(std::size_t clause, const ClauseMap& map, const std::vector<ClauseReading>& readings,
                   const VerbLookup& lookup)
      : clause_(map.clauses[clause]),
        map_(map),
        readings_(readings),
        reading_(readings[clause]),
        lookup_(lookup),
        facts_(lookup.facts()) {
    collectClitics();
  }

  std::string text() const {
    if (!reading_.predicate) return "sin verbo";
    if (reading_.nominal) return "copulativa, " + personality();
    if (reading_.reflexivePassive) return "predicativa, pasiva refleja, personal";
    if (periphrasticPassive()) return std::string("predicativa, pasiva perifrástica, personal");
    std::string text = "predicativa, activa, ";
    text += directObject() ? "transitiva" : "intransitiva";
    if (const auto form = this->form()) text += ", " + *form;
    return text + ", " + personality();
  }

 private:
  const std::vector<VerbReading>& mainVerb() const { return reading_.verbReadings.back(); }

  // An infinitive or gerund without a subject of its own has that of the clause it depends on.
  std::vector<Person> persons() const {
    for (const TreeClause* clause = &clause_;;) {
      const ClauseReading& reading = readings_[static_cast<std::size_t>(clause - map_.clauses.data())];
      auto found = subjectPersons(reading, facts_);
      if (!found.empty() || !reading.finite.empty() || reading.subjectPhrase || clause->above == kNoClause)
        return found;
      clause = &map_.clauses[clause->above];
    }
  }

  bool mainVerbIn(WordList list) const { return reading_.verbIn(reading_.verbWords.size() - 1, list, facts_); }

  bool participle(const std::vector<VerbReading>& readings) const {
    return std::any_of(readings.begin(), readings.end(),
                       [](const VerbReading& r) { return r.inflection.form == VerbForm::participle; });
  }

  // ser + participle, or a participle with its own subject that takes a CD.
  bool periphrasticPassive() const {
    const std::size_t words = reading_.verbWords.size();
    if (words == 0 || !participle(mainVerb())) return false;
    if (words == 1) return reading_.finite.empty() && reading_.hasPart("Suj") && takesDirectObject();
    for (std::size_t w = 0; w + 1 < words; ++w)
      if (reading_.verbIn(w, WordList::passiveAuxiliary, facts_)) return true;
    return false;
  }

  bool takesDirectObject() const {
    if (reading_.verbWords.empty() || reading_.pronounInVerb) return false;
    if (mainVerbIn(WordList::transitive)) return true;
    for (const WordList list : {WordList::intransitive, WordList::dative, WordList::copulative, WordList::weather})
      if (mainVerbIn(list)) return false;
    return true;
  }

  void collectClitics() {
    for (const SchoolNode* part : reading_.parts) {
      if (!part->children.empty() || part->words.size() != 1 || (part->label != "CD" && part->label != "CI")) continue;
      const std::string word = lowerCaseText(part->words.front());
      if (const auto known = facts_.clitics.find(word); known != facts_.clitics.end())
        clitics_.push_back({word, known->second, part->label == "CD"});
    }
    const bool phraseObject = std::any_of(reading_.parts.begin(), reading_.parts.end(),
                                          [](const SchoolNode* part) { return functionOf(part->label) == "CD"; });
    const auto& attached = reading_.attached;
    for (std::size_t i = 0; i < attached.size(); ++i) {
      const Clitic& clitic = facts_.clitics.at(attached[i]);
      if (attached.size() == 1 && pronominalWith(clitic)) {
        pronominalPronoun_ = true;
        continue;
      }
      const bool laterObject =
          std::any_of(attached.begin() + static_cast<long>(i) + 1, attached.end(),
                      [&](const std::string& w) { return facts_.clitics.at(w).kind == CliticCase::direct; });
      bool direct = clitic.kind == CliticCase::direct;
      if (clitic.kind == CliticCase::either || clitic.kind == CliticCase::se) direct = !phraseObject && !laterObject;
      clitics_.push_back({attached[i], clitic, direct});
    }
  }

  // A pronoun on the form of a verb the knowledge lists as pronominal, of the subject's person.
  bool pronominalWith(const Clitic& clitic) const {
    const auto& readings = mainVerb();
    const bool listed = std::any_of(readings.begin(), readings.end(), [&](const VerbReading& r) {
      return facts_.has(WordList::pronominal, r.lemma + "se");
    });
    return listed && (clitic.kind == CliticCase::se || matchesSubject(clitic));
  }

  // Only me, te, se, nos, os can stand for the subject itself. An omitted
  // subject of two persons, (yo/él), leaves me undecided; se takes no first person.
  bool matchesSubject(const Clitic& clitic) const {
    if (clitic.kind == CliticCase::direct || clitic.kind == CliticCase::indirect) return false;
    const auto persons = this->persons();
    if (persons.empty() || reading_.omitted.find('/') != std::string::npos) return clitic.kind == CliticCase::se;
    return std::any_of(persons.begin(), persons.end(), [&](const Person& p) {
      return p.person == clitic.person && (clitic.kind == CliticCase::se || p.plural == clitic.plural);
    });
  }

  bool pluralSubject(const Clitic& clitic) const {
    if (clitic.kind != CliticCase::se) return clitic.plural;
    const auto persons = this->persons();
    return std::any_of(persons.begin(), persons.end(), [](const Person& p) { return p.person == 3 && p.plural; });
  }

  // The se that stands for le before lo, la, los, las.
  bool standsForLe(const ClauseClitic& clitic) const {
    if (clitic.clitic.kind != CliticCase::se || clitic.direct) return false;
    return std::any_of(clitics_.begin(), clitics_.end(), [](const ClauseClitic& other) {
      return other.clitic.kind == CliticCase::direct && other.clitic.person == 3;
    });
  }

  bool saysEachOther() const {
    std::string text = " ";
    for (const TreeWord& word : map_.words)
      if (word.clause != kNoClause && &map_.clauses[word.clause] == &clause_) text += word.lower + " ";
    for (const std::string& phrase : facts_.lists[static_cast<std::size_t>(WordList::mutual)])
      if (text.find(" " + phrase + " ") != std::string::npos) return true;
    return false;
  }

  std::optional<std::string> form() const {
    if (reading_.pronounInVerb || pronominalPronoun_) return std::string("pronominal");
    for (const ClauseClitic& clitic : clitics_) {
      if (standsForLe(clitic) || !matchesSubject(clitic.clitic)) continue;
      const bool reciprocal = pluralSubject(clitic.clitic) && (mainVerbIn(WordList::reciprocal) || saysEachOther());
      std::string name = reciprocal ? std::string("recíproca") : "reflexiva";
      return name + (clitic.direct ? " directa" : " indirecta");
    }
    return std::nullopt;
  }

  bool directObject() const {
    if (reading_.hasPart("CD")) return true;
    if (std::any_of(clitics_.begin(), clitics_.end(), [](const ClauseClitic& c) { return c.direct; })) return true;
    return linkIsObject();
  }

  // The relative or interrogative pronoun of the link as the clause's CD.
  bool linkIsObject() const {
    if (!clause_.link || clause_.kind == "O" || !takesDirectObject()) return false;
    std::vector<std::string> words;
    for (const std::string& word : clause_.link->words) words.push_back(lowerCaseText(word));
    // The whole link first: los que, with no antecedent, stands for persons.
    std::string link;
    for (const std::string& word : words) link += (link.empty() ? "" : " ") + word;
    auto pronoun = facts_.linkPronouns.find(link);
    if (pronoun == facts_.linkPronouns.end()) pronoun = facts_.linkPronouns.find(words.back());
    if (pronoun == facts_.linkPronouns.end()) return false;
    // Only relative and interrogative links hold a pronoun, and among
    // adverbial clauses only the comparison's de lo que.
    const bool comparison = clause_.kind.starts_with("PSAdv-comparaci");
    if (clause_.kind == "PSSust" && !facts_.has(WordList::questionPronoun, words.back())) return false;
    if (clause_.kind.starts_with("PSAdv-") && !(comparison && words.size() > 1)) return false;
    for (std::size_t w = 0; w + 1 < words.size(); ++w)
      if (!comparison && lookup_.preposition(words[w]) && !facts_.has(WordList::objectPreposition, words[w]))
        return false;
    return reading_.subject || !linkIsSubject(pronoun->second, words);
  }

  // Agreement first; where it does not decide, a person or an animal is the subject.
  // With no antecedent, the number is the link's own: that of its article
  // (los que) or of its pronoun (quienes); que alone has none.
  bool linkIsSubject(bool personPronoun, const std::vector<std::string>& link) const {
    if (reading_.finite.empty()) return false;
    std::optional<bool> plural;
    bool person = personPronoun;
    if (clause_.antecedent && !clause_.antecedent->words.empty()) {
      const std::string noun = lowerCaseText(clause_.antecedent->words.back());
      person = listHoldsNoun(facts_, WordList::personNoun, noun);
      plural = noun.ends_with('s');
    } else {
      const bool bare = link.back() == "que";
      if (!bare || link.size() > 1) plural = link[link.size() - (bare ? 2 : 1)].ends_with('s');
    }
    const bool agrees = std::any_of(reading_.finite.begin(), reading_.finite.end(), [&](const VerbReading& r) {
      return (r.inflection.persons & (1u << 3)) && (!plural || r.inflection.plural == *plural);
    });
    return agrees && person;
  }

  // An impersonal verb is in the third person singular.
  bool impersonalForm() const {
    if (reading_.finite.empty()) return true;
    return std::any_of(reading_.finite.begin(), reading_.finite.end(),
                       [](const VerbReading& r) { return (r.inflection.persons & (1u << 3)) && !r.inflection.plural; });
  }

  bool ownWordIn(WordList list) const {
    return std::any_of(map_.words.begin(), map_.words.end(), [&](const TreeWord& word) {
      return word.clause != kNoClause && &map_.clauses[word.clause] == &clause_ && facts_.has(list, word.lower);
    });
  }

  // hay, hace frío, es tarde: the verb that decides is the last of the N, or
  // one that a word that is no verb follows (hay que).
  bool grammaticalisedImpersonal() const {
    const std::size_t words = reading_.verbWords.size();
    for (std::size_t w = 0; w < words; ++w) {
      if (w + 1 < words && !reading_.verbReadings[w + 1].empty()) continue;
      for (const VerbReading& verb : reading_.verbReadings[w]) {
        const auto impersonal = facts_.impersonals.find(verb.lemma);
        if (impersonal != facts_.impersonals.end() && (!impersonal->second || ownWordIn(*impersonal->second)))
          return true;
      }
    }
    return false;
  }

  std::string personality() const {
    if (reading_.impersonalSe) return "impersonal refleja";
    if (reading_.subject || reading_.verbWords.empty() || !impersonalForm()) return "personal";
    for (std::size_t w = 0; w < reading_.verbWords.size(); ++w)
      if (reading_.verbIn(w, WordList::weather, facts_)) return std::string("impersonal de fenómeno meteorológico");
    if (grammaticalisedImpersonal()) return "impersonal gramaticalizada";
    return "personal";
  }

  const TreeClause& clause_;
  const ClauseMap& map_;
  const std::vector<ClauseReading>& readings_;
  const ClauseReading& reading_;
  const VerbLookup& lookup_;
  const SchoolKnowledge::Facts& facts_;
  std::vector<ClauseClitic> clitics_;
  bool pronominalPronoun_ = false;
};

}  // namespace

std::string clauseProperties(std::size_t clause, const ClauseMap& map, const std::vector<ClauseReading>& readings,
                             const VerbLookup& lookup) {
  return ClauseProperties(clause, map, readings, lookup).text();
}

}  // namespace querval::school
