// What the tree drawing tells a search about the phrases it can draw, from
// their shape alone: a phrase's own words and the kind of its phrase child,
// which is all its rules look at before they draw that child. The drawing's
// rules are in tree_drawing.cpp; this is all a search needs of them.
#pragma once

#include "syntax/parse_tree.h"

namespace querval {

// Which rules may draw a noun phrase.
enum class NounPhraseRole { subject, object };  // object: of a verb, or after a preposition

struct NounPhraseShape {
  NounPhraseKind kind = NounPhraseKind::none;
  const Determiner* determiner = nullptr;  // nounp
  WordLeaf nucleus{};                      // nounp
  ComplementKind complement = ComplementKind::none;
};

struct ComplementShape {
  ComplementKind kind = ComplementKind::none;
  WordLeaf link{};                               // relcl, apos
  VerbPhraseKind clause = VerbPhraseKind::none;  // relcl
};

struct VerbPhraseShape {
  VerbPhraseKind kind = VerbPhraseKind::none;
};

NounPhraseShape shapeOf(const NounPhrase& phrase);
ComplementShape shapeOf(const Complement& complement);
VerbPhraseShape shapeOf(const VerbPhrase& phrase);

// Whether the drawing can draw a phrase of some shape where it stands: not
// at all, only by rules that draw its phrase child first (so only when that
// child can be drawn: a noun phrase's complement, a complement's clause or
// noun phrase, a verb phrase's object), or by a rule that draws no phrase
// child. A subject and a predicate stand directly under the root of a tree
// drawn from the origin row 0; every other phrase stands deeper.
enum class Drawability { never, ifChildDrawn, always };
Drawability drawability(const NounPhraseShape& phrase, NounPhraseRole role);
Drawability drawability(const ComplementShape& complement);
Drawability drawability(const VerbPhraseShape& phrase, bool underRoot);

}  // namespace querval
