// The server is a module the program loads only for --servir: the program
// needs none of cpp-httplib's libraries (nor the TLS and compression ones
// they bring), the module does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/loaded_libraries.h"

namespace {

using namespace querval::test_support;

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
