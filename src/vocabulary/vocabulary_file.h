// The vocabulary file: one record per line, such as sust("casa"), the
// categories in declaration order, each line ended by CR LF. Inside the
// quotes a line feed is written \n, a double quote \" and a backslash \\;
// every other byte stands for itself, a NUL included (a carriage return,
// which loading drops and no word should hold, is written as a blank).
//
// Loading reads line by line (a line ends at a line feed; carriage returns
// are dropped wherever they stand), appends each record to the store at once
// and stops at the first faulty line; the records of earlier lines stay. The
// position of a fault in its line is the number of bytes consumed when the
// fault was found. When the byte a test looked at is the end of the line,
// the end counts as one consumed byte, so the position is the line length
// + 1: "sust" alone is openParenMissing at 5, a line that ends with the
// closing quote is closeParenMissing at its length + 1, and a word still open
// at the end of the line is closeQuoteMissing at the line length + 1. A
// word runs to the next unescaped double quote; a NUL inside it is an
// ordinary byte of the word.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "system/file_error.h"
#include "system/file_version.h"
#include "vocabulary/vocabulary.h"

namespace querval {

enum class LoadFault { badRecordName, openParenMissing, openQuoteMissing, closeParenMissing, closeQuoteMissing };

// The load error code of each fault: 1107, 1108, 1103, 1109 and 1104.
int faultCode(LoadFault fault);
// True for the codes 1101 to 1109, the syntax faults of a vocabulary file.
bool isSyntaxFaultCode(int code);
// The code of a file that cannot be read; not a syntax fault.
inline constexpr int kUnreadableFileCode = 1001;

struct LoadErrorPosition {
  std::string line;   // the faulty line without carriage returns and line feed
  int inLine = 0;     // bytes of the line consumed when the fault was found
  double inFile = 0;  // the sum of (length + 1) over the lines before it, without carriage returns
};

struct LoadError {
  int code;
  std::optional<FileError> file;  // why the file could not be read (kUnreadableFileCode)
};

// Appends the file's records to the store; nothing on success. A UTF-8
// byte-order mark at the start of the file is skipped, and positions count
// from after it.
std::optional<LoadError> loadVocabulary(Vocabulary& vocabulary, const std::string& fileName);
// The same on the bytes of a file held in memory.
std::optional<LoadError> loadVocabularyText(Vocabulary& vocabulary, std::string_view text);
// Where the last syntax fault happened.
const LoadErrorPosition& loadErrorPosition();

// The bytes of the file for the store.
std::string vocabularyText(const Vocabulary& vocabulary);
// Replaces the file with the store (replaceFile, system/file_replacement.h).
FileResult<void> saveVocabulary(const Vocabulary& vocabulary, const std::string& fileName);
// The save of "Grabar", for any program that saves a vocabulary: the store
// replaces the file, which becomes the backup by the backup rule, under the
// save lock, so that two savers never interleave (replaceKeepingBackup).
// Given the version of the file that was read, a file that no longer holds
// it is not replaced. What the file holds afterwards, for the next save's
// check; otherwise why nothing was saved, for the caller to tell: its own
// reason is kChangedSinceRead, kReadOnlyFile or kSaveInProgress for the
// refusals, and the system's for anything else.
FileResult<FileVersion> saveVocabulary(const Vocabulary& vocabulary, const std::string& fileName,
                                       const std::string& backup,
                                       const std::optional<FileVersion>& readAs = std::nullopt);

}  // namespace querval
