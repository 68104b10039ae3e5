#include "vocabulary/vocabulary.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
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

std::uint64_t mixed(std::uint64_t hash) {
  hash *= 0x9e3779b97f4a7c15ULL;
  return hash ^ (hash >> 29);
}

std::uint64_t loaded(const char* bytes, std::size_t count) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, count);
  return value;
}

// The word's last bytes, fewer than eight, in one number.
std::uint64_t tailOf(std::string_view word, std::size_t at) {
  const std::size_t left = word.size() - at;
  const char* bytes = word.data() + at;
  if (left >= 4) return loaded(bytes, 4) | loaded(bytes + left - 4, 4) << 32;  // the halves may overlap
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < left; ++i)
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return value;
}

// Eight bytes at a time, then a final avalanche, so that the high bits
// (which pick the slot and are kept in it) depend on every byte. The length
// goes in first, so that overlapping reads of the tail cannot make two words
// equal.
std::uint64_t hashWord(WordCategory category, std::string_view word) {
  std::uint64_t hash = mixed((static_cast<std::uint64_t>(category) << 56) ^ word.size());
  std::size_t at = 0;
  for (; at + 8 <= word.size(); at += 8) hash = mixed(hash ^ loaded(word.data() + at, 8));
  if (at < word.size()) hash = mixed(hash ^ tailOf(word, at));
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdULL;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53ULL;
  return hash ^ (hash >> 33);
}

// Vocabularies are made and changed in several threads at once; 0 is no
// vocabulary's.
std::uint64_t freshStamp() {
  static std::atomic<std::uint64_t> last = 0;
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The high half, kept in the slot.
std::uint32_t slotHash(WordCategory category, std::string_view word) {
  return static_cast<std::uint32_t>(hashWord(category, word) >> 32);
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
  std::uint64_t stamp = freshStamp();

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

  // The word's bytes lie in one of the store's own buffers, which move when
  // they grow.
  bool views(std::string_view word) const {
    const std::less<const char*> before;
    return !word.empty() && std::any_of(categories.begin(), categories.end(), [&](const Category& stored) {
      const char* start = stored.records.data();
      return !before(word.data(), start) && before(word.data(), start + stored.records.size());
    });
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
    rehash(std::max<std::size_t>(16, slots.size() + slots.size() / 2));
  }

  // Room for `distinct` words in all, so that they go in without a rehash.
  void reserveSlots(std::size_t distinct) {
    const std::size_t wanted = distinct * 10 / 7 + 1;
    if (wanted > slots.size()) rehash(std::max<std::size_t>(16, wanted));
  }

  void rehash(std::size_t size) {
    std::vector<Slot> old = std::move(slots);
    slots.assign(size, Slot{});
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
  const auto hash = slotHash(category, word);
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

std::uint64_t Vocabulary::contentStamp() const { return store_->stamp; }

void Vocabulary::appendWord(WordCategory category, std::string_view word) {
  store_->reserveSlot();
  appendHashed(category, word, slotHash(category, word));
  store_->stamp = freshStamp();
}

void Vocabulary::appendWords(std::span<const Record> records) {
  if (std::any_of(records.begin(), records.end(), [&](const Record& record) { return store_->views(record.word); })) {
    appendCopies(records);
    return;
  }
  static constexpr std::size_t kAhead = 16;  // slots fetched ahead of their insertion
  store_->reserveSlots(store_->used + records.size());
  std::array<std::uint32_t, kAhead> hashes;
  const auto fetch = [&](std::size_t i) {
    hashes[i % kAhead] = slotHash(records[i].category, records[i].word);
    __builtin_prefetch(&store_->slots[store_->home(hashes[i % kAhead])]);
  };
  for (std::size_t i = 0; i < std::min(kAhead, records.size()); ++i) fetch(i);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::uint32_t hash = hashes[i % kAhead];
    if (i + kAhead < records.size()) fetch(i + kAhead);
    appendHashed(records[i].category, records[i].word, hash);
  }
  store_->stamp = freshStamp();
}

// The slot table has room for one more word.
void Vocabulary::appendHashed(WordCategory category, std::string_view word, std::uint32_t hash) {
  Store& store = *store_;
  if (store.views(word)) {
    appendHashed(category, std::string(word), hash);  // the buffer may move as it grows
    return;
  }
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

// Appending moves the store's buffers, so words that view them go in as copies.
void Vocabulary::appendCopies(std::span<const Record> records) {
  std::vector<std::string> copies(records.size());
  std::vector<Record> owned(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    copies[i] = records[i].word;
    owned[i] = {records[i].category, copies[i]};
  }
  appendWords(owned);
}

void Vocabulary::reserve(std::size_t records) { store_->reserveSlots(store_->used + records); }

void Vocabulary::clearVocabulary() { store_ = std::make_unique<Store>(); }

std::optional<std::string> verbStem(std::string_view word) {
  if (word.size() < 2 || word.back() != 'r') return std::nullopt;
  return std::string(word.substr(0, word.size() - 2));
}

}  // namespace querval
