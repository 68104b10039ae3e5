#include "system/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>

#include "system/file_operations.h"
#include "system/files.h"
#include "system/save_lock.h"
#include "system/write_all.h"

namespace querval {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::size_t kSuffixLength = 6;  // after kTemporaryMark and "-"

std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string randomSuffix() {
  static constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
  std::string suffix;
  for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kCharacters[pick(random)];
  return suffix;
}

// A new temporary name beside `path` made by `make`, which fails with EEXIST
// while a name is taken; nothing, with errno set, when it cannot be made.
template <typename Make>
std::optional<std::string> madeTemporaryName(const std::string& path, Make make) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = path + std::string(kTemporaryMark) + "-" + randomSuffix();
    if (make(name)) return name;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

bool isSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// A leftover temporary name of `base`: base.tmp (as earlier versions named
// it) or base.tmp-XXXXXX.
bool isTemporaryNameOf(std::string_view entry, std::string_view base) {
  if (!entry.starts_with(base)) return false;
  entry.remove_prefix(base.size());
  if (!entry.starts_with(kTemporaryMark)) return false;
  entry.remove_prefix(kTemporaryMark.size());
  return entry.empty() || (entry.size() == kSuffixLength + 1 && entry[0] == '-');
}

// Removes the leftover temporary files of `path` that can be removed; the
// number of those that stay and are links to the file `info`.
nlink_t removeLeftovers(const std::string& path, const struct stat* info) {
  const std::string folder = folderOf(path), base = baseNameOf(path);
  DIR* entries = ::opendir(folder.c_str());
  if (!entries) return 0;
  nlink_t linked = 0;
  while (const dirent* entry = ::readdir(entries)) {
    if (!isTemporaryNameOf(entry->d_name, base)) continue;
    const std::string leftover = folder + "/" + entry->d_name;
    if (::unlink(leftover.c_str()) == 0) continue;
    struct stat stays;
    if (info && ::lstat(leftover.c_str(), &stays) == 0 && isSameFile(stays, *info)) ++linked;
  }
  ::closedir(entries);
  return linked;
}

// Flushes the folder, so that renames in it last.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void syncFolderOf(const std::string& path) { syncFolder(folderOf(path)); }

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The mode of the file replaced (or of a new file), and its owner and group
// where the system lets this user give them.
bool takeOwnerAndMode(int fd, const struct stat* replaced) {
  if (!replaced) return ::fchmod(fd, newFileMode()) == 0;
  if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), replaced->st_gid) != 0) {
    // Neither owner nor group may be given: the file becomes this user's.
  }
  return ::fchmod(fd, replaced->st_mode & 07777) == 0;
}

// The text in a new temporary file beside `path`, flushed to disk, with the
// mode and owner of `replaced`; nothing is left behind when it fails.
// Errors are told on `shownName`.
FileResult<std::string> writeTemporary(const std::string& path, const std::string& shownName, std::string_view text,
                                       const struct stat* replaced) {
  int fd = -1;
  const auto name = madeTemporaryName(path, [&](const std::string& candidate) {
    fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return fd >= 0;
  });
  if (!name) return FileError{FileOperation::create, shownName, errno};
  FileOperation failed = FileOperation::write;
  int error = writeAll(fd, text);
  if (error == 0 && !takeOwnerAndMode(fd, replaced)) error = errno;
  if (error == 0 && ::fsync(fd) != 0) {
    failed = FileOperation::flush;
    error = errno;
  }
  if (::close(fd) != 0 && error == 0) {
    failed = FileOperation::close;
    error = errno;
  }
  if (error == 0) return *name;
  ::unlink(name->c_str());
  return FileError{failed, shownName, error};
}

// A temporary name beside `beside` for the file `path` as it stands: a hard
// link where one can be made, or else a flushed copy of `text`, what it holds.
FileResult<std::string> temporaryCopy(const std::string& path, const struct stat& info, std::string_view text,
                                      const std::string& beside, bool mayLink) {
  if (mayLink) {
    const auto linked = madeTemporaryName(beside, [&](const std::string& candidate) {
      return fileOperations().link(path.c_str(), candidate.c_str()) == 0;
    });
    if (linked) return *linked;
  }
  return writeTemporary(beside, beside, text, &info);
}

// What the name stands for once symbolic links are followed.
struct Target {
  std::string path;                 // the file to replace, which may not be there yet
  bool namesADescriptor = false;    // a link into /proc or /dev/fd, such as /dev/stdout
  std::optional<struct stat> info;  // the file's, when it is there
};

// A link under /proc or /dev/fd stands for an open descriptor, such as
// standard output (/dev/stdout links to /proc/self/fd/1).
bool isDescriptorName(std::string_view path) { return path.starts_with("/proc/") || path.starts_with("/dev/fd/"); }

FileResult<Target> targetOf(const std::string& name) {
  Target target{name, false, std::nullopt};
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info;
    if (::lstat(target.path.c_str(), &info) != 0) {
      if (errno == ENOENT) return target;
      return FileError{FileOperation::status, name, errno};
    }
    if (!S_ISLNK(info.st_mode)) {
      target.info = info;
      return target;
    }
    if (isDescriptorName(target.path)) target.namesADescriptor = true;
    std::string linkedTo(4096, '\0');
    const ssize_t length = ::readlink(target.path.c_str(), linkedTo.data(), linkedTo.size());
    if (length < 0) return FileError{FileOperation::resolve, name, errno};
    linkedTo.resize(static_cast<std::size_t>(length));
    if (isDescriptorName(linkedTo)) target.namesADescriptor = true;
    const std::string folder = folderOf(target.path);
    target.path = linkedTo.starts_with('/') || folder == "." ? linkedTo : folder + "/" + linkedTo;
  }
  return FileError{FileOperation::resolve, name, ELOOP};
}

// A target that is there must be a regular file with no links but the
// program's own: `ownLinks` of them (backups and leftovers that stayed).
FileResult<void> checkReplaceable(const std::string& name, const Target& target, nlink_t ownLinks) {
  if (!target.info) return {};
  struct stat info;  // as it is now, without the leftovers removed
  if (::lstat(target.path.c_str(), &info) != 0) return FileError{FileOperation::status, name, errno};
  if (S_ISDIR(info.st_mode)) return FileError{FileOperation::open, name, EISDIR};
  if (!S_ISREG(info.st_mode)) return FileError{FileOperation::open, name, 0, kNotARegularFile};
  if (info.st_nlink > 1 + ownLinks) return FileError{FileOperation::link, name, 0, kOtherHardLinks};
  return {};
}

// No write permission for anyone, as "chmod a-w" leaves it: editors refuse
// such a file unless told otherwise, and so does a save, for the superuser
// too.
bool isReadOnly(const struct stat& info) { return (info.st_mode & 0222) == 0; }

// The backup step, which is undone unless it is kept: when a later step
// fails, and also when an exception (such as running out of memory) leaves
// the save, so the undoing allocates nothing.
class BackupStep {
 public:
  explicit BackupStep(std::string backup) : backup_(std::move(backup)), folder_(folderOf(backup_)) {}
  ~BackupStep() {
    if (!kept_) undo();
  }
  BackupStep(const BackupStep&) = delete;
  BackupStep& operator=(const BackupStep&) = delete;

  // The old backup (`info`) under a temporary name: a hard link (to a
  // symbolic link itself, when the backup is one), or a copy of a regular
  // file where links cannot be made.
  FileResult<void> keepOldBackup(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return FileError{FileOperation::open, backup_, EISDIR};
    const auto linked = madeTemporaryName(backup_, [&](const std::string& candidate) {
      return fileOperations().link(backup_.c_str(), candidate.c_str()) == 0;
    });
    if (linked) {
      oldBackup_ = *linked;
      return {};
    }
    if (!S_ISREG(info.st_mode)) return FileError{FileOperation::link, backup_, errno};
    const auto oldText = readFileText(backup_);
    if (!oldText) return oldText.error();
    auto copy = writeTemporary(backup_, backup_, *oldText, &info);
    if (!copy) return copy.error();
    oldBackup_ = *std::move(copy);
    return {};
  }

  // The file (`info`, holding `text`) becomes the backup; the old backup,
  // when there is one, is kept under a temporary name.
  FileResult<void> take(const std::string& file, const struct stat& info, std::string_view text, bool mayLink) {
    struct stat old;
    if (::lstat(backup_.c_str(), &old) == 0) {
      auto kept = keepOldBackup(old);
      if (!kept) return kept;
    }
    const auto copy = temporaryCopy(file, info, text, backup_, mayLink);
    if (!copy) {
      drop();
      return copy.error();
    }
    if (fileOperations().rename(copy->c_str(), backup_.c_str()) != 0) {
      const FileError error{FileOperation::rename, backup_, errno};
      ::unlink(copy->c_str());
      drop();
      return error;
    }
    // A rename between two links to one file does nothing: the copy may stay.
    ::unlink(copy->c_str());
    taken_ = true;
    syncFolder(folder_);
    return {};
  }

  // The save is done: the old backup is no longer needed.
  void keep() {
    kept_ = true;
    drop();
  }

 private:
  // The backup as it was before.
  void undo() {
    if (taken_) {
      if (oldBackup_.empty()) {
        ::unlink(backup_.c_str());
      } else {
        fileOperations().rename(oldBackup_.c_str(), backup_.c_str());  // drop() removes it if it stays
      }
      syncFolder(folder_);
    }
    drop();
  }

  void drop() {
    if (!oldBackup_.empty()) ::unlink(oldBackup_.c_str());
    oldBackup_.clear();
  }

  std::string backup_;
  std::string folder_;     // the backup's, made at the start so that undoing allocates nothing
  std::string oldBackup_;  // the old backup's temporary name, while it is kept
  bool taken_ = false;
  bool kept_ = false;
};

// A temporary file beside its target, removed again unless it was renamed
// into the target's place: also when an exception leaves the save.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string name) : name_(std::move(name)) {}
  ~TemporaryFile() {
    if (!placed_) ::unlink(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  FileResult<void> renameOver(const Target& target, const std::string& name) {
    if (fileOperations().rename(name_.c_str(), target.path.c_str()) != 0) {
      const int reason = errno;
      return FileError{FileOperation::rename, name, reason};
    }
    placed_ = true;
    syncFolderOf(target.path);
    return {};
  }

 private:
  std::string name_;
  bool placed_ = false;
};

FileResult<void> replaceTarget(const std::string& name, const Target& target, std::string_view text) {
  const nlink_t leftovers = removeLeftovers(target.path, target.info ? &*target.info : nullptr);
  if (auto checked = checkReplaceable(name, target, leftovers); !checked) return checked;
  auto written = writeTemporary(target.path, name, text, target.info ? &*target.info : nullptr);
  if (!written) return written.error();
  TemporaryFile temporary(*std::move(written));
  return temporary.renameOver(target, name);
}

enum class BackupUse { keep, leave };

// The file as a save finds it: where it is, and what it holds when it is there.
struct FoundFile {
  Target target;
  std::optional<std::string> text;

  const struct stat* info() const { return target.info ? &*target.info : nullptr; }
  FileVersion version() const { return text ? FileVersion::holding(*text) : FileVersion(); }
};

FileResult<FoundFile> findFile(const std::string& name) {
  auto target = targetOf(name);
  if (!target) return target.error();
  FoundFile found{*std::move(target), std::nullopt};
  if (!found.info()) return found;
  if (S_ISDIR(found.info()->st_mode)) return FileError{FileOperation::open, name, EISDIR};
  auto read = readFileText(found.target.path);
  if (!read) return FileError{read.error().operation, name, read.error().reason, read.error().ownReason};
  found.text = *std::move(read);
  return found;
}

// Removes the leftovers of the file's and the backup's temporary names: the
// number of links to the file that are the program's own and stay. After a
// save killed between its renames the backup and some leftovers are links
// to the file.
nlink_t removeLeftoversOfBoth(const FoundFile& file, const std::string& backup, const struct stat* backupInfo) {
  const bool backupIsALink = backupInfo && file.info() && isSameFile(*backupInfo, *file.info());
  return removeLeftovers(backup, file.info()) + removeLeftovers(file.target.path, file.info()) +
         (backupIsALink ? 1 : 0);
}

// A save of one of the program's own files, under the save lock, on the
// file as it is once no other save can change it.
FileResult<void> saveOwnFile(const std::string& name, const std::string& backup, std::string_view text,
                             const std::optional<FileVersion>& readAs, BackupUse use) {
  const auto target = targetOf(name);
  if (!target) return target.error();
  const auto lock = SaveLock::take(target->path);
  if (!lock) return lock.error();
  const auto file = findFile(name);
  if (!file) return file.error();
  struct stat backupInfo;
  const bool hadBackup = ::lstat(backup.c_str(), &backupInfo) == 0;
  const nlink_t ownLinks = removeLeftoversOfBoth(*file, backup, hadBackup ? &backupInfo : nullptr);
  BackupStep backupStep(backup);
  if (file->text == text) {
    if (use == BackupUse::leave || hadBackup) return {};
    // A copy, not a link: the file stays, and a later change in place must
    // not change its backup.
    auto taken = backupStep.take(file->target.path, *file->info(), *file->text, false);
    if (taken) backupStep.keep();
    return taken;
  }
  if (file->info() && isReadOnly(*file->info())) return FileError{FileOperation::open, name, 0, kReadOnlyFile};
  if (readAs && *readAs != file->version()) return FileError{FileOperation::status, name, 0, kChangedSinceRead};
  if (auto checked = checkReplaceable(name, file->target, ownLinks); !checked) return checked;
  auto written = writeTemporary(file->target.path, name, text, file->info());
  if (!written) return written.error();
  TemporaryFile temporary(*std::move(written));
  if (use == BackupUse::keep && file->text) {
    if (auto taken = backupStep.take(file->target.path, *file->info(), *file->text, true); !taken) return taken;
  }
  // When the rename fails, the backup step is undone and the temporary file goes.
  if (auto renamed = temporary.renameOver(file->target, name); !renamed) return renamed;
  backupStep.keep();
  return {};
}

}  // namespace

FileResult<void> replaceFile(const std::string& name, std::string_view text) {
  const auto target = targetOf(name);
  if (!target) return target.error();
  return replaceTarget(name, *target, text);
}

FileResult<void> replaceKeepingBackup(const std::string& name, const std::string& backup, std::string_view text,
                                      const std::optional<FileVersion>& readAs) {
  return saveOwnFile(name, backup, text, readAs, BackupUse::keep);
}

FileResult<void> replaceBesideBackup(const std::string& name, const std::string& backup, std::string_view text,
                                     const std::optional<FileVersion>& readAs) {
  return saveOwnFile(name, backup, text, readAs, BackupUse::leave);
}

FileResult<void> writeWholeFile(const std::string& name, std::string_view text) {
  const auto target = targetOf(name);
  if (!target) return target.error();
  const bool straight = target->namesADescriptor || (target->info && !S_ISREG(target->info->st_mode));
  if (!straight) return replaceTarget(name, *target, text);
  const int fd = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return FileError{FileOperation::open, name, errno};
  int error = writeAll(fd, text);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return FileError{FileOperation::write, name, error};
  return {};
}

}  // namespace querval
