// Saving level streams into the project files they were mapped to, each in the file's own form:
// a stream as the ROM image now holds it (the same compression: the game's writers packed it),
// with the zero padding and the end mark the file had, split again over the files a stream was
// made of. Every file goes through the atomic writer with its backup; assembler sources are
// never among them (the index never reads them).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "project/level_map.h"

namespace tesselor::project {

struct ProjectSaveReport {
  std::vector<std::string> written;  // files replaced, relative to the project folder
  // Changed streams not written, and why; the written files that several levels share, each
  // with the levels' streams it holds.
  std::vector<std::string> refused, shared;
  bool ok() const { return refused.empty(); }
  // One message for the user: what was written, what levels that changed too, what was not.
  std::string Message() const;
};

// The bytes the file of `piece` gets for `bytes` (the piece's part of the stream now): the
// list's end mark as the file had it, then the file's zero padding.
std::vector<uint8_t> FileBytesFor(const LevelStream& now, const StreamPiece& piece,
                                  std::span<const uint8_t> bytes);

// Writes each stream of `now` whose bytes differ from the mapped stream of the same level and
// kind into its files under `root`. An unmapped stream, one held by several files, a split
// stream whose length changed, or one whose file another level now wants different bytes in
// is refused and named; nothing of a refused stream is written. A file is written once.
ProjectSaveReport SaveChangedStreams(const std::filesystem::path& root, const LevelMap& map,
                                     const std::vector<LevelStream>& now, BackupLog* backups);

}  // namespace tesselor::project
