/*
 * Words a file error, preferring the program's own reason over errno's.
 */
#include "system/file_error.h"

#include <cstring>

namespace querval {

std::string FileError::reasonText() const {
  if (!ownReason.empty()) return std::string(ownReason);
  return std::strerror(reason);
}

}  // namespace querval
