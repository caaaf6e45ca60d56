// Replacing a set of files that belong together (the parts of a split image, the files of one
// Sonic CD level) so that the set is either all old or all new, never a mixture:
//   1. every file's new content is written and flushed to a temporary file beside it, and a
//      second link to its old content (a copy where links are not possible) is made, with the
//      run's first backup (BackupLog);
//   2. a journal naming every file, temporary and old copy is written beside the first file
//      (save_journal.h);
//   3. each temporary file is renamed over its file;
//   4. the journal is removed: from here the set is new. Then the old copies go.
// A failure in 1 leaves every file as it was; a failure in 3 puts back each file already
// replaced. A set cut off in 2-4 (the program killed) is put back all old by RecoverFileSets,
// which runs at the next save into the folder and when a file of the folder is opened.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/atomic_file.h"

namespace tesselor {

// The steps of a set save, in order; a test's hook runs before each.
enum class FileSetStep {
  kPrepare,        // member's temporary file and old copy
  kWriteJournal,   // once
  kRename,         // member's rename
  kRemoveJournal,  // once
  kRemoveOld,      // member's old copy
  kRollBack,       // member put back after a failure
};

// Runs before each step with the member's index (0 for the steps done once). Tests arm it to
// stop the process at a chosen step or to make a step fail; the program never sets it.
using FileSetHook = std::function<void(FileSetStep step, std::size_t member)>;
void SetFileSetHookForTesting(FileSetHook hook);

// Writes `files` (all in one folder) as one set. A lone file is written by WriteFileAtomically.
// On failure the error ends by saying exactly which files are as they were and which are new;
// `backups->written` lists the files left new (all of them on success). A set of the folder
// whose save was cut off is put back first; `recovered` receives what RecoverFileSets said.
WriteOutcome WriteFileSet(std::span<const FileContent> files, BackupLog* backups = nullptr,
                          std::vector<std::string>* recovered = nullptr);

// Puts back every set left half-replaced in `folder` (a journal of ours found there) and
// returns one notice for each journal found: which files were put back, or which could not be
// and in what state each file is. No notice when there was nothing to recover.
std::vector<std::string> RecoverFileSets(const std::string& folder);

// The folder holding `path` ("." for a bare name).
std::string FolderOfFile(const std::string& path);

}  // namespace tesselor
