#include "platform/qt/image_fit.h"

#include <gtest/gtest.h>

namespace tesselor::platform::qt {
namespace {

bool Same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(FitImageRect, KeepsTheAspectAndCentres) {
  struct Case {
    Rect outer;
    Rect fitted;
  };
  const Case cases[] = {
      {{0, 0, 640, 480}, {0, 0, 640, 480}},            // exact size
      {{0, 0, 800, 600}, {0, 0, 800, 600}},            // same aspect, larger
      {{0, 0, 1920, 1080}, {240, 0, 1680, 1080}},      // wide screen: bars left and right
      {{0, 0, 1280, 1024}, {0, 32, 1280, 992}},        // 5:4 screen: bars above and below
      {{1920, 0, 3840, 1080}, {2160, 0, 3600, 1080}},  // a second screen to the right
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Rect r = FitImageRect(c.outer, 640, 480);
    EXPECT_TRUE(Same(r, c.fitted)) << c.outer.right << "x" << c.outer.bottom << " gave " << r.left
                                   << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(MapCursorToImage, MapsScreenPointsBackIntoTheImage) {
  struct Case {
    Point cursor;
    Point image;
  };
  // 1920x1080: the image is drawn 1440x1080 from x = 240, 2.25 screen pixels per image pixel.
  const Rect screen{0, 0, 1920, 1080};
  const Case cases[] = {
      {{240, 0}, {0, 0}},         {{960, 540}, {320, 240}},
      {{1679, 1079}, {639, 479}}, {{242, 2}, {0, 0}},  // 2 / 2.25 rounds down
      {{243, 3}, {1, 1}},                              // 3 / 2.25 = 1.33
      {{100, 540}, {0, 240}},                          // on the left bar: the left edge
      {{1900, 540}, {639, 240}},                       // on the right bar: the right edge
      {{-50, -50}, {0, 0}},                            // off the screen
      {{5000, 5000}, {639, 479}},
  };
  for (const Case& c : cases) {
    const Point p = MapCursorToImage(c.cursor, screen, 640, 480);
    EXPECT_EQ(p.x, c.image.x) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(p.y, c.image.y) << c.cursor.x << "," << c.cursor.y;
  }
}

// The edges the idle step scrolls at (x < 17, x >= 624, y < 17, y >= 464) are reachable.
TEST(MapCursorToImage, ScreenCornersReachTheScrollingEdges) {
  const Rect screen{0, 0, 1024, 768};  // 1.6 screen pixels per image pixel
  const Point topLeft = MapCursorToImage({0, 0}, screen, 640, 480);
  const Point bottomRight = MapCursorToImage({1023, 767}, screen, 640, 480);
  EXPECT_EQ(topLeft.x, 0);
  EXPECT_EQ(topLeft.y, 0);
  EXPECT_EQ(bottomRight.x, 639);
  EXPECT_EQ(bottomRight.y, 479);
}

TEST(MapCursorToImage, OffsetScreens) {
  const Point p = MapCursorToImage({1920 + 320, 240}, Rect{1920, 0, 2560, 480}, 640, 480);
  EXPECT_EQ(p.x, 320);
  EXPECT_EQ(p.y, 240);
}

}  // namespace
}  // namespace tesselor::platform::qt
