/*
 * Shows a text file in the work window, or a coloured page with its name when no text could be
 * read. The work window is selected first, because the clearing, the attribute and the writing
 * that follow act on the current window.
 */
#include "shell/text_file_viewer.h"

#include <optional>

#include "console/console.h"
#include "console/cp437.h"
#include "shell/program_windows.h"
#include "system/files.h"
#include "widgets/key_reading.h"
#include "widgets/message.h"
#include "widgets/text_viewer.h"

namespace querval {

namespace {

struct PagePiece {
  Attr attr;
  std::string text;  // a line feed acts as newLine
};

// The page that says the file cannot be found, in the work window.
bool showNotFoundPage(Console& console, const std::string& fileName) {
  const PagePiece pieces[] = {
      {0x1F, std::string("            NO   PUEDO   AYUDARTE "_cp437) + "\n\n"},
      {0x07, std::string("         Porque no encuentro el archivo:"_cp437) + "\n\n "},
      {0x02, std::string(15, ' ') + fileName + std::string(4, ' ') + " \n\n"},
      {0x07, std::string(9, ' ') + "\n\n"},
      {0x1F, std::string("      Pulsa una tecla para continuar... "_cp437)},
  };
  console.clearWindow();
  console.newLine();
  console.newLine();
  for (const PagePiece& piece : pieces) {
    console.setAttribute(piece.attr);
    console.writeText(piece.text);
  }
  // When no key can be read the page is left standing, and the false goes on to the caller of
  // showTextFile; after a key the window is left empty.
  if (!waitForKey(console)) return false;
  console.clearWindow();
  return true;
}

}  // namespace

bool showTextFile(Console& console, const std::string& fileName) {
  console.selectWindow(kWorkWindow);
  console.clearWindow();
  console.setAttribute(0x1F);
  const auto text = readFileText(fileName);
  if (!text) return showNotFoundPage(console, fileName);
  viewText(console, *text);
  return true;
}

}  // namespace querval
