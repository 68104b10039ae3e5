// The school analysis drawn as boxes from the command line (--cajas): the
// boxes as terminal text in place of the outline, and as the pictures
// asked for in place of the tree (SVG, PNG, PDF and LaTeX), the
// classification under them. The text is fitted to a page of 80 columns,
// the width of a terminal and of a printed text file; the pictures to an A4
// page's width.
#pragma once

#include <string>
#include <string_view>

#include "pictures/tree_pictures.h"
#include "school/school_terms.h"
#include "school/written_line.h"

namespace querval {

inline constexpr int kBoxTextColumns = 80;

// The analysis' tree as boxes of its words as written.
class SchoolBoxes {
 public:
  SchoolBoxes(const school::SchoolNode& tree, const school::WrittenAnalysis& written,
              const school::SchoolTerms& terms = school::conventionsTerms());

  // The lines of the boxes and of the classification, each ended by a line
  // feed.
  std::string text() const;
  TreePictures pictures(const TreePictureRequest& request) const;

 private:
  school::SchoolNode tree_;
  std::string sentence_;  // UTF-8, as written
  std::string classification_;
  const school::SchoolTerms& terms_;
};

}  // namespace querval
