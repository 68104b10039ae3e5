// A word the teacher adds from the classroom page, saved as "Grabar" saves:
// the file is read again, the word appended to what it holds now, and the
// whole replaces the file by the backup rule under the save lock
// (saveVocabulary). A save of the terminal program that holds the lock is
// waited for; one that comes in between the reading and the saving makes
// the file read again, so neither program's words are lost. A terminal
// program that read the file before is told, on its next "Grabar", that
// another program changed it.
#pragma once

#include <string>

#include "server/classroom_analysis.h"

namespace querval {

class Vocabulary;

// Saves the word into the file beside its backup, and makes `vocabulary`
// what the file then holds; empty when saved, otherwise why not (UTF-8).
std::string saveTeacherWord(const TeacherWord& word, const std::string& vocabularyFile, Vocabulary& vocabulary);

}  // namespace querval
