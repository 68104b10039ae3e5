// The entry point of the PNG and PDF module: the only symbol it shows.
#include <new>
#include <stdexcept>

#include "pictures/tree_cairo.h"
#include "pictures/tree_drawing_module.h"

namespace querval {
namespace {

DrawingOutcome failure(const char* reason, std::string& problem) noexcept {
  try {
    problem = reason;
    return DrawingOutcome::failed;
  } catch (const std::bad_alloc&) {
    return DrawingOutcome::outOfMemory;
  }
}

DrawingOutcome drawTree(DrawnFormat format, const LabelNode& root, std::string_view sentence, const PictureStyle& style,
                        std::string& bytes, std::string& problem) noexcept {
  try {
    bytes = format == DrawnFormat::png ? treePng(root, sentence, style) : treePdf(root, sentence, style);
    return DrawingOutcome::drawn;
  } catch (const std::bad_alloc&) {
    return DrawingOutcome::outOfMemory;
  } catch (const std::exception& error) {
    return failure(error.what(), problem);
  }
}

constexpr TreeDrawingTable kTable{kTreeDrawingVersion, drawTree};

}  // namespace
}  // namespace querval

extern "C" __attribute__((visibility("default"))) const querval::TreeDrawingTable* querval_tree_drawing() {
  return &querval::kTable;
}
