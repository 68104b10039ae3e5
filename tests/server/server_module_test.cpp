// The server is a module the program loads only for --servir: the program
// needs none of cpp-httplib's libraries (nor the TLS and compression ones
// they bring), the module does.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/shell_command.h"
#include "support/temporary_folder.h"

namespace {

using namespace querval::test_support;

// The shared libraries that the file loads, all the way down (ldd).
std::vector<std::string> loadedLibraries(const std::string& file) {
  TemporaryFolder folder;
  EXPECT_EQ(shellStatus("ldd " + shellQuoted(file) + " >" + shellQuoted(folder.file("ldd"))), 0);
  std::istringstream lines(folder.read("ldd"));
  std::vector<std::string> names;
  for (std::string name; lines >> name; lines.ignore(1024, '\n')) names.push_back(name);
  return names;
}

bool isServingLibrary(const std::string& library) {
  for (const char* serving : {"libcpp-httplib", "libssl", "libcrypto", "libz.", "libbrotli"})
    if (library.starts_with(serving)) return true;
  return false;
}

TEST(ServerModule, TheProgramLoadsNoneOfTheServersLibrariesAndTheModuleLoadsThem) {
  for (const std::string& library : loadedLibraries(QUERVAL_BINARY)) EXPECT_FALSE(isServingLibrary(library)) << library;
  const std::vector<std::string> module = loadedLibraries(CLASSROOM_SERVER_MODULE);
  EXPECT_NE(std::find_if(module.begin(), module.end(),
                         [](const std::string& library) { return library.starts_with("libcpp-httplib"); }),
            module.end());
}

}  // namespace
