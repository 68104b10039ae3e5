// The PNG and PDF writer as the program reaches it: the module of
// tree_drawing_module.h, found beside the program (installed or in its
// build folder) and loaded the first time a picture is drawn, once for the
// whole run and all of its threads.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "pictures/picture_style.h"
#include "pictures/tree_drawing_module.h"
#include "syntax/labelled_tree.h"

namespace querval {

class LoadedTreeDrawing {
 public:
  // The program's module, loaded at the first call.
  static const LoadedTreeDrawing& programModule();
  // The module of that file, loaded now.
  explicit LoadedTreeDrawing(const std::string& file);

  // Why the module cannot draw (it is missing, or of another version), in
  // the system's words; empty when it can.
  const std::string& problem() const { return problem_; }

  // The bytes of the picture (see tree_cairo.h), with a module that can
  // draw. A failure of cairo is thrown as std::runtime_error, a lack of
  // memory as std::bad_alloc.
  std::string draw(DrawnFormat format, const LabelNode& root, std::string_view sentence, const PictureStyle& style,
                   std::span<const std::string> caption = {}) const;
  // The same for a document of shapes (shape_page.h).
  std::string draw(DrawnFormat format, const ShapeDocument& document, double scale) const;

 private:
  const TreeDrawingTable* table_ = nullptr;
  std::string problem_;
};

}  // namespace querval
