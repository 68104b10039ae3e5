#include "app/sentence_sources.h"

#include <poll.h>
#include <sys/stat.h>

#include <algorithm>
#include <ostream>

#include "analysis/tokenizer.h"
#include "analysis/written_text.h"
#include "app/analysis_writer.h"
#include "console/cp437.h"
#include "system/line_reader.h"

namespace querval {

namespace {

// A line of a sentence file is kept when it can still be a sentence that is
// analysed: no character takes more than four bytes of UTF-8.
constexpr std::size_t kMaxLineBytes = 4 * kMaxSentenceCharacters;

bool isBlankLine(std::string_view line) { return !nextToken(line); }

// A pipe or a terminal may make the reader wait for the next line; a file
// never does.
bool mayKeepWaiting(int fd) {
  struct stat status {};
  return fstat(fd, &status) != 0 || !S_ISREG(status.st_mode);
}

bool hasBytesToRead(int fd) {
  pollfd input{fd, POLLIN, 0};
  return poll(&input, 1, 0) != 0;  // an error shows when it is read
}

}  // namespace

std::optional<std::vector<SentenceFile>> openSentenceFiles(const std::vector<std::string>& names, int standardInput,
                                                           std::ostream& errors) {
  std::vector<SentenceFile> files;
  for (const std::string& name : names) {
    if (name == "-") {
      files.push_back({"(entrada estándar)", InputFile::borrowed(standardInput)});
      continue;
    }
    files.push_back({name, InputFile(name)});
    if (files.back().file.isOpen()) continue;
    errors << "querval: " << shownName(name) << ": " << files.back().file.openError()->reasonText() << "\n";
    errors.flush();
    return std::nullopt;
  }
  return files;
}

std::size_t sentencesGiven(const Vocabulary& vocabulary, const TextAnalysisRequest& request) {
  if (request.reading == TextReading::literal) return request.sentences.size();
  std::size_t count = 0;
  for (const std::string& line : request.sentences)
    count += std::max<std::size_t>(1, readWrittenText(line, vocabulary).size());
  return count;
}

bool analyseLines(SentenceFile& source, AnalysisWriter& writer) {
  LineReader reader(source.file.fd(), kMaxLineBytes);
  const bool mayWait = mayKeepWaiting(source.file.fd());
  while (true) {
    // What was analysed is written before the reader waits for someone to
    // type or send the next line.
    if (mayWait && !hasBytesToRead(source.file.fd()) && !writer.finish()) return false;
    const auto line = reader.next();
    if (!line) break;
    std::string origin = source.origin + ":" + std::to_string(line->number);
    bool written = true;
    if (line->tooLong) written = writer.tooLong(std::move(origin));
    else if (!isBlankLine(line->text)) written = writer.sentence(line->text, std::move(origin));
    if (!written) return false;
  }
  if (reader.readError() != 0)
    return writer.fileFault(FileError{FileOperation::read, source.origin, reader.readError()});
  return true;
}

}  // namespace querval
