// The whole menu program on a scripted terminal, with real files in a
// folder of its own, some renames failing: whatever keys come, the program
// runs until they are spent or it is left, at no key is the vocabulary file
// lost together with its backup, and the backup only ever changes as the
// backup rule says: to the vocabulary file as it was, by a save that
// completed.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "console/console.h"
#include "fuzz_keys.h"
#include "shell/main_loop.h"
#include "support/scripted_terminal.h"
#include "system/file_operations.h"
#include "system/files.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

using namespace querval;

namespace {

constexpr const char* kVocabulary =
    "sust(\"abuelo\")\r\nsust(\"abrigo\")\r\npropio(\"Ana\")\r\npronom(\"yo\")\r\nrel(\"que\")\r\n"
    "art(\"el\")\r\nart(\"mi\")\r\nadj(\"gran\")\r\nadv(\"muy\")\r\nconjunc(\"y\")\r\nprepos(\"de\")\r\n"
    "verb(\"coger\")\r\nverb(\"coge\")\r\n";

void writeFile(const char* name, std::string_view text) { std::ofstream(name, std::ios::binary) << text; }

std::optional<std::string> contentOf(const char* name) {
  const auto text = readFileText(name);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The two files at a key, and the text a save at that key would write.
struct Files {
  std::optional<std::string> vocabulary, backup;
  std::string store;
};

// Whether a command could have turned `before` into `after`: an edit or a
// save without a vocabulary file changes no backup; a save that changes it
// writes the store and keeps the old vocabulary file as the backup (and
// makes a missing backup of an unchanged file); a failed save changes
// nothing.
bool followsTheBackupRule(const Files& before, const Files& after) {
  if (!after.vocabulary && !after.backup) return false;
  if (after.backup == before.backup) return true;
  return before.vocabulary && after.backup == before.vocabulary && after.vocabulary == before.store &&
         (after.vocabulary != before.vocabulary || !before.backup);
}

// Looks at the files before it hands out each key.
class CheckingTerminal : public ScriptedTerminal {
 public:
  explicit CheckingTerminal(const Vocabulary& vocabulary) : vocabulary_(vocabulary), last_(now()) {}
  Key nextKey(Pastes pastes) override {
    check();
    return ScriptedTerminal::nextKey(pastes);
  }
  void check() {
    const Files files = now();
    if (!followsTheBackupRule(last_, files)) std::abort();
    last_ = files;
  }

 private:
  Files now() const { return {contentOf("analisis.len"), contentOf("analisis.bak"), vocabularyText(vocabulary_)}; }
  const Vocabulary& vocabulary_;
  Files last_;
};

// The system's operations, but every so many renames fail.
class SometimesFailingOperations : public FileOperations {
 public:
  explicit SometimesFailingOperations(int failEvery) : failEvery_(failEvery) {}
  int link(const char* existing, const char* newName) override { return ::link(existing, newName); }
  int rename(const char* from, const char* to) override {
    if (failEvery_ > 0 && ++renames_ % failEvery_ == 0) {
      errno = EIO;
      return -1;
    }
    return ::rename(from, to);
  }

 private:
  int failEvery_;
  int renames_ = 0;
};

std::filesystem::path gFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path base =
      std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  gFolder = base / ("querval-menu-fuzzer-" + std::to_string(::getpid()));
  std::filesystem::create_directories(gFolder);
  std::filesystem::current_path(gFolder);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(gFolder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  for (const auto& entry : std::filesystem::directory_iterator(gFolder)) std::filesystem::remove_all(entry.path());
  writeFile("analisis.len", kVocabulary);
  if (data.ConsumeBool()) writeFile("analisis.bak", "sust(\"antes\")\r\n");
  if (data.ConsumeBool()) writeFile("analisis.tut", "Tutorial\r\nde prueba\r\n");
  SometimesFailingOperations operations(data.ConsumeIntegralInRange(0, 4));
  const InstalledFileOperations installed(operations);
  Vocabulary vocabulary;
  CheckingTerminal terminal(vocabulary);
  for (const Key& key : fuzzing::nextKeys(data, 3000)) terminal.press(key);
  Console console{terminal};
  try {
    startUp(console, vocabulary);
  } catch (const ScriptExhausted&) {
  } catch (const ProgramExit&) {
  }
  terminal.check();
  return 0;
}
