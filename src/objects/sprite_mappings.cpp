#include "objects/sprite_mappings.h"

#include <algorithm>

#include "common/bytes.h"

namespace tesselor {
namespace {

constexpr int kPatternSide = 8;

struct FormatRow {
  uint32_t countBytes;
  uint32_t pieceBytes;
  uint32_t patternAt;  // within a piece
  uint32_t xAt;
  bool wideX;  // x is a signed word, else a signed byte
};

// Indexed by MappingFormat.
constexpr FormatRow kFormats[] = {
    {1, 5, 2, 4, false},
    {2, 8, 2, 6, true},
    {2, 6, 2, 4, true},
};

}  // namespace

bool ReadMappingFrame(std::span<const uint8_t> rom, MappingFormat format, uint32_t mappings,
                      uint32_t frame, std::vector<MappingPiece>& pieces) {
  pieces.clear();
  const FormatRow& row = kFormats[static_cast<int>(format)];
  const uint64_t offsetAt = uint64_t{mappings} + uint64_t{frame} * 2;
  if (!InBounds(rom.size(), offsetAt, 2)) return false;
  const uint64_t at = uint64_t{mappings} + Read16BE(&rom[offsetAt]);
  if (!InBounds(rom.size(), at, row.countBytes)) return false;
  const uint32_t count = row.countBytes == 1 ? rom[at] : Read16BE(&rom[at]);
  if (count > kMostMappingPieces) return false;
  const uint64_t first = at + row.countBytes;
  if (!InBounds(rom.size(), first, uint64_t{count} * row.pieceBytes)) return false;
  std::vector<MappingPiece> read;
  for (uint32_t k = 0; k < count; ++k) {
    const uint8_t* p = &rom[first + uint64_t{k} * row.pieceBytes];
    MappingPiece piece;
    piece.y = static_cast<int8_t>(p[0]);
    piece.width = static_cast<uint8_t>((p[1] >> 2 & 3) + 1);
    piece.height = static_cast<uint8_t>((p[1] & 3) + 1);
    piece.patternWord = Read16BE(p + row.patternAt);
    piece.x = row.wideX ? static_cast<int16_t>(Read16BE(p + row.xAt))
                        : static_cast<int16_t>(static_cast<int8_t>(p[row.xAt]));
    read.push_back(piece);
  }
  pieces = std::move(read);
  return true;
}

MappingBox MappingFrameBox(std::span<const MappingPiece> pieces) {
  if (pieces.empty()) return {};
  MappingBox box{pieces[0].x, pieces[0].y, pieces[0].x, pieces[0].y};
  for (const MappingPiece& piece : pieces) {
    box.left = std::min<int32_t>(box.left, piece.x);
    box.top = std::min<int32_t>(box.top, piece.y);
    box.right = std::max<int32_t>(box.right, piece.x + piece.width * kPatternSide);
    box.bottom = std::max<int32_t>(box.bottom, piece.y + piece.height * kPatternSide);
  }
  return box;
}

}  // namespace tesselor
