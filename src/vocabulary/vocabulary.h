// The vocabulary store: the words the analyser knows, in ten categories.
//
// Each category is a sequence of words in insertion order; duplicates stay
// and nothing is ever sorted or folded. Words are byte strings in code page
// 437 compared byte for byte (case, accents and blanks count; the empty word
// is a word). An index answers exact lookups without scanning; every result
// still comes in stored order and counts duplicates.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace querval {

// Declaration order is the order of the categories in the vocabulary file.
enum class WordCategory : std::uint8_t { sust, propio, pronom, rel, art, adj, adv, conjunc, prepos, verb };

inline constexpr int kCategoryCount = 10;

inline constexpr std::array<WordCategory, kCategoryCount> kDeclarationOrder = {
    WordCategory::sust, WordCategory::propio, WordCategory::pronom,  WordCategory::rel,    WordCategory::art,
    WordCategory::adj,  WordCategory::adv,    WordCategory::conjunc, WordCategory::prepos, WordCategory::verb};

// The order of the category menus: verbs first. Menu entry k is element k - 1.
inline constexpr std::array<WordCategory, kCategoryCount> kMenuOrder = {
    WordCategory::verb, WordCategory::sust, WordCategory::propio, WordCategory::pronom,  WordCategory::rel,
    WordCategory::art,  WordCategory::adj,  WordCategory::adv,    WordCategory::conjunc, WordCategory::prepos};

// The groups the plural rules search as one, in their search order.
inline constexpr std::array<WordCategory, 3> kNominalGroup = {WordCategory::propio, WordCategory::sust,
                                                              WordCategory::pronom};
inline constexpr std::array<WordCategory, 3> kModifierGroup = {WordCategory::art, WordCategory::adj, WordCategory::adv};

// The category's record name in the vocabulary file: "sust", "propio", ...
std::string_view recordName(WordCategory category);
// The category whose record name this is, if any.
std::optional<WordCategory> categoryNamed(std::string_view name);

class Vocabulary {
 public:
  Vocabulary();
  ~Vocabulary();
  Vocabulary(const Vocabulary&) = delete;
  Vocabulary& operator=(const Vocabulary&) = delete;

  // The number of records of the category equal to the word: each is one
  // success of the lookup, in stored order (0: the word is not there).
  int lookupWord(WordCategory category, std::string_view word) const;
  bool contains(WordCategory category, std::string_view word) const { return lookupWord(category, word) > 0; }

  // Every word of the category in stored order. The views stay valid until
  // the store next changes; copy a word to keep it longer.
  std::vector<std::string_view> wordsOf(WordCategory category) const;
  std::vector<std::string_view> wordsOfNominal() const;   // propio, then sust, then pronom
  std::vector<std::string_view> wordsOfModifier() const;  // art, then adj, then adv
  std::size_t countOf(WordCategory category) const;

  // Changes whenever the words change, and no two vocabularies (nor two
  // states of one) ever share it: what is worked out from the words can be
  // kept under it.
  std::uint64_t contentStamp() const;

  void appendWord(WordCategory category, std::string_view word);  // the word is copied in
  struct Record {
    WordCategory category;
    std::string_view word;
  };
  // The same as appendWord on each record in order, faster for many.
  void appendWords(std::span<const Record> records);
  // Makes room in the index for this many more records, so that appending
  // them does not grow it step by step. Changes nothing the store reports.
  void reserve(std::size_t records);
  void clearVocabulary();

 private:
  struct Store;
  void appendHashed(WordCategory category, std::string_view word, std::uint32_t hash);
  void appendCopies(std::span<const Record> records);
  std::unique_ptr<Store> store_;
};

// The stem of a verb: the word without its last two bytes when it is at
// least two bytes long and ends in a lower-case "r" (the stem of "ir" is the
// empty word); otherwise no stem.
std::optional<std::string> verbStem(std::string_view word);

}  // namespace querval
