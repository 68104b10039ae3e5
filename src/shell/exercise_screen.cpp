/*
 * Runs a sentence's box exercise as one loop: draw the whole window, read a key, act on it.
 * PupilAnalysis holds the words, the selection and the boxes; Exercise adds the scroll position,
 * the message and the count of hints given. A key mostly just changes that state, which the next
 * draw shows, while the menus and the correction take over the screen until they are closed. The
 * pupil's tree is compared with the key only on F10, once the checker's files have loaded and no
 * word lacks its part.
 */
#include "shell/exercise_screen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "checker/analysis_check.h"
#include "checker/checker_files.h"
#include "checker/correction_text.h"
#include "checker/hints.h"
#include "checker/inflected_forms.h"
#include "checker/tree_comparison.h"
#include "console/console.h"
#include "console/cp437.h"
#include "pictures/box_layout.h"
#include "shell/exercise_menus.h"
#include "shell/pupil_analysis.h"
#include "shell/screen_boxes.h"
#include "widgets/cell_canvas.h"
#include "widgets/key_reading.h"
#include "widgets/text_page.h"
#include "widgets/text_viewer.h"
#include "widgets/window_snapshot.h"

namespace querval {

namespace {

constexpr Attr kScreenAttr = 0x07;     // as the F2 view's boxes
constexpr Attr kSelectionAttr = 0x1E;  // the words chosen
constexpr Attr kMessageAttr = 0x0E;
constexpr Attr kCheckAttr = 0x1F;  // as the help and the outline
// Boxes fill rows 2 to 17, the message rows 18 and 19, the keys rows 21 and 22. kMessageTop must
// not be less than kBoxesTop + kBoxesRows (2 + 16 = 18), or the message would cover boxes.
constexpr int kBoxesTop = 2, kBoxesRows = 16, kMessageTop = 18, kMessageRows = 2, kKeysTop = 21;
constexpr int kMargin = 1, kBoxesWidth = 76;
constexpr std::size_t kTextWidth = 76;
constexpr int kHintKey = 3, kCheckKey = 10;

constexpr std::string_view kHeading = " EJERCICIO: analiza la frase en cajas"_cp437;
// The keys, under the boxes; the arrows are code page 437's glyphs of 0x1A to 0x1B and 0x18 to 0x19.
const std::string kKeys[] = {
    std::string(" \x1B\x1A palabra  Espacio: marcar  Intro: caja  Supr: quitar  Retroceso: deshacer"),
    std::string(" F3: pista   F10: corregir   \x18\x19 RePág AvPág: mover las cajas   Esc: salir"_cp437),
};

std::string placingMessage(Placing placing) {
  switch (placing) {
    case Placing::placed: return {};
    case Placing::crossesABox: return "Esa caja cortaría otra: elige palabras que no partan ninguna caja.";
    case Placing::insideAWordPart: return "Dentro de una caja de palabra no va ninguna caja.";
    case Placing::aroundBoxes: return "Una caja de palabra no lleva otras cajas dentro.";
    case Placing::sameWordPart: return "Esas palabras ya tienen su caja de palabra.";
  }
  return {};
}

class Exercise {
 public:
  // The key must accept at least one analysis, since the words and the hints come from the first.
  // A failure to load the checker's files is kept in files_ and told only on F10, so the boxes and
  // hints work without them.
  Exercise(Console& console, const Vocabulary& vocabulary, const school::SchoolKnowledge& knowledge,
           const school::SchoolNode& key)
      : console_(console),
        vocabulary_(vocabulary),
        knowledge_(knowledge),
        key_(checker::keyOfSchoolAnalysis(key)),
        pupil_(checker::wordsOf(key_.accepted.front())),
        hints_(checker::hintsFor(key_.accepted.front())),
        files_(checker::loadCheckerFiles("")) {}

  void run() {
    for (;;) {
      draw();
      const auto key = readKey(console_);
      if (!key) continue;
      if (key->kind == Key::esc) return;
      act(*key);
    }
  }

 private:
  // Clears the message first, so that one lasts until the next key. Keys told apart by number or
  // character are tested before the switch, which sees only the kind.
  void act(const Key& key) {
    message_.clear();
    if (key.isFunction(kHintKey)) return hint();
    if (key.isFunction(kCheckKey)) return check();
    if (key.isCharacter(' ')) return pupil_.switchMark();
    switch (key.kind) {
      // clang-format off
      case Key::left: return moveCursor(-1);
      case Key::right: return moveCursor(1);
      case Key::home: return moveCursor(-static_cast<int>(pupil_.words().size()));
      case Key::end: return moveCursor(static_cast<int>(pupil_.words().size()));
      // top_ may leave its range here, even below 0; drawBoxes() brings it back before the boxes
      // are shown. followCursor_ stays false, so scrolling can leave the cursor's word behind.
      case Key::up: --top_; break;
      case Key::down: ++top_; break;
      case Key::pgup: top_ -= kBoxesRows; break;
      case Key::pgdn: top_ += kBoxesRows; break;
      case Key::cr: return label();
      case Key::del: if (!pupil_.removeBox()) message_ = "No hay ninguna caja sobre esas palabras."; break;
      case Key::bdel: if (!pupil_.undo()) message_ = "No hay nada que deshacer."; break;
      default: break;
        // clang-format on
    }
  }

  void moveCursor(int words) {
    pupil_.moveCursor(words);
    followCursor_ = true;
  }

  void label() {
    const auto part = choosePart(console_);
    if (!part) return;
    const Placing placing = part->label == "SO" ? pupil_.addOmittedSubject(part->person) : pupil_.addBox(part->label);
    message_ = placingMessage(placing);
  }

  // shownHints_ is both the count of hints given and the index of the next. With 3 hints, the
  // first F3 shows hints_[0] as "Pista 1 de 3", and the fourth finds the count equal to the size.
  void hint() {
    if (shownHints_ == hints_.size()) {
      message_ = hints_.empty() ? "No hay pistas para esta frase." : "No hay más pistas.";
      return;
    }
    ++shownHints_;
    message_ = "Pista " + std::to_string(shownHints_) + " de " + std::to_string(hints_.size()) + ": " +
               hints_[shownHints_ - 1];
  }

  void check() {
    if (const auto* problem = std::get_if<std::string>(&files_)) {
      message_ = "No se puede corregir: " + *problem;
      return;
    }
    const std::vector<std::size_t> without = pupil_.wordsWithoutPart();
    if (!without.empty()) {
      message_ = "Antes de corregir, pon cada palabra en su caja (N, Det, E, Nexo...); falta";
      // Gives "falta «la»." for one word and "faltan «la», «casa»." for two: the plural's n comes
      // in with the first word.
      for (std::size_t i = 0; i < without.size(); ++i)
        message_ += (i == 0 ? (without.size() == 1 ? " «" : "n «") : ", «") + pupil_.words()[without[i]] + "»";
      message_ += ".";
      return;
    }
    const checker::CheckerFiles& files = std::get<checker::CheckerFiles>(files_);
    const checker::InflectedForms forms(vocabulary_, knowledge_, files.tests);
    const auto checked = checker::checkAnalysis(pupil_.tree(), key_, forms, files.criteria);
    if (const auto* problem = std::get_if<std::string>(&checked)) {
      message_ = *problem;
      return;
    }
    showCorrection(checker::correctionLines(std::get<checker::CheckedAnalysis>(checked), key_.vouched));
  }

  // Lines are turned into code page 437 before they are broken, so that a byte is a column. Later
  // rows of an indented line hang 3 columns deeper: with an indent of 2, the first row starts at
  // column 3, the others at 6, and the text is broken at 76 - 6 = 70.
  void showCorrection(const std::vector<std::string>& lines) {
    std::string text = std::string(" CORRECCIóN"_cp437) + "\n\n";
    for (const std::string& line : lines) {
      const std::string shown = cp437Form(line);
      // A line without text gives npos, which min turns into the line's length; substr would throw
      // on npos.
      const std::size_t indent = std::min(shown.find_first_not_of(' '), shown.size());
      const std::string margin(kMargin + indent + (indent > 0 ? 3 : 0), ' ');
      bool first = true;
      for (const std::string& part : brokenAtBlanks(shown.substr(indent), kTextWidth - margin.size())) {
        text += first ? std::string(kMargin + indent, ' ') : margin;
        text += part + "\n";
        first = false;
      }
    }
    const WindowSnapshot exercise(console_);
    console_.setAttribute(kCheckAttr);
    console_.clearWindow();
    viewText(console_, text, kCheckKey);
    exercise.restore(console_);
  }

  void draw() {
    console_.setAttribute(kScreenAttr);
    console_.clearWindow();
    console_.putFieldAt(0, 0, console_.windowWidth(), kHeading);
    // Must come before the cursor is placed, because it may change top_ and left_.
    const CanvasCell cursor = drawBoxes();
    drawMessage();
    for (int row = 0; row < 2; ++row) {
      console_.putFieldAt(kKeysTop + row, 0, console_.windowWidth(), kKeys[row]);
      console_.paintAttr(kKeysTop + row, 0, console_.windowWidth(), kStatusLineAttr);
    }
    const int cursorRow = cursor.row - top_;
    console_.setCursor(cursorRow >= 0 && cursorRow < kBoxesRows ? kBoxesTop + cursorRow : kBoxesTop,
                       std::clamp(cursor.col - left_, 0, console_.windowWidth() - 1));
  }

  // The pupil's boxes, scrolled to the cursor's word after it moved; where
  // that word stands on them.
  CanvasCell drawBoxes() {
    CellCanvas canvas(kScreenAttr);
    std::vector<CanvasCell> words;
    drawBoxLayout(canvas, 0, kMargin, layOutBoxes(pupil_.schoolTree(), kBoxesWidth),
                  {pupil_.selectionBegin(), pupil_.selectionEnd(), kSelectionAttr}, &words);
    const CanvasCell cursor = words.at(pupil_.cursor());
    if (followCursor_) {
      // Counted in code page 437, a byte to a column: "canción" is 8 bytes in UTF-8 but 7 columns
      // here.
      const int width = static_cast<int>(cp437Form(pupil_.words()[pupil_.cursor()]).size());
      if (cursor.row < top_ || cursor.row >= top_ + kBoxesRows) top_ = cursor.row;
      if (cursor.col < left_) left_ = std::max(0, cursor.col - kMargin);
      // Scrolls just far enough to show the whole word and one column after it. In a window 80
      // wide, a word of 6 at column 85 gives 85 + 6 + 1 - 80 = 12, so it stands in columns 73 to
      // 78.
      if (cursor.col + width > left_ + console_.windowWidth())
        left_ = cursor.col + width + kMargin - console_.windowWidth();
      followCursor_ = false;
    }
    // A canvas of 20 rows lets top_ reach 4, one of 10 rows only 0. Done on each draw, since
    // removing a box can also shorten the canvas.
    top_ = std::clamp(top_, 0, std::max(0, canvas.rows() - kBoxesRows));
    canvas.show(console_, kBoxesTop, kBoxesRows, top_, left_);
    return cursor;
  }

  void drawMessage() {
    const std::vector<std::string> message = brokenAtBlanks(cp437Form(message_), kTextWidth);
    for (int row = 0; row < kMessageRows; ++row) {
      if (row < static_cast<int>(message.size()))
        console_.putFieldAt(kMessageTop + row, kMargin, static_cast<int>(kTextWidth), message[row]);
      console_.paintAttr(kMessageTop + row, 0, console_.windowWidth(), kMessageAttr);
    }
  }

  Console& console_;
  const Vocabulary& vocabulary_;
  const school::SchoolKnowledge& knowledge_;
  // Must stay declared before pupil_ and hints_: members are initialised in this order, and both
  // of those read key_.
  checker::AnalysisKey key_;
  PupilAnalysis pupil_;
  std::vector<std::string> hints_;
  std::size_t shownHints_ = 0;
  std::variant<checker::CheckerFiles, std::string> files_;
  std::string message_;  // UTF-8
  int top_ = 0, left_ = 0;
  // Set by a cursor move and used up by the next draw; starts true so that the first draw brings
  // the cursor's word into view.
  bool followCursor_ = true;
};

}  // namespace

void runExercise(Console& console, const Vocabulary& vocabulary, const school::SchoolKnowledge& knowledge,
                 const school::WrittenAnalysis& sentence) {
  const WindowSnapshot before(console);
  Exercise(console, vocabulary, knowledge, *sentence.analysis.tree).run();
  before.restore(console);
}

}  // namespace querval
