// The guards around replacing one file, shared by the atomic writers: which file a path names
// (symbolic links followed), whether it may be replaced at all, the advisory lock held while it
// is written, the check that nobody changed it since it was read, the owner, group and mode the
// replacement takes over, and the naming of the hidden temporary files beside it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/file_stamp.h"

namespace tesselor {

// One file about to be replaced, locked from PrepareTarget until the object goes.
class WriteTarget {
 public:
  WriteTarget() = default;
  ~WriteTarget();
  WriteTarget(WriteTarget&& other) noexcept;
  WriteTarget& operator=(WriteTarget&& other) noexcept;
  WriteTarget(const WriteTarget&) = delete;
  WriteTarget& operator=(const WriteTarget&) = delete;

  std::string given;     // the path as the caller named it (its backup is kept beside it)
  std::string real;      // the file that is replaced: `given` with symbolic links followed
  int lockFd = -1;       // the old file, open and locked; -1 for a new file
  bool existed = false;  // whether a file was there when the save began
};

// `name` where it has at most `longest` bytes; else its start with a fingerprint of the whole
// name, `longest` bytes in all, so that two long names sharing a start still differ.
std::string NameWithin(const std::string& name, std::size_t longest);

// Follows the symbolic links of `path` (a dangling one names the file to create); `path` itself
// when it is no link or the links loop.
std::string ResolveLinks(const std::string& path);

// Resolves, refuses what may not be replaced, locks, and compares the file with `expected`.
// Notices about what the replacement will change (the file's other hard links) go in
// `notices`.
WriteOutcome PrepareTarget(const std::string& path, const std::optional<FileStamp>& expected,
                           WriteTarget& target, std::vector<std::string>& notices);

// The new content written and flushed to a temporary file beside the prepared target's file,
// whose path `temporary` receives; nothing is left behind on failure. For the writer of sets,
// which holds every member's target (and lock) until its renames are done.
WriteOutcome WriteReplacement(const WriteTarget& target, std::span<const uint8_t> bytes,
                              std::string& temporary);

// Renames `temporary` over the target's file; a file that did not exist when the save began is
// only created, never replaced, where the file system can tell.
bool MoveIntoPlace(const std::string& temporary, const WriteTarget& target);

// The hidden temporary name pattern (for mkstemp) beside `path`, kept within the system's
// limit on a file name's length however long the target's name is.
std::string TemporaryPattern(const std::string& path, const char* suffix);

// Removes the hidden temporary files an interrupted save of `path` left (held under the
// target's lock, no other save of it is running).
void RemoveStaleTemporaries(const std::string& path, const char* suffix);

// Removes this program's temporary files in `folder` that are too old to belong to a save
// still running (those of files other than the one being saved, or of new files).
void RemoveAbandonedTemporaries(const std::string& folder);

// Gives the new file `fd` the owner, group and permissions of the file at `path` (0644 for a
// new file); what could not be kept is said in `notices`.
void TakeOverOwnership(const std::string& path, int fd, std::vector<std::string>& notices);

// Flushes the directory holding `path`, so that a rename in it survives a power loss.
bool SyncFolderOf(const std::string& path);

}  // namespace tesselor
