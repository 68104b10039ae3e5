#include "server/classroom_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>

#include "pictures/school_labels.h"
#include "pictures/tree_pictures.h"
#include "server/analysis_json.h"
#include "system/files.h"

namespace querval {

namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";

void answerError(httplib::Response& response, int status, std::string_view message) {
  response.status = status;
  response.set_content(errorJson(message).dump(), kJsonType);
}

// The message of an answer of the library's own (a request it could not
// read, a body too large, no such path) that carries no message yet.
std::string_view statusMessage(int status) {
  switch (status) {
    case 404: return "no hay nada en esa dirección";
    case 405: return "esa dirección no admite ese método";
    case 413: return "la petición es demasiado grande";
    case 414: return "la dirección es demasiado larga";
    default: return status < 500 ? "la petición no se entiende" : "fallo del servidor";
  }
}

bool isUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// The text to analyse, from the query or the JSON body; or the error
// already answered.
std::optional<std::string> requestedText(const httplib::Request& request, httplib::Response& response) {
  std::string text;
  if (request.method == "POST") {
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded()) {
      answerError(response, 400, "el cuerpo de la petición no es JSON válido");
      return std::nullopt;
    }
    if (!body.is_object() || !body.contains("frase") || !body["frase"].is_string()) {
      answerError(response, 400, "falta la frase: {\"frase\": \"...\"}");
      return std::nullopt;
    }
    text = body["frase"].get<std::string>();
  } else {
    if (!request.has_param("frase")) {
      answerError(response, 400, "falta la frase: ?frase=...");
      return std::nullopt;
    }
    text = request.get_param_value("frase");
  }
  if (!isUtf8(text)) {
    answerError(response, 400, "la frase no está en UTF-8");
    return std::nullopt;
  }
  return text;
}

struct PictureFormat {
  const char* name;
  const char* type;
  std::optional<std::string> TreePictureRequest::*file;
  std::string TreePictures::*picture;
};

// clang-format off
constexpr PictureFormat kPictureFormats[] = {
    {"svg",   "image/svg+xml",               &TreePictureRequest::svgFile,   &TreePictures::svg},
    {"png",   "image/png",                   &TreePictureRequest::pngFile,   &TreePictures::png},
    {"pdf",   "application/pdf",             &TreePictureRequest::pdfFile,   &TreePictures::pdf},
    {"latex", "application/x-latex; charset=utf-8", &TreePictureRequest::latexFile, &TreePictures::latex},
};
// clang-format on

const PictureFormat* pictureFormat(std::string_view name) {
  for (const PictureFormat& format : kPictureFormats)
    if (name == format.name) return &format;
  return nullptr;
}

}  // namespace

std::optional<ClassroomPage> readClassroomPage(const std::string& folder) {
  ClassroomPage page;
  for (auto [name, text] :
       {std::pair{"index.html", &page.html}, {"estilo.css", &page.css}, {"pagina.js", &page.script}}) {
    auto contents = readFileText(folder + "/" + name);
    if (!contents) return std::nullopt;
    *text = std::move(*contents);
  }
  return page;
}

ClassroomServer::ClassroomServer(ClassroomAnalyser analyser, ClassroomPage page)
    : analyser_(std::move(analyser)), page_(std::move(page)), http_(std::make_unique<httplib::Server>()) {
  http_->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
  http_->set_keep_alive_timeout(kKeepAliveSeconds);
  http_->set_keep_alive_max_count(1000);
  http_->set_read_timeout(kKeepAliveSeconds);
  http_->set_write_timeout(kKeepAliveSeconds);
  http_->set_payload_max_length(kMaxRequestBytes);
  // The library listens with a backlog of 5, too short for a class whose
  // browsers all connect at once; the socket is kept to listen again with a
  // longer one after the bind.
  http_->set_socket_options([this](socket_t socket) {
    httplib::default_socket_options(socket);
    socket_ = socket;
  });
  addRoutes();
}

ClassroomServer::~ClassroomServer() = default;

std::optional<int> ClassroomServer::bind(const ServerAddress& address) {
  const int port = address.port == 0 ? http_->bind_to_any_port(address.host)
                                     : (http_->bind_to_port(address.host, address.port) ? address.port : -1);
  if (port < 0) return std::nullopt;
  ::listen(socket_, SOMAXCONN);
  return port;
}

void ClassroomServer::serve() { http_->listen_after_bind(); }

void ClassroomServer::stop() { http_->stop(); }

void ClassroomServer::addRoutes() {
  http_->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    if (request.path.find("..") == std::string::npos) return httplib::Server::HandlerResponse::Unhandled;
    answerError(response, 400, "la dirección no puede tener '..'");
    return httplib::Server::HandlerResponse::Handled;
  });
  http_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty()) response.set_content(errorJson(statusMessage(response.status)).dump(), kJsonType);
  });
  http_->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
    answerError(response, 500, "fallo del servidor al analizar la frase");
  });

  const auto page = [this](std::string ClassroomPage::*file, const char* type) {
    return [this, file, type](const httplib::Request&, httplib::Response& response) {
      response.set_content(page_.*file, type);
    };
  };
  http_->Get("/", page(&ClassroomPage::html, "text/html; charset=utf-8"));
  http_->Get("/index.html", page(&ClassroomPage::html, "text/html; charset=utf-8"));
  http_->Get("/estilo.css", page(&ClassroomPage::css, "text/css; charset=utf-8"));
  http_->Get("/pagina.js", page(&ClassroomPage::script, "text/javascript; charset=utf-8"));

  const auto analysis = [this](const httplib::Request& request, httplib::Response& response) {
    const auto text = requestedText(request, response);
    if (!text) return;
    const ClassroomReading reading = analyser_(*text);
    if (!reading.problem.empty()) return answerError(response, 422, reading.problem);
    nlohmann::json answers = nlohmann::json::array();
    for (const ClassroomSentence& sentence : reading.sentences) answers.push_back(sentenceJson(sentence));
    response.set_content(answers.dump(), kJsonType);
  };
  http_->Get("/api/escolar", analysis);
  http_->Post("/api/escolar", analysis);

  http_->Get("/api/imagen", [this](const httplib::Request& request, httplib::Response& response) {
    const PictureFormat* format = pictureFormat(request.get_param_value("formato"));
    if (!format) return answerError(response, 400, "el formato es svg, png, pdf o latex");
    const auto text = requestedText(request, response);
    if (!text) return;
    const ClassroomReading reading = analyser_(*text);
    if (!reading.problem.empty()) return answerError(response, 422, reading.problem);
    const school::WrittenAnalysis& first = reading.sentences.front().school;
    if (!first.analysis.tree) return answerError(response, 422, first.analysis.refusal);
    TreePictureRequest wanted;
    wanted.*format->file = "";
    wanted.latexStandalone = true;
    const SchoolLabelTree labels(*first.analysis.tree, first.text);
    const TreePictures pictures = drawTreePictures(wanted, labels.root(), first.text);
    if (!pictures.drawingProblem.empty())
      return answerError(response, 503, "no puedo dibujar PNG ni PDF: " + pictures.drawingProblem);
    response.set_content(pictures.*format->picture, format->type);
  });
}

}  // namespace querval
