// The vocabulary file: any bytes load without a fault of the loader's own,
// and what a store saves loads again into the same words, which save as
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

using namespace querval;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  Vocabulary loaded;
  if (const auto error = loadVocabularyText(loaded, file); error && !isSyntaxFaultCode(error->code)) std::abort();
  const std::string saved = vocabularyText(loaded);
  Vocabulary reloaded;
  if (loadVocabularyText(reloaded, saved)) std::abort();  // a saved store is never faulty
  for (const WordCategory category : kDeclarationOrder)
    if (loaded.wordsOf(category) != reloaded.wordsOf(category)) std::abort();
  if (vocabularyText(reloaded) != saved) std::abort();
  return 0;
}
