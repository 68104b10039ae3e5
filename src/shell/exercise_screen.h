// The exercise on the screen: the pupil analyses a sentence as boxes, with
// the program's own school analysis as the key (it cannot vouch for it, as
// --corregir without --clave), in window 1 over what stands there.
//
// The sentence's words stand on top, the pupil's boxes under them as the
// F2 view draws boxes. Left and Right move the cursor from word to word
// (Home and End to the first and the last); Space sets a mark, so that the
// words chosen run from the mark to the cursor; Enter labels a box over
// them from the pop-up menus (the function, then the kind of phrase, the
// role of a word or the person of an omitted subject); Del removes the box
// over exactly those words and Backspace undoes the last step. F3 gives the
// next hint; F10 checks the analysis and shows the mistakes, each with its
// test, and the mark, in a view that F10 or Esc closes. Up, Down, PgUp and
// PgDn scroll the boxes. Esc ends the exercise, and the window then shows
// exactly what it showed before.
#pragma once

#include "school/school_knowledge.h"
#include "school/written_line.h"

namespace querval {

class Console;
class Vocabulary;

// The sentence must have an analysis. The checker's files are read from the
// working folder; without them, F10 says why it cannot check.
void runExercise(Console& console, const Vocabulary& vocabulary, const school::SchoolKnowledge& knowledge,
                 const school::WrittenAnalysis& sentence);

}  // namespace querval
