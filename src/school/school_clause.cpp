#include "school/school_clause.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "system/unicode_text.h"

namespace querval::school {

namespace {

using Chunks = std::vector<Chunk>;

// Thrown to give up on the sentence and caught in analyseClauses, which hands the reason to the
// caller. It is a plain struct, not a std::exception, so a handler for standard exceptions does
// not stop it.
struct Refusal {
  std::string reason;
};

std::string quoted(std::string_view text) { return std::string("«") + std::string(text) + std::string("»"); }

// Goes depth first: a node's own words, then those of its children in order. A child without words
// adds no space, so the result has single spaces between the pieces.
std::string wordsOf(const SchoolNode& node) {
  std::string out;
  for (const auto& word : node.words) out += (out.empty() ? "" : " ") + word;
  for (const auto& child : node.children) {
    const auto inner = wordsOf(child);
    if (!inner.empty()) out += (out.empty() ? "" : " ") + inner;
  }
  return out;
}

// Both persons and number are bit masks. Person 3 tests bit 3 (value 8), and a form that serves
// two persons has two bits set. The phrase's number needs only to overlap with the verb's, so a
// phrase that can be singular or plural agrees with either. A reading that is not finite agrees
// with nothing.
bool agreesWith(const Person& person, std::uint8_t number, const Inflection& inflection) {
  if (inflection.form != VerbForm::finite) return false;
  if ((inflection.persons & (1u << person.person)) == 0) return false;
  return (number & (inflection.plural ? kPlural : kSingular)) != 0;
}

bool agreesWith(const Chunk& phrase, const Inflection& inflection) {
  return agreesWith(phrase.person, phrase.number, inflection);
}

// A preposition with its term, or a fused one such as "conmigo".
bool completeSP(const Chunk& chunk) {
  // A preposition still waiting for its term has one child, the preposition itself; takeTerm adds
  // the second. A single child labelled N marks the fused form. The joining steps and the
  // assignment of functions rely on this test, so the shape of the node carries the state.
  return chunk.kind == ChunkKind::prepositional &&
         (chunk.node.children.size() > 1 || chunk.node.children.front().label == "N");
}

// Works on its own copy, so a phrase can be labelled for its place in the tree while the chunk it
// came from keeps its label.
SchoolNode labelled(SchoolNode node, std::string label) {
  node.label = std::move(label);
  return node;
}

// What a relative clause needs to know of the noun it follows.
struct Antecedent {
  bool animate = false;
  Person person;
  std::uint8_t number = kAnyNumber;
  bool pronounLink = false;  // the link is que or quien alone: it stands for the subject or the direct object
};

class ClauseAnalyser {
 public:
  ClauseAnalyser(const Chunking& chunking, const SchoolKnowledge::Facts& facts) : chunking_(chunking), facts_(facts) {}

  SchoolNode sentence(Chunks chunks) {
    auto spans = relativeSpans(chunks);
    std::vector<std::size_t> mainVerbs;
    for (std::size_t i = 0; i < chunks.size(); ++i)
      if (chunks[i].kind == ChunkKind::verbGroup && !insideSpan(spans, i)) mainVerbs.push_back(i);
    if (mainVerbs.empty()) throw Refusal{std::string("no encuentro el verbo de la oración")};
    // Sentences joined by coordinators: one O each, side by side.
    std::vector<std::size_t> links;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      if (chunks[i].kind != ChunkKind::coordinator || insideSpan(spans, i)) continue;
      const auto verbsBefore = std::count_if(mainVerbs.begin(), mainVerbs.end(), [&](std::size_t v) {
        return v < i && (links.empty() || v > links.back());
      });
      const bool verbAfter = mainVerbs.back() > i;
      if (verbsBefore > 0 && verbAfter) links.push_back(i);
    }
    if (!links.empty()) {
      SchoolNode node;
      node.label = "O";
      std::size_t from = 0;
      for (const auto link : links) {
        node.children.push_back(sentence(movedChunks(chunks, from, link)));
        node.children.push_back(std::move(chunks[link].node));
        from = link + 1;
      }
      node.children.push_back(sentence(movedChunks(chunks, from, chunks.size())));
      return node;
    }
    if (mainVerbs.size() > 1)
      throw Refusal{std::string("no es una oración simple: ") + quoted(wordsOf(chunks[mainVerbs[0]].node)) + " y " +
                    quoted(wordsOf(chunks[mainVerbs[1]].node)) + " sin nexo"};
    chunks = withRelatives(std::move(chunks), spans);
    joinPhrases(chunks);
    SchoolNode node;
    node.label = "O";
    clause(std::move(chunks), node, std::nullopt);
    return node;
  }

 private:
  struct Span {
    std::size_t first, last;
  };

  static bool insideSpan(const std::vector<Span>& spans, std::size_t i) {
    return std::any_of(spans.begin(), spans.end(), [&](const Span& s) { return i >= s.first && i <= s.last; });
  }

  // Each relative link with its verb and the phrases up to the next verb.
  std::vector<Span> relativeSpans(const Chunks& chunks) const {
    std::vector<Span> spans;
    for (std::size_t r = 0; r < chunks.size(); ++r) {
      if (chunks[r].kind != ChunkKind::relative) continue;
      const auto& link = chunking_.words[chunks[r].last];
      const bool afterNoun = r > 0 && (chunks[r - 1].kind == ChunkKind::nounPhrase || chunks[r].first < chunks[r].last);
      // "lo que dices", "los que llegan": a relative without a noun is a noun clause.
      const bool articleAlone = afterNoun && chunks[r].first == chunks[r].last &&
                                chunks[r - 1].first == chunks[r - 1].last &&
                                facts_.has(WordList::article, chunking_.words[chunks[r - 1].first].lower);
      if (!afterNoun || articleAlone)
        throw Refusal{std::string("no es una oración simple: ") + quoted(link.written) + " introduce una subordinada"};
      std::size_t verb = r + 1;
      while (verb < chunks.size() && chunks[verb].kind != ChunkKind::verbGroup) ++verb;
      if (verb == chunks.size())
        throw Refusal{std::string("la relativa de ") + quoted(link.written) + " no tiene verbo"};
      std::size_t next = verb + 1;
      while (next < chunks.size() && chunks[next].kind != ChunkKind::verbGroup) ++next;
      std::size_t last = next - 1;
      if (next < chunks.size())
        while (last > verb && (chunks[last].kind == ChunkKind::clitic || isPreverbalAdverb(chunks[last]))) --last;
      spans.push_back({r, last});
      r = last;
    }
    return spans;
  }

  bool isPreverbalAdverb(const Chunk& chunk) const {
    return chunk.kind == ChunkKind::adverbial && facts_.has(WordList::preverbal, chunk.adverb);
  }

  // The chunks from `first` up to `end`, moved out of `chunks`, which keeps their places.
  static Chunks movedChunks(Chunks& chunks, std::size_t first, std::size_t end) {
    return Chunks(std::make_move_iterator(chunks.begin() + static_cast<long>(first)),
                  std::make_move_iterator(chunks.begin() + static_cast<long>(end)));
  }

  Chunks withRelatives(Chunks chunks, const std::vector<Span>& spans) {
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
      Antecedent antecedent;
      if (span->first > 0) {
        const auto& noun = chunks[span->first - 1];
        const auto& link = chunks[span->first].node.words;
        antecedent = {noun.animate, noun.person, noun.number,
                      link.size() == 1 && facts_.linkPronouns.contains(lowerCaseText(link.front()))};
      }
      Chunks inner = movedChunks(chunks, span->first + 1, span->last + 1);
      joinPhrases(inner);
      SchoolNode node;
      node.label = "Ady:PSAdj";
      node.children.push_back(std::move(chunks[span->first].node));
      clause(std::move(inner), node, antecedent);
      Chunk relative = std::move(chunks[span->first]);
      relative.last = chunks[span->last].last;
      relative.node = std::move(node);
      chunks.erase(chunks.begin() + static_cast<long>(span->first), chunks.begin() + static_cast<long>(span->last) + 1);
      chunks.insert(chunks.begin() + static_cast<long>(span->first), std::move(relative));
    }
    return chunks;
  }

  // Prepositions take their terms, nouns their complements with de and their
  // relative clauses, adverbs and adjectives their complement with de; then
  // appositions between commas and coordinations.
  void joinPhrases(Chunks& chunks) const {
    joinCoordinations(chunks, true);
    for (std::size_t i = chunks.size(); i-- > 0;) {
      if (i + 1 >= chunks.size()) {
        if (chunks[i].kind == ChunkKind::prepositional && !completeSP(chunks[i])) refuseTermless(chunks[i]);
        continue;
      }
      auto& here = chunks[i];
      auto& next = chunks[i + 1];
      if (here.kind == ChunkKind::prepositional && !completeSP(here)) {
        const bool bareAdverb = next.kind == ChunkKind::adverbial && next.node.children.size() == 1;
        if (next.kind != ChunkKind::nounPhrase && !bareAdverb) refuseTermless(here);
        takeTerm(here, next);
        chunks.erase(chunks.begin() + static_cast<long>(i) + 1);
        continue;
      }
      if (next.commaBefore && next.kind != ChunkKind::relative) continue;
      const bool deComplement = completeSP(next) && facts_.has(WordList::nounComplement, next.preposition);
      if (here.kind == ChunkKind::nounPhrase && (deComplement || next.kind == ChunkKind::relative)) {
        here.node.children.push_back(next.kind == ChunkKind::relative ? std::move(next.node)
                                                                      : labelled(std::move(next.node), "CN:SP"));
        here.last = next.last;
        chunks.erase(chunks.begin() + static_cast<long>(i) + 1);
        if (i + 1 < chunks.size()) ++i;  // the noun may take another complement
        continue;
      }
      if ((here.kind == ChunkKind::adverbial || here.kind == ChunkKind::adjectival) && deComplement &&
          !here.questionWord) {
        here.node.children.push_back(std::move(next.node));
        here.last = next.last;
        chunks.erase(chunks.begin() + static_cast<long>(i) + 1);
      }
    }
    joinAppositions(chunks);
    joinCoordinations(chunks, false);
    joinAdjectives(chunks);
  }

  // SAdj (, SAdj)* y SAdj: one SAdj whose members are bare SAdj.
  static void joinAdjectives(Chunks& chunks) {
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      if (chunks[i].kind != ChunkKind::adjectival) continue;
      std::size_t j = i + 1;
      while (j < chunks.size() && chunks[j].kind == ChunkKind::adjectival && chunks[j].commaBefore) ++j;
      if (j + 1 >= chunks.size() || chunks[j].kind != ChunkKind::coordinator ||
          chunks[j + 1].kind != ChunkKind::adjectival)
        continue;
      SchoolNode whole;
      whole.label = "SAdj";
      for (std::size_t k = i; k <= j + 1; ++k) whole.children.push_back(std::move(chunks[k].node));
      chunks[i].node = std::move(whole);
      chunks[i].last = chunks[j + 1].last;
      chunks.erase(chunks.begin() + static_cast<long>(i) + 1, chunks.begin() + static_cast<long>(j) + 2);
    }
  }

  [[noreturn]] void refuseTermless(const Chunk& preposition) const {
    throw Refusal{std::string("la preposición ") + quoted(wordsOf(preposition.node)) +
                  std::string(" no tiene término")};
  }

  // The term's subtree moves into the preposition's, whose chunk then replaces both.
  void takeTerm(Chunk& preposition, Chunk& term) const {
    SchoolNode termNode;
    if (term.kind == ChunkKind::adverbial) {
      termNode.label = "SN";
      termNode.children = {leaf("N", {wordsOf(term.node)}, {false})};
    } else {
      termNode = std::move(term.node);
    }
    preposition.node.children.push_back(labelled(std::move(termNode), std::string("Térm:SN")));
    preposition.last = term.last;
    preposition.animate = term.animate;
    preposition.rank = term.rank;
    preposition.person = term.person;
    preposition.number = term.number;
    preposition.timePhrase = term.timePhrase;
  }

  void joinAppositions(Chunks& chunks) const {
    for (std::size_t i = 0; i + 2 < chunks.size(); ++i) {
      auto& noun = chunks[i];
      auto& apposition = chunks[i + 1];
      const auto& after = chunks[i + 2];
      if (noun.kind != ChunkKind::nounPhrase || apposition.kind != ChunkKind::nounPhrase || !apposition.commaBefore ||
          !after.commaBefore || after.kind == ChunkKind::nounPhrase || after.kind == ChunkKind::coordinator)
        continue;
      noun.node.children.push_back(labelled(std::move(apposition.node), "Apos:SN"));
      noun.last = apposition.last;
      chunks.erase(chunks.begin() + static_cast<long>(i) + 1);
      chunks[i + 1].commaBefore = false;
    }
    joinNounAppositions(chunks);
  }

  // "la granja escuela": a common noun alone right after a phrase of a
  // common noun is its apposition.
  void joinNounAppositions(Chunks& chunks) const {
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
      auto& noun = chunks[i];
      auto& apposition = chunks[i + 1];
      if (noun.kind != ChunkKind::nounPhrase || apposition.kind != ChunkKind::nounPhrase || apposition.commaBefore ||
          noun.timePhrase || apposition.timePhrase || apposition.hasDeterminer || apposition.first != apposition.last ||
          noun.node.children.back().label != "N" || !commonNoun(chunking_.words[noun.last]) ||
          !commonNoun(chunking_.words[apposition.first]))
        continue;
      noun.node.children.push_back(labelled(std::move(apposition.node), "Apos:SN"));
      noun.last = apposition.last;
      chunks.erase(chunks.begin() + static_cast<long>(i) + 1);
    }
  }

  // A word that may also be a proper noun or a pronoun does not count, nor does one whose class
  // was guessed, because this apposition has no comma or other mark to confirm it.
  static bool commonNoun(const SchoolWordReading& word) {
    return word.noun && !word.properNoun && !word.pronoun && !word.subjectPronoun && !word.questionPronoun &&
           !word.guessed;
  }

  // SN (, SN)* y SN: one SN whose members are bare SN; a coordination
  // after a preposition becomes its term. Before the prepositions take
  // their terms (`early`), only members without determiners right after a
  // preposition are joined: "de quinto y sexto" is one term.
  static void joinCoordinations(Chunks& chunks, bool early) {
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      const bool prepositional = completeSP(chunks[i]);
      if (chunks[i].kind != ChunkKind::nounPhrase && !prepositional) continue;
      if (early &&
          (prepositional || i == 0 || chunks[i - 1].kind != ChunkKind::prepositional || completeSP(chunks[i - 1])))
        continue;
      std::size_t j = i + 1;
      while (j < chunks.size() && chunks[j].kind == ChunkKind::nounPhrase && chunks[j].commaBefore) ++j;
      if (j + 1 >= chunks.size() || chunks[j].kind != ChunkKind::coordinator ||
          chunks[j + 1].kind != ChunkKind::nounPhrase)
        continue;
      if (early && std::any_of(chunks.begin() + static_cast<long>(i), chunks.begin() + static_cast<long>(j) + 2,
                               [](const Chunk& c) { return c.hasDeterminer; }))
        continue;
      SchoolNode whole;
      whole.label = "SN";
      Chunk& first = chunks[i];
      SchoolNode firstMember = std::move(prepositional ? first.node.children.back() : first.node);
      whole.children.push_back(labelled(std::move(firstMember), "SN"));
      int person = first.person.person;
      bool animate = first.animate;
      for (std::size_t k = i + 1; k <= j + 1; ++k) {
        whole.children.push_back(k == j ? std::move(chunks[k].node) : labelled(std::move(chunks[k].node), "SN"));
        if (k != j) {
          person = std::min(person, chunks[k].person.person);
          animate = animate || chunks[k].animate;
        }
      }
      if (prepositional) first.node.children.back() = labelled(std::move(whole), std::string("Térm:SN"));
      else first.node = std::move(whole);
      first.last = chunks[j + 1].last;
      first.person = {person, true};
      first.number = kPlural;
      first.gender = kAnyGender;
      first.animate = animate;
      first.rank = SubjectRank::noun;
      first.timePhrase = false;
      chunks.erase(chunks.begin() + static_cast<long>(i) + 1, chunks.begin() + static_cast<long>(j) + 2);
    }
  }

  struct Reading {
    VerbReading verb;
    std::string lemma;  // the lexical verb, with "se" when pronominal
    std::optional<std::size_t> subject;
  };

  // The reading of the verb and the subject it agrees with.
  Reading chooseReading(const Chunks& chunks, std::size_t verb, const std::optional<Antecedent>& antecedent) const {
    // Relies on the verb group having at least one finite reading. On a tie the earlier reading
    // stays, except where a phrase of direction favours ir, or where the new form fits fewer
    // persons and so says more about its subject.
    const auto& group = chunks[verb];
    std::optional<Reading> best;
    for (const auto& reading : group.finite) {
      // A group with a lemma of its own is judged by that verb, while agreement still comes from
      // the reading of the first verb.
      Reading candidate{reading, group.lemma.empty() ? reading.lemma : group.lemma, std::nullopt};
      if (!isImpersonal(chunks, verb, candidate)) candidate.subject = subjectFor(chunks, verb, candidate, antecedent);
      if (!best || fitness(chunks, candidate) > fitness(chunks, *best) ||
          prefersMovement(chunks, verb, candidate, *best) ||
          (fitness(chunks, candidate) == fitness(chunks, *best) &&
           std::popcount(candidate.verb.inflection.persons) < std::popcount(best->verb.inflection.persons)))
        best = candidate;
    }
    return *best;
  }

  // A reading with a subject before one without; "qué" as the subject last.
  static int fitness(const Chunks& chunks, const Reading& reading) {
    if (!reading.subject) return 1;
    return chunks[*reading.subject].rank == SubjectRank::questionWhat ? 0 : 2;
  }

  // "fue al parque": ir, not ser.
  bool prefersMovement(const Chunks& chunks, std::size_t verb, const Reading& candidate, const Reading& best) const {
    if (!facts_.has(WordList::movement, candidate.lemma) || !facts_.has(WordList::copulative, best.lemma) ||
        candidate.subject.has_value() != best.subject.has_value())
      return false;
    return verb + 1 < chunks.size() && completeSP(chunks[verb + 1]) &&
           facts_.has(WordList::directionPreposition, chunks[verb + 1].preposition);
  }

  // An impersonal verb gets neither a search for a subject nor an omitted one in the tree. For
  // hacer this takes a weather noun after the verb: "hace frío" is impersonal, "hace pan" is not.
  bool isImpersonal(const Chunks& chunks, std::size_t verb, const Reading& reading) const {
    const auto& lemma = reading.lemma;
    if (facts_.has(WordList::weather, lemma)) return true;
    if (lemma == "haber") return true;
    if (lemma == "hacer")
      return std::any_of(chunks.begin() + static_cast<long>(verb), chunks.end(),
                         [](const Chunk& c) { return c.kind == ChunkKind::nounPhrase && c.weatherNoun; });
    return false;
  }

  std::optional<std::size_t> subjectFor(const Chunks& chunks, std::size_t verb, const Reading& reading,
                                        const std::optional<Antecedent>& antecedent) const {
    const auto& inflection = reading.verb.inflection;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      const auto& c = chunks[i];
      if (c.kind != ChunkKind::nounPhrase || !agreesWith(c, inflection)) continue;
      // A phrase of time is the subject only of a verb without direct
      // object, and only where no other phrase agrees: "este año ha sido muy
      // divertido", "ha llegado el verano", "me gusta el verano".
      if (c.timePhrase && (!takesNoObject(reading.lemma) || best)) continue;
      if (antecedent && i > verb && !relativeSubject(c, *antecedent, inflection)) continue;
      if (i > verb && facts_.has(WordList::copulative, reading.lemma) && adjectiveAlone(c, reading.lemma)) continue;
      if (!antecedent && i > verb && !c.animate && !subjectMayFollow(chunks, verb, reading)) continue;
      if (!best || chunks[*best].timePhrase || c.rank < chunks[*best].rank) best = i;
    }
    return best;
  }

  bool takesNoObject(const std::string& lemma) const {
    return facts_.has(WordList::copulative, lemma) || facts_.has(WordList::intransitive, lemma) ||
           facts_.has(WordList::dative, lemma);
  }

  // An inanimate phrase after the verb is its subject only where the verb
  // takes no direct object: "ha empezado el concurso", but "ha ganado la medalla".
  bool subjectMayFollow(const Chunks& chunks, std::size_t verb, const Reading& reading) const {
    const auto& lemma = reading.lemma;
    if (chunks[verb].pronominal || takesNoObject(lemma)) return true;
    // A se, or a phrase with a preposition that the verb governs, shows that the verb is used
    // without a direct object. It may stand on either side of the verb.
    return std::any_of(chunks.begin(), chunks.end(), [&](const Chunk& c) {
      return (c.kind == ChunkKind::clitic && chunking_.words[c.first].cliticCase == CliticCase::se) ||
             (completeSP(c) && isRegime(reading, c));
    });
  }

  // After the verb of a relative, an agreeing phrase is its subject unless
  // the antecedent is the likelier one (que standing for the subject).
  static bool relativeSubject(const Chunk& phrase, const Antecedent& antecedent, const Inflection& inflection) {
    // In "los libros que lee Ana" the plural antecedent cannot agree with lee, so Ana is the
    // subject. In "el libro que lee Ana" both agree, and Ana wins because she is animate and the
    // book is not.
    if (!agreesWith(antecedent.person, antecedent.number, inflection)) return true;
    return phrase.animate && !antecedent.animate;
  }

  // The function of every phrase around the verb, then the tree: the phrases
  // go into the predicate, or into O where the subject parts them from it.
  void clause(Chunks chunks, SchoolNode& into, const std::optional<Antecedent>& antecedent) const {
    std::size_t verb = 0;
    while (verb < chunks.size() && chunks[verb].kind != ChunkKind::verbGroup) ++verb;
    if (verb == chunks.size()) throw Refusal{std::string("no encuentro el verbo de la oración")};
    const auto reading = chooseReading(chunks, verb, antecedent);
    const bool impersonal = isImpersonal(chunks, verb, reading);
    refusePassive(chunks, verb, reading);
    std::vector<std::string> labels(chunks.size());
    assignFunctions(chunks, verb, reading, impersonal, antecedent, labels);
    const bool nominal =
        facts_.has(WordList::copulative, reading.lemma) &&
        std::any_of(labels.begin(), labels.end(), [](const std::string& l) { return l.starts_with("Atrib"); });
    SchoolNode predicate;
    predicate.label = nominal ? "PN:SV" : "PV:SV";
    auto node = [&](std::size_t i) {
      SchoolNode n = std::move(chunks[i].node);
      if (!labels[i].empty()) n.label = labels[i];
      return n;
    };
    if (!reading.subject) {
      if (!antecedent && !impersonal)
        into.children.push_back(leaf("SO", {omittedSubject(reading.verb.inflection)}, {false}));
      for (std::size_t i = 0; i < chunks.size(); ++i) predicate.children.push_back(node(i));
      into.children.push_back(std::move(predicate));
      return;
    }
    const std::size_t subject = *reading.subject;
    if (subject < verb) {
      for (std::size_t i = 0; i < subject; ++i) into.children.push_back(node(i));
      into.children.push_back(node(subject));
      for (std::size_t i = subject + 1; i < chunks.size(); ++i) predicate.children.push_back(node(i));
      into.children.push_back(std::move(predicate));
      return;
    }
    for (std::size_t i = 0; i < subject; ++i) predicate.children.push_back(node(i));
    into.children.push_back(std::move(predicate));
    into.children.push_back(node(subject));
    for (std::size_t i = subject + 1; i < chunks.size(); ++i) into.children.push_back(node(i));
  }

  // ser and a participle: "fue pintado (por los alumnos)".
  void refusePassive(const Chunks& chunks, std::size_t verb, const Reading& reading) const {
    if (!facts_.has(WordList::passiveAuxiliary, reading.lemma) || chunks[verb].lemma.size() > 0) return;
    const bool agent = std::any_of(chunks.begin() + static_cast<long>(verb), chunks.end(), [&](const Chunk& c) {
      return completeSP(c) && facts_.has(WordList::agentPreposition, c.preposition);
    });
    for (std::size_t i = verb + 1; i < chunks.size(); ++i) {
      const auto& c = chunks[i];
      if (c.kind != ChunkKind::adjectival) continue;
      const auto& head = chunking_.words[c.last];
      const auto singular = head.lower.ends_with("s") ? head.lower.substr(0, head.lower.size() - 1) : head.lower;
      if (head.verbOf(VerbForm::participle) && (agent || !facts_.has(WordList::adjectivalParticiple, singular)))
        throw Refusal{std::string("la pasiva con ser (") + quoted(wordsOf(chunks[verb].node) + " " + head.written) +
                      std::string(") queda fuera del análisis escolar")};
    }
  }

  static std::string omittedSubject(const Inflection& inflection) {
    const bool first = inflection.persons & (1u << 1), second = inflection.persons & (1u << 2),
               third = inflection.persons & (1u << 3);
    if (inflection.plural) return first ? "(nosotros)" : second ? "(vosotros)" : "(ellos)";
    if (first && third) return std::string("(yo/él)");
    if (first) return "(yo)";
    return std::string(second ? "(tú)" : "(él)");
  }

  bool isRegime(const Reading& reading, const Chunk& phrase) const {
    const auto& lemma = reading.lemma;
    if (facts_.takesRegime(lemma, phrase.preposition)) return true;
    // A pronominal verb is also looked up without its se: "acordarse" is tried as it is and then
    // as "acordar".
    return lemma.ends_with("se") && facts_.takesRegime(lemma.substr(0, lemma.size() - 2), phrase.preposition);
  }

  // "el libro que me prestaste": que is the direct object where the verb
  // has its own subject and takes one.
  bool relativeObject(const Chunks& chunks, std::size_t verb, const Reading& reading,
                      const std::optional<Antecedent>& antecedent) const {
    if (!antecedent || !antecedent->pronounLink) return false;
    const auto& lemma = reading.lemma;
    if (takesNoObject(lemma) || chunks[verb].pronominal) return false;
    // In "el libro que me prestaste" the verb is second person and the antecedent third, so que
    // cannot be the subject and must be the object. That makes direct true from the start, and me
    // comes out as indirect.
    return reading.subject.has_value() || !agreesWith(antecedent->person, antecedent->number, reading.verb.inflection);
  }

  void assignFunctions(const Chunks& chunks, std::size_t verb, const Reading& reading, bool impersonal,
                       const std::optional<Antecedent>& antecedent, std::vector<std::string>& labels) const {
    const auto& lemma = reading.lemma;
    const bool copulative = facts_.has(WordList::copulative, lemma);
    const bool attributive = facts_.has(WordList::nounAttribute, lemma);
    const bool takesAttribute = copulative || attributive;
    bool direct = relativeObject(chunks, verb, reading, antecedent), regime = false;
    const auto subject = reading.subject;
    // Noun phrases and the clitics lo, la, los, las first: they decide
    // whether the personal a and the reflexive pronouns are direct objects.
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      const auto& c = chunks[i];
      if (i == verb) continue;
      if (subject && i == *subject) {
        labels[i] = "Suj:SN";
        continue;
      }
      if (c.kind == ChunkKind::nounPhrase) {
        if (copulative && adjectiveAlone(c, lemma)) labels[i] = "Atrib:SAdj";
        else if (c.timePhrase && !(facts_.has(WordList::timeObject, lemma) && !otherObject(chunks, i, subject)))
          labels[i] = "CC:SN";
        else if (attributive && !impersonal) labels[i] = "Atrib:SN";
        else {
          // A noun phrase before the verb that does not agree with it, other
          // than a question word, is a subject that fails to agree.
          if (i < verb && c.rank != SubjectRank::questionWhat)
            throw Refusal{quoted(wordsOf(c.node)) + std::string(" no concuerda con ") +
                          quoted(wordsOf(chunks[verb].node))};
          // Two noun phrases as direct objects: no reading the analysis can vouch for.
          if (std::find(labels.begin(), labels.end(), "CD:SN") != labels.end())
            throw Refusal{std::string("no sé qué función tiene ") + quoted(wordsOf(c.node))};
          labels[i] = "CD:SN";
          direct = true;
        }
      } else if (c.kind == ChunkKind::clitic && chunking_.words[c.first].cliticCase == CliticCase::direct) {
        labels[i] = "CD";
        direct = true;
      }
    }
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      const auto& c = chunks[i];
      if (i == verb || !labels[i].empty()) continue;
      switch (c.kind) {
        case ChunkKind::prepositional: {
          if (!regime && isRegime(reading, c)) {
            labels[i] = "CRég:SP";
            regime = true;
          } else if (c.node.children.size() == 1) {
            labels[i] = "CC:SP";
          } else if (facts_.has(WordList::attributePreposition, c.preposition) && attributive &&
                     !takesAttributeAlready(labels)) {
            labels[i] = "Atrib:SP";
          } else if (facts_.has(WordList::objectPreposition, c.preposition) &&
                     (c.animate || (!direct && takesPersonObject(reading) && termNamesSomeone(c)))) {
            labels[i] = personalA(chunks[verb], reading, direct);
            direct = direct || labels[i] == "CD:SP";
          } else if (facts_.has(WordList::recipientPreposition, c.preposition) && c.animate) {
            labels[i] = "CI:SP";
          } else {
            labels[i] = "CC:SP";
          }
          break;
        }
        case ChunkKind::adjectival:
          if (takesAttribute) labels[i] = "Atrib:SAdj";
          else if (nounAfterVerb(chunks, i, reading, direct)) {
            labels[i] = "CD:SN";
            direct = true;
          } else labels[i] = "CPvo:SAdj";
          break;
        case ChunkKind::adverbial:
          labels[i] = c.questionWord && facts_.has(WordList::attributeQuestion, c.adverb) && takesAttribute
                          ? "Atrib:SAdj"
                          : "CC:SAdv";
          break;
        case ChunkKind::clitic: break;
        case ChunkKind::relative:
        case ChunkKind::coordinator:
        case ChunkKind::verbGroup:
        case ChunkKind::nounPhrase: throw Refusal{std::string("no sé qué función tiene ") + quoted(wordsOf(c.node))};
      }
    }
    for (std::size_t i = 0; i < chunks.size(); ++i)
      if (chunks[i].kind == ChunkKind::clitic && labels[i].empty())
        labels[i] = cliticFunction(chunks, i, reading, direct);
    refuseTwice(chunks, labels, "Atrib");
    refuseTwice(chunks, labels, "CPvo");
  }

  // Two attributes, or two predicative complements, that no coordination
  // joins: the clause has no reading the analysis can vouch for.
  static void refuseTwice(const Chunks& chunks, const std::vector<std::string>& labels, std::string_view function) {
    bool seen = false;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      if (!labels[i].starts_with(function)) continue;
      if (seen) throw Refusal{std::string("no sé qué función tiene ") + quoted(wordsOf(chunks[i].node))};
      seen = true;
    }
  }

  // An adjective alone after the verb, feminine or plural, that agrees
  // neither with the subject nor with the verb stands for a noun: "suelo
  // desayunar tostadas".
  bool nounAfterVerb(const Chunks& chunks, std::size_t i, const Reading& reading, bool direct) const {
    const auto& adjective = chunks[i];
    if (direct || adjective.node.children.size() != 1 || adjective.node.children.front().label != "N") return false;
    // A masculine singular one is an adverb's stand-in: "vuelan alto".
    if ((adjective.gender & kMasculine) && (adjective.number & kSingular)) return false;
    // One mismatch, in number or in gender, is enough. In "Ana llegó cansada" both overlap, so it
    // stays a predicative complement. Without a subject only the number can be compared: tostadas
    // is plural and suelo singular, so it is an object.
    if (reading.subject) {
      const auto& subject = chunks[*reading.subject];
      return (subject.number & adjective.number) == 0 || (subject.gender & adjective.gender) == 0;
    }
    return (adjective.number & (reading.verb.inflection.plural ? kPlural : kSingular)) == 0;
  }

  // A word alone that can be an adjective, after a copulative verb: "es
  // amable". A word the vocabulary does not know is an adjective after
  // estar and parecer ("estaba riquísimo"), after ser only by an ending of
  // adjectives ("es guapísima"; "somos gemelas" keeps its noun).
  bool adjectiveAlone(const Chunk& phrase, const std::string& lemma) const {
    const auto& word = chunking_.words[phrase.first];
    if (phrase.first != phrase.last || !word.adjective || word.properNoun || word.subjectPronoun) return false;
    // "es frío": a word that is noun and adjective is the adjective, unless it names a person ("es médico").
    if (!word.guessed) return !word.noun || !listHoldsNoun(facts_, WordList::personNoun, word.lower);
    if (!facts_.has(WordList::nounAttribute, lemma)) return true;
    std::string_view singular = word.lower;
    if (singular.ends_with("s")) singular.remove_suffix(1);
    const auto& endings = facts_.lists[static_cast<std::size_t>(WordList::adjectiveEnding)];
    return std::any_of(endings.begin(), endings.end(), [&](const std::string& end) { return singular.ends_with(end); });
  }

  // "tiene diez años": a phrase of time is the object of tener when it has no other.
  static bool otherObject(const Chunks& chunks, std::size_t phrase, std::optional<std::size_t> subject) {
    // With no subject the optional is empty and differs from every index, so no phrase is left out
    // on its account.
    for (std::size_t i = 0; i < chunks.size(); ++i)
      if (i != phrase && subject != i && chunks[i].kind == ChunkKind::nounPhrase && !chunks[i].timePhrase) return true;
    return false;
  }

  static bool takesAttributeAlready(const std::vector<std::string>& labels) {
    return std::any_of(labels.begin(), labels.end(), [](const std::string& l) { return l.starts_with("Atrib"); });
  }

  std::string personalA(const Chunk& verb, const Reading& reading, bool direct) const {
    // The order decides for verbs found in more than one list. For a verb in none of them, "veo a
    // Ana" has no other object and gives CD, while "doy un libro a Ana" already has one and gives
    // CI. A causative group skips the intransitive test, since hacer brings an object of its own.
    if (facts_.has(WordList::dative, reading.lemma)) return "CI:SP";
    if (facts_.has(WordList::movement, reading.lemma)) return "CC:SP";
    if (facts_.has(WordList::intransitive, reading.lemma) && !verb.causative) return "CI:SP";
    return direct ? "CI:SP" : "CD:SP";
  }

  bool takesPersonObject(const Reading& reading) const { return facts_.has(WordList::personObject, reading.lemma); }

  // "a los pacientes", "a su dueña": a noun with its determiner and an
  // ending of nouns of persons, which the knowledge need not list.
  bool termNamesSomeone(const Chunk& preposition) const {
    const auto& term = preposition.node.children.back();
    const auto childOf = [&](const char* label) {
      return std::find_if(term.children.begin(), term.children.end(),
                          [&](const SchoolNode& child) { return child.label == label; });
    };
    const auto noun = childOf("N");
    if (childOf("Det") == term.children.end() || noun == term.children.end() || noun->words.size() != 1) return false;
    std::string singular = lowerCaseText(noun->words.front());
    if (singular.ends_with("s")) singular.pop_back();
    const auto& endings = facts_.lists[static_cast<std::size_t>(WordList::personEnding)];
    return std::any_of(endings.begin(), endings.end(), [&](const std::string& end) { return singular.ends_with(end); });
  }

  // me, te, nos, os standing for someone other than the subject.
  static bool otherPerson(const SchoolWordReading& clitic, const Inflection& verb) {
    return (verb.persons & (1u << clitic.person.person)) == 0 || verb.plural != clitic.person.plural;
  }

  std::string cliticFunction(const Chunks& chunks, std::size_t i, const Reading& reading, bool direct) const {
    const auto& word = chunking_.words[chunks[i].first];
    if (word.cliticCase == CliticCase::indirect) return "CI";
    if (word.cliticCase == CliticCase::se) {
      if (i + 1 < chunks.size() && chunks[i + 1].kind == ChunkKind::clitic &&
          chunking_.words[chunks[i + 1].first].cliticCase == CliticCase::direct)
        return "CI";
      if (reading.subject && !chunks[*reading.subject].animate && !direct) return "MP";
      if (!reading.subject && !reading.verb.inflection.plural)
        throw Refusal{std::string("la oración es impersonal con ") + quoted(word.written)};
    }
    if (facts_.has(WordList::dative, reading.lemma)) return "CI";
    if (word.cliticCase == CliticCase::either && otherPerson(word, reading.verb.inflection))
      return !direct && takesPersonObject(reading) ? "CD" : "CI";
    return direct ? "CI" : "CD";
  }

  const Chunking& chunking_;
  const SchoolKnowledge::Facts& facts_;
};

}  // namespace

// Gives either a tree or a reason. The chunks are passed as a copy, so the caller's chunking is
// left as it was. Exceptions other than Refusal, such as a failed allocation, pass through to the
// caller.
ClauseOutcome analyseClauses(const Chunking& chunking, const SchoolKnowledge::Facts& facts) {
  try {
    return {ClauseAnalyser(chunking, facts).sentence(chunking.chunks), {}};
  } catch (const Refusal& refusal) {
    return {std::nullopt, refusal.reason};
  }
}

}  // namespace querval::school
