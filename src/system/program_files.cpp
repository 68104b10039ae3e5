#include "system/program_files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <vector>

namespace querval {

namespace fs = std::filesystem;

namespace {

std::string reason(const std::error_code& error) { return std::strerror(error.value()); }

// The regular files of the folder, by name.
std::vector<fs::path> filesOf(const fs::path& folder, std::error_code& error) {
  std::vector<fs::path> files;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    if (entry->is_regular_file()) files.push_back(entry->path().filename());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::string programFilesFolder() {
  std::error_code error;
  const fs::path programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
  const fs::path installed = (programFolder / QUERVAL_FILES_FROM_PROGRAM).lexically_normal();
  const fs::path inBuild = programFolder / QUERVAL_FILES_IN_BUILD;
  if (!fs::is_directory(installed, error) && fs::is_directory(inBuild, error)) return inBuild.string();
  return installed.string();
}

bool copyProgramFiles(const std::string& from, const std::string& folder, std::ostream& out,
                      std::ostream& errors) {
  std::error_code error;
  const std::vector<fs::path> files = filesOf(from, error);
  if (error) {
    errors << "querval: no están los archivos del programa: " << from << ": " << reason(error) << "\n";
    return false;
  }
  fs::create_directories(folder, error);
  if (error) {
    errors << "querval: " << folder << ": " << reason(error) << "\n";
    return false;
  }
  bool allDone = true;
  for (const fs::path& name : files) {
    const fs::path target = folder == "." ? name : fs::path(folder) / name;
    const bool copied = fs::copy_file(fs::path(from) / name, target, fs::copy_options::skip_existing, error);
    if (error) {
      errors << "querval: " << target.string() << ": " << reason(error) << "\n";
      allDone = false;
    } else {
      out << target.string() << (copied ? ": copiado\n" : ": ya existe; se deja como está\n");
    }
  }
  return allDone;
}

}  // namespace querval
