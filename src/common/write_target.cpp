#include "common/write_target.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>

#include "common/fingerprint.h"

namespace tesselor {
namespace {

namespace fs = std::filesystem;

// How long a second writer waits for the first to finish before giving up.
constexpr int kLockAttempts = 40;
constexpr auto kLockPause = std::chrono::milliseconds(50);
constexpr int kLongestLinkChain = 40;   // as the kernel's own limit
constexpr std::size_t kRandomPart = 6;  // mkstemp's XXXXXX
// What marks a hidden temporary file as this program's: ".NAME.tesselor-XXXXXX". Other
// programs' temporary files (rsync's ".NAME.XXXXXX") are never taken for ours.
constexpr std::string_view kTemporaryMark = ".tesselor-";
// A temporary file of ours this old belongs to no save still running, whichever file it was for.
constexpr auto kAbandonedAfter = std::chrono::hours(1);

WriteOutcome Refused(std::string text) {
  return WriteOutcome{false, std::move(text)};
}

// Locks the file now named `path`; -1 with errno ENOENT when there is none. A file renamed
// over `path` while this waited is locked in its place.
int LockCurrentFile(const std::string& path, bool& busy) {
  busy = false;
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      if (errno != EWOULDBLOCK) return -1;
      std::this_thread::sleep_for(kLockPause);
      continue;
    }
    struct stat locked {
    }, now{};
    if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &now) == 0 &&
        locked.st_ino == now.st_ino && locked.st_dev == now.st_dev)
      return fd;
    ::close(fd);  // replaced meanwhile: lock the new file
  }
  busy = true;
  return -1;
}

std::string ChangeDescription(const std::optional<FileStamp>& now, const FileStamp& expected) {
  if (!now) return "it is gone or can no longer be read";
  if (now->size != expected.size)
    return "its size is now " + std::to_string(now->size) + " bytes, not " +
           std::to_string(expected.size);
  return "its content differs";
}

// The bytes decide: a file only touched (its time changed, as by `touch` or a copy that kept
// nothing else) loses nothing when it is replaced, while a patcher that puts the old time back
// is still caught by the fingerprint.
bool SameContent(const FileStamp& now, const FileStamp& expected) {
  return now.size == expected.size && now.fingerprint == expected.fingerprint;
}

WriteOutcome CheckUnchanged(const WriteTarget& target, const FileStamp& expected) {
  const std::optional<FileStamp> now = StampOfFile(target.real);
  if (now && SameContent(*now, expected)) return WriteOutcome{true, {}};
  WriteOutcome changed = Refused(target.given +
                                 " was changed by another program since it was read or last "
                                 "saved (" +
                                 ChangeDescription(now, expected) + ").");
  changed.changedOnDisk = true;
  return changed;
}

void NoteOtherLinks(const WriteTarget& target, std::vector<std::string>& notices) {
  struct stat st {};
  if (target.lockFd < 0 || ::fstat(target.lockFd, &st) != 0 || st.st_nlink <= 1) return;
  notices.push_back(target.given + " had " + std::to_string(st.st_nlink - 1) +
                    " other name(s) (hard links); they still hold the old bytes.");
}

std::string UserName(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return (entry != nullptr ? std::string(entry->pw_name) + " " : std::string()) + "(" +
         std::to_string(uid) + ")";
}

std::string GroupName(gid_t gid) {
  const group* entry = ::getgrgid(gid);
  return (entry != nullptr ? std::string(entry->gr_name) + " " : std::string()) + "(" +
         std::to_string(gid) + ")";
}

// The owner and group first: changing them clears the set-user-ID and set-group-ID bits the
// mode then restores.
void TakeOverOwner(const std::string& path, int fd, const struct stat& old,
                   std::vector<std::string>& notices) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return;
  if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return;
  if (::fchown(fd, old.st_uid, old.st_gid) == 0) return;
  if (now.st_uid != old.st_uid)
    notices.push_back("The owner of " + path + ", " + UserName(old.st_uid) +
                      ", could not be kept: the saved file belongs to " + UserName(now.st_uid) +
                      ".");
  if (now.st_gid == old.st_gid) return;
  if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) return;
  notices.push_back("The group of " + path + ", " + GroupName(old.st_gid) +
                    ", could not be kept: the saved file has the group " + GroupName(now.st_gid) +
                    ".");
}

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
  return text;
}

// The hidden name's stem: "." and the target's name, shortened where the result would be
// longer than a file name may be.
std::string HiddenStem(const std::string& name) {
  constexpr std::size_t kLongest = NAME_MAX - 1 - kTemporaryMark.size() - kRandomPart;
  return "." + NameWithin(name, kLongest);
}

bool IsOurTemporaryName(const std::string& name) {
  const std::size_t tail = kTemporaryMark.size() + kRandomPart;
  return name.size() > tail + 1 && name[0] == '.' &&
         name.compare(name.size() - tail, kTemporaryMark.size(), kTemporaryMark) == 0;
}

fs::path FolderOf(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// Removes the regular files of `folder` whose names `stale` accepts.
template <typename Predicate>
void RemoveMatching(const fs::path& folder, Predicate stale) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
    if (stale(*it)) fs::remove(it->path(), ignored);
  }
}

}  // namespace

WriteTarget::~WriteTarget() {
  if (lockFd >= 0) ::close(lockFd);  // closing releases the lock
}

WriteTarget::WriteTarget(WriteTarget&& other) noexcept
    : given(std::move(other.given)),
      real(std::move(other.real)),
      lockFd(other.lockFd),
      existed(other.existed) {
  other.lockFd = -1;
}

WriteTarget& WriteTarget::operator=(WriteTarget&& other) noexcept {
  if (this != &other) {
    if (lockFd >= 0) ::close(lockFd);
    given = std::move(other.given);
    real = std::move(other.real);
    lockFd = other.lockFd;
    existed = other.existed;
    other.lockFd = -1;
  }
  return *this;
}

std::string NameWithin(const std::string& name, std::size_t longest) {
  if (name.size() <= longest) return name;
  char tag[20];
  const auto* data = reinterpret_cast<const uint8_t*>(name.data());
  std::snprintf(tag, sizeof tag, "~%016llx",
                static_cast<unsigned long long>(Fingerprint({data, name.size()})));
  return name.substr(0, longest - std::strlen(tag)) + tag;
}

std::string ResolveLinks(const std::string& path) {
  fs::path current(path);
  for (int hop = 0; hop < kLongestLinkChain; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error)) || error) return current.string();
    const fs::path next = fs::read_symlink(current, error);
    if (error) return path;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return path;
}

WriteOutcome PrepareTarget(const std::string& path, const std::optional<FileStamp>& expected,
                           WriteTarget& target, std::vector<std::string>& notices) {
  target.given = path;
  target.real = ResolveLinks(path);
  if (const std::string why = WhyNotWritable(target.real); !why.empty()) {
    return Refused(target.real == path ? why : path + " names " + target.real + ". " + why);
  }
  bool busy = false;
  target.lockFd = LockCurrentFile(target.real, busy);
  struct stat st {};
  target.existed = target.lockFd >= 0 || ::lstat(target.real.c_str(), &st) == 0;
  if (busy)
    return Refused("Another program is saving " + path +
                   " at this moment; it was not replaced. Try again when it has finished.");
  if (expected) {
    WriteOutcome unchanged = CheckUnchanged(target, *expected);
    if (!unchanged.ok) return unchanged;
  }
  NoteOtherLinks(target, notices);
  if (target.lockFd >= 0) {
    RemoveStaleTemporaries(target.real, "");
    RemoveStaleTemporaries(BackupPath(target.given), "");
  }
  RemoveAbandonedTemporaries(FolderOf(target.real).string());
  return WriteOutcome{true, {}};
}

std::string TemporaryPattern(const std::string& path, const char* suffix) {
  const fs::path target(path);
  std::string name = target.filename().string();  // built step by step: GCC 12 misreports
  name += suffix;                                 // the operator+ of a path's string
  std::string hidden = HiddenStem(name);
  hidden += kTemporaryMark;
  hidden += "XXXXXX";
  return (target.parent_path() / hidden).string();
}

void RemoveStaleTemporaries(const std::string& path, const char* suffix) {
  const std::string pattern = fs::path(TemporaryPattern(path, suffix)).filename().string();
  const std::string prefix = pattern.substr(0, pattern.size() - kRandomPart);
  RemoveMatching(FolderOf(path), [&](const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    return name.size() == pattern.size() && name.compare(0, prefix.size(), prefix) == 0;
  });
}

void RemoveAbandonedTemporaries(const std::string& folder) {
  const auto now = fs::file_time_type::clock::now();
  RemoveMatching(folder, [&](const fs::directory_entry& entry) {
    std::error_code error;
    const auto modified = entry.last_write_time(error);
    return IsOurTemporaryName(entry.path().filename().string()) && !error &&
           now - modified > kAbandonedAfter;
  });
}

void TakeOverOwnership(const std::string& path, int fd, std::vector<std::string>& notices) {
  struct stat old {};
  if (::stat(path.c_str(), &old) != 0) {
    if (::fchmod(fd, 0644) != 0)
      notices.push_back("The permissions of the new file " + path +
                        " could not be set: " + std::strerror(errno));
    return;
  }
  TakeOverOwner(path, fd, old, notices);
  const mode_t mode = old.st_mode & 07777;
  if (::fchmod(fd, mode) != 0)
    notices.push_back("The permissions of " + path + " (" + ModeText(mode) +
                      ") could not be kept: " + std::strerror(errno));
}

bool SyncFolderOf(const std::string& path) {
  const fs::path folder = FolderOf(path);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace tesselor
