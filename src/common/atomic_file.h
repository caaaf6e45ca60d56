// Writing whole files so that a failed or interrupted write never damages the file that was
// there: the bytes go to a temporary file in the target's directory, which is flushed and then
// renamed over the target. A file the user may not write (no permission, read-only mode, a
// read-only file system) is never replaced, even where the directory would allow the rename.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/file_stamp.h"

namespace tesselor {

struct WriteOutcome {
  bool ok = false;
  std::string error;  // what went wrong, for the user, when !ok
  // The file was not replaced because it is no longer what the program last read or wrote
  // (another program changed it): the caller may ask the user and write again without the
  // stamp.
  bool changedOnDisk = false;
  // What a successful write could not keep as it was (the file's other hard links, its owner,
  // group or permissions), for the user.
  std::vector<std::string> notices;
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
  // What those writes could not keep (WriteOutcome::notices), oldest first; callers clear it.
  std::vector<std::string> notices;
};

// Lets the next replacement of `path` keep a backup again (its content then replaces the
// backup kept before): for a file another program changed, whose content would else be lost.
void ForgetBackup(BackupLog& backups, const std::string& path);

// The path of the backup kept for `path`: NAME.bak, its name shortened where NAME.bak would be
// longer than a file name may be.
std::string BackupPath(const std::string& path);

// Why `path` may not be replaced by this user, or "" when it may (also when it does not exist).
// Anything but a regular file (a folder, a device, a FIFO, a socket) is never replaced.
std::string WhyNotWritable(const std::string& path);

// Every writer below works the same way on each target: a symbolic link is followed and the
// file it names replaced (the link stays a link); the target is locked (advisory, against other
// writers of this program) for the whole write, a second writer waiting briefly and then
// failing; with an `expected` stamp, a file that differs from it is left alone (changedOnDisk);
// the new file gets the old one's permissions, and its owner and group where this user may set
// them. Hidden temporary files left beside the target by an interrupted save are removed.
WriteOutcome WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                 BackupLog* backups = nullptr,
                                 const std::optional<FileStamp>& expected = std::nullopt);

// One file of a set written together (file_set.h writes a set).
struct FileContent {
  std::string path;
  std::vector<uint8_t> bytes;
  std::optional<FileStamp> expected = std::nullopt;  // as for WriteFileAtomically
};

// The first steps of a replacement, for the writer of sets: the checks WriteFileAtomically
// makes (against `expected` when given), then the new content written and flushed to a
// temporary file beside the file `path` names, whose path `temporary` receives. Nothing is left
// behind on failure. The set's writer renames it over `path`'s file itself, and holds no lock
// for the renames.
WriteOutcome PrepareReplacement(const std::string& path, std::span<const uint8_t> bytes,
                                std::string& temporary,
                                const std::optional<FileStamp>& expected = std::nullopt);

// Keeps the run's first backup of `path` as WriteFileAtomically does (nothing when one was kept
// before, backups are off or the file does not exist).
WriteOutcome KeepFirstBackup(const std::string& path, BackupLog* backups);

// Overwrites `bytes.size()` bytes at `offset` of an existing file the same way: a copy of the
// file is patched, flushed and renamed over it. The file never changes length; a range that
// does not lie inside the file is refused and nothing is written.
WriteOutcome PatchFileAtomically(const std::string& path, uint64_t offset,
                                 std::span<const uint8_t> bytes, BackupLog* backups = nullptr);

}  // namespace tesselor
