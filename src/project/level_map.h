// Which project file holds each level stream the ROM image holds, found by content alone. The
// map is made anew at every opening and never stored, so it cannot go stale.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "project/content_index.h"
#include "project/level_stream.h"

namespace tesselor::project {

// One part of a stream and the files that hold it (several only when their bytes are the same).
struct StreamPiece {
  std::size_t offset = 0, length = 0;  // in the stream's bytes
  std::vector<std::size_t> files;      // indices in the index's files
  std::size_t padding = 0;             // zero bytes the files have past the piece
  std::size_t endMarkBytes = 0;        // how much of a list's end mark its file holds
};

struct MappedStream {
  LevelStream stream;
  std::vector<StreamPiece> pieces;  // empty: no file, or files that differ (see LevelMap)
};

struct LevelMap {
  std::vector<MappedStream> streams;  // every stream given, mapped or not
  // The streams that no file holds, or that several files of different content hold: these
  // are never written to the project.
  std::vector<std::string> unmapped;
  std::vector<DataFile> const* files = nullptr;

  bool Mapped(const MappedStream& m) const { return !m.pieces.empty(); }
  // The streams other than `of` that one of its files also holds.
  std::vector<const MappedStream*> SharingWith(const MappedStream& of) const;
};

// Maps each stream through `index`. Empty streams are not looked up (they are unmapped).
LevelMap MapLevelStreams(const std::vector<LevelStream>& streams, const ContentIndex& index);

// The one message that names every unmapped kind, empty when all were mapped.
std::string UnmappedMessage(const LevelMap& map);

}  // namespace tesselor::project
