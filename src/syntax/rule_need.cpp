/*
 * Translates a request made of a phrase into the request for its phrase child, and decides whether
 * a childless result satisfies a request. Both paths consult the drawing's verdict only for
 * drawable wants. The child needs built here leave underRoot false, so noun phrases further down
 * are judged as objects.
 */
#include "syntax/rule_need.h"

#include "syntax/drawability.h"

namespace querval {
namespace {

NounPhraseRole roleOf(bool underRoot) { return underRoot ? NounPhraseRole::subject : NounPhraseRole::object; }

// What a phrase asks of its child when it is asked for `want` and the
// drawing's verdict on its shape with that child is `verdict` (asked only
// when it matters).
template <class Verdict>
Want childWant(Want want, const Verdict& verdict) {
  // The other two wants pass down unchanged, without running the verdict.
  if (want != Want::drawable) return want;
  switch (verdict()) {
    case Drawability::always: return Want::anything;
    case Drawability::ifChildDrawn: return Want::drawable;
    case Drawability::never: return Want::nothing;
  }
  return Want::nothing;
}

// Whether a result with no phrase child is taken when it is asked for `want`.
template <class Verdict>
bool takes(Want want, const Verdict& verdict) {
  // A verdict of ifChildDrawn is not enough here, because there is no phrase child to satisfy it.
  return want == Want::anything || (want == Want::drawable && verdict() == Drawability::always);
}

// A kind missing from this list would keep the default want, nothing, and never be requested.
constexpr std::array<ComplementKind, 3> kComplementKinds = {ComplementKind::none, ComplementKind::relcl,
                                                            ComplementKind::apos};
constexpr std::array<VerbPhraseKind, 3> kVerbPhraseKinds = {VerbPhraseKind::none, VerbPhraseKind::verb,
                                                            VerbPhraseKind::verbp};

}  // namespace

// For a drawable object with no determiner and a purely nominal nucleus, none becomes anything
// (rule 3), relcl stays drawable (rule 10) and apos becomes nothing, as no rule fits.
RuleNeed complementNeed(const RuleNeed& need, const Determiner& determiner, WordLeaf nucleus) {
  RuleNeed child;
  for (const ComplementKind kind : kComplementKinds) {
    const NounPhraseShape shape{NounPhraseKind::nounp, &determiner, nucleus, kind};
    child.set(kind,
              childWant(need.of(NounPhraseKind::nounp), [&] { return drawability(shape, roleOf(need.underRoot)); }));
  }
  return child;
}

RuleNeed clauseNeed(const RuleNeed& need, WordLeaf link) {
  RuleNeed child;
  for (const VerbPhraseKind kind : kVerbPhraseKinds) {
    const ComplementShape shape{ComplementKind::relcl, link, kind};
    child.set(kind, childWant(need.of(ComplementKind::relcl), [&] { return drawability(shape); }));
  }
  return child;
}

// The verdict ignores the object's kind, so one want covers all three.
RuleNeed prepositionObjectNeed(const RuleNeed& need, WordLeaf link) {
  const ComplementShape shape{ComplementKind::apos, link};
  return RuleNeed::allAs(childWant(need.of(ComplementKind::apos), [&] { return drawability(shape); }));
}

RuleNeed verbObjectNeed(const RuleNeed& need) {
  const VerbPhraseShape shape{VerbPhraseKind::verbp};
  return RuleNeed::allAs(childWant(need.of(VerbPhraseKind::verbp), [&] { return drawability(shape, need.underRoot); }));
}

// When drawable is wanted, an empty noun phrase passes only under the root, where the subject's
// last rule draws nothing.
bool takesNoNounPhrase(const RuleNeed& need) {
  return takes(need.of(NounPhraseKind::none), [&] { return drawability(NounPhraseShape{}, roleOf(need.underRoot)); });
}

// Taken as the verb phrase rule would take an empty clause.
bool takesLinkAlone(const RuleNeed& need, WordLeaf link) {
  // If only the conjunction rule fits the link, a drawable want stays drawable here, and the empty
  // clause is then refused because it is not under the root.
  const Want clause = clauseNeed(need, link).of(VerbPhraseKind::none);
  return takes(clause, [] { return drawability(VerbPhraseShape{VerbPhraseKind::none}, false); });
}

bool takesVerbAlone(const RuleNeed& need) {
  return takes(need.of(VerbPhraseKind::verb),
               [&] { return drawability(VerbPhraseShape{VerbPhraseKind::verb}, need.underRoot); });
}

bool takesNoVerbPhrase(const RuleNeed& need) {
  return takes(need.of(VerbPhraseKind::none),
               [&] { return drawability(VerbPhraseShape{VerbPhraseKind::none}, need.underRoot); });
}

}  // namespace querval
