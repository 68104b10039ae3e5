/*
 * Writes two fixed decimals, then trims the end: 12.50 becomes "12.5".
 */
#include "pictures/picture_number.h"

#include <charconv>

namespace querval {

std::string pictureNumber(double value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  std::string text(buffer, written.ptr);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // -0.001 is written "-0.00" and trimmed to "-0".
  return text == "-0" ? "0" : text;
}

}  // namespace querval
