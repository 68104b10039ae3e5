/*
 * Adds one word to the vocabulary file and then brings the vocabulary in memory up to date. The
 * category and the word are checked before the file is read. Each round then reads the file,
 * appends the word if it is missing, and saves on condition that the file still holds the text
 * just read. The caller's vocabulary is touched only after a successful save, so an error return
 * leaves it as it was.
 */
#include "app/teacher_words.h"

#include "app/checker_files.h"
#include "console/cp437.h"
#include "shell/main_commands.h"
#include "system/file_replacement.h"
#include "system/files.h"
#include "system/text_shape.h"
#include "system/unicode_text.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {

namespace {

// Another save that slips in between the reading and the saving sends the
// word round again; past this many the file is changing under the server.
constexpr int kSaveRounds = 5;
constexpr std::size_t kLongestWord = 40;

// The word in code page 437, the vocabulary's own, when every character has
// its exact byte there.
std::optional<std::string> cp437Word(std::string_view utf8) {
  std::string word;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto character = characterAt(utf8, at);
    if (!character) return std::nullopt;
    // Anything up to 0x20 is refused, so a blank makes the whole text fail: «el niño» is not one
    // word.
    const auto byte = character->ch > 0x20 ? toCp437(character->ch) : std::nullopt;
    if (!byte) return std::nullopt;
    word += static_cast<char>(*byte);
    at += character->length;
  }
  return word;
}

}  // namespace

std::string saveTeacherWord(const TeacherWord& word, const std::string& vocabularyFile, Vocabulary& vocabulary) {
  const auto category = categoryNamed(word.category);
  if (!category) return "no hay tal categoría: «" + word.category + "»";
  const auto written = cp437Word(word.word);
  // The size is in code page 437 bytes, one a character, so «ñ» counts once although UTF-8 takes
  // two bytes for it.
  if (!written || written->empty() || written->size() > kLongestWord)
    return "la palabra ha de ser una, de 1 a 40 letras que la página de códigos 437 tenga";
  for (int round = 0; round < kSaveRounds; ++round) {
    const auto text = readFileText(vocabularyFile);
    if (!text) return "no puedo leer el vocabulario: " + text.error().reasonText();
    Vocabulary onDisk;
    if (loadVocabularyText(onDisk, withoutByteOrderMark(*text)))
      return "el vocabulario tiene un registro erróneo: corrígelo en el programa antes de añadir palabras";
    // A word the file already has in this category is not added twice, yet the save and the
    // refresh below still take place.
    if (!onDisk.contains(*category, *written)) onDisk.appendWord(*category, *written);
    const auto saved =
        saveVocabulary(onDisk, vocabularyFile, besideVocabulary(vocabularyFile, std::string(kBackupFile)),
                       FileVersion::holding(*text));
    if (saved) {
      // Reloading from what was saved, instead of adding the one word, also brings in words that
      // other programs had put in the file.
      vocabulary.clearVocabulary();
      (void)loadVocabularyText(vocabulary, vocabularyText(onDisk));
      return "";
    }
    // Only a file changed since the reading is worth another round; any other failure ends the
    // attempt at once.
    if (saved.error().ownReason != kChangedSinceRead)
      return "no puedo grabar el vocabulario: " + saved.error().reasonText();
  }
  return "no puedo grabar el vocabulario: otro programa lo está cambiando sin parar";
}

}  // namespace querval
