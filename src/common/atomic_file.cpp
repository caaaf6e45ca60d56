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

bool CreateBeside(const std::string& path, TemporaryFile& temp) {
  std::filesystem::path target(path);
  std::string hidden = ".";  // built step by step: GCC 12 misreports "." + string
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  temp.name = (target.parent_path() / hidden).string();
  temp.fd = ::mkstemp(temp.name.data());
  if (temp.fd < 0) return false;
  struct stat old {};
  mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  ::fchmod(temp.fd, mode);
  return true;
}

// Flushes and closes the temporary file and renames it over `path` when `written`; removes it
// otherwise or when any step fails.
WriteOutcome Commit(const std::string& path, TemporaryFile& temp, bool written) {
  written = written && ::fsync(temp.fd) == 0;
  int saved = errno;
  if (::close(temp.fd) != 0 && written) {
    written = false;
    saved = errno;
  }
  if (!written || ::rename(temp.name.c_str(), path.c_str()) != 0) {
    if (written) saved = errno;
    ::unlink(temp.name.c_str());
    errno = saved;
    return Failure("Cannot write", path);
  }
  return WriteOutcome{true, {}};
}

}  // namespace

WriteOutcome WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  TemporaryFile temp;
  if (!CreateBeside(path, temp)) return Failure("Cannot create a file beside", path);
  return Commit(path, temp, WriteAll(temp.fd, bytes));
}

WriteOutcome PatchFileAtomically(const std::string& path, uint64_t offset,
                                 std::span<const uint8_t> bytes) {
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
  return Commit(path, temp, written);
}

}  // namespace tesselor
