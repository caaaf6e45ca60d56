#include "objects/object_code_sprites.h"

#include <vector>

#include "objects/sprite_mappings.h"

namespace tesselor {

const ObjectCodeSprite* ObjectCodeSprites::For(const PlacementRecord& record) const {
  const ObjectCodeSprite& sprite = byId[record.type & game.idMask & 0xFF];
  return sprite.drawn ? &sprite : nullptr;
}

uint8_t ObjectCodeSprites::FlipOf(const PlacementRecord& record) const {
  return static_cast<uint8_t>(record.y >> game.flipShift & 3);
}

ObjectCodeSprites BuildObjectCodeSprites(std::span<const uint8_t> rom, const ObjectCodeGame& game,
                                         std::span<const uint8_t> videoMemory) {
  ObjectCodeSprites sprites;
  sprites.game = game;
  sprites.appearances = FindObjectAppearances(rom, game);
  std::vector<MappingPiece> pieces;
  for (int id = 1; id < kObjectIds; ++id) {
    const ObjectAppearance& a = sprites.appearances.byId[id];
    if (a.source == AppearanceSource::kNotFound) continue;
    if (!ReadMappingFrame(rom, game.format, a.mappings, a.frame, pieces) || pieces.empty()) {
      continue;
    }
    sprites.byId[id].frame = BuildObjectFrameImage(videoMemory, pieces, a.patternWord);
    sprites.byId[id].drawn = true;
  }
  return sprites;
}

ObjectCodeBox DrawnFrameBox(const ObjectCodeSprite& sprite, uint8_t flip) {
  const int32_t w = int32_t(sprite.frame.image.width), h = int32_t(sprite.frame.image.height);
  ObjectCodeBox box{sprite.frame.dx, sprite.frame.dy, sprite.frame.dx + w, sprite.frame.dy + h};
  // Mirroring puts the pixel at offset o at -1 - o.
  if (flip & 1) box = {-box.right, box.top, -box.left, box.bottom};
  if (flip & 2) box = {box.left, -box.bottom, box.right, -box.top};
  return box;
}

}  // namespace tesselor
