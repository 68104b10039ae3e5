#include "system/file_version.h"

#include <functional>

namespace querval {

FileVersion FileVersion::holding(std::string_view text) {
  FileVersion version;
  version.exists_ = true;
  version.size_ = text.size();
  version.digest_ = std::hash<std::string_view>{}(text);
  return version;
}

}  // namespace querval
