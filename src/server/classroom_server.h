// The classroom server: the page (index.html, estilo.css, pagina.js, read
// once from the page's folder) and the JSON API of the school analysis,
// over HTTP on cpp-httplib.
//
//   GET  /api/terminos                   the terms profiles: {"perfiles": ["convenciones", ...], "inicial": NAME}
//   GET  /api/escolar?frase=TEXT         one answer a sentence (analysis_json.h)
//   POST /api/escolar  {"frase": TEXT}   the same, for the page's longer texts
//   GET  /api/imagen?frase=TEXT&formato=svg|png|pdf|latex&dibujo=cajas|arbol
//                                        the boxes or the school tree of the text's first sentence
//   POST /api/corregir {"frase": TEXT, "analisis": BRACKETS, "clave": BRACKETS or [BRACKETS, ...]}
//                                        the pupil's analysis checked (correction_json.h)
//   POST /api/pistas  {"frase": TEXT, "clave": ...}  the hints, step by step
//   POST /api/hoja    {"frases": [TEXT, ...], "formato": "pdf"|"latex", "clave": true|false}
//                                        the exercise sheet or its key (sheet_download.h)
//   POST /api/palabra {"codigo": CODE, "palabra": WORD, "categoria": "sust"}
//                                        the teacher's word added to the vocabulary
//
// The boxes, trees, outlines and sheets show the labels in the profile
// "terminos" names (?terminos=rae, or beside "frase" in a body), the first
// one when none is named; the bracket line keeps the conventions' labels.
// The key is the teacher's when "clave" is given, otherwise the program's
// own school analysis. The teacher's code is the one the server printed at
// its start; nothing about a pupil is kept.
//
// A bad request gets a 4xx answer {"error": "..."} in Spanish and the
// server goes on: a text that is not UTF-8 or missing (400), malformed
// JSON (400), ".." in the path (400), an unknown path (404), a body past
// kMaxRequestBytes (413), a text the command line would not analyse
// either (422), a bracket line that cannot be read (400, with its column),
// a wrong teacher's code (403), a sheet past a class's bounds (422).
//
// cpp-httplib gives each connection one thread of its pool while the
// connection is open, idle or not. The pool has kServerThreads threads, and
// an idle connection is closed after kKeepAliveSeconds, so a class (200
// idle browsers' connections and 30 pupils sending) leaves threads free,
// and a slow or silent client holds its thread no longer than the read
// timeout; past kServerThreads connections at once, a new one waits for a
// free thread, at most those few seconds.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "server/classroom_analysis.h"
#include "server/server_address.h"

namespace httplib {
class Server;
}

namespace querval {

inline constexpr std::size_t kServerThreads = 256;
inline constexpr int kKeepAliveSeconds = 2;
inline constexpr std::size_t kMaxRequestBytes = 64 * 1024;

// The page's files, read from the folder; empty when one is missing.
struct ClassroomPage {
  std::string html, css, script;
};
std::optional<ClassroomPage> readClassroomPage(const std::string& folder);

// A new code for the teacher, "1234-5678", for each start of the server.
std::string newTeacherCode();

class ClassroomServer {
 public:
  ClassroomServer(ClassroomProgram program, ClassroomPage page, std::string teacherCode);
  ~ClassroomServer();
  ClassroomServer(const ClassroomServer&) = delete;
  ClassroomServer& operator=(const ClassroomServer&) = delete;

  // Listens on the address (port 0: any free one); the port taken, or
  // nothing when the address cannot be listened on.
  std::optional<int> bind(const ServerAddress& address);
  // Answers requests until stop(), from any thread, ends it.
  void serve();
  void stop();

 private:
  void addRoutes();
  void addCorrectionRoutes();

  ClassroomProgram program_;
  ClassroomPage page_;
  std::string teacherCode_;
  std::unique_ptr<httplib::Server> http_;
  int socket_ = -1;  // the listening socket
};

}  // namespace querval
