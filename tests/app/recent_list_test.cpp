// The recent files: newest first, ten at most, a pair once, kept in the settings.
#include "app/recent_list.h"

#include <gtest/gtest.h>

#include "support/scripted_platform.h"

namespace tesselor::testing {
namespace {

TEST(RecentList, NewestFirstEachPairOnceTenAtMost) {
  RecentList list;
  EXPECT_TRUE(AddRecentFile(list, {"/a.bin", ""}));
  EXPECT_TRUE(AddRecentFile(list, {"/b.bin", "/b.gs0"}));
  EXPECT_FALSE(AddRecentFile(list, {"/b.bin", "/b.gs0"}));  // already the newest
  EXPECT_TRUE(AddRecentFile(list, {"/a.bin", ""}));
  EXPECT_EQ(list, (RecentList{{"/a.bin", ""}, {"/b.bin", "/b.gs0"}}));
  // The ROM alone, then with a save-state: one entry, the pair.
  EXPECT_TRUE(AddRecentFile(list, {"/a.bin", "/a.gs1"}));
  EXPECT_EQ(list, (RecentList{{"/a.bin", "/a.gs1"}, {"/b.bin", "/b.gs0"}}));
  // The same ROM with another save-state is another pair.
  EXPECT_TRUE(AddRecentFile(list, {"/a.bin", "/a.gs2"}));
  EXPECT_EQ(list.size(), 3u);
  EXPECT_FALSE(AddRecentFile(list, {"", "/x.gs0"}));  // no ROM: nothing to reopen

  for (int i = 0; i < 12; ++i) AddRecentFile(list, {"/r" + std::to_string(i) + ".bin", ""});
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list.front().romPath, "/r11.bin");
  EXPECT_EQ(list.back().romPath, "/r2.bin");
}

TEST(RecentList, LabelsNameTheFilesWithAMnemonic) {
  EXPECT_EQ(RecentItemLabel(0, {"/x/y/s2.bin", ""}), "&1 s2.bin");
  EXPECT_EQ(RecentItemLabel(8, {"/x/s2.smd", "/y/s2.gs0"}), "&9 s2.smd + s2.gs0");
  EXPECT_EQ(RecentItemLabel(9, {"/x/Sonic & Knuckles.bin", ""}), "1&0 Sonic && Knuckles.bin");
}

// Files of the same name in different folders are told apart by as many folders as it takes;
// the tooltip holds the whole paths.
TEST(RecentList, LabelsShowEnoughOfThePathToTellFilesApart) {
  const RecentList list = {{"/home/a/roms/s2.bin", ""},
                           {"/home/a/backup/s2.bin", "/home/a/backup/s2.gs0"},
                           {"/mnt/x/roms/s2.bin", "/home/a/roms/s2.gs0"},
                           {"/home/a/other.bin", ""},
                           {"/home/a/roms/s2.bin", "/home/a/roms/s2.gs0"}};
  const char* expected[] = {"&1 a/roms/s2.bin", "&2 backup/s2.bin + backup/s2.gs0",
                            "&3 x/roms/s2.bin + roms/s2.gs0", "&4 other.bin",
                            "&5 a/roms/s2.bin + roms/s2.gs0"};
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    EXPECT_EQ(RecentItemLabel(list, i), expected[i]) << i;
  EXPECT_EQ(RecentItemLabel(RecentList{{"/x/Sonic & Knuckles.bin", ""}}, 0),
            "&1 Sonic && Knuckles.bin");
  EXPECT_EQ(RecentItemTooltip(list[0]), "/home/a/roms/s2.bin");
  EXPECT_EQ(RecentItemTooltip(list[1]), "/home/a/backup/s2.bin\n/home/a/backup/s2.gs0");
}

TEST(RecentList, RoundTripsThroughTheSettings) {
  ScriptedPlatform platform;
  EXPECT_TRUE(ReadRecentList(platform).empty());
  const RecentList list = {{"/a b/c;d.bin", "/a b/c.gs0"}, {"/e.bin", ""}};
  WriteRecentList(platform, list);
  EXPECT_EQ(platform.settings.at("recent/rom1"), "/a b/c;d.bin");
  EXPECT_EQ(platform.settings.at("recent/state1"), "/a b/c.gs0");
  EXPECT_EQ(platform.settings.count("recent/state2"), 0u);
  EXPECT_EQ(ReadRecentList(platform), list);
  // A shorter list leaves nothing of the longer one behind.
  WriteRecentList(platform, {{"/f.bin", ""}});
  EXPECT_EQ(ReadRecentList(platform), (RecentList{{"/f.bin", ""}}));
  EXPECT_EQ(platform.settings.size(), 1u);
}

}  // namespace
}  // namespace tesselor::testing
