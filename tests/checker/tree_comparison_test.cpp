/*
 * Checks which mistakes compareAnalyses lists when a pupil's tree is held against the key for the
 * same sentence. Each case gives both trees in brackets and the mistakes expected, in order, with
 * their kind, their words and what each side has there. Most cases change one thing in a key,
 * which also shows that a single slip is not reported again for the parts around it.
 */
#include "checker/tree_comparison.h"

#include <gtest/gtest.h>

namespace querval::checker {
namespace {

AnalysisTree read(const std::string& line) {
  auto tree = readBracketLine(line);
  if (auto* error = std::get_if<BracketError>(&tree)) ADD_FAILURE() << line << ": " << describe(*error);
  return std::get<AnalysisTree>(tree);
}

struct Expected {
  MistakeKind kind;
  // These are the key's words where the two sides differ: "paella" although the pupil's phrase is
  // "paella con", and "(nosotros)" although the pupil wrote (ellos).
  const char* words;
  // A label for most kinds, but the words themselves for the two boundary kinds. It is empty when
  // the pupil lacks the part, just as key is empty for a part the pupil has too many.
  const char* pupil;
  const char* key;
};

struct Comparison {
  const char* name;
  const char* key;
  const char* pupil;
  std::vector<Expected> mistakes;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// Comparison. It shows the case's name in place of the raw bytes of the struct.
void PrintTo(const Comparison& comparison, std::ostream* out) { *out << comparison.name; }

class ComparedAnalyses : public testing::TestWithParam<Comparison> {};

TEST_P(ComparedAnalyses, ListsEachMistakeAtItsWords) {
  // The pupil's tree goes first. Swapped, a missing part would come out as an extra one.
  const auto found = compareAnalyses(read(GetParam().pupil), read(GetParam().key));
  // Must stop the test, as the loop below uses one index for both lists and would run past the
  // shorter expected list.
  ASSERT_EQ(found.size(), GetParam().mistakes.size()) << (found.empty() ? "" : found[0].words);
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Expected& expected = GetParam().mistakes[i];
    EXPECT_EQ(found[i].kind, expected.kind) << i;
    EXPECT_EQ(found[i].words, expected.words) << i;
    EXPECT_EQ(found[i].pupil, expected.pupil) << i;
    EXPECT_EQ(found[i].key, expected.key) << i;
  }
}

constexpr const char* kPerro = "[O [Suj:SN [Det el] [N perro]] [PV:SV [N ladra]]]";
constexpr const char* kComic =
    "[O [Suj:SN [SN [N Pablo]] [Nexo y] [SN [N Elena]]] [PV:SV [N leen] [CD:SN [Det un] [N cómic] [CN:SP [E de] "
    "[Térm:SN [N piratas]]]]]]";
constexpr const char* kComimos =
    "[O [SO (nosotros)] [PV:SV [CC:SAdv [N Ayer]] [N comimos] [CD:SN [N paella]] [CC:SP [E con] [Térm:SN [Det los] "
    "[N abuelos]]]]]";
// The word *no* belongs to the main verb. Moving it into "que maúlla" changes the extent of the
// subject, the clause and both predicates, yet the case expects one clauseBoundary mistake.
constexpr const char* kGato =
    "[O [Suj:SN [Det El] [N gato] [Ady:PSAdj [Nexo que] [PV:SV [N maúlla]]]] [PV:SV [CC:SAdv [N no]] [N araña]]]";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ComparedAnalyses, testing::Values(
    Comparison{"right", kComic, kComic, {}},
    Comparison{"function", kComimos,
               "[O [SO (nosotros)] [PV:SV [CC:SAdv [N Ayer]] [N comimos] [CC:SN [N paella]] [CC:SP [E con] "
               "[Térm:SN [Det los] [N abuelos]]]]]",
               {{MistakeKind::function, "paella", "CC:SN", "CD:SN"}}},
    Comparison{"phrase kind", kPerro, "[O [Suj:SP [Det el] [N perro]] [PV:SV [N ladra]]]",
               {{MistakeKind::phraseKind, "el perro", "Suj:SP", "Suj:SN"}}},
    Comparison{"omitted subject", kComimos,
               "[O [SO (ellos)] [PV:SV [CC:SAdv [N Ayer]] [N comimos] [CD:SN [N paella]] [CC:SP [E con] "
               "[Térm:SN [Det los] [N abuelos]]]]]",
               {{MistakeKind::function, "(nosotros)", "SO (ellos)", "SO (nosotros)"}}},
    Comparison{"nucleus", kPerro, "[O [Suj:SN [N el] [Det perro]] [PV:SV [N ladra]]]",
               {{MistakeKind::nucleus, "el", "N", "Det"}, {MistakeKind::nucleus, "perro", "Det", "N"}}},
    Comparison{"moved phrase", kComic,
               "[O [Suj:SN [SN [N Pablo]] [Nexo y] [SN [N Elena]]] [PV:SV [N leen] [CD:SN [Det un] [N cómic]] "
               "[CC:SP [E de] [Térm:SN [N piratas]]]]]",
               {{MistakeKind::function, "de piratas", "CC:SP", "CN:SP"}}},
    Comparison{"phrase boundary", "[O [PV:SV [N Hay] [CD:SN [Det dos] [N gatos]] [CC:SP [E en] [Térm:SN [Det el] "
                                  "[N tejado]]]]]",
               "[O [PV:SV [N Hay] [CD:SN [Det dos] [N gatos] [E en] [Det el] [N tejado]]]]",
               {{MistakeKind::missing, "en el tejado", "", "CC:SP"}}},
    Comparison{"words moved between phrases", kComimos,
               "[O [SO (nosotros)] [PV:SV [CC:SAdv [N Ayer]] [N comimos] [CD:SN [N paella] [E con]] [CC:SP "
               "[Térm:SN [Det los] [N abuelos]]]]]",
               {{MistakeKind::phraseBoundary, "paella", "paella con", "paella"}}},
    Comparison{"clause boundary", kGato,
               "[O [Suj:SN [Det El] [N gato] [Ady:PSAdj [Nexo que] [PV:SV [N maúlla] [CC:SAdv [N no]]]]] "
               "[PV:SV [N araña]]]",
               {{MistakeKind::clauseBoundary, "que maúlla", "que maúlla no", "que maúlla"}}},
    Comparison{"clause kind", kGato,
               "[O [Suj:SN [Det El] [N gato] [Ady:PSSust [Nexo que] [PV:SV [N maúlla]]]] [PV:SV [CC:SAdv [N no]] "
               "[N araña]]]",
               {{MistakeKind::clauseKind, "que maúlla", "Ady:PSSust", "Ady:PSAdj"}}},
    Comparison{"missing and extra", kPerro, "[O [Suj:SN [Det el] [N perro]] [N ladra]]",
               {{MistakeKind::missing, "ladra", "", "PV:SV"}}},
    Comparison{"extra", kPerro, "[O [Suj:SN [Det el] [SN [N perro]]] [PV:SV [N ladra]]]",
               {{MistakeKind::extra, "perro", "SN", ""}}}));
// clang-format on

}  // namespace
}  // namespace querval::checker
