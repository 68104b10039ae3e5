/*
 * Loads the drawing module, checks its version and forwards drawing calls through the table of
 * functions it exports. A load failure is kept as text in problem_, whereas a failed drawing is
 * thrown as an exception. Callers must find problem() empty before calling draw, since table_ is
 * null otherwise.
 */
#include "pictures/loaded_tree_drawing.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "system/loaded_module.h"
#include "system/program_files.h"

namespace querval {

const LoadedTreeDrawing& LoadedTreeDrawing::programModule() {
  // A local static is initialised once even when threads race for it. A failed load is kept too
  // and not tried again during the run.
  static const LoadedTreeDrawing module(programModuleFile(kTreeDrawingModuleFile));
  return module;
}

LoadedTreeDrawing::LoadedTreeDrawing(const std::string& file) {
  const ModuleSymbol entry = loadModuleSymbol(file, kTreeDrawingEntryName);
  if (entry.address == nullptr) {
    problem_ = entry.problem;
    return;
  }
  const auto* table = reinterpret_cast<decltype(&querval_tree_drawing)>(entry.address)();
  // The version is compared before the table is stored, so no drawing function of a mismatched
  // module is called.
  if (table == nullptr || table->version != kTreeDrawingVersion) {
    problem_ = file + ": el módulo es de otra versión del programa";
    return;
  }
  table_ = table;
}

namespace {

std::string drawnBytes(DrawingOutcome outcome, std::string& bytes, const std::string& problem) {
  switch (outcome) {
    // `bytes` is a reference, so without the explicit move the whole picture would be copied.
    case DrawingOutcome::drawn: return std::move(bytes);
    case DrawingOutcome::failed: throw std::runtime_error(problem);
    case DrawingOutcome::outOfMemory: throw std::bad_alloc();
  }
  throw std::logic_error("unknown drawing outcome");
}

}  // namespace

std::string LoadedTreeDrawing::draw(DrawnFormat format, const LabelNode& root, std::string_view sentence,
                                    const PictureStyle& style, std::span<const std::string> caption) const {
  std::string bytes, problem;
  const DrawingOutcome outcome = table_->draw(format, root, sentence, style, caption, bytes, problem);
  return drawnBytes(outcome, bytes, problem);
}

std::string LoadedTreeDrawing::draw(DrawnFormat format, const ShapeDocument& document, double scale) const {
  std::string bytes, problem;
  const DrawingOutcome outcome = table_->drawShapes(format, document, scale, bytes, problem);
  return drawnBytes(outcome, bytes, problem);
}

}  // namespace querval
