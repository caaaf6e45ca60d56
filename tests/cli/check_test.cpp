#include "cli_fixture.h"
#include "support/game_rom_sonic1.h"
#include "support/save_state_builder.h"

namespace tesselor::testing {
namespace {

using ::testing::HasSubstr;

TEST(Check, EveryLevelReadExitsWithZero) {
  TempDir dir;
  SmallSonic2 rom;
  const std::string path = dir.File("s2.bin");
  WriteFileBytes(path, rom.plain);
  const CliRun run = RunCli({"check", path});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("level 34 of 34"));
  EXPECT_THAT(run.err, HasSubstr("all 34 levels read"));
  const CliRun quiet = RunCli({"check", path, "--quiet"});
  EXPECT_EQ(quiet.code, 0);
  EXPECT_EQ(quiet.err, "");
}

// Chemical Plant's layout of act 2 is cut short: both its levels' other data still read, the
// act is named with the reason and the exit code is 2.
TEST(Check, ALevelThatCannotBeReadIsNamed) {
  TempDir dir;
  SmallSonic2 rom;
  rom.builder.Zone(13).rawStreams[kS2LayoutStream2] = {0xFF, 0xFF, 0xFF};
  rom.plain = rom.builder.Build();
  const std::string path = dir.File("broken.bin");
  WriteFileBytes(path, rom.plain);
  const CliRun run = RunCli({"check", path, "--quiet"});
  EXPECT_EQ(run.code, 2);
  EXPECT_THAT(run.err, HasSubstr(path + ": level 13:2 (Chemical Plant 2) not read"));
  EXPECT_THAT(run.err, ::testing::Not(HasSubstr("level 13:1")));
}

// A recognised Sonic 1 image of either revision opens without a save-state and all its levels
// read, each revision's from its own tables.
TEST(Check, Sonic1FromTheRomAlone) {
  for (int revision : {0, 1}) {
    SCOPED_TRACE(revision);
    TempDir dir;
    Sonic1RomBuilder rom(revision);
    const std::string path = dir.File("s1.bin");
    WriteFileBytes(path, rom.Build());
    const CliRun run = RunCli({"check", path});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("all 19 levels read"));
    const CliRun info = RunCli({"info", path, "--json", "--quiet"});
    EXPECT_EQ(ParseJson(info.out)["game"].toString(), "Sonic the Hedgehog");
    EXPECT_EQ(ParseJson(info.out)["levels"].toArray().size(), 19);
  }
}

// Sonic 3 & Knuckles is read with a save-state: with --state the level picture is drawn.
TEST(Check, Sonic3AndKnucklesWithASaveState) {
  TempDir dir;
  CartridgeRomBuilder rom(GameId::kSonic3K);
  rom.Level(0, 0).foreground = MakeRomPlane(4, 2, 3);
  rom.Level(0, 0).background = MakeRomPlane(2, 2, 5);
  const std::string path = dir.File("s3k.bin");
  WriteFileBytes(path, rom.Build());
  const std::string state = dir.File("s3k.gs0");
  // The level is read from the state, its layout too: planes of 4 x 2 and 2 x 2 chunks.
  WriteFileBytes(state, SaveStateBuilder()
                            .SetZoneAct(0, 0)
                            .Put16(0xA478, 4)
                            .Put16(0xA47A, 2)
                            .Put16(0xA47C, 2)
                            .Put16(0xA47E, 2)
                            .Build());
  EXPECT_EQ(RunCli({"check", path}).code, 2);  // no save-state
  const std::string out = dir.File("aiz.png");
  const CliRun run = RunCli({"render", path, "--state", state, "--level", "0:1", "-o", out});
  EXPECT_EQ(run.code, 0) << run.err;
  const QImage picture(QString::fromStdString(out));
  EXPECT_FALSE(picture.isNull());
}

}  // namespace
}  // namespace tesselor::testing
