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

TEST(KeyStateTable, TapBetweenQueriesLeavesOnlyThePressedMark) {
  KeyStateTable keys;
  keys.Press('P');
  keys.Release('P');
  EXPECT_EQ(keys.Query('P'), kPressed);
  EXPECT_EQ(keys.Query('P'), 0);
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
