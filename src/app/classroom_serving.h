// --servir: the classroom server run from the command line, with the
// vocabulary, the knowledge file and the checker's files loaded as --escolar
// and --corregir load them, and the terms profiles, until SIGINT or SIGTERM.
#pragma once

#include <iosfwd>
#include <shared_mutex>
#include <string>
#include <vector>

#include "app/checker_files.h"
#include "server/classroom_analysis.h"
#include "server/server_address.h"

namespace querval {

struct TextAnalysisRequest;

// The school analysis of a text as the command line reads it for --escolar:
// the same bounds, the same problems.
ClassroomReading classroomReading(const Vocabulary& vocabulary, const school::SchoolKnowledge& knowledge,
                                  std::string_view utf8Text);

// What the server works with. The teacher's words change the vocabulary
// while pupils' requests read it: those hold `words` shared, an added word
// holds it alone.
struct ClassroomFiles {
  std::string vocabularyFile;
  CheckerFiles checker;
  std::shared_mutex words;
};

// The server's functions on the files, which must outlive them, and the
// terms profiles it offers.
ClassroomProgram classroomProgram(ClassroomFiles& files, std::vector<NamedTerms> profiles);

// Serves until a stop signal; the exit status: 0 after a stop, 2 when the
// files could not be loaded or the address not listened on. The address to
// open goes to `out`, problems to `errors`.
int serveClassroom(const TextAnalysisRequest& files, const ServerAddress& address, std::ostream& out,
                   std::ostream& errors);

}  // namespace querval
