// Numbers as the picture formats take them (SVG, TikZ).
#pragma once

#include <string>

namespace querval {

// Up to two decimals, without trailing zeros: "12", "12.5", "-3.25"; the
// decimal point whatever the locale.
std::string pictureNumber(double value);

}  // namespace querval
