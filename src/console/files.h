// Whole-file services on names in the current directory. Each tells its
// caller whether it worked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace querval {

bool fileExists(const std::string& name);
bool renameFile(const std::string& from, const std::string& to);
bool deleteFile(const std::string& name);
// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> readFileText(const std::string& name);
// Replaces the file with the text. The text goes to a temporary file in the
// same folder first, which is flushed and then renamed over the name, so the
// file is never left half-written.
bool writeFileText(const std::string& name, std::string_view text);

}  // namespace querval
