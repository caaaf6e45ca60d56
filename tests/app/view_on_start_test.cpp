#include "app/view_on_start.h"

#include <gtest/gtest.h>

#include "app/scroll_bars.h"
#include "app_fixture.h"

namespace tesselor {
namespace {

using testing::AppFixture;

struct CentreCase {
  int32_t at, levelPixels, viewPixels, expected;
};

// Expected offsets: (at - view / 2) rounded down to 16 pixels, then kept within
// 0 .. level - view.
TEST(CentredScroll, CentresWithinTheLevel) {
  const CentreCase cases[] = {
      {1000, 16384, 640, 672},     // (1000 - 320) = 680 -> 672
      {100, 16384, 640, 0},        // near the left edge
      {16300, 16384, 640, 15744},  // near the right edge: 16384 - 640
      {500, 512, 640, 0},          // a level narrower than the view never scrolls
      {0x07A0, 2048, 480, 1568},   // 1952 - 240 = 1712, kept at 2048 - 480
  };
  for (const CentreCase& c : cases)
    EXPECT_EQ(CentredScroll(c.at, c.levelPixels, c.viewPixels), c.expected)
        << c.at << " in " << c.levelPixels;
}

struct StartFixture : AppFixture {
  StartFixture() {
    SetLevel(64, 16, 128);  // 8192 x 2048 pixels
    SetScrollRangesForPlane(program->view, platform, program->level, 128, 0);
    program->view.editorMode = kLevelEditor;
    program->placement.objectCount = 3;
    program->placement.ringCount = 2;
  }
  PlacementRecord& Start() { return program->placement.records[program->placement.StartIndex()]; }
};

TEST(ShowPlayerStart, PutsTheStartInTheMiddleAndMovesTheBars) {
  StartFixture f;
  f.Start().x = 0x0060;  // Green Hill-like start near the left, low down
  f.Start().y = 0x0390;
  ShowPlayerStart(*f.program, f.platform);
  EXPECT_EQ(f.program->view.scrollX, 0);
  EXPECT_EQ(f.program->view.scrollY, 0x0390 - 240);  // 672, a multiple of 16
  EXPECT_EQ(f.program->view.verticalScroll.position, (0x0390 - 240) / 16);
}

TEST(ShowPlayerStart, LeavesTheViewWithoutAStartOrOnPlaneB) {
  for (int variant = 0; variant < 3; ++variant) {
    StartFixture f;
    f.program->view.scrollX = 48;
    if (variant == 0) f.Start() = {};                      // no start read
    if (variant == 1) f.Start().x = f.Start().y = 0xFFFF;  // Sonic CD's mark for none
    if (variant == 2) {
      f.Start().x = 4000;
      f.program->view.currentPlane = 1;
    }
    ShowPlayerStart(*f.program, f.platform);
    EXPECT_EQ(f.program->view.scrollX, 48) << variant;
  }
}

TEST(ShowPlayerStart, InTheTileEditorTheSelectorKeepsItsBar) {
  StartFixture f;
  f.program->view.editorMode = kTileEditor;
  f.program->view.verticalScroll = {0, 100, 7};
  f.Start().x = 4000;
  f.Start().y = 1000;
  ShowPlayerStart(*f.program, f.platform);
  EXPECT_EQ(f.program->view.scrollX, 3680);  // 4000 - 320
  EXPECT_EQ(f.program->view.scrollY, 752);   // 1000 - 240 = 760 -> 752
  EXPECT_EQ(f.program->view.verticalScroll.position, 7);
}

}  // namespace
}  // namespace tesselor
