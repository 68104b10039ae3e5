// What the run knows of the vocabulary file between commands: the version
// it last read or wrote, against which a save tells whether another program
// has changed the file since, and whether the store holds only a part of it
// (a "Cargar" that stopped at a faulty line), which a save must not put in
// the whole file's place without asking.
#pragma once

#include <optional>

#include "system/file_version.h"

namespace querval {

struct VocabularyFileState {
  std::optional<FileVersion> known;  // nothing until the first "Cargar", "Grabar" or "Editar"
  bool loadedInPart = false;
};

}  // namespace querval
