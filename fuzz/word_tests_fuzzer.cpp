// The tokeniser and the word tests. The input is a small vocabulary (words
// with a category each) and a line. Every token of the line lies inside it,
// is not empty and moves on; the indexed word tests answer each token as
// the literal ones do, that try every pattern on every stored word.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analysis/literal_word_forms.h"
#include "analysis/tokenizer.h"
#include "analysis/word_forms.h"
#include "vocabulary/vocabulary.h"

using namespace querval;
using namespace querval::test_support;

namespace {

void checkWordTests(const Vocabulary& vocabulary, std::string_view word) {
  if (isStoredNominal(vocabulary, word) != literalIsStoredNominal(vocabulary, word) ||
      isNominalForm(vocabulary, word) != literalIsNominalForm(vocabulary, word) ||
      isStoredModifier(vocabulary, word) != literalIsStoredModifier(vocabulary, word) ||
      isModifierForm(vocabulary, word) != literalIsModifierForm(vocabulary, word) ||
      isVerbForm(vocabulary, word) != literalIsVerbForm(vocabulary, word))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  Vocabulary vocabulary;
  const int words = data.ConsumeIntegralInRange(0, 24);
  for (int i = 0; i < words; ++i) {
    const auto category = kDeclarationOrder[data.ConsumeIntegralInRange(0, kCategoryCount - 1)];
    vocabulary.appendWord(category, data.ConsumeRandomLengthString(12));
  }
  const std::string line = data.ConsumeRemainingBytesAsString();
  std::string_view rest = line;
  while (const auto token = nextToken(rest)) {
    const char* const begin = line.data();
    if (token->text.empty() || token->text.data() < begin || token->rest.data() < token->text.data() ||
        token->rest.data() + token->rest.size() != begin + line.size() || token->rest.size() >= rest.size())
      std::abort();
    checkWordTests(vocabulary, token->text);
    rest = token->rest;
  }
  // Each stored word, and the stored word plus a plural ending, as words too.
  for (const WordCategory category : kDeclarationOrder)
    for (const std::string_view word : vocabulary.wordsOf(category)) {
      checkWordTests(vocabulary, word);
      checkWordTests(vocabulary, std::string(word) + "s");
      checkWordTests(vocabulary, std::string(word) + "es");
    }
  return 0;
}
