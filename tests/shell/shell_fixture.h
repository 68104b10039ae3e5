// A fixture for the shell's commands: the three fixed windows on a scripted
// terminal, an empty store, and a fresh temporary folder as the current
// directory, removed again afterwards.
#pragma once

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "school/school_knowledge.h"
#include "shell/program_windows.h"
#include "shell/vocabulary_file_state.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"
#include "vocabulary/vocabulary.h"
#include "widgets/line_editor.h"

namespace querval::test_support {

// Where the interiors of the fixed windows lie on the screen.
inline constexpr int kWorkTop = 2, kWorkLeft = 2, kWorkWidth = 76;
inline constexpr int kMessageTop = 7, kMessageLeft = 21, kMessageWidth = 38, kMessageHeight = 8;

// A scripted terminal that acts once, when the program asks for a key with
// this many keys left in the script.
class ActingTerminal : public ScriptedTerminal {
 public:
  void when(std::size_t keysLeft, std::function<void()> action) {
    keysLeft_ = keysLeft;
    action_ = std::move(action);
  }
  Key nextKey(Pastes pastes) override {
    if (action_ && keysLeft() == keysLeft_) std::exchange(action_, nullptr)();
    return ScriptedTerminal::nextKey(pastes);
  }

 private:
  std::size_t keysLeft_ = 0;
  std::function<void()> action_;
};

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "querval-shell-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
    openFixedWindows(console);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  static void writeFile(const std::string& name, std::string_view text) {
    std::ofstream out(name, std::ios::binary);
    out << text;
  }
  static std::string fileText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static bool exists(const std::string& name) { return std::filesystem::exists(name); }

  // Row `row` of the message window's interior, its whole width.
  std::string messageRow(int row) {
    return screenText(console.screen(), kMessageTop + row, kMessageLeft, kMessageWidth);
  }
  // The text padded with blanks to the message window's width.
  static std::string padded(std::string_view text, int width = kMessageWidth) {
    std::string row(text);
    row.resize(width, ' ');
    return row;
  }
  bool messageAttrIs(int row, int col, int length, Attr attr) {
    return screenAttrIs(console.screen(), kMessageTop + row, kMessageLeft + col, length, attr);
  }

  ActingTerminal terminal;
  Console console{terminal};
  LineEditor lineEditor;
  Vocabulary vocabulary;
  VocabularyFileState vocabularyFile;  // what the commands know of analisis.len
  school::KnowledgeLoad knowledge;     // what "Cargar" read of analisis.esc

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

// While it lives, file permissions hold even for the superuser: the
// capabilities that override them are taken out of the effective set (and
// put back afterwards). Without them, a file with no read permission cannot
// be read.
class PermissionsEnforced {
 public:
  PermissionsEnforced() {
    if (::geteuid() != 0) return;
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    ::syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    ::syscall(SYS_capset, &header_, reduced);
  }
  ~PermissionsEnforced() {
    if (::geteuid() == 0) ::syscall(SYS_capset, &header_, saved_);
  }
  PermissionsEnforced(const PermissionsEnforced&) = delete;
  PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
};

}  // namespace querval::test_support
