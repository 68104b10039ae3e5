// Whole files on names relative to the current folder: whether one is there
// and what it holds.
#pragma once

#include <string>
#include <string_view>

#include "system/file_error.h"

namespace querval {

// Why a name that is there is not read or replaced as a file.
inline constexpr std::string_view kNotARegularFile = "no es un archivo regular";

bool fileExists(const std::string& name);  // a regular file (not a folder, a FIFO or a device)

// The folder part of a path: "." for a bare name, "/" for one at the root.
std::string folderOf(const std::string& path);

// The whole file as bytes. Only a regular file is read: a folder, a FIFO or
// a device is refused before a byte is read, so that the read is bounded by
// the file's size and never waits.
FileResult<std::string> readFileText(const std::string& name);

}  // namespace querval
