// What a rule of the grammar is asked for: all of its results, or, in the
// analysis's search, only those that the drawing can draw where they stand
// (by the drawing's verdicts on their shape, drawability.h). A rule passes on
// to its phrase child what the child must give for the rule's own result to
// be one it was asked for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "syntax/parse_tree.h"

namespace querval {

// Which results of one kind a rule is asked for.
enum class Want : std::uint8_t { nothing, anything, drawable };

// What a rule is asked for, by the kind of its result (each rule's results
// have at most three kinds), and whether its result stands directly under
// the root.
struct RuleNeed {
  // clang-format off
  std::array<Want, 3> byKind{Want::nothing, Want::nothing, Want::nothing};
  bool underRoot = false;

  template <class Kind>
  Want of(Kind kind) const { return byKind[static_cast<std::size_t>(kind)]; }
  template <class Kind>
  void set(Kind kind, Want want) { byKind[static_cast<std::size_t>(kind)] = want; }

  bool asksDrawable() const {
    for (const Want want : byKind)
      if (want == Want::drawable) return true;
    return false;
  }
  // A number for each need, below kNeedCodes.
  static constexpr std::size_t kNeedCodes = 64;
  std::size_t code() const {
    std::size_t value = underRoot;
    for (const Want want : byKind) value = value * 3 + static_cast<std::size_t>(want);
    return value;
  }

  static RuleNeed every(bool underRoot) { return {{Want::anything, Want::anything, Want::anything}, underRoot}; }
  static RuleNeed drawable(bool underRoot) { return {{Want::drawable, Want::drawable, Want::drawable}, underRoot}; }
  static RuleNeed allAs(Want want) { return {{want, want, want}, false}; }
  // clang-format on
};

// What a phrase asks of its phrase child, by the child's kind: a noun
// phrase of its complement, a relative clause of its clause, a prepositional
// phrase of its noun phrase, a verb phrase of its object.
RuleNeed complementNeed(const RuleNeed& need, const Determiner& determiner, WordLeaf nucleus);
RuleNeed clauseNeed(const RuleNeed& need, WordLeaf link);
RuleNeed prepositionObjectNeed(const RuleNeed& need, WordLeaf link);
RuleNeed verbObjectNeed(const RuleNeed& need);

// Whether the need takes a result with no phrase child: an empty noun
// phrase, a link word alone (a relative clause whose clause is `none`), a
// verb alone, an empty verb phrase.
bool takesNoNounPhrase(const RuleNeed& need);
bool takesLinkAlone(const RuleNeed& need, WordLeaf link);
bool takesVerbAlone(const RuleNeed& need);
bool takesNoVerbPhrase(const RuleNeed& need);

}  // namespace querval
