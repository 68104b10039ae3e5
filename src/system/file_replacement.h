// The one way the program replaces a file: vocabulary saves ("Grabar"),
// edits ("Editar") and picture files.
//
// The new text goes whole to a temporary file beside the file it replaces
// (the name with ".tmp-" and six random characters added), is flushed to
// disk, gets the mode and, where permitted, the owner and group of the file
// it replaces, and only then is renamed over it. A rename replaces its target
// at once, so the file always exists and is complete. Any failure removes
// the temporary file and leaves the file as it was.
//
// A symbolic link is followed: its target is replaced, and the new text is
// written beside the target. A file with other hard links is refused, since
// a replacement would split it from them and writing in place cannot be
// undone; leftover temporary files of earlier, killed replacements are
// removed first and do not count. A leftover that cannot be removed does not
// stand in the way, since every temporary name is new. A name that is there
// but is no regular file is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "system/file_error.h"
#include "system/file_version.h"

namespace querval {

// Why a file with other hard links is not replaced.
inline constexpr std::string_view kOtherHardLinks = "tiene otros enlaces fijos; no se reemplaza";

// Why a file that nobody may write is not replaced by a save.
inline constexpr std::string_view kReadOnlyFile = "es de solo lectura";
// Why a save does not replace a file that no longer holds what was read.
inline constexpr std::string_view kChangedSinceRead = "otro programa lo ha cambiado";

// Replaces the file with the text (or makes it, with the usual mode for new files).
FileResult<void> replaceFile(const std::string& name, std::string_view text);

// Replaces the file with the text and keeps what it held as the backup:
//   file A, backup B or none, text C != A:  file C, backup A;
//   file A, backup B, text A:               both untouched (B is the older version);
//   file A, no backup, text A:              file A, backup A (a copy);
//   no file, backup B or none, text C:      file C, backup as it was.
// The backup is made (a hard link to the file, or a flushed copy where links
// cannot be made) under a temporary name and renamed over the backup, after
// the old backup got a temporary name of its own; when the last rename, of
// the new text over the file, fails, the old backup is put back. So a step
// that fails leaves both files exactly as they were, and whenever the
// program stops each name holds a complete file: the file the old or the
// new text, the backup the older backup or the old file.
//
// The whole save holds the save lock (system/save_lock.h), so the saves of
// two programs take turns. A file the text would change is refused, and
// nothing is touched, when nobody may write it (kReadOnlyFile) and, given
// the version the program read, when it no longer holds that version
// (kChangedSinceRead). The leftover temporary files of both names are
// removed by every save, and they and the backup never count as other
// hard links of the file.
FileResult<void> replaceKeepingBackup(const std::string& name, const std::string& backup, std::string_view text,
                                      const std::optional<FileVersion>& readAs = std::nullopt);

// The same save without a backup, as the editing of the file makes none:
// the file becomes the text, and the backup stays as it is.
FileResult<void> replaceBesideBackup(const std::string& name, const std::string& backup, std::string_view text,
                                     const std::optional<FileVersion>& readAs = std::nullopt);

// Writes a whole output file: a regular file, or a new one, is replaced as
// above; anything else (a FIFO, a terminal, a name of an open descriptor
// such as /dev/stdout) is written straight.
FileResult<void> writeWholeFile(const std::string& name, std::string_view text);

}  // namespace querval
