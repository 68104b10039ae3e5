// The entry point of the PNG and PDF module: the only symbol it shows.
#include <new>
#include <stdexcept>

#include "pictures/shape_cairo.h"
#include "pictures/tree_cairo.h"
#include "pictures/tree_drawing_module.h"

namespace querval {
namespace {

// Copying the reason may itself run out of memory, and an exception leaving a noexcept function
// would end the program; that case becomes an outcome instead.
DrawingOutcome failure(const char* reason, std::string& problem) noexcept {
  try {
    problem = reason;
    return DrawingOutcome::failed;
  } catch (const std::bad_alloc&) {
    return DrawingOutcome::outOfMemory;
  }
}

// The bytes that `draw` gives, with nothing thrown out of the module.
template <typename Drawing>
DrawingOutcome drawGuarded(const Drawing& draw, std::string& bytes, std::string& problem) noexcept {
  try {
    // Assigned only once the drawing is complete, so `bytes` keeps its old content when draw()
    // throws.
    bytes = draw();
    return DrawingOutcome::drawn;
  } catch (const std::bad_alloc&) {
    return DrawingOutcome::outOfMemory;
  } catch (const std::exception& error) {
    return failure(error.what(), problem);
  }
}

DrawingOutcome drawTree(DrawnFormat format, const LabelNode& root, std::string_view sentence, const PictureStyle& style,
                        std::span<const std::string> caption, std::string& bytes, std::string& problem) noexcept {
  return drawGuarded(
      [&] {
        // Any format other than png is drawn as PDF.
        return format == DrawnFormat::png ? treePng(root, sentence, style, caption)
                                          : treePdf(root, sentence, style, caption);
      },
      bytes, problem);
}

DrawingOutcome drawShapes(DrawnFormat format, const ShapeDocument& document, double scale, std::string& bytes,
                          std::string& problem) noexcept {
  return drawGuarded([&] { return format == DrawnFormat::png ? shapePng(document, scale) : shapePdf(document, scale); },
                     bytes, problem);
}

// The values follow the field order of TreeDrawingTable.
constexpr TreeDrawingTable kTable{kTreeDrawingVersion, drawTree, drawShapes};

}  // namespace
}  // namespace querval

// C linkage keeps the symbol's name unmangled, equal to kTreeDrawingEntryName. The table is
// static, so the caller must not free it.
extern "C" __attribute__((visibility("default"))) const querval::TreeDrawingTable* querval_tree_drawing() {
  return &querval::kTable;
}
