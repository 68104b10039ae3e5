// The pop-up menus a pupil labels a box with in the exercise: first the
// function, then the kind of phrase or clause (or, for a word-level part,
// its role; for an omitted subject, its person). The labels are the
// conventions' ("CD:SN", "Térm:SN", a coordination's bare "SN", "N").
#pragma once

#include <optional>
#include <string>

namespace querval {

class Console;

struct ChosenPart {
  std::string label;   // UTF-8; "SO" for an omitted subject
  std::string person;  // an omitted subject's "(nosotros)"
};

// Nothing when a menu is left with Esc (or a key cannot be read).
std::optional<ChosenPart> choosePart(Console& console);

}  // namespace querval
