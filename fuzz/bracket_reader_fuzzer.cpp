// The reader of a pupil's bracket line on any bytes: it reads the line or
// names a column inside it, and a line it reads compares with itself
// without a mistake.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "checker/analysis_tree.h"
#include "checker/tree_comparison.h"

using namespace querval::checker;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto read = readBracketLine(line);
  if (const auto* error = std::get_if<BracketError>(&read)) {
    if (error->column < 1 || error->column > line.size() + 1 || error->reason.empty()) std::abort();
    return 0;
  }
  const AnalysisTree& tree = std::get<AnalysisTree>(read);
  if (!compareAnalyses(tree, tree).empty()) std::abort();
  return 0;
}
