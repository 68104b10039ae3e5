// The classroom server as the program runs it: the analysis API's answers,
// every kind of bad request, the pictures, the page, a class's connections
// and the stop signals.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// `querval --servir` on a free loopback port, with the starter files.
class RunningServer {
 public:
  explicit RunningServer(const char* locale = "C") {
    int output[2];
    if (pipe(output) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(output[1], STDOUT_FILENO);
      close(output[0]);
      close(output[1]);
      setenv("LC_ALL", locale, 1);
      execl(QUERVAL_BINARY, QUERVAL_BINARY, "-C", SOURCE_FOLDER "/share", "--servir=127.0.0.1:0", nullptr);
      _exit(127);
    }
    close(output[1]);
    std::string line;
    char byte = 0;
    while (read(output[0], &byte, 1) == 1 && byte != '\n') line += byte;
    out_ = output[0];
    firstLine_ = line;
    const auto start = line.find("127.0.0.1:");
    if (start != std::string::npos) port_ = std::stoi(line.substr(start + 10));
  }
  ~RunningServer() {
    if (pid_ > 0 && !stopped_) stop(SIGKILL);
    if (out_ >= 0) close(out_);
  }

  int port() const { return port_; }
  const std::string& firstLine() const { return firstLine_; }

  // The exit status after the signal; -1 when it did not exit by itself.
  int stop(int signal) {
    stopped_ = true;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
  bool stopped_ = false;
  std::string firstLine_;
};

class ClassroomServer : public testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<RunningServer>(); }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override { ASSERT_GT(server_->port(), 0) << server_->firstLine(); }

  static httplib::Client client() {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(10);
    return client;
  }

  static json analysis(const std::string& text) {
    const auto answer = client().Get("/api/escolar", httplib::Params{{"frase", text}}, httplib::Headers{});
    if (!answer || answer->status != 200) return nullptr;
    return json::parse(answer->body);
  }

  static std::unique_ptr<RunningServer> server_;
};

std::unique_ptr<RunningServer> ClassroomServer::server_;

TEST_F(ClassroomServer, AnswersEachSentenceWithItsWordsAnalysisAndPictures) {
  const json answers = analysis("El perro ladra. Xilófonos pastan.");
  ASSERT_TRUE(answers.is_array());
  ASSERT_EQ(answers.size(), 2u);

  const json& first = answers[0];
  EXPECT_EQ(first["frase"], "El perro ladra.");
  EXPECT_EQ(first["corchetes"], "[O [Suj:SN [Det El] [N perro]] [PV:SV [N ladra]]]");
  EXPECT_TRUE(first["motivo"].is_null());
  EXPECT_NE(first["clasificacion"].get<std::string>().find("enunciativa afirmativa"), std::string::npos);
  ASSERT_EQ(first["palabras"].size(), 3u);
  EXPECT_EQ(first["palabras"][0],
            (json{{"escrita", "El"}, {"leida", "el"}, {"categoria", "determinante"}, {"supuesta", false}}));
  EXPECT_TRUE(first["esquema"][0].get<std::string>().starts_with("oración "));
  EXPECT_NE(first["svg"].get<std::string>().find("<svg"), std::string::npos);
  EXPECT_NE(first["arbol"].get<std::string>().find("<svg"), std::string::npos);

  // Unknown words: guessed, written as typed (UTF-8), the program's grammar draws nothing.
  const json& second = answers[1];
  EXPECT_EQ(second["palabras"][0]["escrita"], "Xilófonos");
  EXPECT_TRUE(second["palabras"][0]["supuesta"].get<bool>());
  EXPECT_TRUE(second["palabras"][1]["supuesta"].get<bool>());
  EXPECT_NE(second["svg"].get<std::string>().find("Xilófonos"), std::string::npos);
}

TEST_F(ClassroomServer, ARefusedSentenceHasItsReasonAndNoAnalysis) {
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
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    for (std::size_t sent = 0; sent < request.size();) {
      const ssize_t written = send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (written <= 0) break;
      sent += static_cast<std::size_t>(written);
    }
    char buffer[4096];
    for (ssize_t got; (got = recv(socket, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, got);
  }
  close(socket);
  return answer;
}

TEST_F(ClassroomServer, BadRequestsGetASpanishErrorAndTheServerGoesOn) {
  const std::string tooLong(5000, 'a');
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
      request += "\r\n" + bad.body;
    } else {
      request = "\x16\x03\x01 not a request at all\r\n\r\n";
    }
    const std::string answer = rawAnswer(server_->port(), request);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 " + std::to_string(bad.status)) << bad.what << ": " << answer;
    const auto body = answer.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos) << bad.what;
    const json error = json::parse(answer.substr(body + 4), nullptr, false);
    ASSERT_TRUE(error.is_object() && error.contains("error")) << bad.what << ": " << answer;
    EXPECT_NE(error["error"].get<std::string>().find(bad.message), std::string::npos) << bad.what << ": " << error;
  }
  EXPECT_EQ(analysis("Juan come.").size(), 1u);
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
    EXPECT_EQ(answer->get_header_value("Content-Type").substr(0, std::string(format.type).size()), format.type);
    EXPECT_EQ(answer->body.substr(0, format.start.size()), format.start) << format.format;
  }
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
  std::vector<std::unique_ptr<httplib::Client>> idle;
  for (int i = 0; i < 200; ++i) {
    idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", server_->port()));
    idle.back()->set_keep_alive(true);
    const auto answer = idle.back()->Get("/estilo.css");
    ASSERT_TRUE(answer) << i;
  }
  for (int pupil = 0; pupil < 30; ++pupil) {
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
  const std::string half = "GET /api/escolar?frase=Juan";
  ASSERT_EQ(send(socket, half.data(), half.size(), MSG_NOSIGNAL), static_cast<ssize_t>(half.size()));
  EXPECT_EQ(analysis("Juan come.").size(), 1u);
  close(socket);
}

// The answers, pictures included, are the same whatever the locale.
TEST_F(ClassroomServer, ASpanishLocaleChangesNoAnswer) {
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
    EXPECT_EQ(answer->body, expected->body) << path;
  }
  EXPECT_EQ(spanish.stop(SIGTERM), 0);
}

TEST(ClassroomServerStop, EachStopSignalEndsItWithStatusZero) {
  for (const int signal : {SIGINT, SIGTERM}) {
    RunningServer server;
    ASSERT_GT(server.port(), 0) << server.firstLine();
    EXPECT_EQ(server.firstLine(),
              "Abre http://127.0.0.1:" + std::to_string(server.port()) + "/ en el navegador (Ctrl+C para terminar)");
    httplib::Client client("127.0.0.1", server.port());
    client.set_keep_alive(true);
    ASSERT_TRUE(client.Get("/"));  // a connection still open does not hold the stop
    EXPECT_EQ(server.stop(signal), 0) << signal;
  }
}

}  // namespace
