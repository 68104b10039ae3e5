// Stand-ins for the PNG and PDF module that the program must refuse, built
// twice: with the entry point, giving a table of another version, and
// without any entry point.
#include "pictures/tree_drawing_module.h"

#ifdef WITH_ENTRY_POINT
namespace {
constexpr querval::TreeDrawingTable kTable{querval::kTreeDrawingVersion + 1, nullptr, nullptr};
}  // namespace

extern "C" const querval::TreeDrawingTable* querval_tree_drawing() { return &kTable; }
#else
extern "C" int querval_no_drawing() { return 0; }
#endif
