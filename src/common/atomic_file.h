// Writing whole files so that a failed or interrupted write never damages the file that was
// there: the bytes go to a temporary file in the target's directory, which is flushed and then
// renamed over the target. A file the user may not write (no permission, read-only mode, a
// read-only file system) is never replaced, even where the directory would allow the rename.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace tesselor {

struct WriteOutcome {
  bool ok = false;
  std::string error;  // what went wrong, for the user, when !ok
};

// The one generation of backups kept while the program runs: the first time a file is
// replaced, its previous content is kept beside it as NAME.bak (a .bak of an earlier run is
// replaced). Later replacements of the same file keep that first backup.
// The log also lists every file written through it, so that an operation can tell the user
// truthfully which files it changed.
struct BackupLog {
  bool enabled = true;
  std::set<std::string> backedUp;    // the files backed up during this run
  std::vector<std::string> written;  // files replaced or created, oldest first; callers clear it
};

// The path of the backup kept for `path`.
std::string BackupPath(const std::string& path);

// Why `path` may not be replaced by this user, or "" when it may (also when it does not exist).
std::string WhyNotWritable(const std::string& path);

WriteOutcome WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                 BackupLog* backups = nullptr);

// One file of a set written together (file_set.h writes a set).
struct FileContent {
  std::string path;
  std::vector<uint8_t> bytes;
};

// The first steps of a replacement, for the writer of sets: the checks WriteFileAtomically
// makes, then the new content written and flushed to a temporary file beside `path`, whose path
// `temporary` receives. Nothing is left behind on failure.
WriteOutcome PrepareReplacement(const std::string& path, std::span<const uint8_t> bytes,
                                std::string& temporary);

// Keeps the run's first backup of `path` as WriteFileAtomically does (nothing when one was kept
// before, backups are off or the file does not exist).
WriteOutcome KeepFirstBackup(const std::string& path, BackupLog* backups);

// Overwrites `bytes.size()` bytes at `offset` of an existing file the same way: a copy of the
// file is patched, flushed and renamed over it. The file never changes length; a range that
// does not lie inside the file is refused and nothing is written.
WriteOutcome PatchFileAtomically(const std::string& path, uint64_t offset,
                                 std::span<const uint8_t> bytes, BackupLog* backups = nullptr);

}  // namespace tesselor
