#include "common/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/fingerprint.h"

namespace tesselor {
namespace {

int64_t ModifiedNs(const struct stat& st) {
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// The fingerprint of everything the open file holds, read in pieces; nullopt on a read error.
std::optional<uint64_t> FingerprintOfFile(int fd, uint64_t size) {
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    done += static_cast<std::size_t>(n);
  }
  return WideFingerprint(bytes);
}

}  // namespace

std::optional<FileStamp> StampOfWritten(const std::string& path, std::span<const uint8_t> bytes) {
  return StampWithFingerprint(path, WideFingerprint(bytes));
}

std::optional<FileStamp> StampWithFingerprint(const std::string& path, uint64_t fingerprint) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{static_cast<uint64_t>(st.st_size), ModifiedNs(st), fingerprint};
}

std::optional<FileStamp> StampOfFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<FileStamp> stamp;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (std::optional<uint64_t> fingerprint = FingerprintOfFile(fd, size))
      stamp = FileStamp{size, ModifiedNs(st), *fingerprint};
  }
  ::close(fd);
  return stamp;
}

}  // namespace tesselor
