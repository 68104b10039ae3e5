// A corpus run as `querval -f corpus.txt --jobs=N` makes it: the example
// sentences of share/ repeated to 100,000 lines, the starter vocabulary, the
// analyses written to /dev/null through the program's own output stream.
// One row for each number of threads, from one to every core of the machine;
// sentences per second are the items per second.
//
// Then the peak memory of the program itself (`querval --escolar --jobs=N`,
// in a process of its own) on 10,000 long lines of eight school sentences
// each, for the same numbers of threads (GNU time, /usr/bin/time, reads it):
// the counter `peak_MB` and its ratio to one thread's, `x_one_thread`. A row
// whose ratio passes 4 fails.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/text_analysis_run.h"
#include "system/output_stream.h"

namespace querval {
namespace {

constexpr std::size_t kCorpusLines = 100000;
constexpr std::size_t kSchoolLines = 10000;
constexpr double kMaxPeakOverOneThread = 4;

std::string fileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of a text repeated to so many lines, in a temporary file that
// goes when the benchmarks end.
class CorpusFile {
 public:
  CorpusFile(std::string_view text, std::size_t lines) {
    path_ = (std::filesystem::temp_directory_path() / "querval-corpus-XXXXXX").string();
    const int fd = mkstemp(path_.data());
    DescriptorStream out(fd);
    for (std::size_t count = 0, at = 0; count < lines; ++count) {
      const std::size_t end = text.find('\n', at);
      out << text.substr(at, end - at + 1);
      at = end + 1 == text.size() ? 0 : end + 1;
    }
    out.flush();
    close(fd);
  }
  ~CorpusFile() { std::filesystem::remove(path_); }
  CorpusFile(const CorpusFile&) = delete;
  CorpusFile& operator=(const CorpusFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const std::string& corpusFile() {
  static const CorpusFile corpus = [] {
    std::string examples;
    for (const char* file : {"frases-ejemplo.txt", "frases-no-reconocidas.txt", "frases-reconocidas.txt"})
      examples += fileText(std::string(SOURCE_FOLDER "/share/") + file);
    return CorpusFile(examples, kCorpusLines);
  }();
  return corpus.path();
}

// The sentences of the school test set, eight a line.
const std::string& schoolLinesFile() {
  static const CorpusFile corpus = [] {
    std::istringstream table(fileText(SOURCE_FOLDER "/tests/school/own.tsv"));
    std::string lines, row;
    for (int count = 1; std::getline(table, row); ++count)
      lines += row.substr(0, row.find('\t')) + (count % 8 == 0 ? "\n" : " ");
    return CorpusFile(lines.substr(0, lines.rfind('\n') + 1), kSchoolLines);
  }();
  return corpus.path();
}

void analyseCorpus(benchmark::State& state) {
  TextAnalysisRequest request;
  request.vocabularyFile = SOURCE_FOLDER "/share/analisis.len";
  request.sentenceFiles = {corpusFile()};
  request.jobs = static_cast<unsigned>(state.range(0));
  const int nowhere = open("/dev/null", O_WRONLY);
  DescriptorStream out(nowhere), errors(nowhere);
  for (auto _ : state) {
    const TextAnalysisOutcome outcome = runTextAnalysis(request, STDIN_FILENO, out, errors);
    if (outcome != TextAnalysisOutcome::someNotRecognised) state.SkipWithError("the examples hold unrecognised ones");
  }
  close(nowhere);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kCorpusLines));
}

void everyThreadCount(benchmark::internal::Benchmark* benchmark) {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  for (int jobs = 1; jobs < cores; jobs *= 2) benchmark->Arg(jobs);
  benchmark->Arg(cores);
}

BENCHMARK(analyseCorpus)->Apply(everyThreadCount)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The peak resident memory, in kilobytes, of the program's school analysis
// of the long lines with so many jobs; 0 when it did not end well. GNU time
// starts it and reads its peak: a child of this large process would count
// this process's memory up to its exec.
long schoolRunPeakKilobytes(int jobs) {
  const std::string peakFile = schoolLinesFile() + ".peak";
  std::vector<std::string> arguments = {"/usr/bin/time",
                                        "-f",
                                        "%M",
                                        "-o",
                                        peakFile,
                                        QUERVAL_BINARY,
                                        "--escolar",
                                        "--jobs=" + std::to_string(jobs),
                                        "-l",
                                        SOURCE_FOLDER "/share/analisis.len",
                                        "-f",
                                        schoolLinesFile()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child) return 0;
  const bool refusalsOnly = WIFEXITED(status) && WEXITSTATUS(status) <= 1;  // some sentences are refused
  std::istringstream peak(fileText(peakFile));
  std::filesystem::remove(peakFile);
  long kilobytes = 0;
  for (std::string line; std::getline(peak, line);) kilobytes = std::atol(line.c_str());  // after "Command exited..."
  return refusalsOnly ? kilobytes : 0;
}

long oneThreadPeakKilobytes() {
  static const long peak = schoolRunPeakKilobytes(1);
  return peak;
}

void schoolRunPeakMemory(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  long peak = 0;
  for (auto _ : state) peak = schoolRunPeakKilobytes(jobs);
  const long one = oneThreadPeakKilobytes();
  if (peak == 0 || one == 0) return state.SkipWithError("the run did not end well");
  const double ratio = static_cast<double>(peak) / static_cast<double>(one);
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
  state.counters["x_one_thread"] = ratio;
  if (ratio > kMaxPeakOverOneThread) state.SkipWithError("the peak memory passes 4 times that of one thread");
}

BENCHMARK(schoolRunPeakMemory)->Apply(everyThreadCount)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace querval
