// school_score FILE... [--share FOLDER] [--floor SHARE] [--keys FILE] [--list] [--key-trees]
// Runs the school analysis over files of the conventions' form and prints
// the share of exact analyses and the labelled bracket precision and
// recall; over files of classification lines, the share of exact lines, the
// agreement of each field, the precision and recall of the clause entries
// and the agreement of each slot of their properties. With --key-trees the
// files hold the sentence, the teacher's analysis and the classification,
// and the classification is read off the teacher's analysis, so that its
// figures do not depend on the analysis. --keys FILE: where FILE keys a
// sentence of the files too, its line holds. --list prints every sentence
// missed. Ends with status 1 when the exact share is below the floor.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "school/school_chunks.h"
#include "school_scoring.h"

namespace {

// Each word with its role and each piece the first step made, for looking
// into a miss.
std::string describeChunks(const std::string& utf8, const querval::school::StarterFiles& starter) {
  using namespace querval::school;
  const auto chunking =
      chunkSentence(readSentence(utf8, starter.vocabulary), starter.vocabulary, starter.knowledge->facts());
  static const char* const kRoles[] = {"det",   "noun", "adj",    "adv",  "cuant", "prep",
                                       "coord", "rel",  "clitic", "verb", "subord"};
  std::string out;
  for (std::size_t i = 0; i < chunking.words.size(); ++i)
    out += chunking.words[i].written + "/" + kRoles[static_cast<int>(chunking.roles[i])] +
           (chunking.words[i].guessed ? "?" : "") + " ";
  out += "|";
  for (const auto& chunk : chunking.chunks) {
    out += ' ';
    out += querval::school::bracketLine(chunk.node);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace querval::school;
  std::string share = QUERVAL_SHARE_DIR;
  double floor = 0;
  bool list = false;
  bool showRoles = false;
  bool keyTrees = false;
  std::vector<std::string> files;
  std::string keys;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--share" && i + 1 < argc) share = argv[++i];
    else if (argument == "--floor" && i + 1 < argc) floor = std::strtod(argv[++i], nullptr);
    else if (argument == "--list") list = true;
    else if (argument == "--roles") showRoles = true;
    else if (argument == "--key-trees") keyTrees = true;
    else if (argument == "--keys" && i + 1 < argc) {
      std::ifstream in(argv[++i], std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      keys = text.str();
    } else files.push_back(argument);
  }
  StarterFiles starter;
  loadStarterFiles(starter, share);
  if (!starter.knowledge) {
    std::fprintf(stderr, "school_score: %s\n", starter.problem.c_str());
    return 2;
  }
  Score total;
  for (const auto& name : files) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "school_score: cannot read %s\n", name.c_str());
      return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<ScoredLine> lines;
    const auto keyed = keyedBy(text.str(), keys);
    const auto score = keyTrees ? scoreKeyTrees(keyed, starter.vocabulary, *starter.knowledge, &lines)
                                : scoreLines(keyed, starter.vocabulary, *starter.knowledge, &lines);
    if (list)
      for (const auto& line : lines)
        if (!line.exact) {
          std::printf("%s\n  want %s\n  got  %s\n", line.sentence.c_str(), line.expected.c_str(), line.answer.c_str());
          if (showRoles) std::printf("  read %s\n", describeChunks(line.sentence, starter).c_str());
        }
    std::printf("%s: %d sentences, exact %.1f %%, precision %.1f %%, recall %.1f %%\n", name.c_str(), score.sentences,
                100 * score.exactShare(), 100 * score.precision(), 100 * score.recall());
    if (score.form == ScoredForm::classification)
      std::printf("  agreement: modalidad %.1f %%, estructura %.1f %%, oraciones %.1f %%\n", 100 * score.agreement(0),
                  100 * score.agreement(1), 100 * score.agreement(2));
    if (score.form == ScoredForm::classification)
      std::printf(
          "  slots: naturaleza %.1f %%, voz %.1f %%, transitividad %.1f %%, forma %.1f %%, personalidad %.1f %%\n",
          100 * score.slotAgreement(0), 100 * score.slotAgreement(1), 100 * score.slotAgreement(2),
          100 * score.slotAgreement(3), 100 * score.slotAgreement(4));
    total.sentences += score.sentences;
    total.exact += score.exact;
    total.proposed += score.proposed;
    total.expected += score.expected;
    total.matched += score.matched;
  }
  return total.exactShare() + 1e-9 < floor ? 1 : 0;
}
