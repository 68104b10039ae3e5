// The shared libraries a program or a module loads, all the way down, as
// ldd lists them.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/shell_command.h"
#include "support/temporary_folder.h"

namespace querval::test_support {

inline std::vector<std::string> loadedLibraries(const std::string& file) {
  TemporaryFolder folder;
  EXPECT_EQ(shellStatus("ldd " + shellQuoted(file) + " >" + shellQuoted(folder.file("ldd"))), 0);
  std::istringstream lines(folder.read("ldd"));
  std::vector<std::string> names;
  for (std::string name; lines >> name; lines.ignore(1024, '\n')) names.push_back(name);
  return names;
}

}  // namespace querval::test_support
