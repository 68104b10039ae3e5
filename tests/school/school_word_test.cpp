// The school analysis's reading of single words.
#include "school/school_word.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "school_scoring.h"

namespace querval::school {
namespace {

class SchoolWord : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    starter_ = new StarterFiles;
    loadStarterFiles(*starter_, QUERVAL_SHARE_DIR);
  }
  static void TearDownTestSuite() {
    delete starter_;
    starter_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(starter_->knowledge) << starter_->problem; }
  static SchoolWordReading read(const std::string& word) {
    return readSchoolWord(word, false, starter_->vocabulary, starter_->knowledge->facts());
  }
  static StarterFiles* starter_;
};

StarterFiles* SchoolWord::starter_ = nullptr;

bool hasReading(const SchoolWordReading& word, const std::string& lemma, const Inflection& wanted) {
  for (const auto& reading : word.verbs)
    if (reading.lemma == lemma && reading.inflection.form == wanted.form &&
        reading.inflection.persons == wanted.persons && reading.inflection.plural == wanted.plural)
      return true;
  return false;
}

// form TAB infinitive TAB person TAB number, or form TAB infinitive TAB a non-finite form.
Inflection inflectionOf(std::istringstream& fields) {
  std::string first, second;
  std::getline(fields, first, '\t');
  if (first == "participio") return {VerbForm::participle, 0, false};
  if (first == "gerundio") return {VerbForm::gerund, 0, false};
  if (first == "infinitivo") return {VerbForm::infinitive, 0, false};
  std::getline(fields, second, '\t');
  std::uint8_t persons = 0;
  for (const char c : first)
    if (c >= '1' && c <= '3') persons |= static_cast<std::uint8_t>(1u << (c - '0'));
  return {VerbForm::finite, persons, second == "pl"};
}

// The regular forms of verbs whose stems the vocabulary lacks were once
// whole forms of the knowledge file: each still reads, from the vocabulary.
TEST_F(SchoolWord, EveryRegularFormReadsFromTheVocabulary) {
  std::ifstream list(std::string(QUERVAL_SCHOOL_TESTS) + "/regular_forms.tsv");
  ASSERT_TRUE(list) << "regular_forms.tsv is missing";
  int forms = 0;
  for (std::string line; std::getline(list, line);) {
    std::istringstream fields(line);
    std::string form, lemma;
    std::getline(fields, form, '\t');
    std::getline(fields, lemma, '\t');
    const auto inflection = inflectionOf(fields);
    ++forms;
    EXPECT_TRUE(hasReading(read(form), lemma, inflection)) << line;
  }
  EXPECT_GT(forms, 800);
}

}  // namespace
}  // namespace querval::school
