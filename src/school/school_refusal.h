// The one way the school analysis refuses a sentence: the reason, as the
// conventions give it, thrown from wherever the analysis finds it and
// caught once where the sentence's analysis began.
#pragma once

#include <string>

namespace querval::school {

struct SchoolRefusal {
  std::string reason;
};

}  // namespace querval::school
