// The UTF-8 text that a run of screen cells shows: each cell's code page
// 437 glyph, whatever its attribute.
#pragma once

#include <span>
#include <string>

#include "console/screen.h"

namespace querval {

void appendShownText(std::string& out, std::span<const Cell> cells);

}  // namespace querval
