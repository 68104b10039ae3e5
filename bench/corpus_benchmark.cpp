// A corpus run as `querval -f corpus.txt --jobs=N` makes it: the example
// sentences of share/ repeated to 100,000 lines, the starter vocabulary, the
// analyses written to /dev/null through the program's own output stream.
// One row for each number of threads, from one to every core of the machine;
// sentences per second are the items per second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/text_analysis_run.h"
#include "system/output_stream.h"

namespace querval {
namespace {

constexpr std::size_t kCorpusLines = 100000;

std::string fileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The corpus, written once for every row into a temporary file that goes
// when the benchmarks end.
class CorpusFile {
 public:
  CorpusFile() {
    std::string examples;
    for (const char* file : {"frases-ejemplo.txt", "frases-no-reconocidas.txt", "frases-reconocidas.txt"})
      examples += fileText(std::string(SOURCE_FOLDER "/share/") + file);
    path_ = (std::filesystem::temp_directory_path() / "querval-corpus-XXXXXX").string();
    const int fd = mkstemp(path_.data());
    DescriptorStream out(fd);
    for (std::size_t lines = 0, at = 0; lines < kCorpusLines; ++lines) {
      const std::size_t end = examples.find('\n', at);
      out << std::string_view(examples).substr(at, end - at + 1);
      at = end + 1 == examples.size() ? 0 : end + 1;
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
  static const CorpusFile corpus;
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

}  // namespace
}  // namespace querval
