/*
 * Gives each kind of mistake its Spanish name. The criteria reader compares these same texts with
 * the first argument of its falta records, so a name changed here must change in those files too.
 */
#include "checker/mistake.h"

namespace querval::checker {

std::string_view kindName(MistakeKind kind) {
  switch (kind) {
    case MistakeKind::clauseBoundary: return "límite de proposición";
    case MistakeKind::clauseKind: return "clase de proposición";
    case MistakeKind::phraseBoundary: return "límite de sintagma";
    case MistakeKind::function: return "función";
    case MistakeKind::phraseKind: return "clase de sintagma";
    case MistakeKind::nucleus: return "núcleo";
    case MistakeKind::missing: return "falta";
    case MistakeKind::extra: return "sobra";
    case MistakeKind::classification: return "clasificación";
  }
  return "";
}

}  // namespace querval::checker
