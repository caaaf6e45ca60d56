#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/write_target.h"

namespace tesselor {
namespace {

WriteOutcome Failure(const std::string& what, const std::string& path) {
  return WriteOutcome{false, what + " " + path + ": " + std::strerror(errno)};
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAllAt(int fd, std::span<const uint8_t> bytes, uint64_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Copies the whole of `from` into `to`, letting the kernel share or copy the blocks.
bool CopyAll(int from, int to, uint64_t length) {
  uint64_t done = 0;
  while (done < length) {
    ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, length - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL)) break;
    if (n <= 0) return false;
    done += static_cast<uint64_t>(n);
  }
  std::vector<uint8_t> buffer(1 << 20);
  while (done < length) {
    ssize_t n = ::pread(from, buffer.data(), buffer.size(), static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (!WriteAllAt(to, std::span(buffer.data(), static_cast<std::size_t>(n)), done)) return false;
    done += static_cast<uint64_t>(n);
  }
  return true;
}

// A temporary file beside `path`, with the permissions of the file it will replace.
struct TemporaryFile {
  std::string name;
  int fd = -1;
};

bool CreateBeside(const std::string& path, TemporaryFile& temp, std::vector<std::string>& notices,
                  const char* suffix = "") {
  temp.name = TemporaryPattern(path, suffix);
  temp.fd = ::mkstemp(temp.name.data());
  if (temp.fd < 0) return false;
  TakeOverOwnership(path, temp.fd, notices);
  return true;
}

// Flushes and closes the temporary file; false (and the file removed) when anything failed.
bool Finish(TemporaryFile& temp, bool written) {
  written = written && ::fsync(temp.fd) == 0;
  int saved = errno;
  if (::close(temp.fd) != 0 && written) {
    written = false;
    saved = errno;
  }
  temp.fd = -1;
  if (!written) {
    ::unlink(temp.name.c_str());
    errno = saved;
  }
  return written;
}

std::string BackupKey(const std::string& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

// Keeps the file now at `path` as its backup: a second name for the same data where the file
// system allows it (the rename that follows gives `path` new data, not new content for the
// old file), else a copy. Either way the backup appears whole or not at all.
WriteOutcome KeepBackup(const WriteTarget& target) {
  const std::string& path = target.real;
  const std::string backup = BackupPath(target.given);
  TemporaryFile temp;
  std::vector<std::string> ignored;  // the backup takes what it can of the old file's owner
  if (!CreateBeside(backup, temp, ignored)) return Failure("Cannot create a file beside", backup);
  ::close(temp.fd);
  ::unlink(temp.name.c_str());
  if (::link(path.c_str(), temp.name.c_str()) != 0) {
    int source = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (source < 0 || ::fstat(source, &st) != 0) {
      if (source >= 0) ::close(source);
      return Failure("Cannot read", path);
    }
    if (!CreateBeside(backup, temp, ignored)) {
      ::close(source);
      return Failure("Cannot create a file beside", backup);
    }
    // A copy is as private as the file it keeps.
    bool copied = ::fchmod(temp.fd, st.st_mode & 07777) == 0 &&
                  CopyAll(source, temp.fd, static_cast<uint64_t>(st.st_size));
    ::close(source);
    if (!Finish(temp, copied)) return Failure("Cannot write the backup", backup);
  }
  if (::rename(temp.name.c_str(), backup.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.name.c_str());
    errno = saved;
    return Failure("Cannot write the backup", backup);
  }
  return WriteOutcome{true, {}};
}

// Backs the target up when this is its first replacement of the run and it exists.
WriteOutcome BackUpFirstTime(const WriteTarget& target, BackupLog* backups) {
  if (backups == nullptr || !backups->enabled) return WriteOutcome{true, {}};
  const std::string key = BackupKey(target.real);
  if (backups->backedUp.count(key) != 0) return WriteOutcome{true, {}};
  struct stat st {};
  if (::stat(target.real.c_str(), &st) != 0) return WriteOutcome{true, {}};  // nothing to keep
  WriteOutcome kept = KeepBackup(target);
  if (kept.ok) backups->backedUp.insert(key);
  return kept;
}

// Renames a finished temporary file over the target, after keeping the first backup, and
// flushes the folder so that the new name survives a power loss.
WriteOutcome Replace(const WriteTarget& target, TemporaryFile& temp, BackupLog* backups) {
  const std::string& path = target.real;
  WriteOutcome backup = BackUpFirstTime(target, backups);
  if (!backup.ok) {
    ::unlink(temp.name.c_str());
    return WriteOutcome{
        false, backup.error + "\nThe backup could not be kept, so " + path + " was not replaced."};
  }
  if (!MoveIntoPlace(temp.name, target)) {
    int saved = errno;
    ::unlink(temp.name.c_str());
    if (saved == EEXIST)
      return WriteOutcome{false, path + " was created by another program while it was being " +
                                     "saved; it was not replaced."};
    errno = saved;
    return Failure("Cannot write", path);
  }
  if (backups != nullptr) backups->written.push_back(target.given);
  WriteOutcome replaced{true, {}};
  // The file is replaced either way: a folder that could not be flushed is told, not failed.
  if (!SyncFolderOf(path))
    replaced.notices.push_back("The folder of " + path + " could not be flushed (" +
                               std::strerror(errno) +
                               "): after a power loss the file may have its old content.");
  return replaced;
}

// The outcome of a write that succeeded, with what it could not keep (also in the log).
WriteOutcome Succeeded(std::vector<std::string> notices, WriteOutcome outcome, BackupLog* backups) {
  if (!outcome.ok) return outcome;
  notices.insert(notices.end(), outcome.notices.begin(), outcome.notices.end());
  if (backups != nullptr)
    backups->notices.insert(backups->notices.end(), notices.begin(), notices.end());
  outcome.notices = std::move(notices);
  return outcome;
}

// Flushes, closes and renames the temporary file over `path` when `written`; removes it
// otherwise or when any step fails.
WriteOutcome Commit(const WriteTarget& target, TemporaryFile& temp, bool written,
                    BackupLog* backups) {
  if (!Finish(temp, written)) return Failure("Cannot write", target.real);
  return Replace(target, temp, backups);
}

}  // namespace

void ForgetBackup(BackupLog& backups, const std::string& path) {
  backups.backedUp.erase(BackupKey(ResolveLinks(path)));
}

std::string BackupPath(const std::string& path) {
  constexpr std::string_view kSuffix = ".bak";
  const std::filesystem::path target(path);
  const std::string name = target.filename().string();
  if (name.size() + kSuffix.size() <= NAME_MAX) return path + std::string(kSuffix);
  std::string shortened = NameWithin(name, NAME_MAX - kSuffix.size());
  shortened += kSuffix;
  return (target.parent_path() / shortened).string();
}

std::string WhyNotWritable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};  // a new file: the directory decides
  if (S_ISDIR(st.st_mode)) return path + " is a folder, not a regular file.";
  if (!S_ISREG(st.st_mode))
    return path + " is not a regular file (a device, FIFO or socket); it is never replaced.";
  // The mode is read first: the superuser may write any file, but a file marked read-only is
  // one its owner wants left alone.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return path + " is read-only (its permissions allow no writing).";
  if (::access(path.c_str(), W_OK) != 0) {
    if (errno == EROFS) return path + " is on a read-only file system.";
    if (errno == EACCES || errno == EPERM)
      return "You do not have permission to write " + path + ".";
    return std::string("Cannot write ") + path + ": " + std::strerror(errno);
  }
  return {};
}

WriteOutcome WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                 BackupLog* backups, const std::optional<FileStamp>& expected) {
  WriteTarget target;
  std::vector<std::string> notices;
  WriteOutcome prepared = PrepareTarget(path, expected, target, notices);
  if (!prepared.ok) return prepared;
  TemporaryFile temp;
  if (!CreateBeside(target.real, temp, notices))
    return Failure("Cannot create a file beside", target.real);
  return Succeeded(std::move(notices), Commit(target, temp, WriteAll(temp.fd, bytes), backups),
                   backups);
}

WriteOutcome WriteReplacement(const WriteTarget& target, std::span<const uint8_t> bytes,
                              std::string& temporary) {
  std::vector<std::string> notices;
  TemporaryFile temp;
  if (!CreateBeside(target.real, temp, notices))
    return Failure("Cannot create a file beside", target.real);
  if (!Finish(temp, WriteAll(temp.fd, bytes))) return Failure("Cannot write", target.real);
  temporary = temp.name;
  return Succeeded(std::move(notices), WriteOutcome{true, {}}, nullptr);
}

// A file that did not exist when the save began has no lock to keep another writer out, so it
// is only created, never replaced (EEXIST), where the file system can tell.
bool MoveIntoPlace(const std::string& temporary, const WriteTarget& target) {
  if (!target.existed) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.real.c_str(), RENAME_NOREPLACE) ==
        0)
      return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
  }
  return ::rename(temporary.c_str(), target.real.c_str()) == 0;
}

WriteOutcome PrepareReplacement(const std::string& path, std::span<const uint8_t> bytes,
                                std::string& temporary, const std::optional<FileStamp>& expected) {
  WriteTarget target;
  std::vector<std::string> notices;
  WriteOutcome prepared = PrepareTarget(path, expected, target, notices);
  if (!prepared.ok) return prepared;
  WriteOutcome written = WriteReplacement(target, bytes, temporary);
  return written.ok ? Succeeded(std::move(notices), std::move(written), nullptr) : written;
}

WriteOutcome KeepFirstBackup(const std::string& path, BackupLog* backups) {
  WriteTarget target;
  target.given = path;
  target.real = ResolveLinks(path);
  return BackUpFirstTime(target, backups);
}

WriteOutcome PatchFileAtomically(const std::string& path, uint64_t offset,
                                 std::span<const uint8_t> bytes, BackupLog* backups) {
  WriteTarget target;
  std::vector<std::string> notices;
  WriteOutcome prepared = PrepareTarget(path, std::nullopt, target, notices);
  if (!prepared.ok) return prepared;
  int source = ::open(target.real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (source < 0) return Failure("Cannot open", path);
  struct stat st {};
  if (::fstat(source, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(source);
    errno = EINVAL;
    return Failure("Cannot patch", path);
  }
  uint64_t length = static_cast<uint64_t>(st.st_size);
  if (offset > length || bytes.size() > length - offset) {
    ::close(source);
    return WriteOutcome{false, "The range to write lies outside " + path};
  }
  TemporaryFile temp;
  if (!CreateBeside(target.real, temp, notices)) {
    ::close(source);
    return Failure("Cannot create a file beside", path);
  }
  bool written = CopyAll(source, temp.fd, length) && WriteAllAt(temp.fd, bytes, offset);
  int saved = errno;
  ::close(source);
  errno = saved;
  return Succeeded(std::move(notices), Commit(target, temp, written, backups), backups);
}

}  // namespace tesselor
