// A corpus analysed with --jobs: the shipped example sentences repeated to
// 100,000 lines give, on several threads, the standard output, the standard
// error and the exit status of one thread, byte for byte; and a corpus with
// faulty lines and pictures gives the same interleaving of the two streams
// and the same picture files, with the program's analysis and with the
// school analysis.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "program_run.h"
#include "support/shell_command.h"
#include "support/small_vocabulary.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using namespace querval::test_support;

constexpr std::size_t kCorpusLines = 100000;

// The example files of share/, one after another, again and again.
std::string exampleCorpus(std::size_t lines) {
  std::string examples;
  for (const char* name : {"frases-ejemplo.txt", "frases-no-reconocidas.txt", "frases-reconocidas.txt"})
    examples += fileText(std::string(SOURCE_FOLDER "/share/") + name);
  std::string corpus;
  for (std::size_t count = 0, at = 0; count < lines; ++count) {
    const std::size_t end = examples.find('\n', at);
    corpus.append(examples, at, end - at + 1);
    at = end + 1 == examples.size() ? 0 : end + 1;
  }
  return corpus;
}

class CorpusJobs : public ::testing::Test {
 protected:
  ProgramRun analyse(std::vector<std::string> arguments) {
    RunSetup setup;
    setup.folder = folder.path();
    return runProgram(QUERVAL_BINARY, arguments, folder.path(), setup);
  }

  TemporaryFolder folder;
};

TEST_F(CorpusJobs, TheExamplesRepeatedToAHundredThousandLinesGiveOneThreadsOutput) {
  folder.write("corpus.txt", exampleCorpus(kCorpusLines));
  const std::string vocabulary = SOURCE_FOLDER "/share/analisis.len";
  const ProgramRun one = analyse({"-l", vocabulary, "-f", "corpus.txt"});
  ASSERT_EQ(one.status, 1) << "some examples are not recognised";
  EXPECT_GT(one.out.size(), kCorpusLines * 100);
  for (const std::string& jobs : {std::string("2"), std::to_string(std::thread::hardware_concurrency())}) {
    const ProgramRun many = analyse({"--jobs=" + jobs, "-l", vocabulary, "-f", "corpus.txt"});
    EXPECT_EQ(many.status, one.status) << jobs;
    EXPECT_TRUE(many.out == one.out) << jobs << " jobs: the outputs differ";
    EXPECT_EQ(many.err, one.err) << jobs;
  }
}

// A line that comes down a pipe is written before the reader waits for the
// next, as with one thread: someone typing at "-f -" sees each analysis.
TEST_F(CorpusJobs, ALineFromAPipeIsWrittenBeforeTheNextComes) {
  folder.write("analisis.len", smallVocabularyFile());
  const std::string pipe = folder.file("lines");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ProgramRun run;
  std::thread program([&] {
    RunSetup setup;
    setup.folder = folder.path();
    setup.input = pipe;
    run = runProgram(QUERVAL_BINARY, {"--jobs=4", "-f", "-"}, folder.path(), setup);
  });
  std::ofstream lines(pipe);  // opens once the program opens its end
  lines << "mi abuelo coge el abrigo\n" << std::flush;
  bool shown = false;
  for (int tries = 0; tries < 400 && !shown; ++tries) {  // 20 seconds at most
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shown = fileText(folder.file("run.out")).find("Frase: mi abuelo coge el abrigo\n") != std::string::npos;
  }
  lines << "el abuelo coge el abrigo\n";
  lines.close();
  program.join();
  EXPECT_TRUE(shown) << "the first analysis waited for the second line";
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\nFrase: el abuelo coge el abrigo\n"), std::string::npos) << run.out;
}

// Every file of the folder "pictures" with its bytes.
std::vector<std::pair<std::string, std::string>> picturesIn(const TemporaryFolder& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("pictures")))
    files.emplace_back(entry.path().filename().string(), fileText(entry.path().string()));
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(CorpusJobs, FaultyLinesAndPicturesComeInTheOrderOfOneThread) {
  folder.write("analisis.len", smallVocabularyFile());
  std::string corpus;
  for (int i = 0; i < 700; ++i) {
    corpus += "mi abuelo coge el abrigo\n";
    corpus += i % 7 == 0 ? "el perro € come\n" : "\n";            // cannot be read
    corpus += i % 11 == 0 ? std::string(20000, 'a') + "\n" : "";  // too long
    corpus += "el abuelo silba\n";                                // not recognised
  }
  folder.write("corpus.txt", corpus);
  const auto both = [&](const std::string& jobs) {
    std::filesystem::remove_all(folder.file("pictures"));
    folder.makeFolder("pictures");
    const std::string command = "cd " + shellQuoted(folder.path()) + " && LC_ALL=C " + shellQuoted(QUERVAL_BINARY) +
                                " --jobs=" + jobs +
                                " --svg=pictures/a.svg --png=pictures/a.png -f corpus.txt 'come' >both 2>&1";
    const int status = shellStatus(command);
    return std::pair{status, folder.read("both")};
  };
  const auto one = both("1");
  const auto onePictures = picturesIn(folder);
  EXPECT_EQ(onePictures.size(), 2 * 701u);
  EXPECT_NE(one.second.find("querval: corpus.txt:2: el carácter '€'"), std::string::npos);
  const auto many = both("4");
  EXPECT_EQ(many.first, one.first);
  EXPECT_TRUE(many.second == one.second) << "standard output and error interleave otherwise";
  EXPECT_TRUE(picturesIn(folder) == onePictures);
}

// Read as written, a line may hold several sentences, each with its own
// analysis, picture number and warnings of the words its tree leaves out;
// read literally, one. Either way the threads give one thread's bytes.
TEST_F(CorpusJobs, SentencesReadAsWrittenAndTheirWarningsComeAsWithOneThread) {
  std::string corpus;
  for (int i = 0; i < 200; ++i) {  // more lines than a batch of two threads
    corpus += "Juan come. ¿Ana bebe?\n";
    corpus += "Los camellos viven en África.\n";
    corpus += i % 5 == 0 ? "el niño que lee el libro de su abuelo come\n" : "mi abuelo coge el abrigo\n";
  }
  folder.write("corpus.txt", corpus);
  const std::string vocabulary = SOURCE_FOLDER "/share/analisis.len";
  for (const std::string reading : {"", "--literal"}) {
    const auto both = [&](const std::string& jobs) {
      std::filesystem::remove_all(folder.file("pictures"));
      folder.makeFolder("pictures");
      const std::string command = "cd " + shellQuoted(folder.path()) + " && LC_ALL=C " + shellQuoted(QUERVAL_BINARY) +
                                  " " + reading + " --jobs=" + jobs + " -l " + shellQuoted(vocabulary) +
                                  " --svg=pictures/a.svg --latex=pictures/a.tex -f corpus.txt >both 2>&1";
      const int status = shellStatus(command);
      return std::pair{status, folder.read("both")};
    };
    const auto one = both("1");
    const auto onePictures = picturesIn(folder);
    const auto many = both("2");
    EXPECT_EQ(many.first, one.first) << reading;
    EXPECT_TRUE(many.second == one.second) << reading << ": standard output and error interleave otherwise";
    EXPECT_TRUE(picturesIn(folder) == onePictures) << reading;
    if (reading.empty()) {
      EXPECT_NE(one.second.find("\nFrase: ¿Ana bebe?\n"), std::string::npos);
      EXPECT_NE(one.second.find("querval: corpus.txt:3: el árbol no muestra «el niño que lee el libro de su abuelo»\n"),
                std::string::npos);
      // Four sentences a round: the pictures are numbered by sentence, not by line.
      EXPECT_TRUE(std::filesystem::exists(folder.file("pictures/a-800.svg")));
    }
  }
}

// The school analysis of the examples, refusals and pictures of every
// format included, over more lines than a batch of eight threads. The PDFs
// carry the date SOURCE_DATE_EPOCH gives, so that two runs can be compared.
TEST_F(CorpusJobs, TheSchoolAnalysisOfTheExamplesAndItsPicturesComeAsWithOneThread) {
  folder.write("corpus.txt", exampleCorpus(2100));
  const std::string vocabulary = SOURCE_FOLDER "/share/analisis.len";  // analisis.esc is next to it
  const auto both = [&](const std::string& jobs) {
    std::filesystem::remove_all(folder.file("pictures"));
    folder.makeFolder("pictures");
    const std::string command = "cd " + shellQuoted(folder.path()) + " && LC_ALL=C SOURCE_DATE_EPOCH=1700000000 " +
                                shellQuoted(QUERVAL_BINARY) + " --escolar --jobs=" + jobs + " -l " +
                                shellQuoted(vocabulary) +
                                " --svg=pictures/a.svg --latex=pictures/a.tex --png=pictures/a.png"
                                " --pdf=pictures/a.pdf -f corpus.txt >both 2>&1";
    const int status = shellStatus(command);
    return std::pair{status, folder.read("both")};
  };
  const auto one = both("1");
  const auto onePictures = picturesIn(folder);
  EXPECT_EQ(one.first, 1) << "some examples are refused";
  EXPECT_NE(one.second.find("\n[O [Suj:SN "), std::string::npos) << one.second.substr(0, 2000);
  EXPECT_GT(onePictures.size(), 1000u);
  const auto many = both("8");
  EXPECT_EQ(many.first, one.first);
  EXPECT_TRUE(many.second == one.second) << "standard output and error interleave otherwise";
  EXPECT_TRUE(picturesIn(folder) == onePictures);
}

TEST_F(CorpusJobs, AnOutputThatFailsStopsTheRunAsWithOneThread) {
  folder.write("analisis.len", smallVocabularyFile());
  std::string corpus;
  for (int i = 0; i < 3000; ++i) corpus += "mi abuelo coge el abrigo\n";
  folder.write("corpus.txt", corpus);
  for (const std::string jobs : {"1", "3"}) {
    RunSetup setup;
    setup.folder = folder.path();
    setup.output = "/dev/full";
    const ProgramRun run = runProgram(QUERVAL_BINARY, {"--jobs=" + jobs, "-f", "corpus.txt"}, folder.path(), setup);
    EXPECT_EQ(run.status, 2) << jobs;
    EXPECT_EQ(run.err, "querval: error al escribir la salida estándar: No space left on device\n") << jobs;
  }
}

}  // namespace
}  // namespace querval
