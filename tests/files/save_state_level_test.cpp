#include "files/save_state_level.h"

#include <gtest/gtest.h>

#include "files/file_fixtures.h"

namespace tesselor::testing {
namespace {

// Zones 0-2, acts 0-1: the levels of a small made-up game.
bool SmallGame(int zone, int act) {
  return zone >= 0 && zone <= 2 && act >= 0 && act <= 1;
}

TEST(SaveStateLevel, ReadFromBothStateKinds) {
  for (bool kgen98 : {false, true}) {
    const auto level = ReadStateLevel(BuildSaveState(kgen98, 5, 2, 0, 0x8C));
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->zone, 5);
    EXPECT_EQ(level->act, 2);
    EXPECT_EQ(level->gameMode, 0x8C);
  }
  EXPECT_FALSE(ReadStateLevel(BuildSaveState(false, 1, 1, 0x12288)).has_value());
}

TEST(SaveStateLevel, DoubtsNameWhatLooksWrong) {
  struct Case {
    uint8_t zone, act, gameMode;
    std::vector<std::string> said;  // parts of the warning; none: no warning
  } cases[] = {
      {1, 1, 0x0C, {}},                                     // in a level
      {2, 0, 0x08, {}},                                     // in the demo
      {0, 1, 0x8C, {}},                                     // the title card before a level
      {0, 0, 0x00, {"game mode is 00 (the Sega screen)"}},  // cut short: zeros
      {1, 0, 0x10, {"10 (a special stage)"}},
      {1, 0, 0x42, {"42 (no mode the game has)"}},
      {7, 0, 0x0C, {"zone and act (7, 0) name no level"}},
      {3, 4, 0x04, {"04 (the title screen)", "(3, 4) name no level"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << int{c.zone} << ":" << int{c.act} << " mode " << int{c.gameMode});
    const std::string doubt = DoubtAboutStateLevel({c.zone, c.act, c.gameMode}, SmallGame);
    if (c.said.empty()) {
      EXPECT_EQ(doubt, "");
      continue;
    }
    EXPECT_EQ(doubt.rfind("This save-state does not look like one saved in a level:\n", 0), 0u);
    for (const std::string& part : c.said) EXPECT_NE(doubt.find(part), std::string::npos);
    EXPECT_NE(doubt.find("cut short"), std::string::npos);
  }
}

TEST(SaveStateLevel, WithoutALevelListOnlyTheModeIsChecked) {
  EXPECT_EQ(DoubtAboutStateLevel({200, 9, 0x0C}, nullptr), "");
  EXPECT_NE(DoubtAboutStateLevel({0, 0, 0x00}, nullptr), "");
}

}  // namespace
}  // namespace tesselor::testing
