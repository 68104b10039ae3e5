// Writes every byte to a descriptor, retrying after a signal and after a
// short write. (The fatal-signal handler keeps a loop of its own, since it
// may call only what is safe in a handler.)
#pragma once

#include <string_view>

namespace querval {

// 0, or the errno of the write that failed (EIO when one wrote nothing).
int writeAll(int fd, std::string_view bytes);

}  // namespace querval
