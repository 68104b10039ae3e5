// The start tags of the SVG pictures, written attribute by attribute.
#pragma once

#include <string>
#include <string_view>

#include "pictures/picture_number.h"

namespace querval {

// An element's start tag, written as its attributes are added.
class SvgTag {
 public:
  explicit SvgTag(std::string_view name) {
    text_ += '<';
    text_ += name;
  }
  SvgTag& attribute(std::string_view name, std::string_view value) {
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    text_ += value;
    text_ += '"';
    return *this;
  }
  SvgTag& attribute(std::string_view name, double value) { return attribute(name, pictureNumber(value)); }
  std::string open() const { return text_ + ">"; }
  std::string empty() const { return text_ + "/>"; }

 private:
  std::string text_;
};

}  // namespace querval
