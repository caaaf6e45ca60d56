#include "render/draw_collision.h"

#include <cstdio>
#include <cstdlib>

#include "render/draw_plane.h"

namespace tesselor {
namespace {

constexpr int32_t kBlockSide = 16;

// The colours of the solidity values 1-3; the shapes are mixed into the level through a palette
// of their own, so that the level's and the interface's colours stay as they are.
ScreenPalette MakeSolidityPalette() {
  ScreenPalette palette{};
  palette[kSolidTop] = {255, 255, 0, 0};                  // top only: yellow
  palette[kSolidSides] = {255, 0, 255, 0};                // left, right and bottom only: magenta
  palette[kSolidTop | kSolidSides] = {255, 255, 255, 0};  // all sides: white
  return palette;
}
const ScreenPalette kSolidityPalette = MakeSolidityPalette();

bool BothPlanesHaveASize(const LevelBuffers& level) {
  return level.layoutWidth[0] != 0 && level.layoutHeight[0] != 0 && level.layoutWidth[1] != 0 &&
         level.layoutHeight[1] != 0;
}

int PathOf(uint8_t view) {
  return view == kCollisionPath2 ? 1 : 0;
}

// The chunk a layout byte names, or -1 for the empty chunk of 256-pixel chunks.
int ChunkOf(uint8_t cell, bool large) {
  if (!large) return cell;
  return (cell & kChunkNumberMask) == 0 ? -1 : (cell & kChunkNumberMask) - 1;
}

void DrawShape(const PixelTarget& target, uint8_t format, const CollisionShapes& shapes, int shape,
               uint8_t flip, uint8_t solidity, int32_t left, int32_t top) {
  for (int x = 0; x < kBlockSide; ++x) {
    const int height = FlippedHeight(shapes, shape, x, flip);
    if (height == 0) continue;
    const int length = std::abs(height) > kBlockSide ? kBlockSide : std::abs(height);
    const int first = height > 0 ? kBlockSide - length : 0;
    for (int y = first; y < first + length; ++y) {
      WriteBlendedPixel(left + x, top + y, solidity, target, format);
    }
  }
}

void DrawAngle(DrawContext& c, const FontImages& font, uint8_t angle, int32_t left, int32_t top) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", angle);
  DrawText(c.display, c.screenPalette, font, text, left, top + 4);
}

}  // namespace

PaletteEntry SolidityColour(uint8_t solidity) { return kSolidityPalette[solidity & 3]; }

uint8_t NextCollisionView(uint8_t view, const CollisionData& collision) {
  if (collision.pathCount == 0 || !collision.shapes.held) return kCollisionOff;
  uint8_t next = static_cast<uint8_t>((view + 1) % 4);
  if (next == kCollisionPath2 && collision.pathCount < 2) next = kCollisionAngles;
  return next;
}

bool ShapePixelSolid(const CollisionShapes& shapes, int shape, uint8_t flip, int x, int y) {
  const int height = FlippedHeight(shapes, shape, x, flip);
  if (height > 0) return y >= kBlockSide - height;
  return y < -height;
}

uint8_t CellSolidity(const ChunkCell& cell, uint8_t view) {
  return (PathOf(view) == 1 ? cell.solidity2 : cell.solidity) & (kSolidTop | kSolidSides);
}

void DrawCollision(DrawContext& c, uint8_t view, const FontImages& font) {
  const LevelBuffers& level = c.level;
  const CollisionData& collision = level.collision;
  if (view == kCollisionOff || c.view.currentPlane != 0 || !BothPlanesHaveASize(level)) return;
  const int path = PathOf(view);
  if (!collision.shapes.held || path >= collision.pathCount) return;
  PixelTarget target = TargetOf(c.display, c.screenPalette);
  target.palette = &kSolidityPalette;
  const bool large = c.game.chunkSize == 256;
  const int32_t size = large ? 256 : 128;
  const int32_t side = size / kBlockSide;
  const std::vector<uint8_t>& cells = level.layoutPlanes[0];
  const int32_t width = level.layoutWidth[0], height = level.layoutHeight[0];
  // Blocks, not chunks: only those that touch the view are visited.
  const int32_t firstX = c.view.scrollX / kBlockSide, firstY = c.view.scrollY / kBlockSide;
  const int32_t lastX = (c.view.scrollX + kScreenWidth - 1) / kBlockSide;
  const int32_t lastY = (c.view.scrollY + kScreenHeight - 1) / kBlockSide;
  for (int32_t by = firstY < 0 ? 0 : firstY; by <= lastY && by / side < height; ++by) {
    for (int32_t bx = firstX < 0 ? 0 : firstX; bx <= lastX && bx / side < width; ++bx) {
      const size_t index = size_t(width) * size_t(by / side) + size_t(bx / side);
      if (index >= cells.size()) continue;
      const int chunk = ChunkOf(cells[index], large);
      if (chunk < 0 || chunk >= kMaxChunkCount) continue;
      const ChunkCell& cell = level.chunkCells[size_t(chunk) * kMaxCellsPerChunk +
                                               size_t((by % side) * side + bx % side)];
      const uint8_t solidity = CellSolidity(cell, view);
      const uint8_t shape = collision.ShapeOf(path, cell.block);
      // As FindFloor does, block 0 is never solid.
      if (solidity == 0 || shape == 0 || cell.block == 0) continue;
      const int32_t left = bx * kBlockSide - c.view.scrollX;
      const int32_t top = by * kBlockSide - c.view.scrollY;
      DrawShape(target, c.display.desktopFormat, collision.shapes, shape, cell.flip, solidity, left,
                top);
      if (view == kCollisionAngles) DrawAngle(c, font, collision.shapes.angles[shape], left, top);
    }
  }
}

}  // namespace tesselor
