// The classroom server as a module of its own, a shared library that the
// program loads only for --servir: cpp-httplib's library and those it
// brings along (TLS, compression) are then loaded by that run alone, and
// every other call starts as quickly as a program without them.
//
// As the PNG and PDF module, it has one entry point, a C function without
// arguments, that gives the table of its functions. The table passes the
// program's own types, so a module goes only with the program built with
// it: the program refuses a table of another version, and nothing the
// module throws crosses into the program.
#pragma once

#include <iosfwd>
#include <string>

#include "server/classroom_analysis.h"
#include "server/server_address.h"

namespace querval {

// Changes with the table and with any type it passes.
inline constexpr int kClassroomServerVersion = 3;
inline constexpr const char* kClassroomServerModuleFile = "querval-servidor.so";
inline constexpr const char* kClassroomServerEntryName = "querval_classroom_server";

struct ClassroomServerTable {
  int version;  // kClassroomServerVersion of the module's build
  // Serves the page of `pageFolder` and the API on `address` until SIGINT or
  // SIGTERM, which the caller has blocked in every thread; the address to
  // open and the teacher's code go to `out`, problems to `errors`. The
  // program's exit status.
  int (*serve)(const ClassroomProgram& program, const std::string& pageFolder, const ServerAddress& address,
               std::ostream& out, std::ostream& errors) noexcept;
};

}  // namespace querval

// The module's entry point, named kClassroomServerEntryName.
extern "C" const querval::ClassroomServerTable* querval_classroom_server();
