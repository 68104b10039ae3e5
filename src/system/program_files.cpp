/*
 * Locates the program's data files and modules from the folder of the running executable, and
 * copies the data files to a folder of the user's. Both lookups choose the build's path only when
 * the installed one is missing and the build's is there. The copy lists its source before it makes
 * the target folder, so an unreadable source leaves no new folder behind.
 */
#include "system/program_files.h"

#include <algorithm>
#include <filesystem>

namespace querval {

namespace fs = std::filesystem;

namespace {

// The regular files of the folder, by name.
std::vector<fs::path> filesOf(const fs::path& folder, std::error_code& error) {
  std::vector<fs::path> files;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    if (entry->is_regular_file()) files.push_back(entry->path().filename());
  // The order of a directory iteration is unspecified; sorting makes the outcomes come in name
  // order.
  std::sort(files.begin(), files.end());
  return files;
}

fs::path runningProgramFolder() {
  std::error_code error;
  // Linux keeps this link to the running executable, so the answer depends neither on the working
  // folder nor on how the program was called.
  return fs::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

std::string programFilesFolder() {
  std::error_code error;
  const fs::path programFolder = runningProgramFolder();
  const fs::path installed = (programFolder / QUERVAL_FILES_FROM_PROGRAM).lexically_normal();
  const fs::path inBuild = programFolder / QUERVAL_FILES_IN_BUILD;
  if (!fs::is_directory(installed, error) && fs::is_directory(inBuild, error)) return inBuild.string();
  return installed.string();
}

std::string programModuleFile(const std::string& name) {
  std::error_code error;
  const fs::path programFolder = runningProgramFolder();
  const fs::path installed = (programFolder / QUERVAL_MODULES_FROM_PROGRAM / name).lexically_normal();
  const fs::path inBuild = programFolder / name;
  if (!fs::is_regular_file(installed, error) && fs::is_regular_file(inBuild, error)) return inBuild.string();
  return installed.string();
}

FileResult<std::vector<ProgramFileCopy>> copyProgramFiles(const std::string& from, const std::string& folder) {
  std::error_code error;
  const std::vector<fs::path> files = filesOf(from, error);
  if (error) return FileError{FileOperation::read, from, error.value()};
  fs::create_directories(folder, error);
  if (error) return FileError{FileOperation::create, folder, error.value()};
  std::vector<ProgramFileCopy> copies;
  for (const fs::path& name : files) {
    // For "." the target stays a bare name, "a.txt" rather than "./a.txt".
    const fs::path target = folder == "." ? name : fs::path(folder) / name;
    ProgramFileCopy copy{target.string(), false, std::nullopt};
    // A file already there gives false without an error; a real failure sets the error, which goes
    // into this file's entry while the loop goes on to the next.
    copy.copied = fs::copy_file(fs::path(from) / name, target, fs::copy_options::skip_existing, error);
    if (error) copy.error = FileError{FileOperation::create, copy.target, error.value()};
    copies.push_back(std::move(copy));
  }
  return copies;
}

}  // namespace querval
