// The tenses of a verb form that the classification of a sentence tells
// apart (imperative, the subjunctives, future, conditional, perfective), as
// the knowledge file gives them for its endings and its irregular forms.
#pragma once

#include <string_view>
#include <vector>

#include "school/knowledge_facts.h"

namespace querval::school {

// The tenses the lower-case form is in every one of the verb readings the
// word reading found for it (vendan is only a subjunctive, venden a
// subjunctive of vendar but not of vender); none for a form of another tense.
std::vector<Tense> tensesOf(std::string_view form, const std::vector<VerbReading>& readings,
                            const SchoolKnowledge::Facts& facts);

bool hasTense(const std::vector<Tense>& tenses, Tense tense);

}  // namespace querval::school
