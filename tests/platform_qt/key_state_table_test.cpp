#include "platform/qt/key_state_table.h"

#include <gtest/gtest.h>

namespace tesselor::platform::qt {
namespace {

constexpr uint16_t kDown = 0x8000;
constexpr uint16_t kPressed = 0x0001;

TEST(KeyStateTable, PressIsDownAndPressedUntilQueried) {
  KeyStateTable keys;
  keys.Press(0x72);
  EXPECT_EQ(keys.Query(0x72), kDown | kPressed);
  EXPECT_EQ(keys.Query(0x72), kDown);  // the query took the pressed mark
  keys.Release(0x72);
  EXPECT_EQ(keys.Query(0x72), 0);
}

// A tap (press and release between two steps) is down for every query of the next step, once
// pressed, and up from the step after.
TEST(KeyStateTable, TapBetweenStepsActsOnceInTheNextStep) {
  KeyStateTable keys;
  keys.BeginStep();
  keys.Press('P');
  keys.Release('P');
  keys.BeginStep();
  EXPECT_EQ(keys.Query('P'), kDown | kPressed);
  EXPECT_EQ(keys.Query('P'), kDown);  // a second look in the same step
  keys.BeginStep();
  EXPECT_EQ(keys.Query('P'), 0);

  // Queried before any step boundary: that query acts, the next step sees it up.
  keys.Press(0x01);
  keys.Release(0x01);
  EXPECT_EQ(keys.Query(0x01), kDown | kPressed);
  keys.BeginStep();
  EXPECT_EQ(keys.Query(0x01), 0);

  // Nobody asked during the step: the release still comes, one step later.
  keys.Press('Q');
  keys.Release('Q');
  keys.BeginStep();
  keys.BeginStep();
  EXPECT_EQ(keys.Query('Q'), kPressed);
}

TEST(KeyStateTable, ReleaseAfterTheKeyWasSeenIsImmediate) {
  KeyStateTable keys;
  keys.Press('A');
  EXPECT_EQ(keys.Query('A'), kDown | kPressed);
  keys.Release('A');
  EXPECT_EQ(keys.Query('A'), 0);
  keys.Press('B');  // pressed before a step, released during a later one
  keys.BeginStep();
  keys.Release('B');
  EXPECT_EQ(keys.Query('B'), kPressed);
}

TEST(KeyStateTable, ActivityIsAPressSinceTheLastLookOrAKeyDown) {
  KeyStateTable keys;
  EXPECT_FALSE(keys.TakeActivity());
  keys.Press('A');
  keys.Query('A');  // queries leave the activity mark alone
  EXPECT_TRUE(keys.TakeActivity());
  EXPECT_TRUE(keys.TakeActivity());  // still held down
  keys.Release('A');
  EXPECT_FALSE(keys.TakeActivity());
  keys.Press('B');  // a tap, already released when asked
  keys.Release('B');
  keys.BeginStep();
  keys.BeginStep();
  EXPECT_TRUE(keys.TakeActivity());
  EXPECT_FALSE(keys.TakeActivity());
}

TEST(KeyStateTable, KeysAreIndependent) {
  KeyStateTable keys;
  keys.Press(0x25);
  EXPECT_EQ(keys.Query(0x26), 0);
  EXPECT_EQ(keys.Query(0x25), kDown | kPressed);
}

TEST(KeyStateTable, ClearForgetsDownAndPressed) {
  KeyStateTable keys;
  keys.Press(0x01);
  keys.Press('A');
  keys.Clear();
  EXPECT_EQ(keys.Query(0x01), 0);
  EXPECT_EQ(keys.Query('A'), 0);
}

TEST(KeyStateTable, CodesOutsideTheTableAreNeverDown) {
  KeyStateTable keys;
  for (int code : {-1, 0, 256, 100000}) {
    keys.Press(code);
    EXPECT_EQ(keys.Query(code), 0) << code;
  }
  keys.Press(255);
  EXPECT_EQ(keys.Query(255), kDown | kPressed);
}

}  // namespace
}  // namespace tesselor::platform::qt
