#include "pictures/loaded_tree_drawing.h"

#include <new>
#include <stdexcept>

#include "system/loaded_module.h"
#include "system/program_files.h"

namespace querval {

const LoadedTreeDrawing& LoadedTreeDrawing::programModule() {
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
  if (table == nullptr || table->version != kTreeDrawingVersion) {
    problem_ = file + ": el módulo es de otra versión del programa";
    return;
  }
  table_ = table;
}

std::string LoadedTreeDrawing::draw(DrawnFormat format, const LabelNode& root, std::string_view sentence,
                                    const PictureStyle& style) const {
  std::string bytes, problem;
  switch (table_->draw(format, root, sentence, style, bytes, problem)) {
    case DrawingOutcome::drawn: return bytes;
    case DrawingOutcome::failed: throw std::runtime_error(problem);
    case DrawingOutcome::outOfMemory: throw std::bad_alloc();
  }
  throw std::logic_error("unknown drawing outcome");
}

}  // namespace querval
