#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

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

bool CreateBeside(const std::string& path, TemporaryFile& temp, const char* suffix = "") {
  std::filesystem::path target(path);
  std::string hidden = ".";  // built step by step: GCC 12 misreports "." + string
  hidden += target.filename().string();
  hidden += suffix;
  hidden += ".XXXXXX";
  temp.name = (target.parent_path() / hidden).string();
  temp.fd = ::mkstemp(temp.name.data());
  if (temp.fd < 0) return false;
  struct stat old {};
  mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  ::fchmod(temp.fd, mode);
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
WriteOutcome KeepBackup(const std::string& path) {
  const std::string backup = BackupPath(path);
  TemporaryFile temp;
  if (!CreateBeside(backup, temp)) return Failure("Cannot create a file beside", backup);
  ::close(temp.fd);
  ::unlink(temp.name.c_str());
  if (::link(path.c_str(), temp.name.c_str()) != 0) {
    int source = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (source < 0 || ::fstat(source, &st) != 0) {
      if (source >= 0) ::close(source);
      return Failure("Cannot read", path);
    }
    if (!CreateBeside(backup, temp)) {
      ::close(source);
      return Failure("Cannot create a file beside", backup);
    }
    bool copied = CopyAll(source, temp.fd, static_cast<uint64_t>(st.st_size));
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
WriteOutcome BackUpFirstTime(const std::string& path, BackupLog* backups) {
  if (backups == nullptr || !backups->enabled) return WriteOutcome{true, {}};
  const std::string key = BackupKey(path);
  if (backups->backedUp.count(key) != 0) return WriteOutcome{true, {}};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return WriteOutcome{true, {}};  // nothing to keep
  WriteOutcome kept = KeepBackup(path);
  if (kept.ok) backups->backedUp.insert(key);
  return kept;
}

WriteOutcome Refusal(const std::string& path) {
  const std::string why = WhyNotWritable(path);
  if (why.empty()) return WriteOutcome{true, {}};
  return WriteOutcome{false, why};
}

// Renames a finished temporary file over `path`, after keeping the first backup.
WriteOutcome Replace(const std::string& path, TemporaryFile& temp, BackupLog* backups) {
  WriteOutcome backup = BackUpFirstTime(path, backups);
  if (!backup.ok) {
    ::unlink(temp.name.c_str());
    return WriteOutcome{
        false, backup.error + "\nThe backup could not be kept, so " + path + " was not replaced."};
  }
  if (::rename(temp.name.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.name.c_str());
    errno = saved;
    return Failure("Cannot write", path);
  }
  if (backups != nullptr) backups->written.push_back(path);
  return WriteOutcome{true, {}};
}

// Flushes, closes and renames the temporary file over `path` when `written`; removes it
// otherwise or when any step fails.
WriteOutcome Commit(const std::string& path, TemporaryFile& temp, bool written,
                    BackupLog* backups) {
  if (!Finish(temp, written)) return Failure("Cannot write", path);
  return Replace(path, temp, backups);
}

}  // namespace

std::string BackupPath(const std::string& path) {
  return path + ".bak";
}

std::string WhyNotWritable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};  // a new file: the directory decides
  if (S_ISDIR(st.st_mode)) return path + " is a folder, not a file.";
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
                                 BackupLog* backups) {
  WriteOutcome refused = Refusal(path);
  if (!refused.ok) return refused;
  TemporaryFile temp;
  if (!CreateBeside(path, temp)) return Failure("Cannot create a file beside", path);
  return Commit(path, temp, WriteAll(temp.fd, bytes), backups);
}

WriteOutcome PrepareReplacement(const std::string& path, std::span<const uint8_t> bytes,
                                std::string& temporary) {
  WriteOutcome refused = Refusal(path);
  if (!refused.ok) return refused;
  TemporaryFile temp;
  if (!CreateBeside(path, temp)) return Failure("Cannot create a file beside", path);
  if (!Finish(temp, WriteAll(temp.fd, bytes))) return Failure("Cannot write", path);
  temporary = temp.name;
  return WriteOutcome{true, {}};
}

WriteOutcome KeepFirstBackup(const std::string& path, BackupLog* backups) {
  return BackUpFirstTime(path, backups);
}

WriteOutcome PatchFileAtomically(const std::string& path, uint64_t offset,
                                 std::span<const uint8_t> bytes, BackupLog* backups) {
  WriteOutcome refused = Refusal(path);
  if (!refused.ok) return refused;
  int source = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
  if (!CreateBeside(path, temp)) {
    ::close(source);
    return Failure("Cannot create a file beside", path);
  }
  bool written = CopyAll(source, temp.fd, length) && WriteAllAt(temp.fd, bytes, offset);
  int saved = errno;
  ::close(source);
  errno = saved;
  return Commit(path, temp, written, backups);
}

}  // namespace tesselor
