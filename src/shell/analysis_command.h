// The "  ANALIZAR  " command: pass after pass, read a sentence, split it,
// settle its unknown words, show the word report and draw its tree. F2
// shows the school analysis of the sentence (school_view.h) at the wait
// after the tree, and on the line that comes back after a sentence that was
// not recognised while nothing has been typed into it; closing the view
// goes back to that wait or that line. Unlike every other key, F2 does not
// end the wait after the tree. F3 on the prompt before anything is typed
// asks for a sentence, as written, for the exercise (exercise_screen.h), and
// the prompt comes back after it.
#pragma once

#include <memory_resource>
#include <string_view>

#include "analysis/sentence.h"
#include "school/school_knowledge.h"
#include "syntax/sentence_syntax.h"
#include "vocabulary/vocabulary.h"

namespace querval {

class Console;
class LineEditor;

// Runs in window 1 until the user ends the prompt loop (an empty line, Esc,
// or Ctrl-Z), then clears the window and returns.
void analysisCommand(Console& console, LineEditor& lineEditor, Vocabulary& vocabulary,
                     const school::KnowledgeLoad& knowledge);

// How the analysis of one sentence ended.
enum class PassEnd {
  drawn,          // a tree was drawn and a key other than F2 pressed; the window is clear
  notRecognised,  // the message that no tree was drawn stands on the screen
  commandEnds,    // the key after the drawing could not be read
};

// One pass for a non-empty line: split it (with the unknown-word dialog for
// each unknown word), report the words, draw the first parse that can be
// drawn, and wait for a key, F2 showing the school analysis. Everything the
// pass builds is allocated from the arena.
PassEnd analyseSentence(Console& console, Vocabulary& vocabulary, const school::KnowledgeLoad& knowledge,
                        std::string_view line, std::pmr::memory_resource& arena);

// Whether the message of a sentence not drawn offers F8, which only a
// prompt on the screen follows.
enum class EditHint { shown, leftOut };

// Draws the sentence's tree in the current window (drawFirstLabelledParse);
// when no parse can be drawn, writes at the cursor, with a beep, that the
// sentence is not recognised, or that it is too ambiguous to analyse.
DrawnParse drawSentenceTree(Console& console, const SentenceWords& sentence, std::string_view text,
                            std::pmr::memory_resource& arena, EditHint hint = EditHint::shown);

}  // namespace querval
