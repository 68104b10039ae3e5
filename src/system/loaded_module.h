// Shared libraries that the program loads while it runs (dlopen), for the
// parts that only some runs need, so that the others do not pay for
// loading them at start-up. A library once loaded stays until the program
// ends.
#pragma once

#include <string>

namespace querval {

// The address of a symbol of a loaded library, or why there is none.
struct ModuleSymbol {
  void* address = nullptr;
  std::string problem;  // the system's reason (dlerror) when the address is null
};

// Loads the library `file` (all of its symbols resolved at once, none of
// them seen by other libraries) and looks up `symbol` in it.
ModuleSymbol loadModuleSymbol(const std::string& file, const char* symbol);

}  // namespace querval
