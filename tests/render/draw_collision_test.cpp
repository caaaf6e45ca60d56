#include "render/draw_collision.h"

#include <gtest/gtest.h>

#include "render/pcx_image.h"
#include "render_scene.h"

namespace tesselor::testing {
namespace {

constexpr int kBackground = 250;

// A zone with a few shapes: a ramp rising to the right, a half-height step, a shape that hangs
// from the top, and a full block; two paths naming them differently.
void PutShapes(CollisionData& collision) {
  CollisionShapes& shapes = collision.shapes;
  for (int c = 0; c < 16; ++c) {
    shapes.heights[1 * 16 + c] = static_cast<int8_t>(c + 1);
    shapes.heights[2 * 16 + c] = static_cast<int8_t>(c < 8 ? 0 : 8);
    shapes.heights[3 * 16 + c] = static_cast<int8_t>(-(c % 5) - 1);
    shapes.heights[4 * 16 + c] = 16;
  }
  shapes.angles = {};
  shapes.angles[1] = 0xE0;
  shapes.angles[2] = kFlatAngle;
  shapes.angles[3] = 0x80;
  shapes.held = true;
  collision.paths[0].shapeOf = {0, 1, 2, 3, 4};
  collision.paths[1].shapeOf = {0, 4, 3, 2, 1};
  collision.pathCount = 2;
}

// Whether a block's pixel is solid, from the height bytes alone: the flip picks the column the
// pixel reads and mirrors its row; a positive height fills from the bottom, a negative one from
// the top.
bool ReferenceSolid(const CollisionShapes& shapes, int shape, int flip, int px, int py) {
  const int column = (flip & 1) ? 15 - px : px;
  const int row = (flip & 2) ? 15 - py : py;
  const int h = static_cast<int8_t>(shapes.heights[shape * 16 + column]);
  return h > 0 ? row >= 16 - h : h < 0 && row < -h;
}

class DrawCollisionTest : public ::testing::TestWithParam<int> {
 protected:
  DrawCollisionTest() : s(GetParam()) {
    s.game.chunkSize = 128;
    PutShapes(s.level->collision);
    // Plane A: two columns of chunks 1 and 2; plane B must have a size for anything to draw.
    for (int plane : {0, 1}) {
      s.level->layoutWidth[plane] = 2;
      s.level->layoutHeight[plane] = 1;
      s.level->layoutPlanes[plane] = {1, 2};
    }
    // Every block 0-4 with every flip and every solidity on both paths, along chunk 1's rows.
    for (int i = 0; i < 64; ++i) {
      ChunkCell& cell = s.level->Chunk(1, i);
      cell.block = static_cast<uint16_t>(i % 5);
      cell.flip = static_cast<uint8_t>((i / 5) % 4);
      cell.solidity = static_cast<uint8_t>((i / 3) % 4);
      cell.solidity2 = static_cast<uint8_t>((i / 7) % 4);
    }
    s.level->Chunk(2, 0) = {.block = 4, .flip = 0, .solidity = 3, .solidity2 = 3};
    s.Clear(kBackground);
  }

  // The pixel a cell leaves at screen pixel (x, y) with the view showing `path`.
  uint32_t Expected(int x, int y, int path) const {
    const uint32_t old = FormatPixel(s.format, kBackground, s.palette[kBackground]);
    const int lx = x + s.view.scrollX, ly = y + s.view.scrollY;
    const int chunk = s.level->layoutPlanes[0][lx / 128];
    const ChunkCell& cell =
        s.level->chunkCells[chunk * 256 + (ly % 128) / 16 * 8 + (lx % 128) / 16];
    const int solidity = path == 0 ? cell.solidity : cell.solidity2;
    const int shape = s.level->collision.paths[path].shapeOf[cell.block];
    if (solidity == 0 || cell.block == 0 ||
        !ReferenceSolid(s.level->collision.shapes, shape, cell.flip, lx % 16, ly % 16)) {
      return old;
    }
    return BlendedPixel(s.format, solidity, SolidityColour(static_cast<uint8_t>(solidity)), old);
  }

  void ExpectPath(int path) {
    int mismatches = 0;
    for (int y = 0; y < 128 - s.view.scrollY; ++y) {
      for (int x = 0; x < 256 - s.view.scrollX; ++x) {
        if (s.PixelAt(x, y) != Expected(x, y, path) && ++mismatches <= 5) {
          ADD_FAILURE() << "path " << path << " pixel (" << x << ", " << y << ")";
        }
      }
    }
    // Nothing below the plane.
    EXPECT_EQ(s.IndexAt(10, 200), kBackground);
  }

  Scene s;
};

TEST_P(DrawCollisionTest, EachPathDrawsItsShapesFlippedAndColouredBySolidity) {
  if (s.format == 8) GTEST_SKIP() << "an indexed display cannot mix colours";
  for (uint8_t view : {kCollisionPath1, kCollisionPath2}) {
    for (int scroll : {0, 24}) {
      s.Clear(kBackground);
      s.view.scrollX = scroll;
      s.view.scrollY = scroll / 3;
      DrawContext c = s.Context();
      DrawCollision(c, view, FontImages{});
      ExpectPath(view == kCollisionPath2 ? 1 : 0);
    }
  }
}

TEST_P(DrawCollisionTest, OffPlaneBOrNoCollisionDrawsNothing) {
  struct Case {
    const char* name;
    uint8_t view;
    uint8_t plane;
    uint8_t pathCount;
  };
  for (const Case& c :
       {Case{"off", kCollisionOff, 0, 2}, Case{"plane B", kCollisionPath1, 1, 2},
        Case{"no second path", kCollisionPath2, 0, 1}, Case{"none read", kCollisionPath1, 0, 0}}) {
    s.Clear(kBackground);
    s.view.currentPlane = c.plane;
    s.level->collision.pathCount = c.pathCount;
    DrawContext context = s.Context();
    DrawCollision(context, c.view, FontImages{});
    ExpectIndices(
        s, 0, 0, 640, 480, [](int, int) { return -1; }, kBackground);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, DrawCollisionTest, ::testing::ValuesIn(kAllFormats));

// A font whose every glyph is a solid cell of colour code mod 64 + 1.
FontImages SolidFont() {
  PcxImage sheet;
  for (int g = 0; g < kGlyphCount; ++g) {
    const int left = 1 + 9 * (g % 34), top = 1 + 9 * (g / 34);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        sheet.pixels[(top + r) * kSheetWidth + left + c] =
            static_cast<uint8_t>((kFirstGlyphCode + g) % 64 + 1);
  }
  FontImages font;
  CutFontImages(sheet, font);
  return font;
}

TEST(CollisionView, TheAngleViewWritesEachShapesAngleInHex) {
  Scene s(32);
  s.game.chunkSize = 128;
  PutShapes(s.level->collision);
  for (int plane : {0, 1}) {
    s.level->layoutWidth[plane] = 1;
    s.level->layoutHeight[plane] = 1;
    s.level->layoutPlanes[plane] = {1};
  }
  // Block 1 (path 1: shape 1, angle E0) at cell (2, 1); block 3 (shape 3, angle 80) at (0, 0).
  s.level->Chunk(1, 8 + 2) = {.block = 1, .flip = 0, .solidity = 1, .solidity2 = 0};
  s.level->Chunk(1, 0) = {.block = 3, .flip = 0, .solidity = 3, .solidity2 = 0};
  s.Clear(kBackground);
  DrawContext c = s.Context();
  DrawCollision(c, kCollisionAngles, SolidFont());
  const auto glyph = [](char ch) { return ch % 64 + 1; };
  EXPECT_EQ(s.IndexAt(32 + 3, 16 + 6), glyph('E'));
  EXPECT_EQ(s.IndexAt(32 + 11, 16 + 6), glyph('0'));
  EXPECT_EQ(s.IndexAt(0 + 3, 0 + 6), glyph('8'));
  EXPECT_EQ(s.IndexAt(0 + 11, 0 + 6), glyph('0'));
  // Nothing written where no cell is solid.
  EXPECT_EQ(s.IndexAt(16 + 3, 6), kBackground);
}

TEST(CollisionView, CyclesThroughWhatTheLevelHas) {
  CollisionData two;
  two.pathCount = 2;
  two.shapes.held = true;
  CollisionData one = two;
  one.pathCount = 1;
  struct Case {
    const CollisionData* data;
    uint8_t from, to;
  };
  for (const Case& c : {Case{&two, 0, 1}, Case{&two, 1, 2}, Case{&two, 2, 3}, Case{&two, 3, 0},
                        Case{&one, 1, 3}, Case{&one, 3, 0}, Case{&one, 0, 1}}) {
    EXPECT_EQ(NextCollisionView(c.from, *c.data), c.to) << int(c.from);
  }
  EXPECT_EQ(NextCollisionView(0, CollisionData{}), 0);
}

TEST(CollisionView, ShapePixelsAgreeWithTheHeightBytes) {
  CollisionData data;
  PutShapes(data);
  for (int shape = 0; shape < 5; ++shape) {
    for (uint8_t flip = 0; flip < 4; ++flip) {
      for (int p = 0; p < 256; ++p) {
        ASSERT_EQ(ShapePixelSolid(data.shapes, shape, flip, p % 16, p / 16),
                  ReferenceSolid(data.shapes, shape, flip, p % 16, p / 16))
            << shape << " " << int(flip) << " " << p;
      }
    }
  }
}

}  // namespace
}  // namespace tesselor::testing
