// The rewritten sentences of the tests over every verb of the starter
// vocabulary in every person, number and tense its endings give: each form
// a rewrite puts in is checked against the word reading of the vocabulary
// and the knowledge (its verb, person, number and tense), not against a
// string typed here, and most tests come with their rewrite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "checker/decisive_tests.h"
#include "school/knowledge_facts.h"
#include "school/verb_tense.h"
#include "starter_files.h"
#include "system/unicode_text.h"

namespace querval::checker {
namespace {

using test_support::starterFiles;

const InflectedForms& forms() { return *starterFiles().forms; }

// The words of the sentence in italics that follows the text in the test:
// "el verbo cambia: *Nosotros cantamos*".
std::vector<std::string> italicWordsAfter(const std::string& test, const std::string& text) {
  const auto at = test.find(text + "*");
  std::vector<std::string> words;
  if (at == std::string::npos) return words;
  const auto open = at + text.size() + 1;
  const auto close = test.find('*', open);
  std::string word;
  for (const char c : test.substr(open, close - open)) {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::string lowered(const std::string& word) { return lowerCaseText(word); }

// The finite readings of the form as the word reading gives them, not guessed.
bool readAs(const std::string& form, const std::string& lemma, int person, bool plural) {
  const auto reading = forms().read(form);
  if (reading.guessed) return false;
  return std::any_of(reading.verbs.begin(), reading.verbs.end(), [&](const school::VerbReading& verb) {
    return verb.lemma == lemma && verb.inflection.form == school::VerbForm::finite &&
           (verb.inflection.persons & (1u << person)) != 0 && verb.inflection.plural == plural;
  });
}

// The tenses of the form the knowledge tells apart beyond the indicative
// (the subjunctives, the future, the conditional, the preterite); the
// present and the other tenses of the indicative are one here.
std::vector<school::Tense> tensesOf(const std::string& form) {
  std::vector<school::Tense> tenses = school::tensesOf(form, forms().read(form).verbs, forms().facts());
  std::erase_if(tenses, [](school::Tense tense) {
    return tense == school::Tense::present || tense == school::Tense::indicative || tense == school::Tense::imperative;
  });
  std::sort(tenses.begin(), tenses.end());
  return tenses;
}

// A form of the verb: its stem and an ending of the knowledge, where the
// word reading confirms it in that person and number.
struct VerbForm {
  std::string lemma, form;
  int person;
  bool plural;
};

// One verb in five of the vocabulary, in every tense, person and number
// (all of them take a minute under the sanitizers).
std::vector<std::string_view> sampledVerbs() {
  std::vector<std::string_view> verbs;
  std::size_t index = 0;
  for (const std::string_view verb : starterFiles().vocabulary.wordsOf(WordCategory::verb))
    if (index++ % 5 == 0) verbs.push_back(verb);
  return verbs;
}

std::vector<VerbForm> finiteForms() {
  std::vector<VerbForm> found;
  for (const std::string_view verb : sampledVerbs()) {
    const std::string lemma(verb);
    if (lemma.size() < 3 || (!lemma.ends_with("ar") && !lemma.ends_with("er") && !lemma.ends_with("ir"))) continue;
    for (const school::Ending& ending : forms().facts().endings) {
      if (ending.conjugation != lemma.substr(lemma.size() - 2) || ending.inflection.form != school::VerbForm::finite)
        continue;
      const std::string form = lemma.substr(0, lemma.size() - 2) + ending.text;
      for (int person = 1; person <= 3; ++person)
        if ((ending.inflection.persons & (1u << person)) != 0 && readAs(form, lemma, person, ending.inflection.plural))
          found.push_back({lemma, form, person, ending.inflection.plural});
    }
  }
  return found;
}

const std::vector<VerbForm>& everyForm() {
  static const std::vector<VerbForm> found = finiteForms();
  return found;
}

std::string subjectPronoun(int person, bool plural) {
  for (const char* pronoun : {"yo", "tú", "él", "nosotros", "vosotros", "ellos"}) {
    const auto found = forms().facts().subjectPronouns.find(pronoun);
    if (found != forms().facts().subjectPronouns.end() && found->second.person == person &&
        found->second.plural == plural)
      return pronoun;
  }
  return "";
}

std::string testOf(const std::string& key, const std::string& label, std::size_t begin, std::size_t end) {
  auto tree = readBracketLine(key);
  EXPECT_TRUE(std::holds_alternative<AnalysisTree>(tree)) << key;
  const DecisiveTests tests(std::get<AnalysisTree>(tree), forms());
  Mistake mistake;
  mistake.keyLabel = label;
  mistake.begin = begin;
  mistake.end = end;
  return tests.testFor(mistake);
}

TEST(Rewrites, TheStarterVocabularyHasFormsInEveryPersonAndNumber) {
  for (int person = 1; person <= 3; ++person)
    for (const bool plural : {false, true})
      EXPECT_TRUE(std::any_of(everyForm().begin(), everyForm().end(),
                              [&](const VerbForm& form) { return form.person == person && form.plural == plural; }))
          << person << (plural ? " pl" : " sg");
}

TEST(Rewrites, TheSubjectChangesItsNumberWithTheVerbInThePersonAndTense) {
  std::size_t tests = 0, rewritten = 0;
  for (const VerbForm& verb : everyForm()) {
    const std::string pronoun = subjectPronoun(verb.person, verb.plural);
    const std::string test = testOf("[O [Suj:SN [N " + pronoun + "]] [PV:SV [N " + verb.form + "]]]", "Suj:SN", 0, 1);
    ++tests;
    const std::vector<std::string> words = italicWordsAfter(test, "el verbo cambia: ");
    if (words.empty()) continue;
    ++rewritten;
    ASSERT_EQ(words.size(), 2u) << test;
    const auto other = forms().facts().subjectPronouns.find(lowered(words[0]));
    ASSERT_NE(other, forms().facts().subjectPronouns.end()) << test;
    EXPECT_EQ(other->second.person, verb.person) << test;
    EXPECT_NE(other->second.plural, verb.plural) << test;
    EXPECT_TRUE(readAs(words[1], verb.lemma, verb.person, !verb.plural)) << verb.form << ": " << test;
    // The same tense: changing the number back, where it can be done,
    // gives the form again, but where two tenses share the plural
    // (abandoné, abandono: abandonamos).
    const auto back = forms().verbInOtherNumber(words[1], false, verb.person);
    const bool sharedPlural =
        verb.person == 1 && !verb.plural && (words[1].ends_with("amos") || words[1].ends_with("imos"));
    if (back && !sharedPlural && !forms().irregular(verb.lemma)) {
      EXPECT_EQ(*back, verb.form) << test;
    }
  }
  // Most of the rest are forms of verbs with stems of their own in the
  // plural, or of two verbs, which are not built.
  std::printf("subject: %zu of %zu forms rewritten\n", rewritten, tests);
  EXPECT_GE(static_cast<double>(rewritten), 0.74 * static_cast<double>(tests));
}

// The CD as the subject of the passive, in both genders and numbers.
struct Object {
  const char *determiner, *noun;
  char gender;
  bool plural;
};
constexpr Object kObjects[] = {
    {"el", "libro", 'm', false}, {"la", "casa", 'f', false}, {"los", "libros", 'm', true}, {"las", "casas", 'f', true}};

TEST(Rewrites, ThePassiveTakesSerInTheVerbsTenseAndAParticipleThatAgrees) {
  std::size_t tests = 0, rewritten = 0;
  for (const VerbForm& verb : everyForm()) {
    if (verb.person != 3 || forms().irregular(verb.lemma)) continue;
    for (const Object& object : kObjects) {
      const std::string subject = verb.plural ? "[Det los] [N perros]" : "[Det el] [N perro]";
      const std::string key = "[O [Suj:SN " + subject + "] [PV:SV [N " + verb.form + "] [CD:SN [Det " +
                              object.determiner + "] [N " + object.noun + "]]]]";
      const std::string test = testOf(key, "CD:SN", 3, 5);
      ++tests;
      const std::vector<std::string> words = italicWordsAfter(test, "en pasiva es el sujeto: ");
      if (words.empty()) continue;
      ++rewritten;
      ASSERT_EQ(words.size(), 7u) << test;
      EXPECT_TRUE(readAs(words[2], "ser", 3, object.plural)) << test;
      EXPECT_EQ(tensesOf(words[2]), tensesOf(verb.form)) << verb.form << ": " << test;
      const auto participle = forms().read(words[3]);
      EXPECT_TRUE(std::any_of(participle.verbs.begin(), participle.verbs.end(), [&](const school::VerbReading& read) {
        return read.lemma == verb.lemma && read.inflection.form == school::VerbForm::participle;
      })) << test;
      const std::string ending = std::string(object.gender == 'f' ? "a" : "o") + (object.plural ? "s" : "");
      EXPECT_TRUE(words[3].ends_with(ending)) << test;
    }
  }
  // The passive is built in the tenses of the indicative, not the subjunctive.
  std::printf("passive: %zu of %zu regular forms rewritten\n", rewritten, tests);
  EXPECT_GE(static_cast<double>(rewritten), 0.6 * static_cast<double>(tests));
}

TEST(Rewrites, TheActiveTakesTheVerbInTheTenseOfSer) {
  std::size_t tests = 0, rewritten = 0;
  // The third persons of ser as the knowledge lists them.
  std::vector<VerbForm> auxiliaries;
  for (const auto& [form, readings] : forms().facts().forms)
    for (const school::VerbReading& reading : readings)
      if (reading.lemma == "ser" && reading.inflection.form == school::VerbForm::finite &&
          (reading.inflection.persons & (1u << 3)) != 0)
        auxiliaries.push_back({"ser", form, 3, reading.inflection.plural});
  ASSERT_FALSE(auxiliaries.empty());
  for (const VerbForm& auxiliary : auxiliaries) {
    for (const std::string_view verb : sampledVerbs()) {
      const std::string lemma(verb);
      if (lemma.size() < 3 || forms().irregular(lemma) || !lemma.ends_with("ar")) continue;
      const std::string participle = lemma.substr(0, lemma.size() - 2) + (auxiliary.plural ? "adas" : "ada");
      for (const bool pluralAgent : {false, true}) {
        const std::string subject = auxiliary.plural ? "[Det las] [N casas]" : "[Det la] [N casa]";
        const std::string agent = pluralAgent ? "[Det los] [N perros]" : "[Det el] [N perro]";
        const std::string key = "[O [Suj:SN " + subject + "] [PV:SV [N " + auxiliary.form + " " + participle +
                                "] [CAg:SP [E por] [Térm:SN " + agent + "]]]]";
        const std::string test = testOf(key, "CAg:SP", 4, 7);
        ++tests;
        const std::vector<std::string> words = italicWordsAfter(test, "es el sujeto: ");
        if (words.empty()) continue;
        ++rewritten;
        ASSERT_EQ(words.size(), 5u) << test;
        EXPECT_TRUE(readAs(words[2], lemma, 3, pluralAgent)) << test;
        EXPECT_EQ(tensesOf(words[2]), tensesOf(auxiliary.form)) << test;
      }
    }
  }
  // As the passive, the active is built from the tenses of the indicative.
  std::printf("active: %zu of %zu regular verbs rewritten\n", rewritten, tests);
  EXPECT_GE(static_cast<double>(rewritten), 0.7 * static_cast<double>(tests));
}

}  // namespace
}  // namespace querval::checker
