#include "files/save_state_layout.h"

#include <gtest/gtest.h>

#include "files/file_fixtures.h"
#include "files/save_state.h"
#include "support/scripted_platform.h"
#include "support/temp_dir.h"

namespace tesselor::testing {
namespace {

TEST(SaveStateLayout, GenecystAndKgen98StatesAreIndexedAtTheirOwnOffsets) {
  std::vector<uint8_t> gst = BuildSaveState(false, 3, 1);
  std::vector<uint8_t> kss = BuildSaveState(true, 3, 1);
  EXPECT_FALSE(IsKgen98State(gst));
  EXPECT_TRUE(IsKgen98State(kss));
  EXPECT_EQ(gst[SaveStateOffset(gst, state_offsets::kZone)], 3);
  EXPECT_EQ(gst[SaveStateOffset(gst, state_offsets::kAct)], 1);
  EXPECT_EQ(kss[SaveStateOffset(kss, state_offsets::kZone)], 3);
  EXPECT_EQ(kss[SaveStateOffset(kss, state_offsets::kAct)], 1);
  // Work RAM and video memory: 0x2478 / 0x12478 in Genecyst states, 0x2098 / 0x12098 in KGen98.
  EXPECT_EQ(SaveStateOffset(gst, state_offsets::kWorkRam), 0x2478u);
  EXPECT_EQ(SaveStateOffset(kss, state_offsets::kWorkRam), 0x2098u);
  EXPECT_EQ(SaveStateOffset(kss, state_offsets::kVideoMemory), 0x12098u);
  EXPECT_EQ(SaveStateMinimumSize(gst), 0x22478u);
  EXPECT_EQ(SaveStateMinimumSize(kss), 0x22098u);
  EXPECT_FALSE(IsKgen98State(std::vector<uint8_t>{'K', 'S'}));
}

TEST(SaveStateLayout, OffsetsLieInsideTheWorkRamOrVideoMemory) {
  using namespace state_offsets;
  // RAM address 0xFFxxxx is at 0x2478 + xxxx.
  EXPECT_EQ(kZone, 0x2478u + 0xFE10u);
  EXPECT_EQ(kBackgroundLayoutS1, kLayoutS1 + 64);
  EXPECT_EQ(kBackgroundLayoutS2, kLayoutS2 + 128);
  EXPECT_EQ(kLayoutRowsS3K, kLayoutHeaderS3K + 8 + 128);
  EXPECT_EQ(kBackdropColourS3K, 0x1209Au + 30);
  for (uint32_t offset : {kChunksS1, kBlocksS1, kLayoutS1, kChunks128, kBlocks128, kLayoutS2,
                          kForegroundHeightS3K, kPaletteLine0Colour0S3K, kBackdropColourS3K}) {
    EXPECT_GE(offset, kWorkRam);
    EXPECT_LT(offset, kVideoMemory);
  }
}

TEST(LoadSaveState, OnlyAStateHoldingBothMemoriesIsTaken) {
  struct Case {
    bool kgen98;
    std::size_t size;
    bool taken;
  };
  const Case cases[] = {{false, 0x22478, true}, {false, 0x22477, false}, {true, 0x22098, true},
                        {true, 0x22097, false}, {false, 0x30000, true},  {false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    TempDir dir;
    LoadedFileTable table;
    ScriptedPlatform platform;
    std::string path = dir.File("state");
    WriteFileBytes(path, BuildSaveState(c.kgen98, 0, 0, c.size ? c.size : 1));
    if (c.size == 0) WriteFileBytes(path, {});
    SaveStateLoad result = LoadSaveState(table, path, platform);
    EXPECT_EQ(result, c.taken ? SaveStateLoad::kLoaded : SaveStateLoad::kTooShort);
    EXPECT_EQ(table.saveStateSlot == NoSlot, !c.taken);
    EXPECT_EQ(platform.messages.size(), c.taken ? 0u : 1u);
    // A refused state gives its slot back.
    EXPECT_EQ(FindFreeSlot(table), c.taken ? 1 : 0);
  }
}

TEST(RequireSaveState, SaysWhenNoneIsLoaded) {
  LoadedFileTable table;
  ScriptedPlatform platform;
  EXPECT_EQ(RequireSaveState(table, platform), nullptr);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text,
            "No save-state is loaded.\nOpen a save-state of this game first.");
  table.saveStateSlot = StoreBytesInSlot(table, "s.gs0", BuildSaveState(false, 0, 0));
  EXPECT_EQ(RequireSaveState(table, platform), &table.loadedFiles[table.saveStateSlot]);
  EXPECT_EQ(platform.messages.size(), 1u);
}

}  // namespace
}  // namespace tesselor::testing
