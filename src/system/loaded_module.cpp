#include "system/loaded_module.h"

#include <dlfcn.h>

namespace querval {
namespace {

// The reason of the last failure, which a symbol whose value is null lacks.
std::string lastLoadingProblem(const char* symbol) {
  const char* reason = dlerror();
  return reason != nullptr ? reason : std::string(symbol) + ": null symbol";
}

}  // namespace

ModuleSymbol loadModuleSymbol(const std::string& file, const char* symbol) {
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return {nullptr, lastLoadingProblem(symbol)};
  dlerror();
  void* address = dlsym(library, symbol);
  if (address == nullptr) return {nullptr, lastLoadingProblem(symbol)};
  return {address, {}};
}

}  // namespace querval
