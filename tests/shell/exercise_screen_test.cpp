// The exercise on the virtual screen with scripted keys: the words and the
// pupil's boxes cell by cell, a right analysis and one with a mistake
// checked against the program's own, the hints one at a time, the placings
// refused, and the window put back as it was.
#include "shell/exercise_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "console/cp437.h"
#include "shell/program_windows.h"
#include "shell/shell_fixture.h"
#include "support/screen_support.h"
#include "support/small_vocabulary.h"

namespace querval {
namespace {

using test_support::screenAttrIs;
using test_support::screenDump;
using test_support::screenText;

// Reads one file of the source tree's share folder whole. Binary mode hands the bytes over as they
// stand, with no change of encoding or line ends. SOURCE_FOLDER is joined to "/share/" by the
// preprocessor, so it has to be a string literal.
std::string shipped(const std::string& name) {
  std::ifstream in(SOURCE_FOLDER "/share/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys that label the words chosen: a function and a kind of phrase, or
// a word's role.
std::vector<ScriptedKey> box(std::initializer_list<ScriptedKey> menuKeys) {
  // Enter opens the menus over the chosen words (the key row's "Intro: caja"), so it has to come
  // before the keys that answer them.
  std::vector<ScriptedKey> keys = {keys::kEnter};
  keys.insert(keys.end(), menuKeys);
  return keys;
}
// Three Enters in all: one opens the menus, and the other two accept the entry first highlighted
// in each of them.
const std::vector<ScriptedKey> kSubject = box({keys::kEnter, keys::kEnter});        // Suj, SN
// A letter picks its entry at once, without Enter: 'P' takes PV, so the Down and Enter after it
// already act on the menu of phrases.
const std::vector<ScriptedKey> kPredicate = box({'P', keys::kDown, keys::kEnter});  // PV, SV
const std::vector<ScriptedKey> kObject = box({'C', keys::kEnter});                  // CD, SN
// The last entry but one of the first menu leads to the roles of a single word, where the letter
// picks the role and ends the labelling.
const std::vector<ScriptedKey> kDeterminer = box({keys::kEnd, keys::kUp, keys::kEnter, 'D'});
const std::vector<ScriptedKey> kNucleus = box({keys::kEnd, keys::kUp, keys::kEnter, 'N'});
// 'C' stops at CD, as in kObject, so CC has to be reached by going down five entries from Suj; the
// last Enter accepts SN.
const std::vector<ScriptedKey> kCircumstantial =
    box({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kEnter, keys::kEnter});  // CC, SN

// "mi abuelo coge el abrigo" analysed from its parts down, the words
// chosen by the arrows and the mark; `object` labels "el abrigo".
std::vector<ScriptedKey> wholeAnalysis(const std::vector<ScriptedKey>& object) {
  std::vector<ScriptedKey> keys;
  // Puts the keys that choose the words before those that label them. The cursor stays on the last
  // word chosen once the box is placed, so the moves of one step start where the step before left
  // off.
  const auto add = [&](std::initializer_list<ScriptedKey> moves, const std::vector<ScriptedKey>& label) {
    keys.insert(keys.end(), moves);
    keys.insert(keys.end(), label.begin(), label.end());
  };
  // The space marks "mi" and the arrow takes the cursor to "abuelo"; the box covers the words from
  // the mark to the cursor.
  add({' ', keys::kRight}, kSubject);                // mi abuelo
  // From "abuelo", Right goes to "coge", which is marked, and End stretches the choice to
  // "abrigo".
  add({keys::kRight, ' ', keys::kEnd}, kPredicate);  // coge el abrigo
  // The mark is gone once a box is placed, so after Home the word under the cursor is boxed alone.
  add({keys::kHome}, kDeterminer);                   // mi
  add({keys::kRight}, kNucleus);                     // abuelo
  add({keys::kRight}, kNucleus);                     // coge
  // This step ends on "abrigo", which is why the next one goes left to reach "el".
  add({keys::kRight, ' ', keys::kRight}, object);    // el abrigo
  add({keys::kLeft}, kDeterminer);                   // el
  add({keys::kRight}, kNucleus);                     // abrigo
  return keys;
}

// Prepares one sentence with its analysis and runs the exercise on it from a list of keys. The
// program's own analysis, held in `analyses`, is what the pupil's boxes are compared with.
class ExerciseScreenTest : public test_support::ShellFixture {
 protected:
  // A failed ASSERT here ends the set-up and keeps the test body from running, so the bodies can
  // use the knowledge and the first analysis without asking again.
  void SetUp() override {
    ShellFixture::SetUp();
    // These two have to stand on the disk, since the exercise is not given their contents; the
    // school knowledge below is parsed from memory and passed in.
    for (const char* name : {"analisis.pru", "analisis.nota"}) writeFile(name, shipped(name));
    test_support::storeExampleSentenceWords(vocabulary);
    knowledge = school::readSchoolKnowledge(shipped("analisis.esc"));
    ASSERT_TRUE(knowledge.knowledge) << knowledge.problem;
    analyses = school::analyseWrittenLine("mi abuelo coge el abrigo", vocabulary, *knowledge.knowledge);
    // The tests use the first analysis as the right one, so the sentence must have a single
    // reading.
    ASSERT_EQ(analyses.size(), 1u);
    ASSERT_TRUE(analyses[0].analysis.tree) << analyses[0].analysis.refusal;
    console.selectWindow(kTitleWindow);
  }
  // The screen as the exercise waits for the key after these.
  const Screen& shownAfter(const std::vector<ScriptedKey>& keys) {
    // The exercise asks for one key more than the script holds, and the terminal throws
    // ScriptExhausted out of runExercise. The last screen shown is thus the one that answers the
    // last scripted key. Each call starts a new exercise, with no boxes and the hints at the
    // first; the tests check the screen returned before they call this again.
    for (const ScriptedKey& key : keys) terminal.press(key);
    EXPECT_THROW(runExercise(console, vocabulary, *knowledge.knowledge, analyses[0]), ScriptExhausted);
    return terminal.lastShown();
  }
  // Interior row r of window 1, the whole width.
  static std::string row(const Screen& screen, int r) { return screenText(screen, r + 1, 1, 78); }
  // Padded to the full 78 columns, so a comparison also proves that nothing is left over to the
  // right of the text.
  static std::string line(std::string_view cp437) { return padded(cp437, 78); }

  // Replaced by the test that needs a longer sentence; shownAfter takes the first element at the
  // time of the call.
  std::vector<school::WrittenAnalysis> analyses;
};

TEST_F(ExerciseScreenTest, OpensWithTheWordsTheCursorOnTheFirstAndTheKeys) {
  const Screen& screen = shownAfter({});
  SCOPED_TRACE(screenDump(screen));
  EXPECT_EQ(row(screen, 0), line(" EJERCICIO: analiza la frase en cajas"));
  EXPECT_EQ(row(screen, 2), line(" mi abuelo coge el abrigo"));
  // The attribute checks count in screen rows and columns, one more than the interior's: the words
  // of row 2 are on screen row 3. After the leading blank "mi" takes columns 2 and 3, the gap is
  // column 4 and "abuelo" starts at 5.
  EXPECT_TRUE(screenAttrIs(screen, 3, 2, 2, 0x1E));  // the word chosen
  EXPECT_TRUE(screenAttrIs(screen, 3, 5, 6, 0x70));  // the others as the tree's words
  EXPECT_TRUE(screenAttrIs(screen, 3, 4, 1, 0x07));
  // Row 18, where hints and refusals appear, is among these, so no message stands there at the
  // start.
  for (int r = 3; r < 20; ++r) EXPECT_EQ(row(screen, r), line("")) << r;
  // The bytes 0x1B and 0x1A are the left and right arrows of code page 437. With no accented
  // letter in it, this row needs no conversion.
  EXPECT_EQ(row(screen, 21),
            line(" \x1B\x1A palabra  Espacio: marcar  Intro: caja  Supr: quitar  Retroceso: deshacer"));
  EXPECT_EQ(row(screen, 22),
            line(" F3: pista   F10: corregir   \x18\x19 RePág AvPág: mover las cajas   Esc: salir"_cp437));
  EXPECT_TRUE(screenAttrIs(screen, 22, 1, 78, 0x70));
  EXPECT_EQ(screen.cursorRow, 3);
  EXPECT_EQ(screen.cursorCol, 2);
}

TEST_F(ExerciseScreenTest, TheBoxesStandUnderTheWordsWithTheWordsChosenMarked) {
  // After the first box the cursor is still on "abuelo": two Rights reach "el", the space marks it
  // and one more Right leaves the cursor on "abrigo".
  std::vector<ScriptedKey> keys = {' ', keys::kRight};
  keys.insert(keys.end(), kSubject.begin(), kSubject.end());
  keys.insert(keys.end(), {keys::kRight, keys::kRight, ' ', keys::kRight});
  const Screen& screen = shownAfter(keys);
  SCOPED_TRACE(screenDump(screen));
  // The box is as wide as the words it covers: "mi abuelo" has nine columns, and so has the frame
  // with the seven of "Suj: SN" between its sides.
  const std::vector<std::string> rows = {
      " mi abuelo coge el abrigo",
      " ┌───────┐",
      " │Suj: SN│",
      " └───────┘",
  };
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(row(screen, 2 + static_cast<int>(i)), line(cp437Form(rows[i]))) << i;
  EXPECT_TRUE(screenAttrIs(screen, 3, 2, 2, 0x70));   // mi
  EXPECT_TRUE(screenAttrIs(screen, 3, 5, 6, 0x70));   // abuelo
  EXPECT_TRUE(screenAttrIs(screen, 3, 17, 2, 0x1E));  // el, from the mark
  EXPECT_TRUE(screenAttrIs(screen, 3, 20, 6, 0x1E));  // abrigo, at the cursor
  EXPECT_TRUE(screenAttrIs(screen, 5, 3, 7, 0x4F));   // the label as the tree's phrases
  EXPECT_TRUE(screenAttrIs(screen, 4, 2, 9, 0x07));   // the line
  EXPECT_EQ(screen.cursorCol, 20);
}

TEST_F(ExerciseScreenTest, ARightAnalysisIsCheckedWithoutMistakesAndMarkedTen) {
  std::vector<ScriptedKey> keys = wholeAnalysis(kObject);
  keys.push_back(keys::function(10));
  const Screen& screen = shownAfter(keys);
  SCOPED_TRACE(screenDump(screen));
  EXPECT_EQ(row(screen, 0), line(" CORRECCIóN"_cp437));
  EXPECT_EQ(row(screen, 2), line(" Sin errores."));
  // Three parts make up the mark: 2 + 4 + 4 = 10. This row holds 73 columns, so " funciones" would
  // pass the 78th and goes to the next one.
  EXPECT_EQ(row(screen, 3), line(" Nota: 10 de 10 (proposiciones 2 de 2; estructura y clasificación 4 de 4;"_cp437));
  EXPECT_EQ(row(screen, 4), line(" funciones 4 de 4)"));
  EXPECT_TRUE(screenAttrIs(screen, 1, 1, 78, 0x1F));
  // Seventeen columns are compared; the two blanks at the end show that "salir" is the whole word.
  EXPECT_EQ(row(screen, 22).substr(0, 17), " F10/Esc: salir  ");
}

TEST_F(ExerciseScreenTest, AMistakeIsNamedWithItsTestAndTheMarkDrops) {
  // The one difference from the right analysis is the function of "el abrigo". SN is the same in
  // both, so the points for structure stay at 4 of 4, those for functions fall to 3 of 4, and the
  // mark is 2 + 4 + 3 = 9.
  std::vector<ScriptedKey> keys = wholeAnalysis(kCircumstantial);
  keys.push_back(keys::function(10));
  const Screen& screen = shownAfter(keys);
  SCOPED_TRACE(screenDump(screen));
  EXPECT_EQ(row(screen, 2), line(" Diferencias con el análisis de QUERVAL, que puede equivocarse:"_cp437));
  EXPECT_EQ(row(screen, 3), line("   1. función de «el abrigo»: has puesto CC:SN y QUERVAL pone CD:SN"_cp437));
  // The test is worked out on the sentence, its passive broken at a blank.
  EXPECT_EQ(row(screen, 4), line("      prueba: se cambia por *lo*: *mi abuelo lo coge*, y en pasiva es el"));
  EXPECT_EQ(row(screen, 5), line("         sujeto: *El abrigo es cogido por mi abuelo*"));
  EXPECT_EQ(row(screen, 6), line(" Nota: 9 de 10 (proposiciones 2 de 2; estructura y clasificación 4 de 4;"_cp437));
  EXPECT_EQ(row(screen, 7), line(" funciones 3 de 4)"));
}

TEST_F(ExerciseScreenTest, EachHintComesOnItsOwnKeyInTheOrderOfTheSteps) {
  const std::vector<std::string> hints = {
      " Pista 1 de 4: busca los verbos: *coge*",
      " Pista 2 de 4: un solo verbo: es una oración simple",
  };
  for (std::size_t i = 0; i < hints.size(); ++i) {
    // The exercise starts afresh in each pass, so the second hint takes two presses; the screen
    // then shows the second in place of the first.
    std::vector<ScriptedKey> keys(i + 1, keys::function(3));
    const Screen& screen = shownAfter(keys);
    EXPECT_EQ(row(screen, 18), line(cp437Form(hints[i]))) << screenDump(screen);
    EXPECT_TRUE(screenAttrIs(screen, 19, 1, 78, 0x0E));
  }
  // There are four hints, so the fifth press is the first that finds none left.
  const Screen& last = shownAfter(std::vector<ScriptedKey>(5, keys::function(3)));
  EXPECT_EQ(row(last, 18), line(" No hay más pistas."_cp437));
}

TEST_F(ExerciseScreenTest, WhatCannotBeDoneIsToldUnderTheBoxes) {
  struct Case {
    std::vector<ScriptedKey> keys;
    std::string message;
  };
  // With "mi abuelo" boxed, the mark goes on "abuelo", where the cursor still is, and the choice
  // runs to "coge". Such a box would take "abuelo" and leave "mi" out, cutting the first box in
  // two.
  std::vector<ScriptedKey> crossing = {' ', keys::kRight};
  crossing.insert(crossing.end(), kSubject.begin(), kSubject.end());
  crossing.insert(crossing.end(), {' ', keys::kRight});
  crossing.insert(crossing.end(), kPredicate.begin(), kPredicate.end());
  // The last three cases start from an exercise without boxes. The text expected for F10 fills 76
  // of the 78 columns, and this one row is all that is compared.
  const Case cases[] = {
      {crossing, " Esa caja cortaría otra: elige palabras que no partan ninguna caja."},
      {{keys::kBackspace}, " No hay nada que deshacer."},
      {{keys::kDel}, " No hay ninguna caja sobre esas palabras."},
      {{keys::function(10)}, " Antes de corregir, pon cada palabra en su caja (N, Det, E, Nexo...); faltan"},
  };
  for (const Case& c : cases) {
    const Screen& screen = shownAfter(c.keys);
    EXPECT_EQ(row(screen, 18), line(cp437Form(c.message))) << screenDump(screen);
  }
  // The next key takes the message away.
  EXPECT_EQ(row(shownAfter({keys::kDel, keys::kRight}), 18), line(""));
}

TEST_F(ExerciseScreenTest, TheBoxesScrollSidewaysToTheCursorsWord) {
  // 76 letters: with the 18 columns of "mi abuelo coge el " and the leading blank, the row comes
  // to 95 columns.
  const std::string noun = "abrigo" + std::string(70, 'o');
  // The long noun must be in the vocabulary before the sentence is analysed, or there would be no
  // tree to practise on.
  vocabulary.appendWord(WordCategory::sust, noun);
  analyses = school::analyseWrittenLine("mi abuelo coge el " + noun, vocabulary, *knowledge.knowledge);
  ASSERT_TRUE(analyses[0].analysis.tree) << analyses[0].analysis.refusal;
  const Screen& atEnd = shownAfter({keys::kEnd});
  // The words are 95 columns wide: the last one ends a column before the window's edge.
  EXPECT_EQ(row(atEnd, 2), line(" " + noun)) << screenDump(atEnd);
  // The view has moved 18 columns, so the noun begins at column 2, where "mi" stood, and its 76
  // letters are all in sight.
  EXPECT_TRUE(screenAttrIs(atEnd, 3, 2, 76, 0x1E));
  EXPECT_EQ(atEnd.cursorCol, 2);
  // A new exercise again: End scrolls the words away and Home has to bring the start back.
  const Screen& back = shownAfter({keys::kEnd, keys::kHome});
  EXPECT_EQ(row(back, 2).substr(0, 10), " mi abuelo") << screenDump(back);
}

TEST_F(ExerciseScreenTest, UndoTakesBackTheLastBox) {
  std::vector<ScriptedKey> keys = {' ', keys::kRight};
  keys.insert(keys.end(), kSubject.begin(), kSubject.end());
  keys.push_back(keys::kBackspace);
  const Screen& screen = shownAfter(keys);
  // Row 3 held the top of the box. Row 18 is empty as well, so the undo found a box and did not
  // answer that there was nothing to undo.
  EXPECT_EQ(row(screen, 3), line("")) << screenDump(screen);
  EXPECT_EQ(row(screen, 18), line(""));
}

TEST_F(ExerciseScreenTest, WithoutTheCheckersFilesF10SaysWhy) {
  // SetUp wrote this file, and taking it away now is enough: it is read when F10 is pressed. No
  // word has been boxed either, so the missing file is reported ahead of the request to box the
  // words.
  std::filesystem::remove("analisis.pru");
  const Screen& screen = shownAfter({keys::function(10)});
  EXPECT_EQ(row(screen, 18), line(" No se puede corregir: analisis.pru: No such file or directory"))
      << screenDump(screen);
}

TEST_F(ExerciseScreenTest, EscPutsTheWindowBackAsItWas) {
  console.setAttribute(0x2A);
  console.setCursor(3, 4);
  // Thirteen characters from column 4 leave the cursor at column 17, the value expected at the
  // end.
  console.writeText("lo que estaba");
  const Screen before = console.screen();
  std::vector<ScriptedKey> keys = wholeAnalysis(kObject);
  for (const ScriptedKey& key : keys) terminal.press(key);
  // The first Esc leaves the correction and goes back to the exercise, which still takes F3; the
  // second ends it. That no key is left over at the end proves both steps.
  terminal.press({keys::function(10), keys::kEsc, keys::function(3), keys::kEsc});
  // Called directly, not through shownAfter: here the exercise has to return by itself, and a wait
  // for a further key would throw and fail the test.
  runExercise(console, vocabulary, *knowledge.knowledge, analyses[0]);
  EXPECT_EQ(console.screen().cells, before.cells) << screenDump(console.screen());
  EXPECT_EQ(console.cursorRow(), 3);
  EXPECT_EQ(console.cursorCol(), 17);
  EXPECT_EQ(console.attribute(), 0x2A);
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

}  // namespace
}  // namespace querval
