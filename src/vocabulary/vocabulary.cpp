#include "vocabulary/vocabulary.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace querval {
namespace {

// A record in a category's byte buffer: the word's length as a base-128
// varint (one byte for words under 128 bytes), then the word's bytes.
void appendRecord(std::string& buffer, std::string_view word) {
  std::size_t length = word.size();
  while (length >= 0x80) {
    buffer.push_back(static_cast<char>(0x80 | (length & 0x7F)));
    length >>= 7;
  }
  buffer.push_back(static_cast<char>(length));
  buffer.append(word);
}

// The word of the record at `offset`; `offset` moves past the record.
std::string_view readRecord(const std::string& buffer, std::size_t& offset) {
  std::size_t length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(buffer[offset++]);
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if (byte < 0x80) break;
  }
  const std::string_view word(buffer.data() + offset, length);
  offset += length;
  return word;
}

std::uint64_t hashWord(WordCategory category, std::string_view word) {
  std::uint64_t hash = 0xcbf29ce484222325ULL ^ static_cast<std::uint64_t>(category);  // FNV-1a
  for (const char c : word) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  hash ^= hash >> 33;  // final avalanche, so that the high bits pick the slot
  hash *= 0xff51afd7ed558ccdULL;
  hash ^= hash >> 33;
  return hash;
}

}  // namespace

// Each category keeps its words as records packed one after another in one
// byte buffer, in insertion order. An open-addressing hash table maps each
// distinct (category, word) to the offset of its first record and the number
// of records equal to it, so lookups never scan. Slots cost 16 bytes per
// distinct word and the buffers about one byte per record over the words.
struct Vocabulary::Store {
  struct Category {
    std::string records;
    std::size_t count = 0;
  };

  struct Slot {
    std::uint64_t place = 0;  // category in the top 4 bits, record offset below
    std::uint32_t count = 0;  // 0: the slot is free
    std::uint32_t hash = 0;   // the high half of the word's hash
  };

  static constexpr int kCategoryShift = 60;
  static constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << kCategoryShift) - 1;

  std::array<Category, kCategoryCount> categories;
  std::vector<Slot> slots;
  std::size_t used = 0;

  static std::size_t index(WordCategory category) { return static_cast<std::size_t>(category); }

  // The slot of the word, or the free slot where it belongs.
  Slot& find(WordCategory category, std::string_view word, std::uint32_t hash) {
    std::size_t at = home(hash);
    for (;; at = at + 1 == slots.size() ? 0 : at + 1) {
      Slot& slot = slots[at];
      if (slot.count == 0 || (slot.hash == hash && holds(slot, category, word))) return slot;
    }
  }

  std::size_t home(std::uint32_t hash) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * slots.size()) >> 32);
  }

  bool holds(const Slot& slot, WordCategory category, std::string_view word) const {
    if (slot.place >> kCategoryShift != index(category)) return false;
    std::size_t offset = slot.place & kOffsetMask;
    return readRecord(categories[index(category)].records, offset) == word;
  }

  // Keeps the table at most 70% full; grows by half, rehashing from the
  // stored hashes.
  void reserveSlot() {
    if ((used + 1) * 10 <= slots.size() * 7) return;
    std::vector<Slot> old = std::move(slots);
    slots.assign(std::max<std::size_t>(16, old.size() + old.size() / 2), Slot{});
    for (const Slot& slot : old) {
      if (slot.count == 0) continue;
      std::size_t at = home(slot.hash);
      while (slots[at].count != 0) at = at + 1 == slots.size() ? 0 : at + 1;
      slots[at] = slot;
    }
  }
};

Vocabulary::Vocabulary() : store_(std::make_unique<Store>()) {}
Vocabulary::~Vocabulary() = default;

int Vocabulary::lookupWord(WordCategory category, std::string_view word) const {
  if (store_->used == 0) return 0;
  const auto hash = static_cast<std::uint32_t>(hashWord(category, word) >> 32);
  const Store::Slot& slot = store_->find(category, word, hash);
  return static_cast<int>(std::min<std::uint32_t>(slot.count, INT_MAX));
}

std::vector<std::string_view> Vocabulary::wordsOf(WordCategory category) const {
  const Store::Category& stored = store_->categories[Store::index(category)];
  std::vector<std::string_view> words;
  words.reserve(stored.count);
  for (std::size_t offset = 0; offset < stored.records.size();) words.push_back(readRecord(stored.records, offset));
  return words;
}

namespace {
std::vector<std::string_view> wordsOfGroup(const Vocabulary& vocabulary, const std::array<WordCategory, 3>& group) {
  std::vector<std::string_view> words;
  std::size_t total = 0;
  for (const WordCategory category : group) total += vocabulary.countOf(category);
  words.reserve(total);
  for (const WordCategory category : group) {
    const auto part = vocabulary.wordsOf(category);
    words.insert(words.end(), part.begin(), part.end());
  }
  return words;
}
}  // namespace

std::vector<std::string_view> Vocabulary::wordsOfNominal() const { return wordsOfGroup(*this, kNominalGroup); }
std::vector<std::string_view> Vocabulary::wordsOfModifier() const { return wordsOfGroup(*this, kModifierGroup); }

std::size_t Vocabulary::countOf(WordCategory category) const {
  return store_->categories[Store::index(category)].count;
}

void Vocabulary::appendWord(WordCategory category, std::string_view word) {
  Store& store = *store_;
  const std::string& records = store.categories[Store::index(category)].records;
  const std::less<const char*> before;
  if (!word.empty() && !before(word.data(), records.data()) && before(word.data(), records.data() + records.size())) {
    appendWord(category, std::string(word));  // the word lies in the buffer that is about to grow
    return;
  }
  store.reserveSlot();
  const auto hash = static_cast<std::uint32_t>(hashWord(category, word) >> 32);
  Store::Category& stored = store.categories[Store::index(category)];
  Store::Slot& slot = store.find(category, word, hash);
  if (slot.count == 0) {
    slot.place = (static_cast<std::uint64_t>(Store::index(category)) << Store::kCategoryShift) | stored.records.size();
    slot.hash = hash;
    ++store.used;
  }
  ++slot.count;
  appendRecord(stored.records, word);
  ++stored.count;
}

void Vocabulary::clearVocabulary() { store_ = std::make_unique<Store>(); }

std::optional<std::string> verbStem(std::string_view word) {
  if (word.size() < 2 || word.back() != 'r') return std::nullopt;
  return std::string(word.substr(0, word.size() - 2));
}

}  // namespace querval
