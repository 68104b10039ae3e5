// The whole menu program on a scripted terminal, with real files in a
// folder of its own: whatever keys come, the program runs until they are
// spent or it is left, and at no key is the vocabulary file lost together
// with its backup.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/headless_terminal.h"
#include "fuzz_keys.h"
#include "shell/main_loop.h"
#include "vocabulary/vocabulary.h"

using namespace querval;

namespace {

constexpr const char* kVocabulary =
    "sust(\"abuelo\")\r\nsust(\"abrigo\")\r\npropio(\"Ana\")\r\npronom(\"yo\")\r\nrel(\"que\")\r\n"
    "art(\"el\")\r\nart(\"mi\")\r\nadj(\"gran\")\r\nadv(\"muy\")\r\nconjunc(\"y\")\r\nprepos(\"de\")\r\n"
    "verb(\"coger\")\r\nverb(\"coge\")\r\n";

bool exists(const char* name) { return std::filesystem::exists(name); }

void writeFile(const char* name, std::string_view text) { std::ofstream(name, std::ios::binary) << text; }

// Looks at the files before it hands out each key.
class CheckingTerminal : public HeadlessTerminal {
 public:
  Key nextKey(Pastes pastes) override {
    if (!exists("analisis.len") && !exists("analisis.bak")) std::abort();
    return HeadlessTerminal::nextKey(pastes);
  }
};

std::filesystem::path gFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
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
  CheckingTerminal terminal;
  for (const Key& key : fuzzing::nextKeys(data, 3000)) terminal.press(key);
  Console console{terminal};
  Vocabulary vocabulary;
  try {
    startUp(console, vocabulary);
  } catch (const ScriptExhausted&) {
  } catch (const ProgramExit&) {
  }
  if (!exists("analisis.len") && !exists("analisis.bak")) std::abort();
  return 0;
}
