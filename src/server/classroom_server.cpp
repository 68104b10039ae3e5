/*
 * Serves the page's texts from memory and answers the JSON API by passing requests to the
 * functions in ClassroomProgram. The request helpers either give a value or have already written
 * the error answer, so a handler returns at once when one gives nothing. The constructor sets the
 * limits and registers the routes; bind must then succeed before serve, which blocks until stop is
 * called from another thread. Handlers run at the same time on the pool's threads and share the
 * program, the page and the teacher's code, which they only read.
 */
#include "server/classroom_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "checker/hints.h"
#include "pictures/school_labels.h"
#include "pictures/tree_pictures.h"
#include "server/analysis_json.h"
#include "server/correction_json.h"
#include "server/sheet_download.h"
#include "system/files.h"

namespace querval {

namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";

// The message must be UTF-8, because dump throws type_error on any other bytes.
void answerError(httplib::Response& response, int status, std::string_view message) {
  response.status = status;
  response.set_content(errorJson(message).dump(), kJsonType);
}

// The same, for a function that gives nothing then.
std::nullopt_t answered(httplib::Response& response, int status, std::string_view message) {
  // nullopt converts to whatever optional the caller returns, so a single return statement both
  // writes the error and ends the caller.
  answerError(response, status, message);
  return std::nullopt;
}

// The message of an answer of the library's own (a request it could not
// read, a body too large, no such path) that carries no message yet.
std::string_view statusMessage(int status) {
  // Codes not listed fall into two groups: 400 gives the message about a request not understood,
  // 500 and above the one about a server failure.
  switch (status) {
    case 404: return "no hay nada en esa dirección";
    case 405: return "esa dirección no admite ese método";
    case 413: return "la petición es demasiado grande";
    case 414: return "la dirección es demasiado larga";
    default: return status < 500 ? "la petición no se entiende" : "fallo del servidor";
  }
}

// Lets the JSON library do the validation: its dump is strict by default and throws type_error on
// ill-formed UTF-8, such as a final byte 0xF1, the ñ of Latin-1.
bool isUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// The body of a POST as a JSON object, or the error already answered.
std::optional<nlohmann::json> jsonBody(const httplib::Request& request, httplib::Response& response) {
  // The last argument turns exceptions off, so malformed JSON comes back as a discarded value and
  // gets its own 400 instead of the exception handler's 500.
  nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
  if (body.is_discarded()) return answered(response, 400, "el cuerpo de la petición no es JSON válido");
  // Valid JSON of another kind, such as [1, 2], is treated as an object without fields, so the
  // caller goes on to report the field it misses.
  if (!body.is_object()) body = nlohmann::json::object();
  return body;
}

// The body's text of that name, or the error already answered.
std::optional<std::string> bodyText(const nlohmann::json& body, const char* name, std::string_view missing,
                                    httplib::Response& response) {
  const auto found = body.find(name);
  // A field of another type counts as missing: {"frase": 5} gets the same answer as {}. An empty
  // string passes.
  if (found == body.end() || !found->is_string()) return answered(response, 400, missing);
  return found->get<std::string>();
}

// The profile of that name, or the first when none is named; the error
// already answered for an unknown one.
const school::SchoolTerms* namedTerms(const std::vector<NamedTerms>& profiles, const std::optional<std::string>& name,
                                      httplib::Response& response) {
  // The pointer given back leads into the profiles vector or to the conventions' terms, so the
  // vector must outlive its use; the server's own lives as long as its routes. The name has to
  // match exactly, capitals included.
  if (!name) return profiles.empty() ? &school::conventionsTerms() : &profiles.front().terms;
  for (const NamedTerms& profile : profiles)
    if (profile.name == *name) return &profile.terms;
  answerError(response, 400, "no hay términos «" + *name + "»; los que hay los da /api/terminos");
  return nullptr;
}

// The terms a JSON body names ("terminos": "rae"), or the error already answered.
const school::SchoolTerms* bodyTerms(const std::vector<NamedTerms>& profiles, const nlohmann::json& body,
                                     httplib::Response& response) {
  const auto found = body.find("terminos");
  // An explicit null means the same as leaving the field out: the first profile.
  if (found == body.end() || found->is_null()) return namedTerms(profiles, std::nullopt, response);
  if (!found->is_string()) {
    answerError(response, 400, "los términos se dan por su nombre, uno de los de /api/terminos");
    return nullptr;
  }
  return namedTerms(profiles, found->get<std::string>(), response);
}

// A text to analyse and the terms to show it in.
struct TextRequest {
  std::string text;
  // Not owned: it points at one of the program's profiles or the conventions' terms. Null only
  // inside requestedText, when the error has already been answered.
  const school::SchoolTerms* terms;
};

constexpr std::string_view kSentenceMissing = "falta la frase: {\"frase\": \"...\"}";

// The text to analyse, from the query or the JSON body, and its terms
// ("terminos" beside it); or the error already answered.
std::optional<TextRequest> requestedText(const std::vector<NamedTerms>& profiles, const httplib::Request& request,
                                         httplib::Response& response) {
  TextRequest asked{{}, nullptr};
  if (request.method == "POST") {
    const auto body = jsonBody(request, response);
    if (!body) return std::nullopt;
    auto posted = bodyText(*body, "frase", kSentenceMissing, response);
    if (!posted) return std::nullopt;
    // Unknown terms leave a null pointer here, with the error written; the test after both
    // branches catches it for GET and POST alike.
    asked = {std::move(*posted), bodyTerms(profiles, *body, response)};
  } else {
    if (!request.has_param("frase")) return answered(response, 400, "falta la frase: ?frase=...");
    const auto name = request.has_param("terminos") ? std::optional(request.get_param_value("terminos")) : std::nullopt;
    asked = {request.get_param_value("frase"), namedTerms(profiles, name, response)};
  }
  if (!asked.terms) return std::nullopt;
  // Matters for the query, whose percent escapes can decode to any bytes; the JSON parser has
  // already refused ill-formed UTF-8 in a body. Without it, dump would throw later, when the
  // sentence is put in the answer.
  if (!isUtf8(asked.text)) return answered(response, 400, "la frase no está en UTF-8");
  return asked;
}

// Ties a format's name in the API to its content type and to two members: the field of the request
// that asks for the picture and the field of the result that holds it. A route can then handle any
// format without a branch for each.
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
  // Exact match, so "PNG" finds nothing. The pointer given back leads into the constant table and
  // stays valid; callers must test for null unless the name is known to be in it.
  for (const PictureFormat& format : kPictureFormats)
    if (name == format.name) return &format;
  return nullptr;
}

bool offers(const std::vector<std::string>& formats, std::string_view format) {
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// One bracket line of the request, read; or the error already answered,
// naming the column where reading stopped.
std::optional<checker::AnalysisTree> bracketLine(std::string_view line, std::string_view what,
                                                 httplib::Response& response) {
  // readBracketLine gives either a tree or an error. The text in what opens the message, so the
  // user learns whether the analysis or the key is at fault.
  auto tree = checker::readBracketLine(line);
  if (auto* error = std::get_if<checker::BracketError>(&tree))
    return answered(response, 400, std::string(what) + " no se puede leer: " + checker::describe(*error));
  return std::move(std::get<checker::AnalysisTree>(tree));
}

constexpr std::string_view kKeyIsNoBrackets = "la clave es una línea de corchetes, o una lista de ellas";

// The teacher's key of the body ("clave": one bracket line or several), or
// nothing when it has none; the error answered otherwise.
std::optional<std::optional<checker::AnalysisKey>> teacherKey(const nlohmann::json& body, httplib::Response& response) {
  // The two optionals tell three cases apart: the outer one empty means an error was answered,
  // only the inner one empty means the body has no key, and both filled means the teacher gave
  // one. Callers must test the outer one first.
  const auto found = body.find("clave");
  if (found == body.end() || found->is_null()) return std::optional<checker::AnalysisKey>{};
  // A single line is wrapped in an array of one, so the loop reads both forms; a value that is
  // neither text nor list, such as 7, is wrapped too and refused there.
  const nlohmann::json lines = found->is_array() ? *found : nlohmann::json::array({*found});
  // Refusing an empty list keeps at least one analysis in a teacher's key, which answerHints needs
  // when it takes the first.
  if (lines.empty()) return answered(response, 400, kKeyIsNoBrackets);
  checker::AnalysisKey key;
  for (const nlohmann::json& line : lines) {
    if (!line.is_string()) return answered(response, 400, kKeyIsNoBrackets);
    auto tree = bracketLine(line.get<std::string>(), "la clave", response);
    // One unreadable line refuses the whole key, even if the others were read; bracketLine has
    // already answered.
    if (!tree) return std::nullopt;
    key.accepted.push_back(std::move(*tree));
  }
  return std::optional<checker::AnalysisKey>(std::move(key));
}

// The sentence and the key to check it with: the teacher's, or else the
// program's own school analysis of the sentence.
struct KeyedSentence {
  std::string sentence;
  checker::AnalysisKey key;
};

// The program analyses the sentence only when the body has no key. With a teacher's key the
// sentence is passed on as given, so sentences the program refuses can still be corrected, and the
// test for a single sentence does not apply.
std::optional<KeyedSentence> keyedSentence(const ClassroomAnalyser& analyse, const nlohmann::json& body,
                                           httplib::Response& response) {
  auto sentence = bodyText(body, "frase", kSentenceMissing, response);
  if (!sentence) return std::nullopt;
  auto teacher = teacherKey(body, response);
  if (!teacher) return std::nullopt;
  // The first star reaches the inner optional, which tells whether there is a key; the second
  // reaches the key itself.
  if (*teacher) return KeyedSentence{std::move(*sentence), std::move(**teacher)};
  const ClassroomReading reading = analyse(*sentence);
  if (!reading.problem.empty()) return answered(response, 422, reading.problem);
  if (reading.sentences.size() != 1) return answered(response, 422, "escribe una sola frase");
  const school::SchoolAnalysis& analysis = reading.sentences.front().school.analysis;
  if (!analysis.tree)
    return answered(response, 422, "QUERVAL no tiene un análisis con el que comparar: " + analysis.refusal);
  return KeyedSentence{std::move(*sentence), checker::keyOfSchoolAnalysis(*analysis.tree)};
}

// Reads the pupil's brackets before asking for the key, so a line that cannot be read is answered
// without running the program's analysis. The checker then compares the two and may refuse because
// the words differ.
void answerCorrection(const ClassroomProgram& program, const httplib::Request& request, httplib::Response& response) {
  const auto body = jsonBody(request, response);
  if (!body) return;
  const auto analysis =
      bodyText(*body, "analisis", "falta el análisis: {\"frase\": \"...\", \"analisis\": \"[O ...]\"}", response);
  if (!analysis) return;
  const auto pupil = bracketLine(*analysis, "el análisis", response);
  if (!pupil) return;
  const auto keyed = keyedSentence(program.analyse, *body, response);
  if (!keyed) return;
  const auto checked = program.check(*pupil, keyed->key);
  if (auto* wrongWords = std::get_if<std::string>(&checked)) return answerError(response, 422, *wrongWords);
  const auto& result = std::get<checker::CheckedAnalysis>(checked);
  // The hints must come from the same accepted analysis the checker compared with: with two lines
  // in the key and keyUsed 1, they follow the second line, not the first.
  const std::vector<std::string> hints = checker::hintsFor(keyed->key.accepted[result.keyUsed]);
  response.set_content(correctionJson(keyed->sentence, result, !keyed->key.vouched, hints).dump(), kJsonType);
}

// Takes the same body as a correction but without "analisis". As there is no pupil's tree to
// choose among several accepted analyses, the hints follow the first.
void answerHints(const ClassroomProgram& program, const httplib::Request& request, httplib::Response& response) {
  const auto body = jsonBody(request, response);
  if (!body) return;
  const auto keyed = keyedSentence(program.analyse, *body, response);
  if (!keyed) return;
  const nlohmann::json hints = {{"frase", keyed->sentence}, {"pistas", checker::hintsFor(keyed->key.accepted.front())}};
  response.set_content(hints.dump(), kJsonType);
}

void answerSheet(const ClassroomProgram& program, const httplib::Request& request, httplib::Response& response) {
  const auto body = jsonBody(request, response);
  if (!body) return;
  const school::SchoolTerms* terms = bodyTerms(program.terms, *body, response);
  if (!terms) return;
  // sheetDownload reads the remaining fields of the body itself, and a refusal brings its own
  // status as well as its message.
  const auto sheet = sheetDownload(program.analyse, *body, *terms);
  if (const auto* refused = std::get_if<SheetRefusal>(&sheet))
    return answerError(response, refused->status, refused->message);
  const auto& download = std::get<SheetDownload>(sheet);
  // The attachment header makes the browser save the sheet under this name rather than open it in
  // place of the page.
  response.set_header("Content-Disposition", "attachment; filename=\"" + download.fileName + "\"");
  // The format's name must be one in kPictureFormats, since pictureFormat gives null for any other
  // and the result is used directly.
  response.set_content(download.bytes, pictureFormat(download.format)->type);
}

// The code is compared before the word and category are read, so a request with a wrong one gets
// 403 whatever else it holds and never reaches addWord.
void addTeachersWord(const ClassroomProgram& program, const std::string& teacherCode, const httplib::Request& request,
                     httplib::Response& response) {
  const auto body = jsonBody(request, response);
  if (!body) return;
  const auto code = bodyText(*body, "codigo", "falta el código del profesor", response);
  if (!code) return;
  if (*code != teacherCode) return answerError(response, 403, "ese no es el código del profesor");
  auto word = bodyText(*body, "palabra", "falta la palabra", response);
  if (!word) return;
  auto category = bodyText(*body, "categoria", "falta la categoría", response);
  if (!category) return;
  // An empty text means the word was saved; any other is the reason it was not, and goes to the
  // teacher as a 422.
  const std::string problem = program.addWord({std::move(*word), std::move(*category)});
  if (!problem.empty()) return answerError(response, 422, problem);
  response.set_content(nlohmann::json{{"grabada", true}}.dump(), kJsonType);
}

}  // namespace

// Reads the three files into memory, where later requests find them, so a change on disk shows
// only once the page is read again. If any cannot be read, the ones already read are dropped and
// nothing is given back.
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

std::string newTeacherCode() {
  std::random_device entropy;
  std::uniform_int_distribution<int> half(0, 9999);
  // Nine characters and the closing zero. The halves are padded to four digits, so 42 and 7310
  // give "0042-7310".
  char code[10];
  std::snprintf(code, sizeof code, "%04d-%04d", half(entropy), half(entropy));
  return code;
}

// The settings have to be in place before bind opens the socket and serve starts the pool. The
// routes capture this, so the object must stay at its address, which the deleted copies ensure.
ClassroomServer::ClassroomServer(ClassroomProgram program, ClassroomPage page, std::string teacherCode)
    : program_(std::move(program)),
      page_(std::move(page)),
      teacherCode_(std::move(teacherCode)),
      http_(std::make_unique<httplib::Server>()) {
  // The library calls this when it starts listening and takes ownership of the pool, so the plain
  // new is not matched by a delete here.
  http_->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
  http_->set_keep_alive_timeout(kKeepAliveSeconds);
  // A connection is closed after this many requests even if it stays busy, which gives its thread
  // back to the pool.
  http_->set_keep_alive_max_count(1000);
  http_->set_read_timeout(kKeepAliveSeconds);
  http_->set_write_timeout(kKeepAliveSeconds);
  http_->set_payload_max_length(kMaxRequestBytes);
  // The library listens with a backlog of 5, too short for a class whose
  // browsers all connect at once; the socket is kept to listen again with a
  // longer one after the bind.
  http_->set_socket_options([this](socket_t socket) {
    // Setting a callback replaces the library's own socket options, so they are applied here
    // first.
    httplib::default_socket_options(socket);
    // The callback runs while the library creates the socket, so the descriptor is known by the
    // time bind calls listen on it.
    socket_ = socket;
  });
  addRoutes();
}

// Defined here, where httplib::Server is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
ClassroomServer::~ClassroomServer() = default;

std::optional<int> ClassroomServer::bind(const ServerAddress& address) {
  // The two library calls report failure differently, a negative port or false; both become a
  // negative number, so one test covers them.
  const int port = address.port == 0 ? http_->bind_to_any_port(address.host)
                                     : (http_->bind_to_port(address.host, address.port) ? address.port : -1);
  if (port < 0) return std::nullopt;
  ::listen(socket_, SOMAXCONN);
  return port;
}

// Blocks the calling thread, and needs a bind that succeeded before it.
void ClassroomServer::serve() { http_->listen_after_bind(); }

void ClassroomServer::stop() { http_->stop(); }

void ClassroomServer::addRoutes() {
  http_->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    // Runs before any route is matched. The test is on the plain text of the path, so a harmless
    // name like "/a..b" is refused too; the query is not looked at.
    if (request.path.find("..") == std::string::npos) return httplib::Server::HandlerResponse::Unhandled;
    answerError(response, 400, "la dirección no puede tener '..'");
    return httplib::Server::HandlerResponse::Handled;
  });
  http_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    // The library calls this for error answers of the handlers as well as its own. Testing for an
    // empty body keeps the precise message a handler has written.
    if (response.body.empty()) response.set_content(errorJson(statusMessage(response.status)).dump(), kJsonType);
  });
  // Whatever a handler throws, from the analysis or from dump, ends as a 500 in JSON, and the
  // details of the exception are not sent.
  http_->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
    answerError(response, 500, "fallo del servidor al analizar la frase");
  });

  // Makes a handler for one of the page's texts, chosen by a pointer to member. The inner lambda
  // copies file and type, since it outlives this call, and reads page_ through this.
  const auto page = [this](std::string ClassroomPage::*file, const char* type) {
    return [this, file, type](const httplib::Request&, httplib::Response& response) {
      response.set_content(page_.*file, type);
    };
  };
  http_->Get("/", page(&ClassroomPage::html, "text/html; charset=utf-8"));
  http_->Get("/index.html", page(&ClassroomPage::html, "text/html; charset=utf-8"));
  http_->Get("/estilo.css", page(&ClassroomPage::css, "text/css; charset=utf-8"));
  http_->Get("/pagina.js", page(&ClassroomPage::script, "text/javascript; charset=utf-8"));

  // Registered for both GET and POST; requestedText tells them apart by the method. The answer is
  // an array even for a single sentence.
  const auto analysis = [this](const httplib::Request& request, httplib::Response& response) {
    const auto asked = requestedText(program_.terms, request, response);
    if (!asked) return;
    const ClassroomReading reading = program_.analyse(asked->text);
    if (!reading.problem.empty()) return answerError(response, 422, reading.problem);
    nlohmann::json answers = nlohmann::json::array();
    for (const ClassroomSentence& sentence : reading.sentences)
      answers.push_back(sentenceJson(sentence, program_.drawBoxes, *asked->terms));
    response.set_content(answers.dump(), kJsonType);
  };
  http_->Get("/api/terminos", [this](const httplib::Request&, httplib::Response& response) {
    nlohmann::json names = nlohmann::json::array();
    for (const NamedTerms& profile : program_.terms) names.push_back(profile.name);
    // The first profile is the one namedTerms uses when a request names none, so the page can show
    // it as chosen. Without profiles "inicial" is null.
    const nlohmann::json profiles = {{"perfiles", names},
                                     {"inicial", names.empty() ? nlohmann::json() : names.front()}};
    response.set_content(profiles.dump(), kJsonType);
  });
  http_->Get("/api/escolar", analysis);
  http_->Post("/api/escolar", analysis);

  http_->Get("/api/imagen", [this](const httplib::Request& request, httplib::Response& response) {
    // A missing "formato" reads as an empty text, which matches no format and gets the same 400 as
    // an unknown one.
    const PictureFormat* format = pictureFormat(request.get_param_value("formato"));
    if (!format) return answerError(response, 400, "el formato es svg, png, pdf o latex");
    const std::string drawing = request.has_param("dibujo") ? request.get_param_value("dibujo") : "arbol";
    if (drawing != "arbol" && drawing != "cajas") return answerError(response, 400, "el dibujo es cajas o arbol");
    const bool boxes = drawing == "cajas";
    // A format that exists but is not offered for this drawing gets 422, unlike the 400 of an
    // unknown one. The formats and the drawing are tested first, before any analysis is run.
    if (!offers(boxes ? kBoxFormats : kTreeFormats, format->name))
      return answerError(response, 422, std::string("las cajas aún no se dibujan en ") + format->name);
    const auto asked = requestedText(program_.terms, request, response);
    if (!asked) return;
    const ClassroomReading reading = program_.analyse(asked->text);
    if (!reading.problem.empty()) return answerError(response, 422, reading.problem);
    // Later sentences are ignored. This relies on the analyser to report a problem for a text in
    // which it finds no sentence.
    const school::WrittenAnalysis& first = reading.sentences.front().school;
    if (!first.analysis.tree) return answerError(response, 422, first.analysis.refusal);
    TreePictureRequest wanted;
    // Fills only the field of the chosen format: "png" sets wanted.pngFile, and the bytes are then
    // taken from pictures.png through the same table row.
    wanted.*format->file = "";
    wanted.latexStandalone = true;
    const SchoolLabelTree labels(*first.analysis.tree, first.text, *asked->terms);
    const TreePictures pictures =
        boxes ? program_.drawBoxes(first, wanted, *asked->terms) : drawTreePictures(wanted, labels.root(), first.text);
    // Answered as 503 because the request was good and it is the server that cannot draw.
    if (!pictures.drawingProblem.empty())
      return answerError(response, 503, "no puedo dibujar PNG ni PDF: " + pictures.drawingProblem);
    response.set_content(pictures.*format->picture, format->type);
  });
  addCorrectionRoutes();
}

// Called once, at the end of addRoutes. These handlers only pass on the shared program and, for a
// new word, the teacher's code; the functions they call write the answers.
void ClassroomServer::addCorrectionRoutes() {
  http_->Post("/api/corregir", [this](const httplib::Request& request, httplib::Response& response) {
    answerCorrection(program_, request, response);
  });
  http_->Post("/api/pistas", [this](const httplib::Request& request, httplib::Response& response) {
    answerHints(program_, request, response);
  });
  http_->Post("/api/hoja", [this](const httplib::Request& request, httplib::Response& response) {
    answerSheet(program_, request, response);
  });
  http_->Post("/api/palabra", [this](const httplib::Request& request, httplib::Response& response) {
    addTeachersWord(program_, teacherCode_, request, response);
  });
}

}  // namespace querval
