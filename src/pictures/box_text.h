// The box layout as UTF-8 text for a terminal or a text file: the words on
// their line, then every row of boxes in three lines, each box drawn with
// the box-drawing characters and its label centred in it; a clause's box
// has double lines, and the omitted subject stands framed by nothing, its
// label alone beside the predicate:
//
//                     Ayer    comimos  la   tarta  que     hizo      Ana
//                  ┌──────────────────────────────────────────────────────┐
//   SO (nosotros)  │                        PV: SV                        │
//                  └──────────────────────────────────────────────────────┘
//                  ┌────────┐ ┌─────┐ ┌───────────────────────────────────┐
//                  │CC: SAdv│ │  N  │ │              CD: SN               │
//                  └────────┘ └─────┘ └───────────────────────────────────┘
//                  ┌────────┐         ┌───┐ ┌───┐ ╔═══════════════════════╗
//                  │   N    │         │Det│ │ N │ ║      Ady: PSAdj       ║
//                  ...
//
// The lines of the layout follow each other with an empty line between
// them; a line of the layout too wide for the page is written whole, as
// text cannot be scaled.
#pragma once

#include <string>
#include <vector>

#include "pictures/box_layout.h"

namespace querval {

// The text lines, without line ends or blanks at their ends.
std::vector<std::string> boxText(const BoxLayout& layout);

}  // namespace querval
