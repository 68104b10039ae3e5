// Whole-file services on names in the current directory. Each tells its
// caller whether it worked.
//
// Files are replaced, never rewritten in place: the new text goes whole to a
// temporary file in the same folder (the name with ".tmp" added; one left
// behind by a program that was killed is removed first), is flushed to disk,
// and only then renamed over the name. A write that fails (a full disk, a
// file-size limit, a folder in the way) removes the temporary file and leaves
// the file as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace querval {

bool fileExists(const std::string& name);  // a regular file (not a folder)
// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> readFileText(const std::string& name);
// Replaces the file with the text.
bool writeFileText(const std::string& name, std::string_view text);

enum class SaveOutcome { saved, unchanged, failed };

// Replaces the file with the text and keeps what the file held as the
// backup, so that neither is lost at any moment, whenever the program stops:
//  1. A text equal byte for byte to the file's changes nothing (unchanged).
//  2. The text is written whole to a temporary file and flushed to disk.
//  3. When there is a file, a hard link to it (a flushed copy where the file
//     system has no links) is renamed over the backup.
//  4. The temporary file is renamed over the file.
// A rename replaces its target at once, so the file always exists and is
// complete (the old text until step 4, the new one after it), and the backup
// is only ever replaced by a complete copy of the old file. Without a file,
// the backup stays as it is. A step that fails undoes the steps before it,
// which leaves both files as they were (failed); only a failure of the last
// rename, once the backup holds the old text, leaves it so.
SaveOutcome replaceKeepingBackup(const std::string& name, const std::string& backup, std::string_view text);

}  // namespace querval
