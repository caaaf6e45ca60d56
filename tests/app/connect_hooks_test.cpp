// The whole program connected: start-up on a Sonic 2 image shows its first level in the
// object editor, with the game's definitions, the scroll bars of the level and no message.
#include "app/connect_hooks.h"

#include <gtest/gtest.h>

#include "app/main_window_procedure.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "support/game_id_print.h"
#include "support/game_rom_sonic1.h"
#include "support/game_rom_sonic2.h"
#include "support/temp_dir.h"

namespace tesselor::testing {
namespace {

TEST(ConnectProgramHooks, StartUpShowsTheFirstLevelInTheObjectEditor) {
  ScriptedPlatform platform;
  platform.desktopFormat = DesktopFormatFor(32);
  auto program = std::make_unique<Program>();
  ConnectProgramHooks(*program, platform);

  Sonic2RomBuilder rom;
  rom.serial = "GM 00001051-00";
  rom.Level(0, 0).objects = {{0x40, 0x40, 0x26, 0x04}};
  TempDir dir;
  StartOptions options;
  options.executableDirectory = std::string(TESSELOR_BINARY_DIR) + "/src/app";
  options.paths.romPath = dir.File("s2.bin");
  WriteFileBytes(options.paths.romPath, rom.Build());

  ASSERT_TRUE(StartUp(*program, platform, options));
  EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].text;
  EXPECT_EQ(program->game.currentGame, GameId::kSonic2);
  EXPECT_FALSE(program->objectDefinitions.definitions.empty());
  EXPECT_EQ(program->level.layoutPlanes[0][3], rom.Zone(0).layouts[0][3]);
  EXPECT_EQ(program->placement.objectCount, 1);
  EXPECT_EQ(platform.horizontalBar.maximum, 128 * 128 / 16 - 40);
  EXPECT_EQ(platform.verticalBar.maximum, 16 * 128 / 16 - 30);

  // One idle step draws the object editor: the monitor over the level at (0x40, 0x40), where
  // the view is at the level's top-left corner.
  MainWindowProcedure procedure(*program, platform);
  procedure.OnActivate(true);
  platform.now += 20;
  procedure.OnIdle();
  MemoryDisplaySurface* display = platform.lastDisplay;
  ASSERT_NE(display, nullptr);
  EXPECT_GT(display->presentCount, 0);
  // Without the monitor the same spot shows the level only.
  const uint32_t withMonitor = display->PixelAt(0x40, 0x40);
  program->placement.objectCount = 0;
  // Made here directly; in the program such a change comes with input or a command, which
  // asks for a frame.
  program->clock.redrawWanted = true;
  platform.now += 20;
  procedure.OnIdle();
  EXPECT_NE(display->PixelAt(0x40, 0x40), withMonitor);
  ReleaseDisplay(program->display);
}

// A Sonic 1 image recognised by its level tables opens without a save-state: after the question,
// Cancel shows its first level, read whole from the ROM, with no other message.
TEST(ConnectProgramHooks, StartUpOnASonic1ImageWithoutASaveState) {
  ScriptedPlatform platform;
  platform.desktopFormat = DesktopFormatFor(32);
  auto program = std::make_unique<Program>();
  ConnectProgramHooks(*program, platform);

  Sonic1RomBuilder rom(1);
  rom.Cartridge().Level(0, 0).foreground = MakeRomPlane(8, 4, 1);
  rom.Cartridge().Palette(4) = MakeRomPalette(0x00, 4, 3);
  TempDir dir;
  StartOptions options;
  options.executableDirectory = std::string(TESSELOR_BINARY_DIR) + "/src/app";
  options.paths.romPath = dir.File("s1.bin");
  WriteFileBytes(options.paths.romPath, rom.Build());
  platform.dialogAnswers.push_back(std::nullopt);  // no save-state chosen
  platform.messageAnswers.push_back(platform::MessageResult::kCancel);

  ASSERT_TRUE(StartUp(*program, platform, options));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].caption, "File Load Error");
  EXPECT_EQ(program->game.currentGame, GameId::kSonic1);
  EXPECT_EQ(program->game.sonic1Revision, 1);
  EXPECT_EQ(program->level.layoutPlanes[0][3], rom.Cartridge().Level(0, 0).foreground.cells[3]);
  // Green Hill's main patterns start video memory: the first pixel is their first nybble.
  EXPECT_EQ(program->level.PatternPixel(0, 0), rom.Zone(0).firstCue[0].patterns[0] >> 4);
  EXPECT_EQ(program->level.Block(0, 0).pattern, rom.Zone(0).blockWords[0] & 0x7FF);
  EXPECT_EQ(program->level.Chunk(0, 1).block, rom.Zone(0).chunkWords[1] & 0x3FF);
}

}  // namespace
}  // namespace tesselor::testing
