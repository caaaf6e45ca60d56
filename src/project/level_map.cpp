#include "project/level_map.h"

#include <algorithm>
#include <optional>
#include <set>
#include <span>

namespace tesselor::project {
namespace {

using Bytes = std::span<const uint8_t>;

// Files of different content may all hold a stream (one padded, one not): then it is not known
// which the build lays out, and none is chosen.
enum class Lookup { kNone, kFound, kDiffering };

Lookup Find(const ContentIndex& index, Bytes bytes, StreamPiece& piece) {
  const std::vector<ContentMatch> matches = index.FindWhole(bytes);
  if (matches.empty()) return Lookup::kNone;
  const std::vector<uint8_t>& first = index.files()[matches[0].file].bytes;
  piece.files.clear();
  for (const ContentMatch& match : matches) {
    if (index.files()[match.file].bytes != first) return Lookup::kDiffering;
    piece.files.push_back(match.file);
  }
  piece.length = bytes.size();
  piece.padding = matches[0].padding;
  return Lookup::kFound;
}

// A list's file holds its entries, with or without the end mark.
Lookup FindList(const ContentIndex& index, const LevelStream& s, StreamPiece& piece) {
  // The end mark as the image has it, or its first word alone (a ring list's "dc.w $FFFF").
  for (std::size_t mark = s.endMark.size(); mark >= 2; mark = mark > 2 ? 2 : 0) {
    std::vector<uint8_t> marked = s.bytes;
    marked.insert(marked.end(), s.endMark.begin(),
                  s.endMark.begin() + static_cast<std::ptrdiff_t>(mark));
    const Lookup withMark = Find(index, marked, piece);
    if (withMark != Lookup::kNone) {
      piece.endMarkBytes = mark;
      piece.length = s.bytes.size();
      return withMark;
    }
  }
  // A list may itself be empty: then only a file holding its end mark names it.
  if (s.bytes.empty()) return Lookup::kNone;
  return Find(index, s.bytes, piece);
}

// Palettes and start positions are a few hundred bytes at most; a longer stream (a table entry
// that names no real palette) is not split, which would take a lookup at every word.
constexpr std::size_t kLongestSplitStream = 512;

// Splits the bytes from `offset` on into whole files laid one after another, at even offsets
// (colours and positions are words), the longest first piece tried first. `failed` holds the
// offsets from which no split was found, so each is tried once.
std::optional<std::vector<StreamPiece>> Split(const ContentIndex& index, Bytes all,
                                              std::size_t offset, std::set<std::size_t>& failed,
                                              bool& differing) {
  const Bytes bytes = all.subspan(offset);
  if (bytes.empty()) return std::vector<StreamPiece>{};
  if (failed.contains(offset)) return std::nullopt;
  for (std::size_t length = bytes.size() & ~std::size_t{1}; length >= 2; length -= 2) {
    StreamPiece piece;
    const Lookup found = Find(index, bytes.first(length), piece);
    if (found == Lookup::kDiffering) differing = true;
    if (found != Lookup::kFound || piece.padding != 0) continue;
    piece.offset = offset;
    auto rest = Split(index, all, offset + length, failed, differing);
    if (!rest) continue;
    rest->insert(rest->begin(), piece);
    return rest;
  }
  failed.insert(offset);
  return std::nullopt;
}

}  // namespace

LevelMap MapLevelStreams(const std::vector<LevelStream>& streams, const ContentIndex& index) {
  LevelMap map;
  map.files = &index.files();
  for (const LevelStream& s : streams) {
    MappedStream mapped{s, {}};
    StreamPiece piece;
    Lookup found = Lookup::kNone;
    if (!s.bytes.empty() || s.form == StreamForm::kList) {
      found = s.form == StreamForm::kList ? FindList(index, s, piece) : Find(index, s.bytes, piece);
    }
    if (found == Lookup::kFound) {
      mapped.pieces.push_back(piece);
    } else if (s.form == StreamForm::kConcatenated && found == Lookup::kNone) {
      bool differing = false;
      std::set<std::size_t> failed;
      std::optional<std::vector<StreamPiece>> pieces;
      if (s.bytes.size() <= kLongestSplitStream)
        pieces = Split(index, s.bytes, 0, failed, differing);
      if (pieces && pieces->size() > 1)
        mapped.pieces = std::move(*pieces);
      else if (differing)
        found = Lookup::kDiffering;
    }
    if (mapped.pieces.empty()) {
      map.unmapped.push_back(StreamName(s) + (found == Lookup::kDiffering
                                                  ? " (several files of different content)"
                                                  : " (no file holds it)"));
    }
    map.streams.push_back(std::move(mapped));
  }
  return map;
}

std::vector<const MappedStream*> LevelMap::SharingWith(const MappedStream& of) const {
  std::vector<const MappedStream*> sharing;
  const auto holds = [](const MappedStream& m, std::size_t file) {
    return std::any_of(m.pieces.begin(), m.pieces.end(), [&](const StreamPiece& p) {
      return std::find(p.files.begin(), p.files.end(), file) != p.files.end();
    });
  };
  for (const MappedStream& other : streams) {
    if (&other == &of) continue;
    const bool shares = std::any_of(of.pieces.begin(), of.pieces.end(), [&](const StreamPiece& p) {
      return std::any_of(p.files.begin(), p.files.end(),
                         [&](std::size_t file) { return holds(other, file); });
    });
    if (shares) sharing.push_back(&other);
  }
  return sharing;
}

std::string UnmappedMessage(const LevelMap& map) {
  if (map.unmapped.empty()) return {};
  std::string text =
      "These level data match no single project file and are not written to the "
      "project:";
  for (const std::string& name : map.unmapped) text += "\n  " + name;
  return text;
}

}  // namespace tesselor::project
