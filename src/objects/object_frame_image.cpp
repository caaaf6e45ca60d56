#include "objects/object_frame_image.h"

namespace tesselor {
namespace {

constexpr int kSide = 8;
constexpr uint32_t kPatternBytes = 32;
constexpr uint16_t kPatternNumber = 0x07FF;
constexpr uint16_t kFlipXBit = 0x0800, kFlipYBit = 0x1000, kPriorityBit = 0x8000;
constexpr int kPaletteShift = 13;
constexpr int kColours = 16;

// Colour of pixel (px, py) of pattern `pattern`, 0 when the pattern is not in video memory.
uint8_t PatternColour(std::span<const uint8_t> videoMemory, uint32_t pattern, int px, int py) {
  const uint64_t at = uint64_t{pattern} * kPatternBytes + uint64_t(py) * 4 + uint64_t(px) / 2;
  if (at >= videoMemory.size()) return 0;
  const uint8_t pair = videoMemory[at];
  return px % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

void PaintPiece(std::span<const uint8_t> videoMemory, const MappingPiece& piece, uint16_t word,
                const MappingBox& box, ObjectFrameImage& result) {
  SpriteImage& out = word & kPriorityBit ? result.high : result.image;
  SpriteImage& other = word & kPriorityBit ? result.image : result.high;
  const bool flipX = word & kFlipXBit, flipY = word & kFlipYBit;
  const uint8_t line = static_cast<uint8_t>((word >> kPaletteShift & 3) * kColours);
  const int w = piece.width * kSide, h = piece.height * kSide;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = flipX ? w - 1 - x : x, sy = flipY ? h - 1 - y : y;
      const uint32_t pattern =
          (word & kPatternNumber) + uint32_t(sy / kSide) + uint32_t(sx / kSide) * piece.height;
      const uint8_t colour = PatternColour(videoMemory, pattern, sx % kSide, sy % kSide);
      if (colour == 0) continue;
      const int ox = piece.x + x - box.left, oy = piece.y + y - box.top;
      const size_t at = size_t(oy) * out.width + size_t(ox);
      out.frame[at] = static_cast<uint8_t>(line + colour);
      other.frame[at] = 0;
    }
  }
}

}  // namespace

ObjectFrameImage BuildObjectFrameImage(std::span<const uint8_t> videoMemory,
                                       std::span<const MappingPiece> pieces,
                                       uint16_t objectPatternWord) {
  ObjectFrameImage result;
  const MappingBox box = MappingFrameBox(pieces);
  InitSpriteImage(result.image, uint32_t(box.right - box.left), uint32_t(box.bottom - box.top));
  result.image.frame.assign(size_t{result.image.width} * result.image.height, 0);
  result.high = result.image;
  result.dx = static_cast<int16_t>(box.left);
  result.dy = static_cast<int16_t>(box.top);
  // Pieces are drawn last first, so the first piece lies on top as the game's first sprite.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    const uint16_t word = static_cast<uint16_t>(it->patternWord + objectPatternWord);
    PaintPiece(videoMemory, *it, word, box, result);
  }
  return result;
}

}  // namespace tesselor
