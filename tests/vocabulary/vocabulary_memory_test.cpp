// The store's footprint, measured by counting every live heap byte of this
// test program.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "vocabulary/vocabulary_file.h"

namespace {
// Signed, so a difference of two readings may drop below zero when earlier blocks are freed;
// atomic, because any thread of the program may allocate.
std::atomic<long long> liveBytes{0};
}

void* operator new(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  liveBytes += static_cast<long long>(malloc_usable_size(memory));
  return memory;
}
// g++ -O2 takes this free() for a mismatch with operator new, which is
// replaced above and takes its memory from malloc().
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
  if (memory == nullptr) return;
  liveBytes -= static_cast<long long>(malloc_usable_size(memory));
  std::free(memory);
}
#pragma GCC diagnostic pop
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

namespace querval {
namespace {

// Words of four to nine letters, as a real vocabulary has them.
std::string wordNumber(int n) {
  std::string word = "pa";
  // The loop divides n away, so the number appended is what is left of it: 10 gives six letters k,
  // b, a, a, a, a and the word "pakbaaaa0".
  for (int digits = 2 + n % 6; digits > 0; --digits, n /= 7) word.push_back(static_cast<char>('a' + n % 26));
  return word + std::to_string(n);
}

std::string vocabularyFileOf(int records) {
  Vocabulary vocabulary;
  for (int i = 0; i < records; ++i) vocabulary.appendWord(kDeclarationOrder[i % 7 == 0 ? 9 : i % 10], wordNumber(i));
  return vocabularyText(vocabulary);
}

TEST(StoreMemoryTest, HundredThousandRecordsTakeLessThanFourTimesTheirFile) {
  const std::string file = vocabularyFileOf(100'000);
  // Read once the file text exists, so its bytes are not charged to the store.
  const long long before = liveBytes;
  {
    Vocabulary vocabulary;
    ASSERT_EQ(loadVocabularyText(vocabulary, file), std::nullopt);
    const long long used = liveBytes - before;
    EXPECT_LT(used, 4 * static_cast<long long>(file.size())) << "file " << file.size() << " bytes";
    vocabulary.clearVocabulary();
    EXPECT_LT(liveBytes - before, 4096) << "clearing releases the records";
  }
  EXPECT_LE(liveBytes - before, 0);
}

}  // namespace
}  // namespace querval
