#include "checker/decisive_tests.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "checker/inflected_forms.h"
#include "checker/italic.h"
#include "checker/test_knowledge.h"
#include "checker/voice_forms.h"
#include "school/knowledge_facts.h"
#include "system/unicode_text.h"

namespace querval::checker {

namespace {

constexpr int kNone = -1;

struct Part {
  std::string label;
  std::size_t begin = 0, end = 0;
  int parent = kNone;
  std::vector<int> children;
  bool wordLevel = false;
};

bool isClauseLabel(std::string_view label) {
  const auto colon = label.find(':');
  return label == "O" || (colon != std::string_view::npos && label.substr(colon + 1).starts_with("PS"));
}

std::string_view kindOf(std::string_view label) {
  const auto colon = label.find(':');
  return colon == std::string_view::npos ? label : label.substr(colon + 1);
}

// A sentence rewritten by a test: words taken out, replaced or put before
// others, by their index in the sentence.
struct Rewrite {
  std::map<std::size_t, std::string> replaced;  // an empty text takes the word out
  std::map<std::size_t, std::string> before;    // put before the word (words.size(): at the end)
  void remove(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) replaced[i] = "";
  }
  void replace(std::size_t begin, std::size_t end, std::string by) {
    remove(begin + 1, end);
    replaced[begin] = std::move(by);
  }
};

}  // namespace

struct DecisiveTests::Parts {
  std::vector<std::string> words;
  std::vector<school::SchoolSentence::Mark> marks;
  std::vector<Part> parts;

  int add(const AnalysisTree& tree, int parent) {
    const int at = static_cast<int>(parts.size());
    parts.push_back({tree.label, words.size(), words.size(), parent, {}, tree.children.empty()});
    if (tree.label != "SO") words.insert(words.end(), tree.words.begin(), tree.words.end());
    for (const AnalysisTree& child : tree.children) {
      const int index = add(child, at);
      parts[at].children.push_back(index);
    }
    parts[at].end = words.size();
    return at;
  }

  int find(std::string_view label, std::size_t begin, std::size_t end) const {
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (parts[i].label == label && parts[i].begin == begin && parts[i].end == end) return static_cast<int>(i);
    return kNone;
  }

  std::string text(std::size_t begin, std::size_t end) const {
    std::string joined;
    for (std::size_t i = begin; i < end; ++i) joined += (joined.empty() ? "" : " ") + words[i];
    return joined;
  }
  std::string text(int part) const { return text(parts[part].begin, parts[part].end); }

  int clauseOf(int part) const {
    for (int at = parts[part].parent; at != kNone; at = parts[at].parent)
      if (isClauseLabel(parts[at].label)) return at;
    return kNone;
  }

  int childLabelled(int part, std::string_view label) const {
    for (const int child : parts[part].children)
      if (parts[child].label == label) return child;
    return kNone;
  }

  int childStarting(int part, std::string_view prefix) const {
    for (const int child : parts[part].children)
      if (parts[child].label.starts_with(prefix)) return child;
    return kNone;
  }

  int predicateOf(int clause) const {
    const int verbal = childLabelled(clause, "PV:SV");
    return verbal != kNone ? verbal : childLabelled(clause, "PN:SV");
  }

  // The verb group's "N" of the clause.
  int verbGroupOf(int clause) const {
    const int predicate = clause == kNone ? kNone : predicateOf(clause);
    return predicate == kNone ? kNone : childLabelled(predicate, "N");
  }
};

DecisiveTests::DecisiveTests(const AnalysisTree& key, const InflectedForms& forms,
                             std::vector<school::SchoolSentence::Mark> marks)
    : parts_(std::make_unique<Parts>()), forms_(forms) {
  parts_->add(key, kNone);
  // Marks of another sentence than the key's would fall between the wrong words.
  if (!marks.empty() && marks.back().beforeWord <= parts_->words.size()) parts_->marks = std::move(marks);
}

DecisiveTests::~DecisiveTests() = default;

namespace {

class Test {
 public:
  Test(const DecisiveTests::Parts& parts, const InflectedForms& forms) : p_(parts), forms_(forms) {}

  std::string of(int part) const {
    const std::string& label = p_.parts[part].label;
    if (label.starts_with("Suj:")) return subject(part);
    if (label == "SO") return omittedSubject(part);
    if (isClauseLabel(label) && label != "O") return clause(part);
    if (label.starts_with("CD")) return directObject(part);
    if (label.starts_with("CI")) return indirectObject(part);
    if (label.starts_with("Atrib:")) return attribute(part);
    if (label.starts_with("CPvo:")) return predicative(part);
    if (label.starts_with("CRég:")) return regime(part);
    if (label.starts_with("CC:")) return circumstance(part);
    if (label.starts_with("CAg:")) return agent(part);
    return described(part);
  }

 private:
  std::string word(std::size_t index) const { return p_.words[index]; }

  // A word of the rewritten sentence with the marks written against it.
  struct Written {
    std::string opening, word, closing;
  };

  // The marks a rewritten sentence keeps: all but a final full stop; all
  // but those of questions and exclamations, for a question of its own;
  // none, for a clause asked alone.
  enum class Marks { all, inner, none };

  // The whole sentence with the changes and the marks kept, its first
  // letter a capital when the sentence's was.
  std::string sentence(const Rewrite& rewrite, Marks kept = Marks::all) const {
    std::vector<Written> out;
    std::string opening;  // marks that go before the next word written
    const auto write = [&](const std::string& text) {
      if (text.empty()) return;
      out.push_back({opening, text, {}});
      opening.clear();
    };
    auto mark = p_.marks.begin();
    for (std::size_t i = 0; i <= p_.words.size(); ++i) {
      for (; mark != p_.marks.end() && mark->beforeWord == i; ++mark) {
        if (kept == Marks::none || (kept == Marks::inner && isSentenceMark(mark->mark))) continue;
        if (isOpeningMark(mark->mark)) appendUtf8(opening, mark->mark);
        else if (!out.empty() && !(i == p_.words.size() && mark->mark == U'.'))
          appendUtf8(out.back().closing, mark->mark);
      }
      if (const auto put = rewrite.before.find(i); put != rewrite.before.end()) write(put->second);
      if (i == p_.words.size()) break;
      const auto changed = rewrite.replaced.find(i);
      write(changed == rewrite.replaced.end() ? word(i) : changed->second);
    }
    if (out.empty()) return "";
    capitalised(out);
    std::string text;
    for (const Written& each : out) text += (text.empty() ? "" : " ") + each.opening + each.word + each.closing;
    return text;
  }

  static bool isOpeningMark(char32_t mark) {
    return std::u32string_view(U"¿¡(«\"").find(mark) != std::u32string_view::npos;
  }
  static bool isSentenceMark(char32_t mark) {
    return std::u32string_view(U"¿?¡!").find(mark) != std::u32string_view::npos;
  }

  // The sentence's first word moved from the start loses its capital, and
  // the word now first takes it.
  void capitalised(std::vector<Written>& out) const {
    const std::string& first = p_.words.front();
    if (out.front().word == first || withCapitalOf(first, "a") != "A") return;
    for (Written& moved : out)
      if (moved.word == first && !forms_.read(first, true).properNoun) moved.word = withCapitalOf("a", first);
    out.front().word = withCapitalOf(first, out.front().word);
  }

  int clauseOf(int part) const { return p_.clauseOf(part); }

  std::optional<std::size_t> finiteVerbOf(int clause) const {
    const int group = p_.verbGroupOf(clause);
    if (group == kNone) return std::nullopt;
    for (std::size_t i = p_.parts[group].begin; i < p_.parts[group].end; ++i)
      if (forms_.read(word(i), i == 0).finiteVerb()) return i;
    return std::nullopt;
  }

  // The words of the phrase in the other number, into the rewrite: its
  // determiners, núcleo and adjectives; false when one has no such form
  // or the phrase holds a part that would have to change too.
  bool inOtherNumber(int phrase, Rewrite& rewrite) const {
    if (beforeStressedA(phrase)) return false;
    const bool adjectivePhrase = kindOf(p_.parts[phrase].label) == "SAdj";
    for (const int child : p_.parts[phrase].children) {
      const Part& part = p_.parts[child];
      if (part.label == "CN:SP" || part.label == "Cuant" || part.label == "SP") continue;
      if (adjectivePhrase && isClauseLabel(part.label)) continue;  // más alta que yo: the comparison stays
      if (part.label == "Ady:SAdj" || part.label == "Atrib:SAdj" || part.label == "CPvo:SAdj") {
        if (!inOtherNumber(child, rewrite)) return false;
        continue;
      }
      if (part.label != "Det" && part.label != "N") return false;
      if (part.end - part.begin != 1) return false;
      const std::size_t at = part.begin;
      const auto other = forms_.otherNumber(word(at), at == 0);
      if (!other) return false;
      rewrite.replaced[at] = *other;
    }
    return true;
  }

  std::string subject(int part) const {
    const std::string subjectWords = p_.text(part);
    const int clause = clauseOf(part);
    const auto verb = clause == kNone ? std::nullopt : finiteVerbOf(clause);
    if (kindOf(p_.parts[part].label).starts_with("PSSust")) return clauseSubject(part);
    const std::string stated = "el sujeto concuerda con el verbo en número y persona: si cambias el número de " +
                               italic(subjectWords) + ", el verbo cambia con él; el sujeto es " + italic(subjectWords);
    if (!verb) return stated;
    // Another verb or a subordinate clause may agree with the subject too.
    if (!onlyVerbOfSentence(clause)) return stated;
    const auto verbForm = forms_.verbInOtherNumber(word(*verb), *verb == 0, personOf(part));
    if (!verbForm) return stated;
    Rewrite rewrite;
    if (!inOtherNumber(part, rewrite) || !agreeingPartsInOtherNumber(clause, rewrite)) {
      // A subject whose words cannot all change (a name, an apposition, a
      // noun of one number) gives way to the third-person pronoun of the
      // other number, of the gender the agreeing words need.
      rewrite = {};
      const auto pronoun = pronounOfOtherNumber(part, *verb);
      if (!pronoun || !agreeingPartsInOtherNumber(clause, rewrite)) return stated;
      if (!rewrite.replaced.empty() && !genderAndNumber(part)) return stated;
      rewrite.replace(p_.parts[part].begin, p_.parts[part].end, *pronoun);
    }
    rewrite.replaced[*verb] = *verbForm;
    if (!passiveParticipleInOtherNumber(clause, rewrite) || !siblingsInOtherNumber(clause, *verb, rewrite))
      return stated;
    return "si dices " + italic(changedWords(rewrite, part)) + ", el verbo cambia: " + italic(sentence(rewrite)) +
           "; el sujeto es " + italic(subjectWords);
  }

  // The clause's verb group is the predicate's only one, and no clause
  // that hangs from it has a part that agrees with its subject: a clause
  // with a finite verb has a subject of its own, an infinitive or a gerund
  // with an attribute or a predicative agrees with this one.
  bool onlyVerbOfSentence(int clause) const {
    const int predicate = p_.predicateOf(clause);
    if (predicate == kNone || p_.childLabelled(predicate, "Nexo") != kNone) return false;
    int groups = 0;
    for (const int child : p_.parts[predicate].children) groups += p_.parts[child].label == "N";
    if (groups != 1) return false;
    for (std::size_t i = 0; i < p_.parts.size(); ++i) {
      if (static_cast<int>(i) == clause || !isClauseLabel(p_.parts[i].label)) continue;
      for (int at = p_.parts[i].parent; at != kNone; at = p_.parts[at].parent)
        if (at == clause && !ownSubjectClause(static_cast<int>(i))) return false;
    }
    return true;
  }

  // The members of a coordination beside this one whose omitted subject
  // is this one's (El alumno ni habla ni sonríe: los alumnos ni hablan ni
  // sonríen) change their verbs too; false when one cannot.
  bool siblingsInOtherNumber(int clause, std::size_t verb, Rewrite& rewrite) const {
    const int parent = p_.parts[clause].parent;
    if (parent == kNone) return true;
    for (const int sibling : p_.parts[parent].children) {
      if (sibling == clause || p_.childLabelled(sibling, "SO") == kNone) continue;
      const auto siblingVerb = finiteVerbOf(sibling);
      if (!siblingVerb || !onlyVerbOfSentence(sibling) || !agreeingPartsInOtherNumber(sibling, rewrite)) return false;
      if (!samePersonAndNumber(*siblingVerb, verb)) continue;  // another subject
      const auto form = forms_.verbInOtherNumber(word(*siblingVerb), *siblingVerb == 0, 3);
      if (!form) return false;
      rewrite.replaced[*siblingVerb] = *form;
    }
    return true;
  }

  bool samePersonAndNumber(std::size_t a, std::size_t b) const {
    const auto readingsOf = [&](std::size_t at) { return forms_.read(word(at), at == 0).verbs; };
    for (const school::VerbReading& first : readingsOf(a))
      for (const school::VerbReading& second : readingsOf(b))
        if (first.inflection.form == school::VerbForm::finite && second.inflection.form == school::VerbForm::finite &&
            (first.inflection.persons & second.inflection.persons) != 0 &&
            first.inflection.plural == second.inflection.plural)
          return true;
    return false;
  }

  // The participle of a passive verb group agrees with the subject
  // (serán entregados: será entregado).
  bool passiveParticipleInOtherNumber(int clause, Rewrite& rewrite) const {
    const int group = p_.verbGroupOf(clause);
    bool afterAuxiliary = false;
    for (std::size_t i = p_.parts[group].begin; i < p_.parts[group].end; ++i) {
      const auto reading = forms_.read(word(i), i == 0);
      if (afterAuxiliary && reading.verbOf(school::VerbForm::participle)) {
        const auto other = forms_.participleOfOtherNumber(word(i));
        if (!other) return false;
        rewrite.replaced[i] = *other;
      }
      for (const school::VerbReading& verb : reading.verbs)
        afterAuxiliary = afterAuxiliary || forms_.facts().has(school::WordList::passiveAuxiliary, verb.lemma);
    }
    return true;
  }

  bool ownSubjectClause(int clause) const {
    if (finiteVerbOf(clause)) return true;
    const int predicate = p_.predicateOf(clause);
    if (predicate == kNone) return false;
    for (const int child : p_.parts[predicate].children)
      if (p_.parts[child].label.starts_with("Atrib:") || p_.parts[child].label.starts_with("CPvo:")) return false;
    return true;
  }

  // "ellos" for a singular subject of a verb in the third person, "él" for
  // a plural one; feminine when its determiner says so.
  std::optional<std::string> pronounOfOtherNumber(int part, std::size_t verb) const {
    std::optional<bool> plural;
    for (const school::VerbReading& reading : forms_.read(word(verb), verb == 0).verbs)
      if (reading.inflection.form == school::VerbForm::finite && (reading.inflection.persons & (1u << 3)) != 0)
        plural = reading.inflection.plural;
    if (!plural) return std::nullopt;
    const auto gender = genderAndNumber(part);
    const bool feminine = gender && gender->first == 'f';
    if (*plural) return feminine ? "ella" : "él";
    return feminine ? "ellas" : "ellos";
  }

  // The person of a subject: that of its pronoun (yo, vosotras), or the third.
  int personOf(int part) const {
    const int noun = p_.childLabelled(part, "N");
    if (noun == kNone || p_.parts[noun].end - p_.parts[noun].begin != 1) return 3;
    const auto reading = forms_.read(word(p_.parts[noun].begin), p_.parts[noun].begin == 0);
    return reading.subjectPronoun ? reading.person.person : 3;
  }

  // A clause as subject stands for "eso", which agrees with the verb.
  std::string clauseSubject(int part) const {
    Rewrite rewrite;
    rewrite.replace(p_.parts[part].begin, p_.parts[part].end, "eso");
    return "la proposición se cambia por " + italic("eso") +
           ", que concuerda con el verbo: " + italic(sentence(rewrite)) + "; el sujeto es " + italic(p_.text(part));
  }

  std::string wordAfter(const Rewrite& rewrite, std::size_t i) const {
    const auto changed = rewrite.replaced.find(i);
    return changed == rewrite.replaced.end() ? word(i) : changed->second;
  }

  std::string changedWords(const Rewrite& rewrite, int part) const {
    std::string text;
    for (std::size_t i = p_.parts[part].begin; i < p_.parts[part].end; ++i) {
      const std::string after = wordAfter(rewrite, i);
      if (after.empty()) continue;  // taken out
      text += (text.empty() ? "" : " ") + after;
    }
    return text;
  }

  // The attribute and the predicative complement agree with the subject too.
  bool agreeingPartsInOtherNumber(int clause, Rewrite& rewrite) const {
    const int predicate = p_.predicateOf(clause);
    for (const int holder : {clause, predicate}) {
      if (holder == kNone) continue;
      for (const int child : p_.parts[holder].children) {
        const std::string& label = p_.parts[child].label;
        if (label == "Atrib:SAdv" || isQuestionWord(child)) continue;  // cómo, así, bien: no number to change
        if (label == "Atrib:SAdj" || label == "Atrib:SN" || label == "CPvo:SAdj") {
          if (!inOtherNumber(child, rewrite)) return false;
        } else if ((label.starts_with("Atrib:") && label != "Atrib:SP") || label.starts_with("CPvo:")) {
          return false;
        }
      }
    }
    return true;
  }

  std::string omittedSubject(int part) const {
    const int clause = clauseOf(part) == kNone ? 0 : clauseOf(part);
    const int group = p_.verbGroupOf(p_.parts[part].parent == kNone ? clause : p_.parts[part].parent);
    const std::string verb = group == kNone ? "el verbo" : italic(p_.text(group));
    return "el sujeto no está escrito: lo dice la terminación de " + verb;
  }

  // "el" or "un" before a feminine noun with a stressed a (el agua, las
  // aguas), which the determiner's own forms do not show.
  bool beforeStressedA(int phrase) const {
    const int determiner = p_.childLabelled(phrase, "Det");
    const int noun = p_.childLabelled(phrase, "N");
    if (determiner == kNone || noun == kNone) return false;
    const std::string article = lowerCaseText(word(p_.parts[determiner].begin));
    const std::string nounWord = lowerCaseText(word(p_.parts[noun].begin));
    if (article != "el" && article != "un") return false;
    if (forms_.nounGender(nounWord) == 'm') return false;  // el abrigo, un almuerzo
    for (const std::string_view stressedA : {"a", "á", "ha", "há"})
      if (nounWord.starts_with(stressedA)) return true;
    return false;
  }

  // The gender ('m', 'f') and number of a noun phrase as its determiner
  // shows them; none when no determiner shows the gender, or "el" stands
  // before a feminine noun with a stressed a (el agua).
  std::optional<std::pair<char, bool>> genderAndNumber(int phrase) const {
    const int determiner = p_.childLabelled(phrase, "Det");
    const int noun = p_.childLabelled(phrase, "N");
    if (noun == kNone || beforeStressedA(phrase)) return std::nullopt;
    std::string article;
    if (determiner != kNone) article = lowerCaseText(word(p_.parts[determiner].begin));
    else if (const auto contracted = contractedArticle(p_.parts[phrase].parent)) article = *contracted;
    else return genderOfBareNoun(phrase, noun);
    const auto& determiners = forms_.tests().determiners;
    const auto form = determiners.find(article);
    if (form == determiners.end()) return std::nullopt;  // a bare noun shows neither
    if (form->second.gender != 0) return std::pair{form->second.gender, form->second.plural};
    // "mi", "su": the noun or an adjective of the phrase may show it.
    char gender = forms_.sureGender(word(p_.parts[noun].begin));
    if (gender == 0) gender = forms_.nounGender(word(p_.parts[noun].begin));
    const int adjective = p_.childLabelled(phrase, "Ady:SAdj");
    const int adjectiveWord = adjective == kNone ? kNone : p_.childLabelled(adjective, "N");
    if (gender == 0 && adjectiveWord != kNone) gender = forms_.sureGender(word(p_.parts[adjectiveWord].begin));
    if (gender == 0) return std::nullopt;
    return std::pair{gender, form->second.plural};
  }

  // A noun without a determiner: the gender the knowledge gives it, and
  // the number its reading shows.
  std::optional<std::pair<char, bool>> genderOfBareNoun(int phrase, int noun) const {
    if (p_.childLabelled(phrase, "Nexo") != kNone || p_.parts[noun].end - p_.parts[noun].begin != 1)
      return std::nullopt;
    const std::string& nounWord = word(p_.parts[noun].begin);
    const auto reading = forms_.read(nounWord, p_.parts[noun].begin == 0);
    if (reading.properNoun || (reading.number != school::kSingular && reading.number != school::kPlural))
      return std::nullopt;
    char gender = forms_.nounGender(nounWord);
    const int adjective = p_.childLabelled(phrase, "Ady:SAdj");
    const int adjectiveWord = adjective == kNone ? kNone : p_.childLabelled(adjective, "N");
    if (gender == 0 && adjectiveWord != kNone) gender = forms_.sureGender(word(p_.parts[adjectiveWord].begin));
    if (gender == 0) return std::nullopt;
    return std::pair{gender, reading.number == school::kPlural};
  }

  // The article of "al" or "del" at the head of the prepositional phrase.
  std::optional<std::string> contractedArticle(int phrase) const {
    const int link = phrase == kNone ? kNone : p_.childLabelled(phrase, "E");
    if (link == kNone) return std::nullopt;
    const auto& contractions = forms_.facts().contractions;
    const auto found = contractions.find(lowerCaseText(word(p_.parts[link].begin)));
    if (found == contractions.end()) return std::nullopt;
    return found->second.article;
  }

  // The noun phrase of the part: itself, or the term of its preposition.
  int nounPhraseOf(int part) const {
    if (p_.parts[part].label.ends_with(":SN")) return part;
    return p_.childLabelled(part, "Térm:SN");
  }

  std::string termOf(int part) const {
    const int term = p_.childStarting(part, "Térm:");
    return term == kNone ? p_.text(part) : p_.text(term);
  }

  bool isQuestionWord(int part) const {
    for (std::size_t i = p_.parts[part].begin; i < p_.parts[part].end; ++i) {
      const auto reading = forms_.read(word(i), i == 0);
      if (reading.questionPronoun || reading.questionAdverb) return true;
    }
    return false;
  }

  // Where an unstressed pronoun goes: joined to the end of an infinitive
  // that ends the verb group (leerlas, hay que entregarlo, voy a hacerlo),
  // or before a finite verb group, after the pronouns already there. A
  // gerund would need an accent (sabiéndola).
  struct PronounPlace {
    std::size_t word = 0;
    bool joined = false;
  };
  std::optional<PronounPlace> pronounPlace(int part) const {
    const int clause = clauseOf(part);
    const int group = clause == kNone ? kNone : p_.verbGroupOf(clause);
    if (group == kNone) return std::nullopt;
    for (std::size_t i = p_.parts[group].begin; i < p_.parts[group].end; ++i)
      if (hasPronounAttached(word(i))) return std::nullopt;
    const std::size_t first = p_.parts[group].begin, last = p_.parts[group].end - 1;
    if (forms_.read(word(last), last == 0).verbOf(school::VerbForm::infinitive)) return PronounPlace{last, true};
    if (forms_.read(word(first), first == 0).finiteVerb()) return PronounPlace{first, false};
    return std::nullopt;
  }

  void putPronoun(Rewrite& rewrite, const PronounPlace& place, const std::string& pronoun) const {
    if (place.joined) rewrite.replaced[place.word] = wordAfter(rewrite, place.word) + pronoun;
    else rewrite.before[place.word] = pronoun;
  }

  // "lavarte", "diciéndolo": a pronoun after an infinitive or a gerund,
  // which another pronoun would have to join (te las tienes que lavar).
  bool hasPronounAttached(const std::string& verb) const {
    const std::string lower = lowerCaseText(verb);
    for (const auto& [clitic, facts] : forms_.facts().clitics) {
      if (lower.size() <= clitic.size() || !lower.ends_with(clitic)) continue;
      const auto rest = forms_.read(lower.substr(0, lower.size() - clitic.size()));
      if (rest.verbOf(school::VerbForm::infinitive) || rest.verbOf(school::VerbForm::gerund)) return true;
    }
    return false;
  }

  bool clauseHasClitic(int part, std::string_view label) const {
    const int clause = clauseOf(part);
    const int predicate = clause == kNone ? kNone : p_.predicateOf(clause);
    return predicate != kNone && p_.childLabelled(predicate, label) != kNone;
  }

  std::string directObject(int part) const {
    const std::string stated =
        "se cambia por " + italic("lo") + ", " + italic("la") + ", " + italic("los") + " o " + italic("las");
    if (p_.parts[part].wordLevel) return italic(p_.text(part)) + " es el pronombre de complemento directo";
    const int phrase = nounPhraseOf(part);
    const auto place = pronounPlace(part);
    const auto gender = phrase == kNone ? std::nullopt : genderAndNumber(phrase);
    if (!gender || !place || isQuestionWord(part) || clauseHasClitic(part, "CD")) return stated;
    const int indirect = clauseOf(part) == kNone ? kNone : p_.childLabelled(p_.predicateOf(clauseOf(part)), "CI");
    if (indirect != kNone && lowerCaseText(p_.text(indirect)).starts_with("le")) return stated;
    const std::string pronoun = std::string(gender->first == 'm' ? "lo" : "la") + (gender->second ? "s" : "");
    Rewrite rewrite;
    rewrite.remove(p_.parts[part].begin, p_.parts[part].end);
    putPronoun(rewrite, *place, pronoun);
    const std::string replaced = "se cambia por " + italic(pronoun) + ": " + italic(sentence(rewrite));
    const auto passive = passiveOf(part, *gender);
    return passive ? replaced + ", y en pasiva es el sujeto: " + italic(*passive) : replaced;
  }

  // The clause of a simple sentence with one verb and no pronoun beside
  // it, whose parts a change of voice can reorder.
  std::optional<int> voiceClause(int part) const {
    const int clause = clauseOf(part);
    if (clause != 0 || !onlyVerbOfSentence(clause) || isQuestionWord(0)) return std::nullopt;
    for (std::size_t i = 1; i < p_.parts.size(); ++i)
      if (isClauseLabel(p_.parts[i].label)) return std::nullopt;
    // The parts are written anew, without the commas between them.
    for (const school::SchoolSentence::Mark& mark : p_.marks)
      if (mark.beforeWord > 0 && mark.beforeWord < p_.words.size()) return std::nullopt;
    const int predicate = p_.predicateOf(clause);
    for (const int child : p_.parts[predicate].children)
      if (p_.parts[child].wordLevel && p_.parts[child].label != "N") return std::nullopt;  // me, se, lo...
    return clause;
  }

  // The parts of the clause in their order, but for those the change of
  // voice moves; "no" and the like go before the verb.
  struct Reordered {
    std::vector<std::string> before, negation, after;
  };
  Reordered reordered(int clause, std::initializer_list<int> moved) const {
    Reordered parts;
    const int group = p_.verbGroupOf(clause);
    const int predicate = p_.predicateOf(clause);
    for (const int holder : {clause, predicate})
      for (const int child : p_.parts[holder].children) {
        if (child == predicate || child == group || std::find(moved.begin(), moved.end(), child) != moved.end())
          continue;
        const std::string text = inSentenceCase(p_.text(child));
        if (forms_.tests().negatives.contains(lowerCaseText(text)) || lowerCaseText(text) == "no")
          parts.negation.push_back(text);
        else (p_.parts[child].begin < p_.parts[group].begin ? parts.before : parts.after).push_back(text);
      }
    return parts;
  }

  static std::string joinedSentence(const std::vector<std::string>& pieces) {
    std::string text;
    for (const std::string& piece : pieces)
      if (!piece.empty()) text += (text.empty() ? "" : " ") + piece;
    return withCapitalOf("A", text);
  }

  // "Un libro es leído por mi hermana": the CD as subject, ser in the
  // verb's tense and the CD's number, the participle agreeing with it, the
  // subject after "por".
  std::optional<std::string> passiveOf(int part, std::pair<char, bool> gender) const {
    const auto clause = voiceClause(part);
    if (!clause) return std::nullopt;
    const int subject = p_.childStarting(*clause, "Suj:SN");
    const int group = p_.verbGroupOf(*clause);
    // A bare noun would not stand as the subject before the verb.
    const int phrase = nounPhraseOf(part);
    const bool determined = phrase != kNone && (p_.childLabelled(phrase, "Det") != kNone || contractedArticle(part));
    if (subject == kNone || !determined || personOf(subject) != 3 || p_.parts[group].end - p_.parts[group].begin != 1)
      return std::nullopt;
    const std::string verb = word(p_.parts[group].begin);
    const VoiceForms voice(forms_);
    const auto auxiliary = voice.auxiliaryFor(verb, gender.second);
    if (!auxiliary) return std::nullopt;
    const auto lemma = onlyLemma(verb, school::VerbForm::finite);
    const auto participle = lemma ? voice.participle(*lemma, gender.first, gender.second) : std::nullopt;
    if (!participle) return std::nullopt;
    const Reordered rest = reordered(*clause, {part, subject});
    std::vector<std::string> pieces = rest.before;
    pieces.push_back(inSentenceCase(objectWords(part)));
    pieces.insert(pieces.end(), rest.negation.begin(), rest.negation.end());
    pieces.insert(pieces.end(), {*auxiliary, *participle, "por", inSentenceCase(p_.text(subject))});
    pieces.insert(pieces.end(), rest.after.begin(), rest.after.end());
    return joinedSentence(pieces);
  }

  // The verb of the form, when the word reading gives it one only.
  std::optional<std::string> onlyLemma(const std::string& verb, school::VerbForm form) const {
    std::optional<std::string> lemma;
    for (const school::VerbReading& reading : forms_.read(verb).verbs) {
      if (reading.inflection.form != form) continue;
      if (lemma && *lemma != reading.lemma) return std::nullopt;
      lemma = reading.lemma;
    }
    return lemma;
  }

  // The CD's words without the personal "a" (al conejo: el conejo).
  std::string objectWords(int part) const {
    const int term = p_.childStarting(part, "Térm:");
    if (term == kNone) return p_.text(part);
    const auto article = contractedArticle(part);
    return (article ? *article + " " : "") + p_.text(term);
  }

  // "La nieve cortó la carretera": the agent as subject, the verb in the
  // tense of ser and the agent's number, the subject as its CD.
  std::string agent(int part) const {
    const std::string stated =
        "en la oración activa, " + italic(termOf(part)) + " es el sujeto: es el complemento agente";
    const auto clause = voiceClause(part);
    const int term = p_.childStarting(part, "Térm:SN");
    if (!clause || term == kNone || prepositionOf(part) != "por") return stated;
    const int subject = p_.childStarting(*clause, "Suj:SN");
    const int group = p_.verbGroupOf(*clause);
    const auto plural = pluralOf(term);
    if (subject == kNone || !plural || p_.parts[group].end - p_.parts[group].begin != 2) return stated;
    const std::string auxiliary = word(p_.parts[group].begin);
    const auto lemma = onlyLemma(word(p_.parts[group].begin + 1), school::VerbForm::participle);
    const auto active = lemma ? VoiceForms(forms_).activeFor(auxiliary, *lemma, *plural) : std::nullopt;
    if (!active) return stated;
    const Reordered rest = reordered(*clause, {part, subject});
    std::vector<std::string> pieces = rest.before;
    pieces.push_back(inSentenceCase(p_.text(term)));
    pieces.insert(pieces.end(), rest.negation.begin(), rest.negation.end());
    pieces.insert(pieces.end(), {*active, inSentenceCase(p_.text(subject))});
    pieces.insert(pieces.end(), rest.after.begin(), rest.after.end());
    return "en la oración activa, " + italic(termOf(part)) + " es el sujeto: " + italic(joinedSentence(pieces)) +
           "; es el complemento agente";
  }

  std::optional<bool> pluralOf(int phrase) const {
    if (phrase == kNone) return std::nullopt;
    if (p_.childLabelled(phrase, "Nexo") != kNone) return true;
    const int noun = p_.childLabelled(phrase, "N");
    if (noun == kNone) return std::nullopt;
    const auto reading = forms_.read(word(p_.parts[noun].begin));
    if (reading.number == school::kSingular || reading.number == school::kPlural)
      return reading.number == school::kPlural;
    return std::nullopt;
  }

  std::string indirectObject(int part) const {
    const std::string stated = "se cambia por " + italic("le") + " o " + italic("les");
    if (p_.parts[part].wordLevel) return italic(p_.text(part)) + " es el pronombre de complemento indirecto";
    const auto plural = pluralOf(nounPhraseOf(part));
    const auto place = pronounPlace(part);
    if (!plural || !place || clauseHasClitic(part, "CD")) return stated;
    Rewrite rewrite;
    rewrite.remove(p_.parts[part].begin, p_.parts[part].end);
    const std::string pronoun = *plural ? "les" : "le";
    if (!clauseHasClitic(part, "CI")) putPronoun(rewrite, *place, pronoun);
    return "se cambia por " + italic(pronoun) + ": " + italic(sentence(rewrite));
  }

  std::string attribute(int part) const {
    const int clause = clauseOf(part);
    const int group = clause == kNone ? kNone : p_.verbGroupOf(clause);
    const std::string stated = "con " + italic("ser") + ", " + italic("estar") + " o " + italic("parecer") +
                               ", el atributo se cambia por " + italic("lo");
    const auto place = pronounPlace(part);
    if (group == kNone || !place || isQuestionWord(part) || !forms_.isCopulative(p_.text(group))) return stated;
    Rewrite rewrite;
    rewrite.remove(p_.parts[part].begin, p_.parts[part].end);
    putPronoun(rewrite, *place, "lo");
    return stated + ": " + italic(sentence(rewrite));
  }

  std::string predicative(int part) const {
    const int clause = clauseOf(part);
    const int subjectPart = clause == kNone ? kNone : p_.childStarting(clause, "Suj:");
    const std::string agrees =
        subjectPart == kNone ? "concuerda con el sujeto" : "concuerda con el sujeto " + italic(p_.text(subjectPart));
    Rewrite rewrite;
    rewrite.replace(p_.parts[part].begin, p_.parts[part].end, "así");
    return agrees + " y se cambia por " + italic("así") + ": " + italic(sentence(rewrite));
  }

  // The preposition of "al"/"del" and of the others.
  std::string prepositionOf(int part) const {
    const int link = p_.childLabelled(part, "E");
    if (link == kNone) return "";
    const std::string lower = lowerCaseText(word(p_.parts[link].begin));
    const auto& contractions = forms_.facts().contractions;
    if (const auto found = contractions.find(lower); found != contractions.end()) return found->second.preposition;
    return lower;
  }

  std::string regime(int part) const {
    const std::string preposition = prepositionOf(part);
    const std::string stated = "el verbo pide la preposición " + italic(preposition) +
                               ", que se queda con un pronombre: " + italic(preposition + " ello");
    const int phrase = nounPhraseOf(part);
    const int noun = phrase == kNone ? kNone : p_.childLabelled(phrase, "N");
    if (preposition.empty() || noun == kNone) return stated;
    const auto reading = forms_.read(word(p_.parts[noun].begin));
    if (!reading.noun || reading.properNoun ||
        school::listHoldsNoun(forms_.facts(), school::WordList::personNoun, reading.lower))
      return stated;
    Rewrite rewrite;
    rewrite.replace(p_.parts[part].begin, p_.parts[part].end, preposition + " ello");
    return "el verbo pide la preposición " + italic(preposition) +
           ", que se queda con el pronombre: " + italic(sentence(rewrite));
  }

  // The question a circumstance answers: by its adverb, by a noun of time,
  // or by its preposition.
  std::string questionOf(int part) const {
    const Part& cc = p_.parts[part];
    const int phrase = nounPhraseOf(part);
    const int noun = phrase == kNone ? kNone : p_.childLabelled(phrase, "N");
    if (noun != kNone && school::listHoldsNoun(forms_.facts(), school::WordList::timeNoun,
                                               forms_.read(word(p_.parts[noun].begin)).lower))
      return "cuándo";
    if (cc.label == "CC:SAdv") {
      const int adverb = p_.childLabelled(part, "N");
      return adverb == kNone ? "" : std::string(lookUp(forms_.tests().adverbQuestions, lowerCaseText(p_.text(adverb))));
    }
    const std::string preposition = prepositionOf(part);
    // "a" and "de" say where to and where from only after a verb of
    // movement (va a casa, sale de casa; not sale a tiempo).
    if (forms_.tests().movementPrepositions.contains(preposition) && !afterVerbOfMovement(part)) return "";
    if (termNamesPerson(part))
      if (const auto asked = lookUp(forms_.tests().personQuestions, preposition); !asked.empty())
        return std::string(asked);
    return std::string(lookUp(forms_.tests().prepositionQuestions, preposition));
  }

  // A name, a pronoun or a noun of persons as the term: con quién, not con qué.
  bool termNamesPerson(int part) const {
    const int phrase = nounPhraseOf(part);
    const int noun = phrase == kNone ? kNone : p_.childLabelled(phrase, "N");
    if (noun == kNone) return false;
    const auto reading = forms_.read(word(p_.parts[noun].begin), p_.parts[noun].begin == 0);
    return reading.properNoun || reading.subjectPronoun || reading.pronoun ||
           school::listHoldsNoun(forms_.facts(), school::WordList::personNoun, reading.lower);
  }

  bool afterVerbOfMovement(int part) const {
    const int clause = clauseOf(part);
    const int group = clause == kNone ? kNone : p_.verbGroupOf(clause);
    if (group == kNone) return false;
    for (std::size_t i = p_.parts[group].begin; i < p_.parts[group].end; ++i)
      for (const school::VerbReading& reading : forms_.read(word(i), i == 0).verbs)
        if (forms_.facts().has(school::WordList::movement, reading.lemma)) return true;
    return false;
  }

  std::string circumstance(int part) const {
    if (p_.parts[part].label == "CC:SAdv" && lowerCaseText(p_.text(part)) == "no") {
      const std::string denies = italic(p_.text(part)) + " niega lo que dice el verbo";
      // Without the "no", "no tengo nada" would not be Spanish.
      for (const std::string& each : p_.words)
        if (forms_.tests().negatives.contains(lowerCaseText(each)))
          return denies + ": es un circunstancial de negación";
      Rewrite rewrite;
      rewrite.remove(p_.parts[part].begin, p_.parts[part].end);
      return denies + ": sin él, la oración dice lo contrario: " + italic(sentence(rewrite));
    }
    const std::string question = questionOf(part);
    const std::string adverb(lookUp(forms_.tests().questionAdverbs, question));
    if (question.empty())
      return "dice una circunstancia del verbo: se cambia por un adverbio (" + italic("allí") + ", " +
             italic("entonces") + ", " + italic("así") + ")";
    const std::string answers = "responde a la pregunta " + italic("¿" + question + "?");
    if (adverb.empty()) return answers + askedOn(part, question);
    Rewrite rewrite;
    rewrite.replace(p_.parts[part].begin, p_.parts[part].end, adverb);
    return answers + " y se cambia por " + italic(adverb) + ": " + italic(sentence(rewrite));
  }

  // The clause asked by the question, its part left out, and the part as
  // the answer: "¿Con quién comimos paella?, con los abuelos". The clause
  // of the part, without its nexo, is asked alone, its subject after the
  // verb as a question has it; nothing for a clause with a mark inside, or
  // a question already.
  std::string askedOn(int part, const std::string& question) const {
    const int clause = clauseOf(part);
    if (clause == kNone || !onlyVerbOfSentence(clause) || isQuestionWord(clause) || p_.verbGroupOf(clause) == kNone)
      return "";
    const Part& asked = p_.parts[clause];
    const bool whole = asked.begin == 0 && asked.end == p_.words.size();
    for (const school::SchoolSentence::Mark& mark : p_.marks)
      if (!whole && mark.beforeWord > asked.begin && mark.beforeWord < asked.end) return "";
    const int group = p_.verbGroupOf(clause);
    Rewrite rewrite;
    rewrite.remove(0, asked.begin);
    rewrite.remove(asked.end, p_.words.size());
    if (const int link = p_.childLabelled(clause, "Nexo"); link != kNone)
      rewrite.remove(p_.parts[link].begin, p_.parts[link].end);
    rewrite.remove(p_.parts[part].begin, p_.parts[part].end);
    const int subjectPart = p_.childStarting(clause, "Suj:");
    if (subjectPart != kNone && p_.parts[subjectPart].end <= p_.parts[group].begin) {
      rewrite.remove(p_.parts[subjectPart].begin, p_.parts[subjectPart].end);
      rewrite.before[p_.parts[group].end] = inSentenceCase(p_.text(subjectPart));
    }
    const std::string body = inSentenceCase(sentence(rewrite, whole ? Marks::inner : Marks::none));
    const std::string answer = inSentenceCase(p_.text(part));
    return ": " + italic("¿" + withCapitalOf("A", question) + " " + body + "?") + ", " + italic(answer);
  }

  // Words moved from the start of the sentence lose its capital, unless a
  // name begins them.
  std::string inSentenceCase(const std::string& words) const {
    const auto firstEnd = words.find(' ');
    const std::string first = words.substr(0, firstEnd);
    if (forms_.read(first, true).properNoun) return words;
    return lowerCaseText(first) + (firstEnd == std::string::npos ? "" : words.substr(firstEnd));
  }

  std::string clause(int part) const {
    const std::string_view kind = kindOf(p_.parts[part].label);
    Rewrite rewrite;
    if (kind.starts_with("PSSust")) {
      rewrite.replace(p_.parts[part].begin, p_.parts[part].end, "eso");
      return "es una proposición sustantiva: se cambia por " + italic("eso") + ": " + italic(sentence(rewrite));
    }
    if (kind.starts_with("PSAdj")) {
      const int parent = p_.parts[part].parent;
      const int noun = parent == kNone ? kNone : p_.childLabelled(parent, "N");
      return "es una proposición adjetiva: se cambia por un adjetivo que va con " +
             (noun == kNone ? std::string("el nombre") : italic(p_.text(noun)));
    }
    const auto dash = kind.find('-');
    const std::string question(
        dash == std::string_view::npos ? "" : lookUp(forms_.tests().clauseQuestions, kind.substr(dash + 1)));
    const std::string adverb(lookUp(forms_.tests().questionAdverbs, question));
    if (question.empty()) return "es una proposición adverbial: dice una circunstancia del verbo";
    const std::string answers = "es una proposición adverbial: responde a la pregunta " + italic("¿" + question + "?");
    if (adverb.empty()) return answers;
    rewrite.replace(p_.parts[part].begin, p_.parts[part].end, adverb);
    return answers + " y se cambia por " + italic(adverb) + ": " + italic(sentence(rewrite));
  }

  std::string described(int part) const {
    const Part& node = p_.parts[part];
    const int parent = node.parent;
    const int noun = parent == kNone ? kNone : p_.childLabelled(parent, "N");
    const std::string nounWords = noun == kNone ? "el nombre" : italic(p_.text(noun));
    if (node.label == "N")
      return "el núcleo de " + italic(parent == kNone ? p_.text(part) : p_.text(parent)) + " es " +
             italic(p_.text(part)) + ": la palabra que no se puede quitar";
    if (node.label == "Det") return italic(p_.text(part)) + " determina al nombre " + nounWords;
    if (node.label == "CN:SP") return "completa al nombre " + nounWords + " y va con él";
    if (node.label == "Ady:SAdj") return "acompaña al nombre " + nounWords + " y concuerda con él";
    if (node.label == "Apos:SN") return "es otro nombre junto a " + nounWords + ", que dice lo mismo";
    if (node.label == "PN:SV" || node.label == "PV:SV")
      return "con " + italic("ser") + ", " + italic("estar") + " o " + italic("parecer") +
             " y un atributo, el predicado es nominal; con los demás verbos, verbal";
    if (node.label == "MP")
      return italic(p_.text(part)) + " marca la pasiva refleja: el sujeto es lo que se " +
             "dice del verbo y concuerda con él";
    if (node.label == "O") {
      const int group = p_.verbGroupOf(part);
      return "cada proposición tiene su verbo: esta es la de " +
             (group == kNone ? italic(p_.text(part)) : italic(p_.text(group)));
    }
    if (node.label.starts_with("Térm:")) return "es el término de la preposición que va delante";
    if (node.label == "Nexo") return italic(p_.text(part)) + " une las proposiciones o los sintagmas";
    return "";
  }

  const DecisiveTests::Parts& p_;
  const InflectedForms& forms_;
};

}  // namespace

std::string DecisiveTests::testFor(const Mistake& mistake) const {
  // A part the key lacks has no test on the sentence: the key shows where its words belong.
  const int part = parts_->find(mistake.keyLabel, mistake.begin, mistake.end);
  return part == kNone ? "" : Test(*parts_, forms_).of(part);
}

}  // namespace querval::checker
