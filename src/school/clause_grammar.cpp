#include "school/clause_grammar.h"

#include <algorithm>
#include <array>

#include "school/school_clause.h"
#include "school/school_refusal.h"
#include "school/verb_tense.h"

namespace querval::school {

namespace {

using Chunks = std::vector<Chunk>;

// A stretch of pieces, [first, last).
struct Span {
  std::size_t first, last;
};

// What stops a subordinate clause as it is read left to right.
enum class Boundary : std::uint8_t {
  comma,             // a comma, semicolon or colon after the clause has its verb
  coordinatorAlike,  // a coordinator followed by a clause of the same kind
  coordinator,       // any other coordinator after the clause has its verb
  secondVerb         // a verb beyond the clause's own
};

struct Preference {
  Boundary at;
  bool fronted;  // the clause stands before the verb of the clause above
  bool ends;
};

// The preferences that decide between readings, in one place: a phrase after
// a comma belongs to the clause above; coordinated subordinate clauses share
// their bracket; one link may open two coordinated clauses before the main
// verb, but after it a coordinated clause is a member of the sentence; a
// second verb is the verb of the clause above.
constexpr std::array<Preference, 6> kPreferences = {{
    {Boundary::comma, true, true},
    {Boundary::comma, false, true},
    {Boundary::coordinatorAlike, true, false},
    {Boundary::coordinatorAlike, false, false},
    {Boundary::coordinator, true, false},
    {Boundary::coordinator, false, true},
}};

bool endsAt(Boundary at, bool fronted) {
  if (at == Boundary::secondVerb) return true;
  for (const auto& preference : kPreferences)
    if (preference.at == at && preference.fronted == fronted) return preference.ends;
  return true;
}

// A subordinate clause found at a piece: where its Nexo begins, where its
// body begins, and what kind of clause it is.
struct Opening {
  std::size_t first = 0, body = 0;
  std::string kind;  // "PSSust", "PSAdjSust", "PSAdv-tiempo"...
  bool nonFinite = false;
  bool pronounLink = false;  // the link stands for a part of the clause: it has no SO
  bool gerund = false;
  bool apposition = false;                  // after a colon: what the noun before it is
  std::optional<std::size_t> quantifier{};  // a comparison's: the word of más, tan...
  bool animate = false;
  std::uint8_t number = kAnyNumber;
};

std::string quoted(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += (text.empty() ? "" : " ") + word;
  return std::string("«") + text + std::string("»");
}

class ClauseGrammar {
 public:
  ClauseGrammar(const Chunking& chunking, const SchoolKnowledge::Facts& facts) : chunking_(chunking), facts_(facts) {}

  SchoolNode sentence() {
    const auto& chunks = chunking_.chunks;
    return sentence({0, chunks.size()}, false);
  }

 private:
  // sentence := [Nexo] member ((Nexo | punctuation) member)*. `nonFinite`:
  // the members' own verbs are the non-finite verbs that begin them.
  SchoolNode sentence(Span span, bool nonFinite) {
    const auto links = memberLinks(span, nonFinite);
    SchoolNode node;
    node.label = std::string("O");
    if (links.empty()) {
      clause(span, nonFinite, node);
      return node;
    }
    std::size_t from = span.first;
    if (chunk(from).kind == ChunkKind::coordinator) node.children.push_back(chunk(from++).node);
    for (const auto link : links) {
      node.children.push_back(sentence({from, link}, nonFinite));
      from = link;
      if (chunk(link).kind == ChunkKind::coordinator) node.children.push_back(chunk(from++).node);
    }
    node.children.push_back(sentence({from, span.last}, nonFinite));
    return node;
  }

  // Where the members of a compound sentence meet: a coordinator, or a
  // comma that begins a stretch with a verb of its own, once the member
  // before has its verb.
  std::vector<std::size_t> memberLinks(Span span, bool nonFinite) {
    std::vector<std::size_t> links;
    bool verb = false, relativePending = false;
    std::size_t k = span.first;
    if (k < span.last && chunk(k).kind == ChunkKind::coordinator) ++k;
    while (k < span.last) {
      const auto& c = chunk(k);
      const bool ownVerb = nonFinite && k == span.first;
      const bool coordinator = c.kind == ChunkKind::coordinator;
      if (verb && (coordinator || (c.commaBefore && !opening(span, k, true))) &&
          stretchHasVerb({coordinator ? k + 1 : k, span.last}, nonFinite) &&
          !(nonFinite && !beginsNonFinite(span, k))) {
        links.push_back(k);
        verb = false;
        ++k;
        continue;
      }
      if (!ownVerb) {
        if (const auto inner = opening(span, k, true)) {
          k = clauseEnd(*inner, span, !verb);
          continue;
        }
      }
      if (c.kind == ChunkKind::relative) relativePending = true;
      if (c.kind == ChunkKind::verbGroup) {
        if (relativePending) relativePending = false;
        else verb = true;
      }
      ++k;
    }
    return links;
  }

  // In a non-finite body, a member begins with its own non-finite verb
  // after the link: "leer novelas y escuchar música".
  bool beginsNonFinite(Span span, std::size_t link) const {
    const auto next = chunk(link).kind == ChunkKind::coordinator ? link + 1 : link;
    return next < span.last && chunk(next).kind == ChunkKind::verbGroup && chunk(next).nonFinite;
  }

  bool stretchHasVerb(Span span, bool nonFinite) const {
    for (std::size_t k = span.first; k < span.last; ++k)
      if (chunk(k).kind == ChunkKind::verbGroup && (nonFinite || !chunk(k).nonFinite)) return true;
    return false;
  }

  // clause := (piece | subordinate)*: each subordinate clause becomes one
  // piece, then the clause analysis reads the pieces.
  void clause(Span span, bool nonFinite, SchoolNode& into, ClauseRole role = ClauseRole::clause) {
    Chunks pieces;
    bool verb = false, relativePending = false;
    for (std::size_t k = span.first; k < span.last;) {
      const bool ownVerb = nonFinite && k == span.first;
      if (!ownVerb) {
        if (auto inner = opening(span, k, true)) {
          const auto end = clauseEnd(*inner, span, !verb);
          if (inner->gerund && !verb) inner->kind = openingGerundKind(span, end);
          pieces.push_back(subordinate(*inner, {inner->first, end}));
          k = end;
          continue;
        }
      }
      const auto& c = chunk(k);
      if (c.kind == ChunkKind::relative) relativePending = true;
      if (c.kind == ChunkKind::verbGroup) {
        if (relativePending) relativePending = false;
        else verb = true;
      }
      pieces.push_back(c);
      ++k;
    }
    if (!verb && !pieces.empty() && pieces.front().kind == ChunkKind::clause)
      throw SchoolRefusal{std::string("no hay oración principal: ") +
                          quoted(pieces.front().node.children.front().words) +
                          std::string(" introduce una subordinada")};
    analyseClause(std::move(pieces), into, role, chunking_, facts_);
  }

  // subordinate := [Nexo] body; a body of coordinated clauses under one
  // Nexo keeps its members as bare "O"s, clauses coordinated each with its
  // own Nexo are bare members of the kind inside one bracket.
  Chunk subordinate(const Opening& opening, Span span) {
    Chunk piece;
    piece.kind = ChunkKind::clause;
    piece.first = chunk(span.first).first;
    piece.last = chunk(span.last - 1).last;
    piece.commaBefore = chunk(span.first).commaBefore;
    piece.animate = opening.animate;
    piece.number = opening.number;
    piece.node.label = opening.kind;
    piece.apposition = opening.apposition;
    piece.quantifier = opening.quantifier;
    const auto alike = alikeMembers(opening, span);
    if (alike.size() > 1) {
      for (std::size_t m = 0; m < alike.size(); ++m) {
        const auto end = m + 1 < alike.size() ? alike[m + 1] - 1 : span.last;
        const auto member = m == 0 ? opening : *this->opening(span, alike[m], true);
        piece.node.children.push_back(subordinate(member, {alike[m], end}).node);
        if (m + 1 < alike.size()) piece.node.children.push_back(chunk(alike[m + 1] - 1).node);
      }
      return piece;
    }
    if (opening.body > opening.first) piece.node.children.push_back(nexo(opening));
    SchoolNode body;
    if (opening.pronounLink || opening.quantifier)
      clause({opening.body, span.last}, opening.nonFinite || beginsWithNonFinite(opening, span), body,
             opening.quantifier ? ClauseRole::comparison : ClauseRole::pronounLink);
    else body = sentence({opening.body, span.last}, opening.nonFinite || beginsWithNonFinite(opening, span));
    for (auto& part : body.children) piece.node.children.push_back(std::move(part));
    return piece;
  }

  // "que regar las plantas", "qué hacer": a link before an infinitive,
  // which is the body's own verb.
  bool beginsWithNonFinite(const Opening& opening, Span span) const {
    return opening.body < span.last && chunk(opening.body).kind == ChunkKind::verbGroup &&
           chunk(opening.body).nonFinite;
  }

  // The starts of the members of clauses coordinated each with its own
  // Nexo ("que está cansado y que no vendrá"): the opening's own first.
  std::vector<std::size_t> alikeMembers(const Opening& opening, Span span) {
    std::vector<std::size_t> starts{opening.first};
    for (std::size_t k = opening.body + 1; k + 1 < span.last; ++k) {
      if (chunk(k).kind != ChunkKind::coordinator) continue;
      const auto next = this->opening(span, k + 1, true);
      if (next && next->kind == opening.kind && next->first == k + 1 &&
          (next->body > next->first) == (opening.body > opening.first))
        starts.push_back(k + 1);
    }
    return starts;
  }

  SchoolNode nexo(const Opening& opening) const {
    if (opening.body == opening.first + 1 && chunk(opening.first).node.label == "Nexo")
      return chunk(opening.first).node;
    SchoolNode link;
    link.label = std::string("Nexo");
    for (std::size_t k = opening.first; k < opening.body; ++k) {
      const auto& words = chunk(k).node.words;
      const auto& guessed = chunk(k).node.guessed;
      for (std::size_t w = 0; w < words.size(); ++w) {
        link.words.push_back(words[w]);
        link.guessed.push_back(w < guessed.size() && guessed[w]);
      }
      for (const auto& child : chunk(k).node.children)
        for (const auto& word : child.words) {
          link.words.push_back(word);
          link.guessed.push_back(false);
        }
    }
    return link;
  }

  // Where the clause that opens at `opening` ends, read left to right with
  // the preferences of kPreferences; clauses inside it are skipped whole.
  std::size_t clauseEnd(const Opening& opening, Span span, bool fronted) {
    int verbs = 0;
    bool relativePending = false;
    std::size_t k = opening.body;
    while (k < span.last) {
      const auto& c = chunk(k);
      const bool ownVerb = opening.nonFinite && k == opening.body;
      if (k > opening.body && (verbs > 0 || opening.quantifier)) {
        if (c.commaBefore && endsAt(Boundary::comma, fronted)) return k;
        if (c.kind == ChunkKind::coordinator) {
          const auto next = k + 1 < span.last ? this->opening(span, k + 1, true) : std::nullopt;
          const bool alike = next && next->kind == opening.kind;
          if (endsAt(alike ? Boundary::coordinatorAlike : Boundary::coordinator, fronted)) return k;
          if (alike) {
            k = clauseEnd(*next, span, fronted);
            continue;
          }
          verbs = 0;  // the next member's verb is its own
          ++k;
          continue;
        }
      }
      if (!ownVerb) {
        if (const auto inner = this->opening(span, k, true)) {
          k = clauseEnd(*inner, span, verbs == 0);
          continue;
        }
      }
      if (c.kind == ChunkKind::relative) relativePending = true;
      if (c.kind == ChunkKind::verbGroup) {
        if (relativePending) relativePending = false;
        else if (++verbs == 2 && endsAt(Boundary::secondVerb, fronted)) return backOverPreverbal(opening.body, k);
      }
      ++k;
    }
    return span.last;
  }

  // The clitics and the adverbs of negation before a verb go with it.
  std::size_t backOverPreverbal(std::size_t from, std::size_t verb) const {
    while (verb > from + 1 && (chunk(verb - 1).kind == ChunkKind::clitic || negation(chunk(verb - 1)))) --verb;
    return verb;
  }

  bool negation(const Chunk& c) const {
    return c.kind == ChunkKind::adverbial && facts_.has(WordList::negation, c.adverb);
  }

  // Whether a subordinate clause opens at the piece. `anywhere`: also a
  // non-finite clause with no link of its own.
  std::optional<Opening> opening(Span span, std::size_t k, bool anywhere) const {
    const auto& c = chunk(k);
    if (auto found = comparison(span, k)) return found;
    switch (c.kind) {
      case ChunkKind::subordinator: return linked(span, c, k);
      case ChunkKind::relative: return relativeOpening(span, k);
      case ChunkKind::adverbial:
        if (!c.questionWord) return std::nullopt;
        return indirectQuestion(span, k, k);
      case ChunkKind::prepositional:
        if (completeSP(c) || k + 1 >= span.last || !questionWord(chunk(k + 1))) return std::nullopt;
        return indirectQuestion(span, k, k + 1);
      case ChunkKind::nounPhrase:
        if (questionWord(c)) return indirectQuestion(span, k, k);
        if (k + 1 < span.last && chunk(k + 1).kind == ChunkKind::relative && articleAlone(c)) {
          auto found = freeRelative(k, k + 2, chunk(k + 1));
          if (found) found->number = c.number;
          return found;
        }
        return std::nullopt;
      case ChunkKind::verbGroup:
        if (!c.nonFinite || (k > 0 && chunk(k - 1).kind == ChunkKind::subordinator && chunk(k - 1).infinitiveLink))
          return std::nullopt;
        return nonFiniteOpening(c, k, anywhere);
      default: return std::nullopt;
    }
  }

  // "más alta que", "tanto calor que", "más fácil de lo que": a link after a
  // quantifier of its clause that the knowledge file pairs with it.
  std::optional<Opening> comparison(Span span, std::size_t k) const {
    const auto isLink = [&](std::size_t i) {
      const auto& c = chunk(i);
      return (c.kind == ChunkKind::relative || c.kind == ChunkKind::subordinator) && !c.commaBefore;
    };
    // A preposition before the link is part of it: "de lo que".
    const bool prefixed = k + 1 < span.last && chunk(k).kind == ChunkKind::prepositional && !completeSP(chunk(k)) &&
                          isLink(k + 1) && !chunk(k).commaBefore;
    if (!prefixed && !isLink(k)) return std::nullopt;
    const auto link = prefixed ? lowerWords(k) + " " + lowerWords(k + 1) : lowerWords(k);
    for (std::size_t j = k; j-- > span.first;) {
      if (chunk(j).kind == ChunkKind::verbGroup) break;
      for (std::size_t w = chunk(j).first; w <= chunk(j).last; ++w) {
        const auto [first, last] = facts_.comparatives.equal_range(chunking_.words[w].lower);
        for (auto entry = first; entry != last; ++entry) {
          const auto& [pairedLink, linkClass] = entry->second;
          if (pairedLink != link) continue;
          Opening found{k, prefixed ? k + 2 : k + 1, "PSAdv-" + linkClass};
          found.quantifier = w;
          return found;
        }
      }
    }
    return std::nullopt;
  }

  std::string lowerWords(std::size_t k) const {
    std::string text;
    for (std::size_t w = chunk(k).first; w <= chunk(k).last; ++w)
      text += (text.empty() ? "" : " ") + chunking_.words[w].lower;
    return text;
  }

  // A question word after a verb, with the preposition before it: the
  // link of an indirect question ("no sé qué le pasa", "por qué").
  std::optional<Opening> indirectQuestion(Span span, std::size_t first, std::size_t word) const {
    if (!verbBefore(span, first)) return std::nullopt;
    Opening found{first, word + 1, std::string(kindOf(std::string(kNounClause)))};
    found.nonFinite = word + 1 < span.last && chunk(word + 1).kind == ChunkKind::verbGroup && chunk(word + 1).nonFinite;
    found.pronounLink = standsForTheSubject(chunk(word), span, word + 1);
    return found;
  }

  // quién, or qué before a verb that takes no direct object ("qué le
  // pasa"): the question word is the clause's subject.
  bool standsForTheSubject(const Chunk& word, Span span, std::size_t from) const {
    if (word.kind != ChunkKind::nounPhrase) return false;
    if (word.rank == SubjectRank::questionWho) return true;
    if (word.rank != SubjectRank::questionWhat) return false;
    for (std::size_t k = from; k < span.last; ++k) {
      const auto& c = chunk(k);
      if (c.kind != ChunkKind::verbGroup) continue;
      return std::any_of(c.finite.begin(), c.finite.end(), [&](const VerbReading& r) {
        return facts_.has(WordList::intransitive, r.lemma) || facts_.has(WordList::dative, r.lemma);
      });
    }
    return false;
  }

  static bool questionWord(const Chunk& c) {
    if (c.kind == ChunkKind::adverbial) return c.questionWord;
    return c.kind == ChunkKind::nounPhrase && c.first == c.last &&
           (c.rank == SubjectRank::questionWho || c.rank == SubjectRank::questionWhat);
  }

  static bool completeSP(const Chunk& c) { return c.node.children.size() > 1 || c.node.children.front().label == "N"; }

  // The nearest finite verb before the piece, in its span.
  const Chunk* verbBefore(Span span, std::size_t k) const {
    for (std::size_t i = k; i-- > span.first;)
      if (chunk(i).kind == ChunkKind::verbGroup && !chunk(i).nonFinite) return &chunk(i);
    return nullptr;
  }

  bool asksAQuestion(const Chunk& verb) const {
    if (facts_.has(WordList::questionVerb, verb.lemma)) return true;
    return std::any_of(verb.finite.begin(), verb.finite.end(),
                       [&](const VerbReading& r) { return facts_.has(WordList::questionVerb, r.lemma); });
  }

  std::optional<Opening> linked(Span span, const Chunk& c, std::size_t k) const {
    if (c.linkClass.empty())
      throw SchoolRefusal{std::string("no sé qué proposición introduce ") + quoted(c.node.words)};
    const auto* verb = verbBefore(span, k);
    if (c.node.words.size() == 1 && facts_.has(WordList::questionLink, chunking_.words[c.first].lower) && verb &&
        asksAQuestion(*verb))
      return Opening{k, k + 1, std::string(kindOf(std::string(kNounClause)))};
    Opening found{k, k + 1, kindOf(classOf(c, k))};
    found.nonFinite = c.infinitiveLink;
    return found;
  }

  // The class of a link whose class the mood of its verb or its place
  // changes: "siempre que" + subjunctive, "como" opening the sentence.
  std::string classOf(const Chunk& link, std::size_t k) const {
    if (link.infinitiveLink) return link.linkClass;
    const auto text = lowerWords(k);
    if (const auto subjunctive = facts_.subjunctiveLinks.find(text);
        subjunctive != facts_.subjunctiveLinks.end() && subjunctiveAfter(k))
      return subjunctive->second;
    if (const auto opening = facts_.openingLinks.find(text); opening != facts_.openingLinks.end() && k == 0)
      return opening->second;
    return link.linkClass;
  }

  bool subjunctiveAfter(std::size_t k) const {
    for (std::size_t i = k + 1; i < chunking_.chunks.size(); ++i) {
      const auto& c = chunk(i);
      if (c.kind != ChunkKind::verbGroup) continue;
      const auto& word = chunking_.words[c.first];
      const auto tenses = tensesOf(word.lower, word.verbs, facts_);
      return hasTense(tenses, Tense::presentSubjunctive) || hasTense(tenses, Tense::pastSubjunctive);
    }
    return false;
  }

  static std::string kindOf(const std::string& linkClass) {
    return linkClass == kNounClause ? std::string("PSSust") : std::string("PSAdv-") + linkClass;
  }

  // A non-finite verb with no link: an infinitive is a noun clause, a
  // gerund after the main verb one of manner, a participle with its own
  // subject one of time (a gerund before the main verb: clause()).
  static std::optional<Opening> nonFiniteOpening(const Chunk& c, std::size_t k, bool anywhere) {
    if (!anywhere) return std::nullopt;
    const auto form = c.finite.front().inflection.form;
    Opening found{k, k,
                  form == VerbForm::gerund       ? std::string("PSAdv-modo")
                  : form == VerbForm::participle ? std::string("PSAdv-tiempo")
                                                 : std::string("PSSust")};
    found.nonFinite = true;
    found.gerund = form == VerbForm::gerund;
    return found;
  }

  // A gerund before the main verb is one of condition before a future,
  // conditional or imperative, one of time otherwise.
  std::string openingGerundKind(Span span, std::size_t end) const {
    for (std::size_t k = end; k < span.last; ++k) {
      const auto& c = chunk(k);
      if (c.kind != ChunkKind::verbGroup || c.nonFinite) continue;
      const auto& word = chunking_.words[c.first];
      const auto tenses = tensesOf(word.lower, word.verbs, facts_);
      const bool condition = hasTense(tenses, Tense::future) || hasTense(tenses, Tense::conditional) ||
                             hasTense(tenses, Tense::imperative);
      return condition ? "PSAdv-condición" : "PSAdv-tiempo";
    }
    return "PSAdv-tiempo";
  }

  // A relative word with no noun before it: a conjunction (a noun clause),
  // an adverbial link, or a relative without antecedent.
  std::optional<Opening> relativeOpening(Span span, std::size_t k) const {
    const auto& c = chunk(k);
    if (c.node.words.size() != 1) return std::nullopt;
    const auto link = chunking_.words[c.first].lower;
    const bool afterNoun = k > span.first && chunk(k - 1).kind == ChunkKind::nounPhrase;
    if (afterNoun && c.colonBefore) {
      const auto found = facts_.clauseLinks.find(link);
      if (found == facts_.clauseLinks.end() || found->second != kNounClause) return std::nullopt;
      Opening apposition{k, k + 1, kindOf(found->second)};
      apposition.apposition = true;
      return apposition;
    }
    if (afterNoun) return std::nullopt;
    if (const auto pronoun = facts_.linkPronouns.find(link); pronoun != facts_.linkPronouns.end() && pronoun->second)
      return freeRelative(k, k + 1, c);
    const auto found = facts_.clauseLinks.find(link);
    if (found == facts_.clauseLinks.end()) return std::nullopt;
    return Opening{k, k + 1, kindOf(found->second)};
  }

  std::optional<Opening> freeRelative(std::size_t first, std::size_t body, const Chunk& link) const {
    Opening found{first, body, std::string(kRelativeWithoutAntecedent)};
    found.pronounLink = true;
    const auto pronoun = facts_.linkPronouns.find(chunking_.words[link.first].lower);
    found.animate = pronoun != facts_.linkPronouns.end() && pronoun->second;
    return found;
  }

  // An article standing alone before a relative: "lo que", "los que".
  bool articleAlone(const Chunk& c) const {
    if (c.first != c.last) return false;
    const auto& word = chunking_.words[c.first];
    return word.determiner && !word.noun && !word.pronoun && !word.subjectPronoun;
  }

  const Chunk& chunk(std::size_t k) const { return chunking_.chunks[k]; }

  static constexpr std::string_view kNounClause = "sustantiva";
  static constexpr std::string_view kRelativeWithoutAntecedent = "PSAdjSust";

  const Chunking& chunking_;
  const SchoolKnowledge::Facts& facts_;
};

}  // namespace

ClauseOutcome analyseClauses(const Chunking& chunking, const SchoolKnowledge::Facts& facts) {
  try {
    return {ClauseGrammar(chunking, facts).sentence(), {}};
  } catch (const SchoolRefusal& refusal) {
    return {std::nullopt, refusal.reason};
  }
}

}  // namespace querval::school
