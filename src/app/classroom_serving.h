// --servir: the classroom server run from the command line, with the
// vocabulary and the knowledge file loaded as --escolar loads them, until
// SIGINT or SIGTERM.
#pragma once

#include <iosfwd>

#include "server/classroom_analysis.h"
#include "server/server_address.h"
#include "vocabulary/vocabulary.h"

namespace querval {

namespace school {
class SchoolKnowledge;
}

struct TextAnalysisRequest;

// The school analysis of a text as the command line reads it for --escolar:
// the same bounds, the same problems.
ClassroomReading classroomReading(const Vocabulary& vocabulary, const school::SchoolKnowledge& knowledge,
                                  std::string_view utf8Text);

// Serves until a stop signal; the exit status: 0 after a stop, 2 when the
// files could not be loaded or the address not listened on. The address to
// open goes to `out`, problems to `errors`.
int serveClassroom(const TextAnalysisRequest& files, const ServerAddress& address, std::ostream& out,
                   std::ostream& errors);

}  // namespace querval
