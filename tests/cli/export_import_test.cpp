#include <filesystem>

#include "cli_fixture.h"
#include "common/atomic_file.h"
#include "support/rom_image_builder.h"
#include "support/save_state_builder.h"

namespace tesselor::testing {
namespace {

using ::testing::HasSubstr;

class ExportImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.File("s2.bin");
    folder = dir.File("level");
    WriteFileBytes(path, rom.plain);
  }
  CliRun Export(const std::string& level = "0:1") {
    return RunCli({"export", path, "--level", level, "-o", folder});
  }
  std::string File(const std::string& name) const { return folder + "/" + name; }

  TempDir dir;
  SmallSonic2 rom;
  std::string path;
  std::string folder;
};

// The files hold the level in the game's own uncompressed forms, with sizes that follow from
// the game: four palette lines of 16 colours, 128 x 16 cells a plane, 14 bytes an item.
TEST_F(ExportImportTest, ExportWritesTheLevelAsPlainFiles) {
  const CliRun run = Export();
  ASSERT_EQ(run.code, 0) << run.err;
  struct Expected {
    const char* name;
    std::size_t size;
  };
  const Expected files[] = {
      {"palette.bin", 64 * 3}, {"plane_a.bin", 128 * 16}, {"plane_b.bin", 128 * 16},
      {"objects.bin", 2 * 14}, {"rings.bin", 2 * 14},     {"starts.bin", 2 * 14},
      {"bumpers.bin", 0},      {"blocks.bin", 1024 * 8},  {"chunks.bin", 256 * 64 * 2},
  };
  for (const Expected& file : files)
    EXPECT_EQ(std::filesystem::file_size(File(file.name)), file.size) << file.name;
  // The foreground's cells as the fixture laid them out, row after row.
  const std::vector<uint8_t> plane = ReadFileBytes(File("plane_a.bin"));
  EXPECT_EQ(plane[0], FixtureCell(0, 0, 0, 0, 0));
  EXPECT_EQ(plane[128 * 2 + 5], FixtureCell(0, 0, 0, 5, 2));
  EXPECT_EQ(plane[6], 0);
  // The first object: x, y, type and subtype words.
  const std::vector<uint8_t> objects = ReadFileBytes(File("objects.bin"));
  EXPECT_EQ(std::vector<uint8_t>(objects.begin(), objects.begin() + 8),
            (std::vector<uint8_t>{0x00, 0x40, 0x00, 0x40, 0x00, 0x26, 0x00, 0x04}));
  const QJsonObject description = ParseJson([&] {
    auto b = ReadFileBytes(File("level.json"));
    return std::string(b.begin(), b.end());
  }());
  EXPECT_EQ(description["level"].toString(), "0:1");
  EXPECT_EQ(description["objects"]["count"].toInt(), 2);
  EXPECT_EQ(description["planes"][0]["width"].toInt(), 128);
}

TEST_F(ExportImportTest, ImportOfAnUnchangedExportLeavesTheRomAsItWas) {
  for (const char* level : {"0:1", "13:2"}) {
    ASSERT_EQ(Export(level).code, 0);
    const CliRun inPlace = RunCli({"import", path, "--level", level, folder});
    ASSERT_EQ(inPlace.code, 0) << inPlace.err;
    EXPECT_EQ(ReadFileBytes(path), rom.plain) << level;
    const std::string copy = dir.File("copy.bin");
    const CliRun toCopy = RunCli({"import", path, "--level", level, folder, "-o", copy});
    ASSERT_EQ(toCopy.code, 0) << toCopy.err;
    EXPECT_EQ(ReadFileBytes(copy), rom.plain) << level;
  }
}

TEST_F(ExportImportTest, ImportedChangesReachTheRomWithABackup) {
  ASSERT_EQ(Export().code, 0);
  std::vector<uint8_t> plane = ReadFileBytes(File("plane_a.bin"));
  plane[3] = 0x2A;
  plane[128 + 7] = 0x11;
  WriteFileBytes(File("plane_a.bin"), plane);
  std::vector<uint8_t> objects = ReadFileBytes(File("objects.bin"));
  objects[1] = 0x48;  // the first object 8 pixels further right
  WriteFileBytes(File("objects.bin"), objects);

  const CliRun run = RunCli({"import", path, "--level", "0:1", folder});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<uint8_t> saved = ReadFileBytes(path);
  EXPECT_NE(saved, rom.plain);
  EXPECT_EQ(ReadFileBytes(BackupPath(path)), rom.plain);
  EXPECT_EQ(GetWord(saved, 0x18E), SumFrom0x200(saved));

  // Read back from the saved ROM, the level has the changes.
  const std::string again = dir.File("again");
  ASSERT_EQ(RunCli({"export", path, "--level", "0:1", "-o", again}).code, 0);
  EXPECT_EQ(ReadFileBytes(again + "/plane_a.bin"), plane);
  EXPECT_EQ(ReadFileBytes(again + "/objects.bin"), objects);
}

// With the settings' backup switch off, or --no-backup, an import keeps no NAME.bak.
TEST_F(ExportImportTest, NoBackupWhenTheSettingsOrTheOptionSaySo) {
  ASSERT_EQ(Export().code, 0);
  std::vector<uint8_t> objects = ReadFileBytes(File("objects.bin"));
  for (bool setting : {false, true}) {
    objects[1] ^= 0x08;  // a change each time, so that each import writes
    WriteFileBytes(File("objects.bin"), objects);
    std::vector<std::string> words = {"import", path, "--level", "0:1", folder};
    if (setting) words.push_back("--no-backup");
    const CliRun run = RunCli(words, setting);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(ReadFileBytes(path), rom.plain) << setting;
    EXPECT_FALSE(std::filesystem::exists(BackupPath(path))) << setting;
  }
}

// A file of the wrong size is refused with its name; the ROM is not touched.
TEST_F(ExportImportTest, BadFilesAreRefusedAndTheRomKept) {
  ASSERT_EQ(Export().code, 0);
  struct Case {
    const char* file;
    std::size_t size;  // the size it is cut to
  };
  for (const Case& c : {Case{"palette.bin", 126}, Case{"plane_b.bin", 100}, Case{"objects.bin", 15},
                        Case{"chunks.bin", 4}}) {
    const std::vector<uint8_t> good = ReadFileBytes(File(c.file));
    std::vector<uint8_t> cut = good;
    cut.resize(c.size);
    WriteFileBytes(File(c.file), cut);
    const CliRun run = RunCli({"import", path, "--level", "0:1", folder});
    EXPECT_EQ(run.code, 2) << c.file;
    EXPECT_THAT(run.err, HasSubstr(c.file));
    EXPECT_EQ(ReadFileBytes(path), rom.plain);
    EXPECT_FALSE(std::filesystem::exists(BackupPath(path)));
    WriteFileBytes(File(c.file), good);
  }
  std::filesystem::remove(File("rings.bin"));
  const CliRun missing = RunCli({"import", path, "--level", "0:1", folder});
  EXPECT_EQ(missing.code, 2);
  EXPECT_THAT(missing.err, HasSubstr("rings.bin"));
}

// An objects.bin with one object more than the ROM's list (Emerald Hill 1's end-of-act sign
// post) or one fewer: the ROM's list takes exactly the file's objects, and so do the rings.
TEST_F(ExportImportTest, ImportedListsGrowAndShrink) {
  const std::vector<uint8_t> signPost = {0x09, 0x00, 0x01, 0x00, 0x00, 0x0D, 0,
                                         0,    0,    0,    0,    0,    0,    0};
  for (bool grow : {true, false}) {
    ASSERT_EQ(Export().code, 0);
    std::vector<uint8_t> objects = ReadFileBytes(File("objects.bin"));
    std::vector<uint8_t> rings = ReadFileBytes(File("rings.bin"));
    if (grow) {
      objects.insert(objects.end(), signPost.begin(), signPost.end());
      rings.insert(rings.end(), rings.begin(), rings.begin() + 14);
    } else {
      objects.resize(objects.size() - 14);
      rings.resize(rings.size() - 14);
    }
    WriteFileBytes(File("objects.bin"), objects);
    WriteFileBytes(File("rings.bin"), rings);
    const CliRun run = RunCli({"import", path, "--level", "0:1", folder, "--no-backup"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string again = dir.File(grow ? "grown" : "shrunk");
    ASSERT_EQ(RunCli({"export", path, "--level", "0:1", "-o", again}).code, 0);
    EXPECT_EQ(ReadFileBytes(again + "/objects.bin"), objects) << grow;
    EXPECT_EQ(ReadFileBytes(again + "/rings.bin"), rings) << grow;
  }
}

// Where a grown list cannot go (no free place that the game's 16-bit offsets reach), the
// import says why, exits with a fault and leaves the ROM's file as it was.
TEST_F(ExportImportTest, AListThatCannotBePlacedIsNotImported) {
  for (int zone = 10; zone < 16; ++zone) {
    std::vector<RomRing>& rings = rom.builder.Level(zone, 1).rings;
    for (int i = 0; i < 0x600; ++i) rings.push_back({static_cast<uint16_t>(0x100 + i), 0x100});
  }
  rom.Rebuild();
  WriteFileBytes(path, rom.plain);
  ASSERT_EQ(Export().code, 0);
  std::vector<uint8_t> objects = ReadFileBytes(File("objects.bin"));
  objects.insert(objects.end(), objects.begin(), objects.begin() + 14);
  WriteFileBytes(File("objects.bin"), objects);
  const CliRun run = RunCli({"import", path, "--level", "0:1", folder});
  EXPECT_NE(run.code, 0);
  EXPECT_THAT(run.err, HasSubstr("grew to 3 entries and no free place within reach"));
  EXPECT_THAT(run.err, HasSubstr("nothing was written"));
  EXPECT_EQ(ReadFileBytes(path), rom.plain);
  EXPECT_FALSE(std::filesystem::exists(BackupPath(path)));
}

// With --state, the level is the one the save-state holds (Chemical Plant 2 here), read as the
// window reads it from the state, and import writes it into the state.
class StateExportImportTest : public ExportImportTest {
 protected:
  void SetUp() override {
    rom.builder.Level(13, 1).objects = {{0x60, 0x70, 0x1C, 0x02}};
    rom.Rebuild();
    ExportImportTest::SetUp();
    state.SetZoneAct(13, 1);
    statePath = dir.File("cpz.gs0");
    WriteFileBytes(statePath, state.Build());
  }
  SaveStateBuilder state;
  std::string statePath;
};

TEST_F(StateExportImportTest, ExportTakesTheStatesLevel) {
  const CliRun run = RunCli({"export", path, "--state", statePath, "-o", folder});
  ASSERT_EQ(run.code, 0) << run.err;
  // Sonic 2 keeps each plane's 128 columns in a 256-byte row of work RAM, 16 rows.
  const std::vector<uint8_t> plane = ReadFileBytes(File("plane_b.bin"));
  ASSERT_EQ(plane.size(), 128u * 16);
  for (int at : {0, 5, 128 * 2 + 7, 128 * 16 - 1})
    EXPECT_EQ(plane[at], state.Byte(0xA478 + 128 + at / 128 * 256 + at % 128)) << at;
  // The objects are the ROM's for the state's level.
  const std::vector<uint8_t> objects = ReadFileBytes(File("objects.bin"));
  ASSERT_EQ(objects.size(), 14u);
  EXPECT_EQ(objects[1], 0x60);
  const std::string romOnly = dir.File("rom");
  ASSERT_EQ(RunCli({"export", path, "--level", "13:2", "-o", romOnly}).code, 0);
  EXPECT_EQ(objects, ReadFileBytes(romOnly + "/objects.bin"));
  EXPECT_NE(ReadFileBytes(romOnly + "/plane_b.bin"), plane);

  // --level may name the state's level, and no other.
  EXPECT_EQ(RunCli({"export", path, "--state", statePath, "--level", "13:2", "-o", folder}).code,
            0);
  const CliRun other =
      RunCli({"export", path, "--state", statePath, "--level", "0:1", "-o", folder});
  EXPECT_EQ(other.code, 1);
  EXPECT_THAT(other.err, HasSubstr("the save-state holds level 13:2"));
}

TEST_F(StateExportImportTest, ImportWritesTheStateAndLeavesTheRom) {
  ASSERT_EQ(RunCli({"export", path, "--state", statePath, "-o", folder}).code, 0);
  std::vector<uint8_t> patterns = ReadFileBytes(File("patterns.bin"));
  patterns[5 * 32 + 3] ^= 0x5A;  // one edited pattern
  WriteFileBytes(File("patterns.bin"), patterns);

  const std::string out = dir.File("out.gs0");
  const CliRun toOut = RunCli({"import", path, "--state", statePath, folder, "-o", out});
  ASSERT_EQ(toOut.code, 0) << toOut.err;
  EXPECT_EQ(toOut.err, "");
  std::vector<uint8_t> expected = state.Build();
  expected[0x12478 + 5 * 32 + 3] ^= 0x5A;
  EXPECT_TRUE(ReadFileBytes(out) == expected);
  EXPECT_EQ(ReadFileBytes(statePath), state.Build());
  EXPECT_EQ(ReadFileBytes(path), rom.plain);

  const CliRun inPlace = RunCli({"import", path, "--state", statePath, folder});
  ASSERT_EQ(inPlace.code, 0) << inPlace.err;
  EXPECT_TRUE(ReadFileBytes(statePath) == expected);
  EXPECT_EQ(ReadFileBytes(BackupPath(statePath)), state.Build());
  EXPECT_EQ(ReadFileBytes(path), rom.plain);
  EXPECT_FALSE(std::filesystem::exists(BackupPath(path)));
}

// A save-state holds no objects: an import that changes them is refused, and nothing is written.
TEST_F(StateExportImportTest, ImportOfObjectsIntoAStateIsRefused) {
  ASSERT_EQ(RunCli({"export", path, "--state", statePath, "-o", folder}).code, 0);
  std::vector<uint8_t> objects = ReadFileBytes(File("objects.bin"));
  ASSERT_FALSE(objects.empty());
  objects[1] ^= 0x08;
  WriteFileBytes(File("objects.bin"), objects);
  const CliRun run = RunCli({"import", path, "--state", statePath, folder});
  EXPECT_EQ(run.code, 2);
  EXPECT_THAT(run.err, HasSubstr("a save-state holds"));
  EXPECT_EQ(ReadFileBytes(statePath), state.Build());
  EXPECT_EQ(ReadFileBytes(path), rom.plain);
}

// An export names its level in level.json: its files are not put into another level, even
// where the sizes would let them; the ROM is not touched.
TEST_F(ExportImportTest, AnExportOfAnotherLevelIsRefused) {
  ASSERT_EQ(Export("0:1").code, 0);
  std::vector<uint8_t> objects = ReadFileBytes(File("objects.bin"));
  objects[1] ^= 0x08;
  WriteFileBytes(File("objects.bin"), objects);
  const CliRun run = RunCli({"import", path, "--level", "0:2", folder});
  EXPECT_EQ(run.code, 2);
  EXPECT_THAT(run.err, HasSubstr("the files are of Sonic the Hedgehog 2 level 0:1, not of"));
  EXPECT_EQ(ReadFileBytes(path), rom.plain);
  // Its own level takes it.
  EXPECT_EQ(RunCli({"import", path, "--level", "0:1", folder}).code, 0);
}

// A split image is written as its parts: -o must name the first one, so that an unrelated
// file named like a part is not replaced unasked; the files written are named, and an
// unchanged import copies every part.
TEST_F(ExportImportTest, ASplitImageIsWrittenOnlyUnderTheNameOfItsFirstPart) {
  constexpr std::size_t kBlock = 16'384;
  std::vector<uint8_t> plain = rom.plain;
  // Padded past 64 blocks, so that the image is written again as two parts.
  plain.resize(std::max<std::size_t>(66, (plain.size() + kBlock - 1) / kBlock) * kBlock, 0);
  const std::size_t half = plain.size() / kBlock / 2;
  const std::vector<uint8_t> first(plain.begin(), plain.begin() + half * kBlock);
  const std::vector<uint8_t> second(plain.begin() + half * kBlock, plain.end());
  const std::string split = dir.File("s2split.1");
  WriteFileBytes(split, BuildSmdFile(first, static_cast<uint8_t>(half), 0x40));
  WriteFileBytes(dir.File("s2split.2"),
                 BuildSmdFile(second, static_cast<uint8_t>(second.size() / kBlock)));
  ASSERT_EQ(RunCli({"export", split, "--level", "0:1", "-o", folder}).code, 0);

  // Unchanged: both parts copied.
  ASSERT_EQ(RunCli({"import", split, "--level", "0:1", folder, "-o", dir.File("copy.1")}).code, 0);
  EXPECT_EQ(ReadFileBytes(dir.File("copy.1")), ReadFileBytes(split));
  EXPECT_EQ(ReadFileBytes(dir.File("copy.2")), ReadFileBytes(dir.File("s2split.2")));

  std::vector<uint8_t> objects = ReadFileBytes(File("objects.bin"));
  objects[1] ^= 0x08;
  WriteFileBytes(File("objects.bin"), objects);
  const std::vector<uint8_t> unrelated = {1, 2, 3};
  WriteFileBytes(dir.File("out.1"), unrelated);
  const CliRun refused =
      RunCli({"import", split, "--level", "0:1", folder, "-o", dir.File("out.bin")});
  EXPECT_EQ(refused.code, 1);
  EXPECT_THAT(refused.err, HasSubstr("give -o " + dir.File("out.1")));
  EXPECT_EQ(ReadFileBytes(dir.File("out.1")), unrelated);
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.bin")));

  const CliRun run = RunCli({"import", split, "--level", "0:1", folder, "-o", dir.File("out.1")});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(ReadFileBytes(dir.File("out.1")), unrelated);
  EXPECT_THAT(run.err, HasSubstr("wrote " + dir.File("out.1") + ", " + dir.File("out.2")));
}

}  // namespace
}  // namespace tesselor::testing
