/*
 * Writes the faulty line and its two positions, as loadErrorPosition() gives them, under a heading
 * in the window already selected, then waits for a key.
 */
#include "shell/load_error_report.h"

#include "console/console.h"
#include "console/cp437.h"
#include "vocabulary/vocabulary_file.h"
#include "widgets/key_reading.h"
#include "widgets/message.h"

namespace querval {

bool reportLoadError(Console& console) {
  // Fetched here and not passed in, so the report belongs straight after the failed load.
  const LoadErrorPosition& where = loadErrorPosition();
  console.clearWindow();
  console.beep();
  console.setAttribute(0x1F);
  writeRows(console, {"      VOCABULARIO NO CARGADO"_cp437, "      Error/es al comprobarlo "_cp437, " En :  "_cp437});
  console.writeText(where.line);
  console.newLine();
  console.writeText(" Línea : "_cp437);
  console.writeText(where.inLine);
  console.newLine();
  console.writeText(" Posición en archivo : "_cp437);
  console.writeText(where.inFile);
  console.newLine();
  console.writeText(" Pulse cualquier tecla"_cp437);
  return waitForKey(console);
}

}  // namespace querval
