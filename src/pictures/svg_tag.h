// The pieces every SVG picture is written with: numbers as SVG takes them
// and start tags written attribute by attribute.
#pragma once

#include <string>
#include <string_view>

namespace querval {

// Up to two decimals, without trailing zeros: "12", "12.5", "-3.25"; the
// decimal point whatever the locale.
std::string svgNumber(double value);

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
  SvgTag& attribute(std::string_view name, double value) { return attribute(name, svgNumber(value)); }
  std::string open() const { return text_ + ">"; }
  std::string empty() const { return text_ + "/>"; }

 private:
  std::string text_;
};

}  // namespace querval
