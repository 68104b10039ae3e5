/*
 * Prepares the classroom server and runs it from a loaded module. The vocabulary, knowledge,
 * checker files and terms are read first, then the module is found and its version compared, then
 * the stop signals are blocked, and only then does serving begin. The server gets its work as a
 * set of functions bound to the loaded files. A shared lock guards the vocabulary: analysing and
 * checking read it together, adding a word shuts them out.
 */
#include "app/classroom_serving.h"

#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <mutex>
#include <optional>
#include <ostream>

#include "app/command_line.h"
#include "app/school_boxes.h"
#include "app/teacher_words.h"
#include "app/terms_profiles.h"
#include "app/text_analysis.h"
#include "app/text_analysis_run.h"
#include "checker/inflected_forms.h"
#include "school/school_terms.h"
#include "server/classroom_server_module.h"
#include "system/loaded_module.h"
#include "system/program_files.h"

namespace querval {

namespace {

std::vector<std::string> readForms(const WrittenSentence& sentence) {
  std::vector<std::string> forms;
  for (const WrittenWord& word : sentence.words) forms.push_back(word.read);
  return forms;
}

// The shipped profiles, and first the terms the run was given (--terminos,
// or analisis.ter beside the vocabulary): the one chosen among them, or
// else the teacher's own file as "propios". Nothing, with the message
// written, when one cannot be read.
std::optional<std::vector<NamedTerms>> classroomTerms(const TextAnalysisRequest& request, std::ostream& errors) {
  std::vector<NamedTerms> profiles;
  // Writes the message itself, so the callers only have to give up when nothing comes back.
  const auto load = [&errors](const std::string& file) {
    school::TermsLoad loaded = school::loadSchoolTerms(file);
    if (!loaded.terms) errors << "querval: " << loaded.problem << "\n";
    return std::move(loaded.terms);
  };
  // One shipped profile that cannot be read is enough to give up, even if the run asked for
  // another.
  for (std::string_view name : kTermsProfiles) {
    auto terms = load(termsFileOf(name));
    if (!terms) return std::nullopt;
    profiles.push_back({std::string(name), std::move(*terms)});
  }
  const std::string own = schoolTermsFileOf(request);
  if (own.empty()) return profiles;
  // The terms of the run are known only as a file name, so a shipped profile is recognised by
  // comparing names of files.
  const auto chosen = std::find_if(profiles.begin(), profiles.end(),
                                   [&own](const NamedTerms& profile) { return termsFileOf(profile.name) == own; });
  if (chosen != profiles.end()) {
    // Brings the chosen profile to the front and keeps the order of the rest: with the third of A
    // B C D chosen the list becomes C A B D, with no profile twice.
    std::rotate(profiles.begin(), chosen, chosen + 1);
    return profiles;
  }
  auto terms = load(own);
  if (!terms) return std::nullopt;
  profiles.insert(profiles.begin(), {"propios", std::move(*terms)});
  return profiles;
}

// The signals that stop the server, blocked in every thread (the server's
// threads inherit the mask) and waited for by the main one.
sigset_t stopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

// A problem in the line, or one sentence with too many words, refuses the whole text: the reading
// then carries the problem and no sentences.
ClassroomReading classroomReading(const Vocabulary& vocabulary, const school::SchoolKnowledge& knowledge,
                                  std::string_view utf8Text) {
  WrittenLine line = readWrittenLine(utf8Text, vocabulary);
  if (!line.problem.empty()) return {{}, line.problem};
  for (const WrittenSentence& written : line.sentences)
    if (written.words.size() > kMaxSentenceWords) return {{}, tooManyWordsProblem()};

  // Asks for an SVG so that the program's analysis brings its drawing along; it is taken from the
  // result's pictures below.
  TreePictureRequest programTree;
  programTree.svgFile = "";
  const std::vector<TextAnalysis> programAnalyses = analyseWrittenText(vocabulary, utf8Text, false, programTree);
  ClassroomReading reading;
  for (std::size_t i = 0; i < line.sentences.size(); ++i) {
    const WrittenSentence& written = line.sentences[i];
    ClassroomSentence sentence{{written.text, analyseSchool(school::schoolSentenceOf(written), vocabulary, knowledge)},
                               readForms(written),
                               std::nullopt};
    // The two analyses are matched by position. The bound guards against a shorter second list,
    // and a sentence the program does not recognise keeps no program tree.
    if (i < programAnalyses.size() && programAnalyses[i].recognised)
      sentence.programTreeSvg = programAnalyses[i].pictures.svg;
    reading.sentences.push_back(std::move(sentence));
  }
  return reading;
}

ClassroomProgram classroomProgram(ClassroomFiles& files, std::vector<NamedTerms> profiles) {
  ClassroomProgram program;
  program.terms = std::move(profiles);
  program.analyse = [&files](std::string_view text) {
    // Held until the reading is built, since the analysis looks words up in the vocabulary all the
    // way through.
    const std::shared_lock reading(files.words);
    return classroomReading(files.checker.vocabulary, files.checker.knowledge, text);
  };
  // Works on its arguments alone, so it takes no lock. The sentence must have a tree, which is
  // dereferenced without a test.
  program.drawBoxes = [](const school::WrittenAnalysis& sentence, const TreePictureRequest& request,
                         const school::SchoolTerms& terms) {
    return SchoolBoxes(*sentence.analysis.tree, sentence, terms).pictures(request);
  };
  program.check = [&files](const checker::AnalysisTree& pupil, const checker::AnalysisKey& key) {
    const std::shared_lock reading(files.words);
    const CheckerFiles& checking = files.checker;
    // Built anew for each check and after the lock, because it is made from the vocabulary, which
    // an added word may have changed since the last one.
    const checker::InflectedForms forms(checking.vocabulary, checking.knowledge, checking.tests);
    return checker::checkAnalysis(pupil, key, forms, checking.criteria);
  };
  program.addWord = [&files](const TeacherWord& word) {
    // Waits until the running analyses and checks let go, and holds new ones back until the word
    // is saved.
    const std::unique_lock adding(files.words);
    return saveTeacherWord(word, files.vocabularyFile, files.checker.vocabulary);
  };
  return program;
}

int serveClassroom(const TextAnalysisRequest& request, const ServerAddress& address, std::ostream& out,
                   std::ostream& errors) {
  ClassroomFiles files;
  files.vocabularyFile = request.vocabularyFile;
  if (!loadCheckerFiles(files.checker, request.vocabularyFile, schoolKnowledgeFileOf(request), errors))
    return kExitTrouble;
  auto terms = classroomTerms(request, errors);
  if (!terms) return kExitTrouble;
  const ModuleSymbol entry = loadModuleSymbol(programModuleFile(kClassroomServerModuleFile), kClassroomServerEntryName);
  // The entry point returns the module's table of functions. Without an address it is not called,
  // and the null table leads to the same exit as a wrong version.
  const auto* table = entry.address ? reinterpret_cast<decltype(&querval_classroom_server)>(entry.address)() : nullptr;
  // The version is compared before serve is called through the table, whose layout both sides must
  // agree on.
  if (table == nullptr || table->version != kClassroomServerVersion) {
    errors << "querval: no puedo servir la página: "
           << (entry.address ? "el módulo es de otra versión del programa" : entry.problem) << "\n";
    return kExitTrouble;
  }

  const sigset_t signals = stopSignals();
  // Must come before serve starts any thread: a thread made earlier would not inherit the mask,
  // and a signal delivered to it would end the process at once.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);  // a browser that goes away is that connection's end only
  return table->serve(classroomProgram(files, std::move(*terms)), programFilesFolder() + "/pagina", address, out,
                      errors);
}

}  // namespace querval
