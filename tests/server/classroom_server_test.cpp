// The classroom server as the program runs it: the analysis API's answers,
// the correction of a pupil's analysis, every kind of bad request, the
// pictures, the page, the teacher's words beside the terminal program's
// saves, a class's connections and the stop signals.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/shell_command.h"
#include "support/temporary_folder.h"
#include "system/file_replacement.h"
#include "system/files.h"
#include "system/save_lock.h"
#include "vocabulary/vocabulary_file.h"

namespace {

using nlohmann::json;
using namespace querval;

// `querval --servir` on a free loopback port, with the starter files or
// those of another folder.
class RunningServer {
 public:
  // Nothing here reports a failure by itself: if the pipe, the fork or the start goes wrong, port_
  // stays 0, so a test checks port() before it asks anything. Reading the first line also makes
  // the constructor wait until the server has printed its address.
  explicit RunningServer(const char* locale = "C", const std::string& folder = SOURCE_FOLDER "/share") {
    int output[2];
    if (pipe(output) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // The child's standard output becomes the pipe's write end. Both original descriptors are
      // then closed, so standard output is the one descriptor of the pipe the server keeps, and
      // the parent sees end of file when the server ends.
      dup2(output[1], STDOUT_FILENO);
      close(output[0]);
      close(output[1]);
      // Set after the fork, so the locale changes for the server alone and not for the test
      // program.
      setenv("LC_ALL", locale, 1);
      // Port 0 asks the system for a free port, so several servers can run side by side. The
      // number it chose is known only from the line the server prints.
      execl(QUERVAL_BINARY, QUERVAL_BINARY, "-C", folder.c_str(), "--servir=127.0.0.1:0", nullptr);
      // Reached only when execl fails. _exit skips the exit handlers and the buffered output that
      // the child copied from the test program, which exit would run and write a second time.
      _exit(127);
    }
    // The parent must give up its copy of the write end. With it open, read would never report end
    // of file, and nextLine would wait for ever on a server that died before printing.
    close(output[1]);
    out_ = output[0];
    firstLine_ = nextLine();
    const auto start = firstLine_.find("127.0.0.1:");
    if (start == std::string::npos) return;
    port_ = std::stoi(firstLine_.substr(start + 10));
    const std::string codeLine = nextLine();
    // The code is what follows the last space of the second line. The two lines have to be read in
    // this order, since the pipe gives each of them once.
    teacherCode_ = codeLine.substr(codeLine.rfind(' ') + 1);
  }
  // Kills a server that no test has stopped and waits for it, so no process is left behind. The
  // check of pid_ matters after a failed fork: kill with -1 would signal every process the user
  // may signal.
  ~RunningServer() {
    if (pid_ > 0 && !stopped_) stop(SIGKILL);
    if (out_ >= 0) close(out_);
  }

  int port() const { return port_; }
  const std::string& firstLine() const { return firstLine_; }
  const std::string& teacherCode() const { return teacherCode_; }

  // The exit status after the signal; -1 when it did not exit by itself.
  int stop(int signal) {
    // Set before the wait, so the destructor does not signal the number again: once waitpid has
    // collected the process, the system may give that number to another one.
    stopped_ = true;
    kill(pid_, signal);
    int status = 0;
    // Waits without a limit, so a server that ignores the signal holds the test here. A server
    // ended by the signal itself has no exit status and gives -1, which tells it from one that
    // caught the signal and returned.
    waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  // Reads one byte at a time so that nothing past the line's end is taken from the pipe; a larger
  // read could swallow the start of the next line, which the following call needs. End of file or
  // an error ends the line with what has come so far.
  std::string nextLine() const {
    std::string line;
    char byte = 0;
    while (read(out_, &byte, 1) == 1 && byte != '\n') line += byte;
    return line;
  }

  pid_t pid_ = -1;
  // Kept open as long as the object lives: once a pipe has no reader, a further write by the
  // server would by default end it with SIGPIPE.
  int out_ = -1;
  // 0 means that no address was read, whatever the cause.
  int port_ = 0;
  bool stopped_ = false;
  std::string firstLine_, teacherCode_;
};

// One server answers all the tests of this suite, as starting one for each would be slow. It runs
// on the source folder's own files, so a test here must leave the vocabulary as it is; tests that
// save a word belong to TeachersWord, which works on a copy.
class ClassroomServer : public testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<RunningServer>(); }
  static void TearDownTestSuite() { server_.reset(); }

  // A fatal failure in SetUp keeps the test's body from running, so a server that did not start is
  // reported with its first line and not as a row of failed requests.
  void SetUp() override { ASSERT_GT(server_->port(), 0) << server_->firstLine(); }

  // A new client for each call, so no test depends on a connection that another one left open. The
  // read timeout turns an answer that never comes into a failure after 10 seconds.
  static httplib::Client client() {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(10);
    return client;
  }

  // Gives the answer's array, an object for each sentence, or a JSON null when the request fails
  // or its status is not 200. A null has size 0, so the callers' checks of the size fail plainly
  // instead of throwing.
  static json analysis(const std::string& text) {
    const auto answer = client().Get("/api/escolar", httplib::Params{{"frase", text}}, httplib::Headers{});
    if (!answer || answer->status != 200) return nullptr;
    return json::parse(answer->body);
  }

  // A wrong status is reported but does not end the test, and the body is returned all the same.
  // Text that is not JSON gives a discarded value, since exceptions are turned off in the parse.
  static json posted(const std::string& path, const json& body, int expectedStatus) {
    const auto answer = client().Post(path, body.dump(), "application/json");
    if (!answer) return nullptr;
    EXPECT_EQ(answer->status, expectedStatus) << path << " " << body << ": " << answer->body;
    return json::parse(answer->body, nullptr, false);
  }

  static std::unique_ptr<RunningServer> server_;
};

// The storage of the static member, empty until SetUpTestSuite fills it before the suite's first
// test.
std::unique_ptr<RunningServer> ClassroomServer::server_;

TEST_F(ClassroomServer, AnswersEachSentenceWithItsWordsAnalysisAndPictures) {
  const json answers = analysis("El perro ladra. Xilófonos pastan.");
  // One text of two sentences has to come back as two entries in the order written; the first has
  // known words, the second unknown ones.
  ASSERT_TRUE(answers.is_array());
  ASSERT_EQ(answers.size(), 2u);

  const json& first = answers[0];
  EXPECT_EQ(first["frase"], "El perro ladra.");
  EXPECT_EQ(first["corchetes"], "[O [Suj:SN [Det El] [N perro]] [PV:SV [N ladra]]]");
  EXPECT_TRUE(first["motivo"].is_null());
  EXPECT_NE(first["clasificacion"].get<std::string>().find("enunciativa afirmativa"), std::string::npos);
  // Three words and not four: the full stop belongs to "frase" but is not counted among
  // "palabras".
  ASSERT_EQ(first["palabras"].size(), 3u);
  EXPECT_EQ(first["palabras"][0],
            (json{{"escrita", "El"}, {"leida", "el"}, {"categoria", "determinante"}, {"supuesta", false}}));
  EXPECT_TRUE(first["esquema"][0].get<std::string>().starts_with("oración "));
  // The boxes, a box a part, and the school tree beside them.
  const std::string boxes = first["svg"].get<std::string>();
  EXPECT_NE(boxes.find("<svg"), std::string::npos);
  EXPECT_NE(boxes.find(">Suj: SN<"), std::string::npos) << boxes;
  EXPECT_NE(first["arbol_escolar"].get<std::string>().find("<svg"), std::string::npos);
  EXPECT_NE(first["arbol"].get<std::string>().find("<svg"), std::string::npos);
  // A braced list of plain strings becomes a JSON array, while a list of pairs that begin with a
  // string, as in the word above, becomes an object. The outer parentheses keep the commas from
  // splitting the macro's arguments.
  EXPECT_EQ(first["descargas"]["arbol"], (json{"svg", "png", "pdf", "latex"}));
  EXPECT_EQ(first["descargas"]["cajas"], (json{"svg", "png", "pdf", "latex"}));

  // Unknown words: guessed, written as typed (UTF-8), the program's grammar draws nothing.
  const json& second = answers[1];
  EXPECT_EQ(second["palabras"][0]["escrita"], "Xilófonos");
  EXPECT_TRUE(second["palabras"][0]["supuesta"].get<bool>());
  EXPECT_TRUE(second["palabras"][1]["supuesta"].get<bool>());
  EXPECT_NE(second["svg"].get<std::string>().find("Xilófonos"), std::string::npos);
}

TEST_F(ClassroomServer, ARefusedSentenceHasItsReasonAndNoAnalysis) {
  // A refusal is not a failed request: analysis() gives null for any status but 200, so an entry
  // here means that the server answered 200 and put the refusal in "motivo".
  const json answers = analysis("Porque llueve mucho.");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0]["corchetes"].is_null());
  EXPECT_TRUE(answers[0]["svg"].is_null());
  EXPECT_FALSE(answers[0]["motivo"].get<std::string>().empty());
  EXPECT_TRUE(answers[0]["esquema"].empty());
}

TEST_F(ClassroomServer, PostedJsonIsAnsweredAsTheQuery) {
  const auto answer = client().Post("/api/escolar", json{{"frase", "El perro ladra."}}.dump(), "application/json");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  // Compares the whole documents, so a field that only one of the two ways of asking fills in
  // would show.
  EXPECT_EQ(json::parse(answer->body), analysis("El perro ladra."));
}

struct BadRequest {
  const char* what;
  const char* method;
  std::string target;
  std::string body;
  int status;
  const char* message;  // a part of the Spanish message
};

// Sent on a socket of their own, as written: a client library would mend some.
std::string rawAnswer(int port, const std::string& request) {
  // The request goes out byte by byte as given, and the whole answer comes back with its status
  // line and headers. A connection that cannot be made gives an empty answer, which the caller's
  // check of the status then reports.
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port and the address must be in network byte order, hence htons here and htonl below.
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    for (std::size_t sent = 0; sent < request.size();) {
      // send may take only a part of a large request, so the loop goes on from what was sent. The
      // server may also answer 413 and close before it has read 10 MB; MSG_NOSIGNAL makes that a
      // failed call instead of a SIGPIPE that would end the test program, and the answer is still
      // read below.
      const ssize_t written = send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (written <= 0) break;
      sent += static_cast<std::size_t>(written);
    }
    char buffer[4096];
    // Reads until the server closes the connection, as there is no look at Content-Length. The
    // requests therefore ask for "Connection: close"; on a connection kept alive this would wait
    // until the server gave it up.
    for (ssize_t got; (got = recv(socket, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, got);
  }
  close(socket);
  return answer;
}

TEST_F(ClassroomServer, BadRequestsGetASpanishErrorAndTheServerGoesOn) {
  // Past the bound of 4000 characters, yet small enough to travel in the request's address.
  const std::string tooLong(5000, 'a');
  // The statuses follow a rule: 400 for a request that cannot be read or asks for something that
  // does not exist, 422 for one that is understood but whose sentence cannot be used, 404 for an
  // unknown path and 413 for a body that is too large. "\xC3\x28" is not UTF-8 because the first
  // byte announces a continuation byte and the second is a plain parenthesis.
  const std::vector<BadRequest> requests = {
      {"no sentence", "GET", "/api/escolar", "", 400, "falta la frase"},
      {"not UTF-8", "GET", "/api/escolar?frase=%FF%FE", "", 400, "UTF-8"},
      {"not UTF-8 in JSON", "POST", "/api/escolar", "{\"frase\": \"\xC3\x28\"}", 400, "JSON"},
      {"malformed JSON", "POST", "/api/escolar", "{\"frase\": ", 400, "JSON"},
      {"JSON without the sentence", "POST", "/api/escolar", "[1, 2]", 400, "falta la frase"},
      {"past the bounds", "GET", "/api/escolar?frase=" + tooLong, "", 422, "4000 caracteres"},
      {"no word", "GET", "/api/escolar?frase=%C2%A1...%21", "", 422, "ninguna palabra"},
      {"unknown path", "GET", "/api/nada", "", 404, "no hay nada"},
      {"dots in the path", "GET", "/../share/analisis.len", "", 400, "'..'"},
      {"encoded dots", "GET", "/%2E%2E/etc/passwd", "", 400, "'..'"},
      {"unknown format", "GET", "/api/imagen?formato=gif&frase=Juan%20come", "", 400, "svg, png, pdf o latex"},
      {"a refused picture", "GET", "/api/imagen?formato=svg&frase=Porque%20llueve%20mucho", "", 422, ""},
      {"10 MB body", "POST", "/api/escolar", std::string(10 * 1024 * 1024, ' '), 413, "demasiado grande"},
      {"not HTTP", "", "", "", 400, "no se entiende"},
  };
  for (const BadRequest& bad : requests) {
    std::string request;
    if (*bad.method != '\0') {
      request = std::string(bad.method) + " " + bad.target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
      if (!bad.body.empty())
        request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(bad.body.size()) + "\r\n";
      // The empty line ends the headers, whether or not a body follows; without it the server
      // would go on waiting for more headers.
      request += "\r\n" + bad.body;
    } else {
      request = "\x16\x03\x01 not a request at all\r\n\r\n";
    }
    const std::string answer = rawAnswer(server_->port(), request);
    // "HTTP/1.1 " has 9 characters and the status 3, so the first 12 hold exactly both, as in
    // "HTTP/1.1 400".
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 " + std::to_string(bad.status)) << bad.what << ": " << answer;
    const auto body = answer.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos) << bad.what;
    // The body starts 4 characters on, after the two line ends that close the headers. The parse
    // does not throw, so a body that is not JSON fails the next check with the row's name beside
    // it.
    const json error = json::parse(answer.substr(body + 4), nullptr, false);
    ASSERT_TRUE(error.is_object() && error.contains("error")) << bad.what << ": " << answer;
    EXPECT_NE(error["error"].get<std::string>().find(bad.message), std::string::npos) << bad.what << ": " << error;
  }
  // The server has to be still at work after all the rows, the 10 MB one and the one that is not
  // HTTP included.
  EXPECT_EQ(analysis("Juan come.").size(), 1u);
}

constexpr const char* kDucks = "Los patos nadan en el estanque.";
constexpr const char* kDucksRight =
    "[O [Suj:SN [Det Los] [N patos]] [PV:SV [N nadan] [CC:SP [E en] [Térm:SN [Det el] [N estanque]]]]]";
// Differs from kDucksRight in a single label, CD:SP in place of CC:SP for "en el estanque". A
// correction against the right analysis must therefore find one mistake and no more.
constexpr const char* kDucksWithACd =
    "[O [Suj:SN [Det Los] [N patos]] [PV:SV [N nadan] [CD:SP [E en] [Térm:SN [Det el] [N estanque]]]]]";

TEST_F(ClassroomServer, ACorrectedAnalysisHasEachMistakeWithItsTestTheHintsAndTheMark) {
  const json checked = posted("/api/corregir", {{"frase", kDucks}, {"analisis", kDucksWithACd}}, 200);
  EXPECT_TRUE(checked["clave_del_programa"].get<bool>());
  ASSERT_EQ(checked["errores"].size(), 1u) << checked;
  const json& mistake = checked["errores"][0];
  EXPECT_EQ(mistake["tipo"], "función");
  EXPECT_EQ(mistake["palabras"], "en el estanque");
  // Words are counted from 0 and "hasta" is one past the last: Los 0, patos 1, nadan 2, en 3, el
  // 4, estanque 5, so "en el estanque" goes from 3 to 6.
  EXPECT_EQ(mistake["desde"], 3);
  EXPECT_EQ(mistake["hasta"], 6);
  EXPECT_EQ(mistake["alumno"], "CD:SP");
  EXPECT_EQ(mistake["clave"], "CC:SP");
  EXPECT_FALSE(mistake["consultar"].get<bool>());
  // The test offered to the pupil puts "allí" in the place of the words in question; that the
  // sentence still works shows the complement to be a CC.
  EXPECT_NE(mistake["prueba"].get<std::string>().find("*Los patos nadan allí*"), std::string::npos) << mistake;
  // The single wrong function costs one point of ten; the same sentence without mistakes has "10
  // de 10" below.
  EXPECT_EQ(checked["nota"]["texto"], "9 de 10");
  EXPECT_EQ(checked["nota"]["partes"].size(), 3u);
  ASSERT_FALSE(checked["pistas"].empty());
  EXPECT_NE(checked["pistas"][0].get<std::string>().find("nadan"), std::string::npos);

  const json right = posted("/api/corregir", {{"frase", kDucks}, {"analisis", kDucksRight}}, 200);
  EXPECT_TRUE(right["errores"].empty());
  EXPECT_EQ(right["nota"]["texto"], "10 de 10");
}

// A teacher's key is the one compared with, and of several accepted
// analyses the closest.
TEST_F(ClassroomServer, TheTeachersKeyTakesThePlaceOfTheProgramsAnalysis) {
  // The pupil's analysis and the key are the same text here, so there can be no mistakes, although
  // the program's own analysis would find one, as the test above shows.
  const json against =
      posted("/api/corregir", {{"frase", kDucks}, {"analisis", kDucksWithACd}, {"clave", kDucksWithACd}}, 200);
  EXPECT_FALSE(against["clave_del_programa"].get<bool>());
  EXPECT_TRUE(against["errores"].empty()) << against;
  // The key may also be an array. The first of the two would give a mistake and the second gives
  // none, so an empty list of mistakes shows that the comparison did not stop at the first.
  const json closest = posted(
      "/api/corregir", {{"frase", kDucks}, {"analisis", kDucksWithACd}, {"clave", {kDucksRight, kDucksWithACd}}}, 200);
  EXPECT_TRUE(closest["errores"].empty()) << closest;
  // The hints follow the key: the teacher's CD is found by "lo", the program's CC by "allí".
  const json teachers = posted("/api/pistas", {{"frase", kDucks}, {"clave", kDucksWithACd}}, 200);
  // Both paths must give the same hints for the same key, so what pupils read while they work
  // agrees with what the correction shows them.
  EXPECT_EQ(teachers["pistas"], against["pistas"]);
  // The last hint is the one about the complement, the only part on which the two keys differ, so
  // it is the one looked at here and below.
  EXPECT_NE(teachers["pistas"].back().get<std::string>().find("*lo*"), std::string::npos) << teachers;
  const json programs = posted("/api/pistas", {{"frase", kDucks}}, 200);
  EXPECT_NE(programs["pistas"].back().get<std::string>().find("*allí*"), std::string::npos) << programs;
}

TEST_F(ClassroomServer, BadCorrectionsGetASpanishErrorThatSaysWhatIsWrong) {
  // 48 characters, with the bracket that would close "[O" left out. The reader notices it at the
  // end of the text, and as columns count from 1 the message names column 49.
  const std::string unclosed = "[O [Suj:SN [Det El] [N perro]] [PV:SV [N ladra]]";
  // Each row is meant to fail for one reason only, so the rest of its request is good: the row
  // with the unreadable key adds the missing "]" to the analysis, or the message would be about
  // the analysis and not the key.
  const struct {
    const char* what;
    std::string path;
    std::string body;
    int status;
    const char* message;
  } requests[] = {
      {"malformed JSON", "/api/corregir", "{\"frase\": ", 400, "JSON"},
      {"no sentence", "/api/corregir", json{{"analisis", "[O]"}}.dump(), 400, "falta la frase"},
      {"no analysis", "/api/corregir", json{{"frase", "El perro ladra."}}.dump(), 400, "falta el análisis"},
      {"an analysis that is no text", "/api/corregir", json{{"frase", "Juan come."}, {"analisis", 3}}.dump(), 400,
       "falta el análisis"},
      {"an unclosed bracket", "/api/corregir", json{{"frase", "El perro ladra."}, {"analisis", unclosed}}.dump(), 400,
       "el análisis no se puede leer: columna 49: falta ']'"},
      {"an unreadable key", "/api/corregir",
       json{{"frase", "El perro ladra."}, {"analisis", unclosed + "]"}, {"clave", unclosed}}.dump(), 400,
       "la clave no se puede leer: columna 49"},
      {"a key that is no bracket line", "/api/corregir",
       json{{"frase", "El perro ladra."}, {"analisis", "[O]"}, {"clave", json::array()}}.dump(), 400,
       "línea de corchetes"},
      {"other words", "/api/corregir", json{{"frase", "El perro ladra."}, {"analisis", "[O [N gato]]"}}.dump(), 422,
       "«El»"},
      {"two sentences", "/api/corregir", json{{"frase", "El perro ladra. Juan come."}, {"analisis", "[O]"}}.dump(), 422,
       "una sola frase"},
      {"a refused sentence", "/api/corregir",
       json{{"frase", "Se me olvidó el libro."}, {"analisis", "[O [N olvidó]]"}}.dump(), 422,
       "no tiene un análisis con el que comparar"},
      {"past the bounds", "/api/corregir", json{{"frase", std::string(5000, 'a')}, {"analisis", "[O]"}}.dump(), 422,
       "4000 caracteres"},
      {"hints without a sentence", "/api/pistas", "{}", 400, "falta la frase"},
      {"a word without the code", "/api/palabra", json{{"palabra", "zorrito"}}.dump(), 400, "código"},
      {"a word with a wrong code", "/api/palabra",
       json{{"codigo", "0000-000"}, {"palabra", "zorrito"}, {"categoria", "sust"}}.dump(), 403, "código del profesor"},
      {"an unknown drawing", "/api/imagen?formato=svg&dibujo=nube&frase=Juan%20come.", "", 400, "cajas o arbol"},
  };
  for (const auto& bad : requests) {
    const auto answer =
        bad.body.empty() ? client().Get(bad.path) : client().Post(bad.path, bad.body, "application/json");
    ASSERT_TRUE(answer) << bad.what;
    EXPECT_EQ(answer->status, bad.status) << bad.what << ": " << answer->body;
    const json error = json::parse(answer->body, nullptr, false);
    // Checked before the text is read: an answer without "error" ends the test with the row's name
    // instead of throwing from the JSON library.
    ASSERT_TRUE(error.is_object() && error.contains("error")) << bad.what << ": " << answer->body;
    EXPECT_NE(error["error"].get<std::string>().find(bad.message), std::string::npos) << bad.what << ": " << error;
  }
}

TEST_F(ClassroomServer, BoxesDownloadAsTheCommandLineDrawsThem) {
  const struct {
    const char* format;
    std::string start;
    bool text;  // the labels can be read in the file as it is
  } formats[] = {
      {"svg", "<?xml", true}, {"png", "\x89PNG", false}, {"pdf", "%PDF", false}, {"latex", "\\documentclass", true}};
  for (const auto& [format, start, text] : formats) {
    const auto answer =
        client().Get(std::string("/api/imagen?dibujo=cajas&formato=") + format + "&frase=El%20perro%20ladra.");
    ASSERT_TRUE(answer) << format;
    EXPECT_EQ(answer->status, 200) << format << ": " << answer->body;
    // rfind with position 0 can only match at the very start, so this asks whether the body begins
    // with the format's mark without searching the rest of the file.
    EXPECT_EQ(answer->body.rfind(start, 0), 0u) << format;
    if (text) {
      EXPECT_NE(answer->body.find("Suj: SN"), std::string::npos) << format;
    }
  }
}

TEST_F(ClassroomServer, PicturesInEveryFormatOfTheCommandLine) {
  const struct {
    const char* format;
    const char* type;
    std::string start;
  } formats[] = {{"svg", "image/svg+xml", "<?xml"},
                 {"png", "image/png", "\x89PNG"},
                 {"pdf", "application/pdf", "%PDF-"},
                 {"latex", "application/x-latex", "\\documentclass"}};
  for (const auto& format : formats) {
    const auto answer =
        client().Get(std::string("/api/imagen?formato=") + format.format + "&frase=El%20perro%20ladra.");
    ASSERT_TRUE(answer) << format.format;
    EXPECT_EQ(answer->status, 200) << format.format << ": " << answer->body;
    // Compares only the beginning, since a parameter such as a charset may follow the type.
    EXPECT_EQ(answer->get_header_value("Content-Type").substr(0, std::string(format.type).size()), format.type);
    EXPECT_EQ(answer->body.substr(0, format.start.size()), format.start) << format.format;
  }
}

// The words of a PDF as pdftotext reads them, one a line; a LaTeX sheet
// compiled by pdflatex first.
std::string sheetWords(const std::string& bytes, bool latex) {
  // Everything happens inside a folder of its own, so the files pdflatex leaves beside the sheet
  // cannot mix with those of another run. A tool that fails gives its message in place of the
  // words; the caller's searches then fail and print it.
  const test_support::TemporaryFolder folder;
  folder.write(latex ? "hoja.tex" : "hoja.pdf", bytes);
  const std::string in = "cd " + test_support::shellQuoted(folder.path()) + " && ";
  if (latex && test_support::shellStatus(
                   in + "pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape hoja.tex >log 2>&1"))
    return "pdflatex failed: " + folder.read("log");
  // Runs of spaces, form feeds and line ends each become a single line end, so the layout and the
  // page breaks do not matter and every word stands alone on its line.
  if (test_support::shellStatus(in + "pdftotext -enc UTF-8 hoja.pdf - | tr -s ' \\f\\n' '\\n' >hoja.txt"))
    return "pdftotext failed";
  // The line end put in front lets the first word be found like the others, as "\nword\n", which
  // matches whole words only.
  return "\n" + folder.read("hoja.txt");
}

// The sheet and its key, in both formats, numbered alike: a refused
// sentence and blank lines are left out, a line of two sentences gives two.
TEST_F(ClassroomServer, TheSheetAndItsKeyOfAListOfSentences) {
  // Of these, "Los patos…" is number 1, the blank line and the refused sentence take no number,
  // and the last line gives numbers 2 and 3. A number spent on a sentence left out would move the
  // later ones.
  const json lines = {kDucks, "", "Se me olvidó el libro.", "Mi hermana es muy alta. Juan come."};
  const struct {
    const char* format;  // nullptr: not given
    bool key;
    const char* type;
    const char* file;
  } sheets[] = {{"pdf", false, "application/pdf", "hoja.pdf"},
                {nullptr, true, "application/pdf", "clave-hoja.pdf"},
                {"latex", false, "application/x-latex", "hoja.tex"},
                {"latex", true, "application/x-latex", "clave-hoja.tex"}};
  for (const auto& sheet : sheets) {
    json body = {{"frases", lines}, {"clave", sheet.key}};
    // Without "formato" the row that names none must still get a PDF, so pdf is the default the
    // test holds the server to.
    if (sheet.format) body["formato"] = sheet.format;
    const auto answer = client().Post("/api/hoja", body.dump(), "application/json");
    ASSERT_TRUE(answer) << sheet.file;
    ASSERT_EQ(answer->status, 200) << sheet.file << ": " << answer->body;
    EXPECT_EQ(answer->get_header_value("Content-Type").find(sheet.type), 0u) << sheet.file;
    EXPECT_EQ(answer->get_header_value("Content-Disposition"),
              std::string("attachment; filename=\"") + sheet.file + "\"");
    const std::string words = sheetWords(answer->body, sheet.format && *sheet.format == 'l');
    const auto first = words.find("\n1.\nLos\n"), second = words.find("\n2.\nMi\n"), third = words.find("\n3.\nJuan\n");
    // npos is the largest value of its type, so with the order checked and the third position
    // found, the first two must have been found as well.
    EXPECT_TRUE(first < second && second < third && third != std::string::npos) << sheet.file << words;
    EXPECT_EQ(words.find("olvidó"), std::string::npos) << sheet.file << words;
    // An equality and not two tests: the labels must be there when the key is asked for and absent
    // when it is not, since a pupil's sheet that showed them would give the answers away. The next
    // line asks the same of the classification.
    EXPECT_EQ(words.find("\nSuj:\n") != std::string::npos, sheet.key) << sheet.file << words;
    EXPECT_EQ(words.find("\ncopulativa,\n") != std::string::npos, sheet.key) << sheet.file << words;
  }
}

// The most sentences a sheet holds, as the README states.
constexpr std::size_t kSheetSentences = 30;

TEST_F(ClassroomServer, ASheetPastAClasssBoundsOrBadlyAskedForIsRefused) {
  // 31 lines of one sentence, one more than a sheet holds.
  const json tooMany = json(std::vector<std::string>(kSheetSentences + 1, "Juan come."));
  // 30 / 2 + 1 is 16 lines, well within the bound for lines, but with two sentences in each they
  // make 32. The bound has to count sentences as well.
  const json twoEach = json(std::vector<std::string>(kSheetSentences / 2 + 1, "Juan come. Ana lee."));
  std::string manyWords;
  // 301 words, one past the bound of 300. At 6 characters each they come to 1806, under the 4000
  // allowed, so it is the number of words that is refused.
  for (int i = 0; i < 301; ++i) manyWords += "perro ";
  // The two long lines have 2000 and 2001 characters: neither passes 4000 alone, but together they
  // make 4001. Messages about one line give its number counted from 1, so the teacher can find it
  // in the list.
  const struct {
    const char* what;
    std::string body;
    int status;
    const char* message;
  } requests[] = {
      {"malformed JSON", "{\"frases\": [", 400, "JSON"},
      {"no list", json{{"formato", "pdf"}}.dump(), 400, "faltan las frases"},
      {"a text for a list", json{{"frases", "Juan come."}}.dump(), 400, "faltan las frases"},
      {"an empty list", json{{"frases", json::array()}}.dump(), 400, "ninguna frase"},
      {"blank lines only", json{{"frases", {"", "  "}}}.dump(), 400, "ninguna frase"},
      {"a number in the list", json{{"frases", {"Juan come.", 3}}}.dump(), 400, "cada frase"},
      {"an unknown format", json{{"frases", {"Juan come."}}, {"formato", "docx"}}.dump(), 400, "pdf o latex"},
      {"a format that is no text", json{{"frases", {"Juan come."}}, {"formato", 1}}.dump(), 400, "pdf o latex"},
      {"a key that is no boolean", json{{"frases", {"Juan come."}}, {"clave", "sí"}}.dump(), 400, "true"},
      {"too many lines", json{{"frases", tooMany}}.dump(), 422, "como mucho 30 frases"},
      {"too many sentences", json{{"frases", twoEach}}.dump(), 422, "como mucho 30 frases"},
      {"too many characters", json{{"frases", {std::string(2000, 'a'), std::string(2001, 'a')}}}.dump(), 422,
       "4000 caracteres en total"},
      {"a line past the command line's bounds", json{{"frases", {"Juan come.", manyWords}}}.dump(), 422,
       "línea 2: la frase tiene más de 300 palabras"},
      {"a character code page 437 cannot show", json{{"frases", {"Juan come ✓."}}}.dump(), 422, "línea 1: "},
      {"no sentence analysed", json{{"frases", {"Se me olvidó el libro."}}}.dump(), 422, "ninguna de esas frases"},
  };
  for (const auto& bad : requests) {
    const auto answer = client().Post("/api/hoja", bad.body, "application/json");
    ASSERT_TRUE(answer) << bad.what;
    EXPECT_EQ(answer->status, bad.status) << bad.what << ": " << answer->body;
    const json error = json::parse(answer->body, nullptr, false);
    ASSERT_TRUE(error.is_object() && error.contains("error")) << bad.what << ": " << answer->body;
    EXPECT_NE(error["error"].get<std::string>().find(bad.message), std::string::npos) << bad.what << ": " << error;
  }
}

TEST_F(ClassroomServer, OffersTheShippedTermsProfiles) {
  const auto answer = client().Get("/api/terminos");
  ASSERT_TRUE(answer);
  // Arrays are equal only in the same order, so this fixes the order in which the profiles are
  // offered as well as their names. "inicial" is the profile used when a request names none.
  EXPECT_EQ(json::parse(answer->body),
            (json{{"perfiles", {"convenciones", "rae", "tradicional", "funcionalista"}}, {"inicial", "convenciones"}}));
}

// The profile chosen names the boxes, the school tree and the outline; the
// bracket line keeps the conventions' labels, which the checker reads.
TEST_F(ClassroomServer, TheTermsChosenNameTheDrawingsButNotTheBrackets) {
  const std::string sentence = "Mi abuelo coge el abrigo.";
  // The row without a profile expects the same as "convenciones", the initial one. A profile may
  // change the box and not the outline: "rae" writes GN for SN but keeps "complemento directo".
  const struct {
    const char* profile;  // nullptr: none named
    const char* box;      // the direct object's box
    const char* name;     // and its name in the outline
  } profiles[] = {{nullptr, "CD: SN", "complemento directo"},
                  {"convenciones", "CD: SN", "complemento directo"},
                  {"rae", "CD: GN", "complemento directo"},
                  {"tradicional", "OD: SN", "objeto directo"},
                  {"funcionalista", "Impl: SN", "implemento"}};
  for (const auto& terms : profiles) {
    // The same request is built twice, as a query and as JSON, so the two answers can be compared
    // whole for each profile.
    httplib::Params query{{"frase", sentence}};
    json body = {{"frase", sentence}};
    if (terms.profile) {
      query.emplace("terminos", terms.profile);
      body["terminos"] = terms.profile;
    }
    const auto asked = client().Get("/api/escolar", query, httplib::Headers{});
    ASSERT_TRUE(asked && asked->status == 200) << terms.box;
    const json answer = json::parse(asked->body)[0];
    EXPECT_EQ(answer, posted("/api/escolar", body, 200)[0]) << terms.box;
    // The same line for every row: it is the form that /api/corregir reads, so it cannot change
    // with the terms on show.
    EXPECT_EQ(answer["corchetes"], "[O [Suj:SN [Det Mi] [N abuelo]] [PV:SV [N coge] [CD:SN [Det el] [N abrigo]]]]");
    // The ">" and "<" of the SVG around the label make the match cover the whole text of a box, so
    // a longer label that merely contains it does not count.
    EXPECT_NE(answer["svg"].get<std::string>().find(std::string(">") + terms.box + "<"), std::string::npos)
        << terms.box << answer["svg"];
    // Takes the function from the box's label, the part before the colon: "CD: SN" gives "CD".
    // Only its start is looked for in the school tree, with no "<" after it.
    const std::string function = std::string(terms.box).substr(0, std::string(terms.box).find(':'));
    EXPECT_NE(answer["arbol_escolar"].get<std::string>().find(">" + function), std::string::npos) << function;
    EXPECT_NE(answer["esquema"].dump().find(terms.name), std::string::npos) << terms.name << answer["esquema"];
    // The query still holds the sentence and the terms, so the download is asked for with the same
    // profile as the answer above.
    query.emplace("dibujo", "cajas");
    query.emplace("formato", "svg");
    const auto boxes = client().Get("/api/imagen", query, httplib::Headers{});
    ASSERT_TRUE(boxes && boxes->status == 200) << terms.box;
    EXPECT_NE(boxes->body.find(std::string(">") + terms.box + "<"), std::string::npos) << terms.box;
  }
  // A sheet's key too.
  for (const auto& [profile, box] : {std::pair{"convenciones", "CD: SN"}, std::pair{"tradicional", "OD: SN"}}) {
    const json body = {{"frases", {sentence}}, {"formato", "latex"}, {"clave", true}, {"terminos", profile}};
    const auto key = client().Post("/api/hoja", body.dump(), "application/json");
    ASSERT_TRUE(key && key->status == 200) << profile;
    EXPECT_NE(key->body.find(box), std::string::npos) << profile << key->body;
  }
  // An unknown name is refused instead of falling back to the initial profile, and the message
  // says where the valid names are.
  const auto unknown = client().Get("/api/escolar?frase=Juan%20come.&terminos=latin");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 400);
  EXPECT_NE(json::parse(unknown->body)["error"].get<std::string>().find(
                "no hay términos «latin»; los que hay los da /api/terminos"),
            std::string::npos)
      << unknown->body;
  const json notAName = posted("/api/escolar", {{"frase", "Juan come."}, {"terminos", 3}}, 400);
  EXPECT_NE(notAName["error"].get<std::string>().find("por su nombre"), std::string::npos) << notAName;
  const json sheet = posted("/api/hoja", {{"frases", {"Juan come."}}, {"terminos", "latin"}}, 400);
  EXPECT_NE(sheet["error"].get<std::string>().find("«latin»"), std::string::npos) << sheet;
}

TEST_F(ClassroomServer, ThePageAndItsFilesNeedNothingFromOutside) {
  const struct {
    const char* path;
    const char* type;
    const char* holds;
  } files[] = {{"/", "text/html", "<label for=\"frase\">Frase</label>"},
               {"/estilo.css", "text/css", "--texto"},
               {"/pagina.js", "text/javascript", "api/escolar"}};
  for (const auto& file : files) {
    const auto answer = client().Get(file.path);
    ASSERT_TRUE(answer) << file.path;
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->get_header_value("Content-Type").find(file.type), 0u) << file.path;
    EXPECT_NE(answer->body.find(file.holds), std::string::npos) << file.path;
    // Adjacent literals are joined, so this looks for "//cdn", an address without a scheme, which
    // the searches for "http:" and "https:" below would not find.
    EXPECT_EQ(answer->body.find("//"
                                "cdn"),
              std::string::npos);
    EXPECT_EQ(answer->body.find("http:"), std::string::npos) << file.path;
    EXPECT_EQ(answer->body.find("https:"), std::string::npos) << file.path;
  }
}

// A class: the idle keep-alive connections of 200 browsers hold threads of
// the server, and the pupils' requests are still answered, well before the
// idle ones would be closed.
TEST_F(ClassroomServer, IdleKeepAliveConnectionsLeaveRoomForRequests) {
  // The clients are kept until the test ends, since destroying one would close its connection and
  // free what it holds in the server.
  std::vector<std::unique_ptr<httplib::Client>> idle;
  for (int i = 0; i < 200; ++i) {
    idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", server_->port()));
    idle.back()->set_keep_alive(true);
    // The client connects only when it first asks for something, so this request is what opens the
    // connection; keep-alive then leaves it open and idle.
    const auto answer = idle.back()->Get("/estilo.css");
    ASSERT_TRUE(answer) << i;
  }
  for (int pupil = 0; pupil < 30; ++pupil) {
    // Each pupil has a connection of their own, as a new browser would. One taken from the idle
    // clients would already have been accepted and would prove nothing about room for others.
    httplib::Client request("127.0.0.1", server_->port());
    request.set_connection_timeout(1);
    request.set_read_timeout(1);  // less than the idle connections' keep-alive
    const auto answer = request.Get("/api/escolar?frase=Mi%20abuelo%20coge%20el%20abrigo.");
    ASSERT_TRUE(answer) << pupil;
    EXPECT_EQ(answer->status, 200);
  }
}

// One client that sends half a request and then nothing blocks nobody.
TEST_F(ClassroomServer, ASilentClientBlocksNoOne) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server_->port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Stops in the middle of the first line, so the server cannot yet tell what is asked and has to
  // wait for the rest.
  const std::string half = "GET /api/escolar?frase=Juan";
  ASSERT_EQ(send(socket, half.data(), half.size(), MSG_NOSIGNAL), static_cast<ssize_t>(half.size()));
  EXPECT_EQ(analysis("Juan come.").size(), 1u);
  // Closed only after the other client has been answered; closed earlier, there would be no silent
  // client to wait for.
  close(socket);
}

// The answers, pictures included, are the same whatever the locale.
TEST_F(ClassroomServer, ASpanishLocaleChangesNoAnswer) {
  // A second server on the same files, beside the suite's own, which runs with the locale "C". A
  // Spanish locale writes decimals with a comma, which would spoil the coordinates in an SVG or
  // LaTeX drawing if numbers were written through it.
  RunningServer spanish("es_ES.UTF-8");
  ASSERT_GT(spanish.port(), 0) << spanish.firstLine();
  httplib::Client inSpanish("127.0.0.1", spanish.port());
  for (const char* path : {"/api/escolar?frase=El%20perro%20ladra.%20Xil%C3%B3fonos%20pastan.",
                           "/api/imagen?formato=svg&frase=Mi%20abuelo%20coge%20el%20abrigo.",
                           "/api/imagen?formato=latex&frase=Mi%20abuelo%20coge%20el%20abrigo."}) {
    const auto expected = client().Get(path);
    const auto answer = inSpanish.Get(path);
    ASSERT_TRUE(expected && answer) << path;
    EXPECT_EQ(answer->status, 200) << path;
    // Byte for byte, with the answer of the suite's server as the model, so no expected text has
    // to be kept here.
    EXPECT_EQ(answer->body, expected->body) << path;
  }
  const std::string sheet = json{{"frases", {kDucks}}, {"formato", "latex"}, {"clave", true}}.dump();
  const std::string correction = json{{"frase", kDucks}, {"analisis", kDucksWithACd}}.dump();
  for (const auto& [path, body] : {std::pair{"/api/corregir", correction}, std::pair{"/api/hoja", sheet}}) {
    const auto expected = client().Post(path, body, "application/json");
    const auto answer = inSpanish.Post(path, body, "application/json");
    ASSERT_TRUE(expected && answer) << path;
    EXPECT_EQ(answer->status, 200) << path;
    EXPECT_EQ(answer->body, expected->body) << path;
  }
  EXPECT_EQ(spanish.stop(SIGTERM), 0);
}

// The teacher's words on a copy of the starter files, beside the terminal
// program's "Grabar" of the same vocabulary (saveVocabulary, as it saves).
class TeachersWord : public testing::Test {
 protected:
  // Each test has a folder and a server of its own, because these tests change the vocabulary and
  // one must not find the words of another.
  void SetUp() override {
    // An array and not a pointer to the literal: mkdtemp writes the name it chose over the six
    // X's.
    char name[] = "/tmp/querval-palabra-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    std::filesystem::copy(SOURCE_FOLDER "/share", folder_, std::filesystem::copy_options::recursive);
    server_ = std::make_unique<RunningServer>("C", folder_);
    ASSERT_GT(server_->port(), 0) << server_->firstLine();
  }
  void TearDown() override {
    // The server has to end before its folder goes, or it could still be using files that are
    // being removed.
    server_.reset();
    std::filesystem::remove_all(folder_);
  }

  // A file that cannot be read gives an empty text, so a missing backup shows up as a difference
  // in the comparison.
  std::string file(const char* name) const {
    const auto text = readFileText(folder_ + "/" + name);
    return text ? *text : "";
  }
  std::string vocabulary() const { return folder_ + "/analisis.len"; }

  httplib::Result addWord(const std::string& word, const std::string& code,
                          const std::string& category = "sust") const {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(10);
    return client.Post("/api/palabra", json{{"codigo", code}, {"palabra", word}, {"categoria", category}}.dump(),
                       "application/json");
  }

  // Puts the word second in "El … ladra." and looks at entry 1, where "supuesta" is true for a
  // word that was guessed. A request that fails also counts as not known.
  bool known(const std::string& word) const {
    httplib::Client client("127.0.0.1", server_->port());
    const auto answer = client.Get("/api/escolar", httplib::Params{{"frase", "El " + word + " ladra."}}, {});
    return answer && !json::parse(answer->body)[0]["palabras"][1]["supuesta"].get<bool>();
  }

  std::string folder_;
  std::unique_ptr<RunningServer> server_;
};

TEST_F(TeachersWord, IsSavedWithABackupAndKnownAtOnceButOnlyWithTheCode) {
  const std::string before = file("analisis.len");
  // The word must be unknown at the start, or finding it known after the save would show nothing.
  ASSERT_FALSE(known("zorrito"));
  // The code tried must be wrong for certain: should the server's own be "1234-5678", the other
  // one is sent.
  const auto refused = addWord("zorrito", "1234-5678" == server_->teacherCode() ? "8765-4321" : "1234-5678");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403);
  EXPECT_EQ(file("analisis.len"), before);

  const auto saved = addWord("zorrito", server_->teacherCode());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 200) << saved->body;
  // Asked of the same server without a restart, so the word has to reach the vocabulary it is
  // using and not only the file.
  EXPECT_TRUE(known("zorrito"));
  EXPECT_NE(file("analisis.len").find("sust(\"zorrito\")"), std::string::npos);
  // The backup holds the file exactly as it was before this save, so a teacher can go back one
  // step.
  EXPECT_EQ(file("analisis.bak"), before);

  const std::string withTheWord = file("analisis.len");
  // Sent with the right code, so it is the word or its category that is refused, with 422 and not
  // 403. The word of 41 letters is one past the longest allowed.
  const struct {
    std::string word;
    const char* category;
    const char* message;
  } refusals[] = {{"zorrito✓", "sust", "437"},
                  {"", "sust", "de 1 a 40"},
                  {"dos palabras", "sust", "ha de ser una"},
                  {std::string(41, 'a'), "sust", "de 1 a 40"},
                  {"zorra", "animal", "no hay tal categoría"}};
  for (const auto& refusal : refusals) {
    const auto answer = addWord(refusal.word, server_->teacherCode(), refusal.category);
    ASSERT_TRUE(answer) << refusal.word;
    EXPECT_EQ(answer->status, 422) << refusal.word;
    EXPECT_NE(answer->body.find(refusal.message), std::string::npos) << refusal.word << ": " << answer->body;
  }
  // None of the refusals may have written anything, not even the same words in another form.
  EXPECT_EQ(file("analisis.len"), withTheWord);
}

// The terminal program saves while the page adds a word: the page's save
// waits for the lock and then adds its word to what the terminal saved; the
// terminal's next save, of the file as it read it, is refused rather than
// losing the page's word.
TEST_F(TeachersWord, NeitherTheTerminalProgramNorThePageLosesTheOthersWords) {
  const std::string asRead = file("analisis.len");
  Vocabulary terminal;
  // The load gives back a value only when something went wrong, hence ASSERT_FALSE for a good
  // load.
  ASSERT_FALSE(loadVocabularyText(terminal, asRead));
  // Changes the vocabulary in memory only; the file keeps its old text until the terminal's save
  // is played out below.
  terminal.appendWord(WordCategory::sust, "gatito");
  const std::string terminalText = vocabularyText(terminal);

  // Declared outside the lock's block: the destructor of a future from std::async waits for its
  // task. Inside the block it would run while the lock was still held, and the request it waits
  // for cannot be answered until the lock is released.
  std::future<httplib::Result> added;
  {
    auto lock = SaveLock::take(vocabulary());
    ASSERT_TRUE(lock);
    // On another thread, because addWord returns only with the answer, and the answer cannot come
    // while this thread holds the lock.
    added = std::async(std::launch::async, [this] { return addWord("zorrito", server_->teacherCode()); });
    EXPECT_EQ(added.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout)
        << "the page's save waits while the terminal's holds the lock";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the block's end releases the lock. The page's save, waiting until then, finds the
    // terminal's whole text.
    std::ofstream(vocabulary(), std::ios::binary | std::ios::trunc) << terminalText;
  }
  const auto answer = added.get();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200) << answer->body;
  const std::string both = file("analisis.len");
  EXPECT_NE(both.find("sust(\"gatito\")"), std::string::npos);
  EXPECT_NE(both.find("sust(\"zorrito\")"), std::string::npos);
  // The backup is what the page found when its turn came. That it is the terminal's text shows
  // that the page read the file again under the lock and did not save over it from its own older
  // copy.
  EXPECT_EQ(file("analisis.bak"), terminalText);

  terminal.appendWord(WordCategory::sust, "conejito");
  // The terminal still believes that the file holds terminalText, while the page has since added
  // "zorrito". The save compares the two and refuses; otherwise it would write a vocabulary
  // without that word.
  const auto later =
      saveVocabulary(terminal, vocabulary(), folder_ + "/analisis.bak", FileVersion::holding(terminalText));
  ASSERT_FALSE(later);
  EXPECT_EQ(later.error().ownReason, kChangedSinceRead);
  // A refused save leaves the file untouched, with both words in it.
  EXPECT_EQ(file("analisis.len"), both);
}

// The teacher's own analisis.ter beside the vocabulary comes first, and is
// what a request that names no profile is shown in.
TEST(ClassroomServerTerms, TheTermsFileBesideTheVocabularyComesFirstAsTheTeachersOwn) {
  const test_support::TemporaryFolder folder;
  std::filesystem::copy(SOURCE_FOLDER "/share", folder.path(), std::filesystem::copy_options::recursive);
  // Written before the server starts. The line gives the label CD the new label "Impl" and the
  // name "implemento"; the SN in the box stays as it is.
  folder.write("analisis.ter", "termino(\"CD\",\"Impl\",\"implemento\")\n");
  RunningServer server("C", folder.path());
  ASSERT_GT(server.port(), 0) << server.firstLine();
  httplib::Client client("127.0.0.1", server.port());
  const auto profiles = client.Get("/api/terminos");
  ASSERT_TRUE(profiles);
  EXPECT_EQ(
      json::parse(profiles->body),
      (json{{"perfiles", {"propios", "convenciones", "rae", "tradicional", "funcionalista"}}, {"inicial", "propios"}}));
  // The second request shows that the teacher's own terms replace only the initial profile: the
  // shipped ones can still be asked for by name.
  for (const auto& [query, box] : {std::pair{"", "Impl: SN"}, std::pair{"&terminos=convenciones", "CD: SN"}}) {
    const auto answer = client.Get(std::string("/api/escolar?frase=Mi%20abuelo%20coge%20el%20abrigo.") + query);
    ASSERT_TRUE(answer && answer->status == 200) << query;
    EXPECT_NE(json::parse(answer->body)[0]["svg"].get<std::string>().find(std::string(">") + box + "<"),
              std::string::npos)
        << query;
  }
}

TEST(ClassroomServerStop, EachStopSignalEndsItWithStatusZero) {
  // SIGINT is what Ctrl+C sends, and SIGTERM is what kill sends by default. Each needs a new
  // server, since the signal ends it.
  for (const int signal : {SIGINT, SIGTERM}) {
    RunningServer server;
    ASSERT_GT(server.port(), 0) << server.firstLine();
    // The whole line is checked here because RunningServer takes the port out of it, and because
    // it is what tells the teacher which address to open.
    EXPECT_EQ(server.firstLine(),
              "Abre http://127.0.0.1:" + std::to_string(server.port()) + "/ en el navegador (Ctrl+C para terminar)");
    httplib::Client client("127.0.0.1", server.port());
    client.set_keep_alive(true);
    ASSERT_TRUE(client.Get("/"));  // a connection still open does not hold the stop
    // stop() gives -1 for a process ended by the signal itself, so 0 shows that the server caught
    // it and returned in the normal way.
    EXPECT_EQ(server.stop(signal), 0) << signal;
  }
}

}  // namespace
