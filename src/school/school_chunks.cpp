/*
 * Gives every word of a sentence one role and then groups the words into chunks that carry small
 * tree nodes. RoleReader works from left to right, using roles already given and the bare readings
 * of later words, and then picks a verb for stretches that lack one. Chunker walks the finished
 * roles, each step consuming some words and returning the index of the next one, until the words
 * run out or a refusal is set. Both work on the same word indexes, which also match the sentence's
 * punctuation marks. Chunker writes into the Chunking it is given and may turn further roles into
 * verbs while it joins a verb group.
 */
#include "school/school_chunks.h"

#include <algorithm>

namespace querval::school {

// The words and the guessed flags run in parallel: callers here pass one flag for each word.
SchoolNode leaf(std::string label, std::vector<std::string> words, std::vector<bool> guessed) {
  SchoolNode node;
  node.label = std::move(label);
  node.words = std::move(words);
  node.guessed = std::move(guessed);
  return node;
}

namespace {

using Words = std::vector<SchoolWordReading>;

// True when no other reading competes with the verb, so the role can be settled without looking at
// the neighbours.
bool onlyVerb(const SchoolWordReading& w) {
  return !w.verbs.empty() && !w.nominal() && !w.adjective && !w.adverb && !w.determiner && !w.preposition &&
         !w.clitic && !w.relative && !w.coordinator && !w.subordinator;
}

bool nounish(const SchoolWordReading& w) {
  return !onlyVerb(w) && (w.noun || w.properNoun || w.adjective || w.determiner || w.pronoun || w.subjectPronoun);
}

// Gender and number are bit masks, and a word that admits several values has several bits set.
// Masks 3 and 1 overlap and agree; masks 1 and 2 share no bit and do not. Both gender and number
// must overlap.
bool agrees(std::uint8_t genderA, std::uint8_t numberA, std::uint8_t genderB, std::uint8_t numberB) {
  return (genderA & genderB) != 0 && (numberA & numberB) != 0;
}

class RoleReader {
 public:
  RoleReader(const Words& words, const SchoolKnowledge::Facts& facts) : words_(words), facts_(facts) {}

  // Meant for one call per object, since the roles are appended to a member. The order matters:
  // roleOf looks at the role just before, and chooseVerbs needs the full list.
  std::vector<Role> read() {
    for (std::size_t i = 0; i < words_.size(); ++i) roles_.push_back(roleOf(i));
    chooseVerbs();
    return roles_;
  }

 private:
  const SchoolWordReading* next(std::size_t i) const { return i + 1 < words_.size() ? &words_[i + 1] : nullptr; }
  std::optional<Role> previous(std::size_t i) const { return i == 0 ? std::nullopt : std::optional(roles_[i - 1]); }

  // The tests run from the most binding reading to the loosest, and the first that holds wins, so
  // moving one changes how ambiguous words are read. Only roles before i exist at this point;
  // about the next word nothing but its readings is known.
  Role roleOf(std::size_t i) const {
    const auto& w = words_[i];
    const auto* n = next(i);
    const auto before = previous(i);
    if (w.coordinator) return Role::coordinator;
    if (facts_.has(WordList::course, w.lower) && (before == Role::preposition || before == Role::coordinator))
      return Role::noun;
    if (w.questionPronoun && before == Role::preposition) return Role::noun;
    if (w.questionPronoun || w.questionAdverb) return questionRole(w, n);
    // A pronoun needs a verb or another pronoun after it. If the word can also be a determiner and
    // the next one a noun or adjective, it stays a pronoun only when that next word has a finite
    // reading that is not guessed and the stretch has no other verb.
    if (w.clitic && before != Role::preposition && before != Role::determiner && n &&
        (!n->verbs.empty() || n->clitic) &&
        !(w.determiner && (n->noun || n->adjective) && (!n->finiteVerb() || n->guessed || stretchHasVerb(i))))
      return Role::clitic;
    if (w.clitic && !w.determiner) return Role::clitic;
    // Contractions and ordinary prepositions pass at once. A word on the nounPreposition list
    // counts as a preposition only before something that can open or form a noun phrase; otherwise
    // the later tests decide.
    if (w.preposition && (facts_.contractions.contains(w.lower) || !facts_.has(WordList::nounPreposition, w.lower) ||
                          (n && nounish(*n))))
      return Role::preposition;
    if (w.subordinator) return Role::subordinator;
    if (w.relative) return Role::relative;
    if (w.determiner) {
      if (const auto role = determinerRole(w, n)) return *role;
    }
    // A word whose verb readings are all participles, and which has no nominal reading, acts as an
    // adjective, or as a noun after a preposition. Other words become verbs here only when nothing
    // else is possible, or when a pronoun or a negation before them points to a verb.
    if (!w.verbs.empty()) {
      const bool participle = std::all_of(w.verbs.begin(), w.verbs.end(), [](const VerbReading& v) {
        return v.inflection.form == VerbForm::participle;
      });
      if (participle && !w.nominal()) return before == Role::preposition ? Role::noun : Role::adjective;
      if (onlyVerb(w) || before == Role::clitic || (i > 0 && negatesVerb(words_[i - 1]) && w.finiteVerb()))
        return Role::verb;
    }
    // A word that is a verb and something else is the other thing for now;
    // chooseVerbs makes it the verb where its stretch has none.
    return nonVerbRole(i);
  }

  // Whether the stretch of the word (between links) has a verb already
  // before it, or a word that can only be a verb after it.
  bool stretchHasVerb(std::size_t i) const {
    // Looking back can use roles, but looking ahead can use only readings, because those roles are
    // not set yet. The forward search starts at i + 2, since the word at i + 1 is the doubtful one
    // being judged.
    for (std::size_t k = i; k-- > 0 && !isLink(roles_[k]);)
      if (roles_[k] == Role::verb) return true;
    for (std::size_t k = i + 2; k < words_.size() && !words_[k].coordinator && !words_[k].relative; ++k)
      if (onlyVerb(words_[k]) && words_[k].finiteVerb()) return true;
    return false;
  }

  bool isPreverbal(const SchoolWordReading& w) const { return facts_.has(WordList::preverbal, w.lower); }
  bool negatesVerb(const SchoolWordReading& w) const { return facts_.has(WordList::verbNegation, w.lower); }

  Role questionRole(const SchoolWordReading& w, const SchoolWordReading* n) const {
    // Before a plain noun the question word is its determiner, as in "qué libro". If the noun
    // could also be a finite verb, the question word stands alone, which leaves the verb reading
    // open.
    if (w.determiner && n && n->noun && !n->finiteVerb()) return Role::determiner;
    // Exclamative qué before a word of degree: "qué alta", "qué bien" (not "qué no").
    if (w.determiner && n && (n->adjective || (n->adverb && !n->quantifier && !isPreverbal(*n))) && !n->noun)
      return Role::quantifier;
    return w.questionAdverb ? Role::adverb : Role::noun;
  }

  // A word that can also be an adverb is a determiner only before a noun; the empty result sends
  // it back to roleOf for its other readings. Any other determiner with no nominal word after it
  // stands as a noun itself.
  static std::optional<Role> determinerRole(const SchoolWordReading& w, const SchoolWordReading* n) {
    if (w.adverb) {
      if (n && n->noun && !onlyVerb(*n)) return Role::determiner;
      return std::nullopt;
    }
    if (n && !onlyVerb(*n) && (n->noun || n->adjective || n->determiner || n->properNoun)) return Role::determiner;
    return Role::noun;
  }

  Role nonVerbRole(std::size_t i) const {
    const auto& w = words_[i];
    const auto* n = next(i);
    const auto before = previous(i);
    // An adverb reading gives way after a determiner if the word can also be a noun or an
    // adjective. A degree word before an adjective or adverb becomes a quantifier, so that the
    // chunker can join the two.
    if (w.adverb && !(w.noun && before == Role::determiner)) {
      if (w.quantifier && n && (n->adjective || n->adverb) && (!n->noun || !w.determiner)) return Role::quantifier;
      if (!(w.adjective && before == Role::determiner)) return Role::adverb;
    }
    if (w.adjective && before == Role::preposition && !(n && n->noun)) return Role::noun;
    if (w.adjective && before == Role::quantifier) return Role::adjective;
    // For a word that is noun and adjective alike, position decides: between a determiner and a
    // pure noun, or right after a noun, it is an adjective; elsewhere it is the noun.
    if (w.noun && w.adjective) {
      if ((before == Role::determiner || before == Role::adjective) && n && n->noun && !n->adjective)
        return Role::adjective;
      if (before == Role::noun || before == Role::adjective) return Role::adjective;
      return Role::noun;
    }
    if (w.adjective && !w.nominal()) {
      if (before == Role::determiner && !(n && n->noun)) return Role::noun;
      return Role::adjective;
    }
    return Role::noun;
  }

  // Each stretch between links gets one finite verb: a word that can be a
  // verb and something else is the verb where the stretch has none.
  void chooseVerbs() {
    std::size_t start = 0;
    // The index runs one past the last word so that the final stretch, which has no link after it,
    // is closed too.
    for (std::size_t i = 0; i <= words_.size(); ++i) {
      if (i < words_.size() && !isLink(roles_[i])) continue;
      chooseVerbIn(start, i);
      start = i + 1;
    }
    chooseMainVerbAfterRelative();
    const bool anyVerb = std::any_of(roles_.begin(), roles_.end(), [](Role r) { return r == Role::verb; });
    if (anyVerb) return;
    // Last resort for a sentence with no verb at all: a subordinator that also has a finite
    // reading, such as "como", becomes the verb. Left as a subordinator, it would make the chunker
    // refuse the sentence.
    for (std::size_t i = 0; i < words_.size(); ++i)
      if (roles_[i] == Role::subordinator && words_[i].finiteVerb()) {
        roles_[i] = Role::verb;
        return;
      }
  }

  // "el gato que maúlla no araña": when the verbs found are only those of
  // the relatives, the main verb comes after the last relative's verb.
  void chooseMainVerbAfterRelative() {
    const auto relatives = std::count(roles_.begin(), roles_.end(), Role::relative);
    // More verbs than relatives means that a main verb is already there. In "el gato que maúlla
    // araña", with "araña" readable as noun or verb, there is one relative and one verb, so the
    // search goes on after "maúlla" and takes "araña".
    if (relatives == 0 || std::count(roles_.begin(), roles_.end(), Role::verb) > relatives) return;
    std::size_t i = words_.size();
    while (i > 0 && roles_[i - 1] != Role::relative) --i;
    while (i < words_.size() && roles_[i] != Role::verb) ++i;
    for (++i; i < words_.size(); ++i) {
      const auto before = previous(i);
      if (words_[i].finiteVerb() && before != Role::determiner && before != Role::preposition) {
        roles_[i] = Role::verb;
        return;
      }
    }
  }

  static bool isLink(Role role) {
    return role == Role::coordinator || role == Role::relative || role == Role::subordinator;
  }

  void chooseVerbIn(std::size_t from, std::size_t to) {
    // After a relative the verb comes first, or after its pronouns.
    if (from > 0 && roles_[from - 1] == Role::relative) {
      // Skips pronouns and negations only. If the word after them has no finite reading, the
      // general search below takes over for the stretch.
      std::size_t i = from;
      while (i < to && (roles_[i] == Role::clitic || negatesVerb(words_[i]))) ++i;
      if (i < to && words_[i].finiteVerb()) {
        roles_[i] = Role::verb;
        return;
      }
    }
    // An infinitive or gerund already marked as a verb does not end the search, because the
    // stretch still needs a finite verb.
    for (std::size_t i = from; i < to; ++i)
      if (roles_[i] == Role::verb && words_[i].finiteVerb()) return;
    for (std::size_t i = from; i < to; ++i) {
      if (!words_[i].finiteVerb() || roles_[i] == Role::verb) continue;
      const auto before = previous(i);
      // After a determiner or a preposition the noun reading is kept, as with "canto" in "el
      // canto".
      if (before == Role::determiner || before == Role::preposition) continue;
      roles_[i] = Role::verb;
      return;
    }
  }

  const Words& words_;
  const SchoolKnowledge::Facts& facts_;
  std::vector<Role> roles_;
};

// Both ends are included, so the result has last - first + 1 flags.
std::vector<bool> guessesOf(const Words& words, std::size_t first, std::size_t last) {
  std::vector<bool> guessed;
  for (std::size_t i = first; i <= last; ++i) guessed.push_back(words[i].guessed);
  return guessed;
}

class Chunker {
 public:
  // The words and roles are references into the Chunking being filled, so role changes made here
  // reach the caller. Its vectors must outlive this object.
  Chunker(const SchoolSentence& sentence, Chunking& out, const SchoolKnowledge::Facts& facts)
      : sentence_(sentence), out_(out), words_(out.words), roles_(out.roles), facts_(facts) {}

  void run() {
    std::size_t i = 0;
    while (i < words_.size() && out_.refusal.empty()) i = chunkAt(i);
  }

 private:
  std::size_t chunkAt(std::size_t i) {
    switch (roles_[i]) {
      case Role::verb: return verbGroupAt(i);
      case Role::clitic: return push(ChunkKind::clitic, i, i, leaf("", {words_[i].written}, {words_[i].guessed}));
      case Role::coordinator:
        return push(ChunkKind::coordinator, i, i, leaf("Nexo", {words_[i].written}, {words_[i].guessed}));
      case Role::relative: return relativeAt(i);
      case Role::preposition: return prepositionAt(i);
      case Role::subordinator:
        // Returning the word count ends the walk at once; chunks pushed earlier stay in the result
        // beside the refusal.
        out_.refusal =
            std::string("no es una oración simple: «") + words_[i].written + std::string("» introduce una subordinada");
        return words_.size();
      case Role::quantifier:
      case Role::adverb: return adverbAt(i);
      case Role::adjective:
        // An adjective opens a noun phrase only if the next word can be a noun, even when that
        // word has the adjective role. Otherwise it forms an adjectival chunk of its own.
        if (i + 1 < words_.size() && (roles_[i + 1] == Role::noun || roles_[i + 1] == Role::adjective) &&
            words_[i + 1].noun)
          return nounPhraseAt(i);
        return adjectiveAt(i);
      case Role::determiner:
      case Role::noun:
        // Tested before the noun phrase, because a fused form such as "conmigo" arrives here with
        // an ordinary noun or determiner role.
        if (const auto fused = facts_.fusedPrepositions.find(words_[i].lower); fused != facts_.fusedPrepositions.end())
          return fusedPreposition(i, fused->second);
        return nounPhraseAt(i);
    }
    return i + 1;
  }

  // Sets only the fields common to all chunks. Callers add the rest through chunks.back() right
  // after the call, and pass on the returned index of the next unread word.
  std::size_t push(ChunkKind kind, std::size_t first, std::size_t last, SchoolNode node) {
    Chunk chunk;
    chunk.kind = kind;
    chunk.first = first;
    chunk.last = last;
    chunk.node = std::move(node);
    chunk.commaBefore = commaBefore(first);
    out_.chunks.push_back(std::move(chunk));
    return last + 1;
  }

  bool commaBefore(std::size_t word) const {
    return std::any_of(sentence_.marks.begin(), sentence_.marks.end(), [&](const SchoolSentence::Mark& m) {
      return m.beforeWord == word && (m.mark == ',' || m.mark == ';' || m.mark == ':');
    });
  }

  SchoolNode wordLeaf(const char* label, std::size_t i) const {
    return leaf(label, {words_[i].written}, {words_[i].guessed});
  }

  std::size_t relativeAt(std::size_t i) {
    // "a la que", "con quien": the preposition and the article belong to the link.
    std::size_t first = i;
    // The article before the relative was pushed as a noun phrase of its own. It is taken back
    // only when a prepositional chunk stands before it; in a plain "la que" the article stays as
    // the phrase the relative refers to.
    if (!out_.chunks.empty() && out_.chunks.back().kind == ChunkKind::nounPhrase && first > 0 &&
        facts_.has(WordList::article, words_[first - 1].lower) && out_.chunks.size() >= 2 &&
        out_.chunks[out_.chunks.size() - 2].kind == ChunkKind::prepositional && out_.chunks.back().first == first - 1) {
      out_.chunks.pop_back();
      --first;
    }
    const auto count = out_.chunks.size();
    // The preposition joins the link only if it is a chunk with one child, touches the link and
    // follows a noun phrase. In "la mesa a la que", "la" and then "a" are taken back, and the link
    // becomes "a la que" after the phrase "la mesa".
    if (count >= 2 && out_.chunks.back().kind == ChunkKind::prepositional && out_.chunks.back().last + 1 == first &&
        out_.chunks.back().node.children.size() == 1 && out_.chunks[count - 2].kind == ChunkKind::nounPhrase) {
      first = out_.chunks.back().first;
      out_.chunks.pop_back();
    }
    std::vector<std::string> link;
    for (std::size_t k = first; k <= i; ++k) link.push_back(words_[k].written);
    return push(ChunkKind::relative, first, i, leaf("Nexo", link, guessesOf(words_, first, i)));
  }

  // The chunk holds the preposition alone; the phrase it governs follows as a separate chunk.
  std::size_t prepositionAt(std::size_t i) {
    SchoolNode node;
    node.label = "SP";
    node.children.push_back(wordLeaf("E", i));
    const auto end = push(ChunkKind::prepositional, i, i, std::move(node));
    const auto contraction = facts_.contractions.find(words_[i].lower);
    // The leaf keeps the written word, while this field holds the preposition in its plain form,
    // so a contraction can be compared like any other preposition.
    out_.chunks.back().preposition =
        contraction == facts_.contractions.end() ? words_[i].lower : contraction->second.preposition;
    return end;
  }

  // conmigo: a prepositional phrase of one word, the word its núcleo.
  std::size_t fusedPreposition(std::size_t i, const std::string& preposition) {
    SchoolNode node;
    node.label = "SP";
    node.children.push_back(wordLeaf("N", i));
    const auto end = push(ChunkKind::prepositional, i, i, std::move(node));
    out_.chunks.back().preposition = preposition;
    return end;
  }

  std::size_t adverbAt(std::size_t i) {
    SchoolNode node;
    node.label = "SAdv";
    std::size_t last = i;
    // A quantifier takes the next word as its núcleo, unless that word is an adjective with no
    // adverb reading, in which case the whole becomes an adjectival chunk. At the end of the
    // sentence there is nothing to measure, and the quantifier is the núcleo itself.
    if (roles_[i] == Role::quantifier && i + 1 < words_.size()) {
      if (words_[i + 1].adjective && !words_[i + 1].adverb) return adjectiveAt(i);
      node.children.push_back(wordLeaf("Cuant", i));
      last = i + 1;
    }
    node.children.push_back(wordLeaf("N", last));
    const auto end = push(ChunkKind::adverbial, i, last, std::move(node));
    out_.chunks.back().questionWord = words_[last].questionAdverb;
    out_.chunks.back().adverb = words_[last].lower;
    return end;
  }

  std::size_t adjectiveAt(std::size_t i) {
    SchoolNode node;
    node.label = "SAdj";
    std::size_t last = i;
    // Reached with a quantifier only by way of adverbAt, which has already seen the adjective. A
    // plain adjective skips this and stands alone.
    if ((roles_[i] == Role::quantifier || roles_[i] == Role::adverb) && i + 1 < words_.size()) {
      node.children.push_back(wordLeaf("Cuant", i));
      last = i + 1;
    }
    node.children.push_back(wordLeaf("N", last));
    const auto end = push(ChunkKind::adjectival, i, last, std::move(node));
    out_.chunks.back().gender = words_[last].gender;
    out_.chunks.back().number = words_[last].number;
    return end;
  }

  std::size_t nounPhraseAt(std::size_t i) {
    SchoolNode node;
    node.label = "SN";
    Chunk features;
    std::size_t k = i;
    // The masks start with every value allowed and each determiner narrows them, so a phrase
    // without determiners puts no limit on its noun.
    std::uint8_t determinerGender = kAnyGender, determinerNumber = kAnyNumber;
    while (k < words_.size() && roles_[k] == Role::determiner) {
      node.children.push_back(wordLeaf("Det", k));
      determinerGender &= words_[k].gender;
      determinerNumber &= words_[k].number;
      features.hasDeterminer = true;
      ++k;
    }
    // Stops before the last word of a run of adjectives when no noun follows, so that the last
    // adjective is left to serve as the núcleo.
    while (k + 1 < words_.size() && roles_[k] == Role::adjective &&
           (roles_[k + 1] == Role::noun || roles_[k + 1] == Role::adjective)) {
      SchoolNode adjective;
      adjective.label = "Ady:SAdj";
      adjective.children.push_back(wordLeaf("N", k));
      node.children.push_back(std::move(adjective));
      ++k;
    }
    if (k >= words_.size() || (roles_[k] != Role::noun && roles_[k] != Role::adjective)) {
      if (node.children.empty()) return k + 1;
      // The last determiner standing alone is the núcleo ("las tres").
      --k;
      // The child removed is a determiner, since the adjective loop moves on only to a noun or an
      // adjective. The same word is added again below as the núcleo, and "las tres" still counts
      // as having a determiner because "las" remains.
      node.children.pop_back();
      features.hasDeterminer = !node.children.empty();
    }
    const auto& head = words_[k];
    node.children.push_back(wordLeaf("N", k));
    // Must come before postModifiers, which reads the gender, number and time flag set here. The
    // last argument is true for a phrase like "qué libro", where the question word is not the
    // núcleo.
    describeHead(features, head, determinerGender, determinerNumber, words_[i].questionPronoun && i != k);
    std::size_t last = k;
    last = postModifiers(node, features, last);
    const auto end = push(ChunkKind::nounPhrase, i, last, std::move(node));
    auto& chunk = out_.chunks.back();
    chunk.person = features.person;
    chunk.gender = features.gender;
    chunk.number = features.number;
    chunk.rank = features.rank;
    chunk.timePhrase = features.timePhrase;
    chunk.animate = features.animate;
    chunk.hasDeterminer = features.hasDeterminer;
    chunk.weatherNoun = features.weatherNoun;
    return end;
  }

  void describeHead(Chunk& features, const SchoolWordReading& head, std::uint8_t determinerGender,
                    std::uint8_t determinerNumber, bool questionDeterminer) const {
    // Where the determiner and the noun disagree, the determiner's gender
    // counts ("los turistas"), unless the knowledge names the noun's ("el agua").
    features.gender = determinerGender & head.gender ? determinerGender & head.gender
                      : head.genderListed            ? head.gender
                                                     : determinerGender;
    features.number = determinerNumber & head.number ? determinerNumber & head.number : determinerNumber;
    if (head.subjectPronoun || head.clitic) {
      features.person = head.person;
      features.number = head.person.plural ? kPlural : kSingular;
    } else {
      // Only a number mask that is exactly plural gives a plural person. A mask that still allows
      // both numbers is stored as it is, but the person is taken as singular.
      features.person = {3, features.number == kPlural};
    }
    features.rank = SubjectRank::noun;
    // A question determiner outranks the noun's own reading, so "qué niño" ranks as a question
    // about what. A question word standing as the núcleo asks who only if the person list holds
    // it.
    if (questionDeterminer) {
      features.rank = SubjectRank::questionWhat;
    } else if (head.questionPronoun) {
      features.rank = isPerson(head.lower) ? SubjectRank::questionWho : SubjectRank::questionWhat;
    } else if (head.pronoun && !head.noun && !head.properNoun) {
      features.rank = SubjectRank::otherPronoun;
    }
    const auto lower = head.lower;
    // A time noun needs a determiner to count, as in "esta semana", so hasDeterminer must already
    // be set.
    features.timePhrase = features.hasDeterminer && listHoldsNoun(facts_, WordList::timeNoun, lower);
    features.weatherNoun = facts_.has(WordList::weatherNoun, lower);
    features.animate = head.properNoun || head.subjectPronoun || isPerson(lower);
  }

  bool isPerson(const std::string& noun) const { return listHoldsNoun(facts_, WordList::personNoun, noun); }

  // Adjectives that agree with the núcleo and a proper name in apposition.
  std::size_t postModifiers(SchoolNode& node, const Chunk& features, std::size_t last) {
    // Taken from the núcleo before the loop moves last along. A time phrase accepts no name in
    // apposition: in "esta semana María canta", "María" must start its own phrase.
    const bool commonHead = words_[last].noun && !words_[last].properNoun && !features.timePhrase;
    while (last + 1 < words_.size() && !commaBefore(last + 1)) {
      const std::size_t k = last + 1;
      std::size_t adjective = k;
      // Looks past one degree word to the adjective behind it. In "la niña muy alta" the words
      // "muy" and "alta" are consumed together, and last moves on by two.
      if ((roles_[k] == Role::quantifier || roles_[k] == Role::adverb) && words_[k].quantifier &&
          k + 1 < words_.size() && roles_[k + 1] == Role::adjective)
        adjective = k + 1;
      // An adjective that does not agree ends the phrase and is left for a chunk of its own, as is
      // whatever follows a comma.
      if (roles_[adjective] == Role::adjective && words_[adjective].adjective &&
          agrees(features.gender, features.number, words_[adjective].gender, words_[adjective].number)) {
        SchoolNode phrase;
        phrase.label = "Ady:SAdj";
        if (adjective != k) phrase.children.push_back(wordLeaf("Cuant", k));
        phrase.children.push_back(wordLeaf("N", adjective));
        node.children.push_back(std::move(phrase));
        last = adjective;
        continue;
      }
      // A name after a common noun: a proper noun, or any word with a capital inside the sentence.
      const bool name = (words_[k].properNoun && !words_[k].noun) || words_[k].written != words_[k].lower;
      if (commonHead && roles_[k] == Role::noun && name && !words_[k].subjectPronoun) {
        SchoolNode apposition;
        apposition.label = "Apos:SN";
        apposition.children.push_back(wordLeaf("N", k));
        node.children.push_back(std::move(apposition));
        last = k;
        continue;
      }
      break;
    }
    return last;
  }

  // The verb group that starts at a finite verb: the verbs of its
  // periphrases and compound tenses, and the pronoun of a pronominal verb.
  std::size_t verbGroupAt(std::size_t i) {
    std::vector<std::size_t> members{i};
    std::string lemma = firstLemma(words_[i], VerbForm::finite);
    std::vector<VerbReading> finite;
    for (const auto& reading : words_[i].verbs)
      if (reading.inflection.form == VerbForm::finite) finite.push_back(reading);
    // The verb role may rest on an infinitive, gerund or participle alone. Without a finite form
    // to start the group, the sentence is refused.
    if (finite.empty()) {
      refuseNonFinite(i);
      return words_.size();
    }
    std::size_t current = i;
    std::vector<std::string> lemmas;
    // The first search tries each finite lemma, since a form like "fue" belongs to both "ser" and
    // "ir". Once a step succeeds, only the verb it reached can carry the chain further.
    for (const auto& r : finite) lemmas.push_back(r.lemma);
    while (true) {
      const auto step = extend(current, lemmas);
      if (!step) break;
      // The link word joins the group along with the verb. In "va a cantar" starting at index 0,
      // the step ends at 2, so words 1 and 2 both become verbs and the group has three members.
      for (std::size_t k = current + 1; k <= step->first; ++k) {
        members.push_back(k);
        roles_[k] = Role::verb;
      }
      current = step->first;
      lemmas = {step->second};
      lemma = step->second;
    }
    const bool single = members.size() == 1;
    std::size_t first = i;
    bool pronominal = false;
    if (!out_.chunks.empty() && out_.chunks.back().kind == ChunkKind::clitic && out_.chunks.back().last + 1 == i) {
      const auto& clitic = words_[i - 1];
      for (const auto& reading : finite) {
        // A lone verb is tested by each reading's own lemma, a longer group by its last verb,
        // while agreement is always checked on the finite verb. "Se ha caído" thus tests "caerse"
        // but compares "se" with "ha".
        const auto lexical = single ? reading.lemma : lemma;
        if (!facts_.has(WordList::pronominal, lexical + "se") || !cliticAgrees(clitic, reading.inflection)) continue;
        pronominal = true;
        lemma = lexical;
      }
      if (pronominal) {
        // The pronoun was pushed as a chunk before the verb was seen. It is taken back and the
        // group starts one word earlier, so that the pronoun is not counted twice.
        out_.chunks.pop_back();
        first = i - 1;
      }
      refuseParted(i, finite, single ? std::string() : lemma);
    }
    std::vector<std::string> written;
    for (std::size_t k = first; k <= current; ++k) written.push_back(words_[k].written);
    const auto end = push(ChunkKind::verbGroup, first, current, leaf("N", written, guessesOf(words_, first, current)));
    auto& chunk = out_.chunks.back();
    chunk.finite = finite;
    // Left empty for a single verb that is not pronominal, because its lemma may still be open;
    // the candidates are then in the finite readings.
    chunk.lemma = single && !pronominal ? std::string() : lemma + (pronominal ? "se" : "");
    chunk.pronominal = pronominal;
    // Two members means that the second verb follows directly, as in "hizo reír". A periphrasis
    // with a link word has at least three and never counts.
    chunk.causative = members.size() == 2 && std::any_of(finite.begin(), finite.end(), [&](const VerbReading& r) {
                        return facts_.has(WordList::causative, r.lemma);
                      });
    return end;
  }

  // "se me ha caído": the se of a pronominal verb parted from it by another
  // pronoun; the verb group would not be one stretch of words.
  void refuseParted(std::size_t verb, const std::vector<VerbReading>& finite, const std::string& groupLemma) {
    // Needs "se" two words before the verb and a different kind of pronoun between. A direct
    // object pronoun is let through, because in "se lo dio" the "se" is an object and not part of
    // the verb.
    if (verb < 2 || roles_[verb - 2] != Role::clitic || words_[verb - 2].cliticCase != CliticCase::se ||
        words_[verb - 1].cliticCase == CliticCase::direct || words_[verb - 1].cliticCase == CliticCase::se)
      return;
    for (const auto& reading : finite)
      if (facts_.has(WordList::pronominal, (groupLemma.empty() ? reading.lemma : groupLemma) + "se"))
        out_.refusal = std::string("«") + words_[verb - 2].written + " " + words_[verb - 1].written +
                       std::string("» separa el pronombre de su verbo: queda fuera del análisis escolar");
  }

  // Bit n of persons stands for person n. "Se" needs bit 3 and fits both numbers; pronouns of the
  // either case must match in person and number, so "me" fits "caigo" but "nos" does not. Other
  // cases cannot belong to a pronominal verb.
  static bool cliticAgrees(const SchoolWordReading& clitic, const Inflection& inflection) {
    if (clitic.cliticCase == CliticCase::se) return (inflection.persons & (1u << 3)) != 0;
    if (clitic.cliticCase != CliticCase::either) return false;
    return (inflection.persons & (1u << clitic.person.person)) != 0 && inflection.plural == clitic.person.plural;
  }

  static std::string firstLemma(const SchoolWordReading& word, VerbForm form) {
    for (const auto& reading : word.verbs)
      if (reading.inflection.form == form) return reading.lemma;
    return word.verbs.empty() ? std::string() : word.verbs.front().lemma;
  }

  // The next verb of a periphrasis after the verb at `current`: its index
  // and its infinitive.
  std::optional<std::pair<std::size_t, std::string>> extend(std::size_t current,
                                                            const std::vector<std::string>& lemmas) {
    // The first periphrasis that fits wins, so the order of the list counts. Link and verb must
    // follow without a gap: after index 0, "a" has to be at 1 and the infinitive at 2, and an
    // adverb between them breaks the match.
    for (const auto& periphrasis : facts_.periphrases) {
      if (std::find(lemmas.begin(), lemmas.end(), periphrasis.verb) == lemmas.end()) continue;
      std::size_t k = current + 1;
      if (!periphrasis.link.empty()) {
        if (k >= words_.size() || words_[k].lower != periphrasis.link) continue;
        ++k;
      }
      if (k >= words_.size()) continue;
      for (const auto& reading : words_[k].verbs)
        if (reading.inflection.form == periphrasis.form) return std::pair{k, reading.lemma};
    }
    return std::nullopt;
  }

  void refuseNonFinite(std::size_t i) {
    const auto& word = words_[i];
    // The infinitive is tested before the gerund, and whatever is left gets the general message
    // about a missing verb.
    if (word.verbOf(VerbForm::infinitive))
      out_.refusal = std::string("no es una oración simple: el infinitivo «") + word.written +
                     std::string("» forma una proposición");
    else if (word.verbOf(VerbForm::gerund))
      out_.refusal = std::string("no es una oración simple: el gerundio «") + word.written +
                     std::string("» forma una proposición");
    else out_.refusal = std::string("no sé analizar «") + word.written + std::string("» sin su verbo");
  }

  const SchoolSentence& sentence_;
  Chunking& out_;
  Words& words_;
  std::vector<Role>& roles_;
  const SchoolKnowledge::Facts& facts_;
};

}  // namespace

Chunking chunkSentence(const SchoolSentence& sentence, const Vocabulary& vocabulary,
                       const SchoolKnowledge::Facts& facts) {
  Chunking out;
  // One reading is added per word and in order, which keeps the word indexes valid for the
  // sentence's marks.
  for (std::size_t i = 0; i < sentence.words.size(); ++i)
    out.words.push_back(readSchoolWord(sentence.words[i], i == 0, vocabulary, facts));
  // Done before the roles are read, since the role of a word after a negation depends on whether
  // it has a finite reading.
  for (std::size_t i = 1; i < out.words.size(); ++i)
    if (facts.has(WordList::verbNegation, out.words[i - 1].lower)) guessVerbReadings(out.words[i], facts);
  out.roles = RoleReader(out.words, facts).read();
  if (std::none_of(out.roles.begin(), out.roles.end(), [](Role r) { return r == Role::verb; })) {
    // No word can be the verb: one that stands where a verb would ("la
    // pelota bota alto") is read as a verb the vocabulary does not hold.
    for (std::size_t i = 1; i < out.words.size(); ++i)
      if (out.roles[i] == Role::noun && out.roles[i - 1] == Role::noun) guessVerbReadings(out.words[i], facts);
    // A new reader is needed because the old one keeps its roles. The pairs of nouns were found
    // with the first roles, and the second pass can now use any verb readings just added.
    out.roles = RoleReader(out.words, facts).read();
  }
  Chunker(sentence, out, facts).run();
  return out;
}

}  // namespace querval::school
