// The entry point of the classroom server's module: the only symbol it shows.
#include <signal.h>

#include <new>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "server/classroom_server.h"
#include "server/classroom_server_module.h"

namespace querval {

namespace {

// Exit statuses that serve() hands back to the program through the table.
constexpr int kServed = 0;
constexpr int kTrouble = 2;

int serveUntilStopped(const ClassroomProgram& program, const std::string& pageFolder, const ServerAddress& address,
                      std::ostream& out, std::ostream& errors) {
  auto page = readClassroomPage(pageFolder);
  if (!page) {
    errors << "querval: no está la página de la clase en " << pageFolder << "\n";
    return kTrouble;
  }
  const std::string teacherCode = newTeacherCode();
  ClassroomServer server(program, std::move(*page), teacherCode);
  // Binding comes before the thread starts, so an address that cannot be used ends here with
  // status 2, and for port 0 the port really bound is known when the URL is written.
  const auto port = server.bind(address);
  if (!port) {
    errors << "querval: no puedo escuchar en " << address.host << ":" << address.port << "\n";
    return kTrouble;
  }
  // The new thread inherits this thread's signal mask, so SIGINT and SIGTERM stay blocked there
  // too.
  std::thread serving([&server] { server.serve(); });
  out << "Abre " << serverUrl({address.host, *port}) << " en el navegador (Ctrl+C para terminar)\n";
  out << "Código del profesor para añadir palabras desde la página: " << teacherCode << "\n";
  out.flush();
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  int signal = 0;
  // sigwait needs both signals blocked beforehand; unblocked, their default action would end the
  // process before stop() and join() run.
  sigwait(&stops, &signal);
  // Stopping comes first because join() waits for serve() to return, and the thread uses the local
  // `server` by reference.
  server.stop();
  serving.join();
  out << "Servidor parado\n";
  return kServed;
}

int serve(const ClassroomProgram& program, const std::string& pageFolder, const ServerAddress& address,
          std::ostream& out, std::ostream& errors) noexcept {
  try {
    return serveUntilStopped(program, pageFolder, address, out, errors);
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, which would otherwise take it.
    errors << "querval: no hay memoria bastante\n";
  } catch (const std::exception& error) {
    errors << "querval: " << error.what() << "\n";
  }
  return kTrouble;
}

constexpr ClassroomServerTable kTable{kClassroomServerVersion, serve};

}  // namespace

}  // namespace querval

extern "C" __attribute__((visibility("default"))) const querval::ClassroomServerTable* querval_classroom_server() {
  return &querval::kTable;
}
