// Saving changed level streams into a project's files: the file keeps its padding and its
// end-mark convention, unchanged streams and the sources are left alone, a stream no single
// file holds is refused, and the files a save replaced keep their backups.
#include "project/project_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "level/cartridge_tables.h"
#include "level/fill_sonic2_cache.h"
#include "project/content_index.h"
#include "project/project_folder.h"
#include "project/rom_streams.h"
#include "project_fixture.h"
#include "support/game_rom_sonic2.h"
#include "support/temp_dir.h"

namespace tesselor::project {
namespace {

using fixture::Bytes;
using fixture::Put;
using fixture::Slice;
using fixture::StreamsOf;
using testing::ReadFileBytes;
using testing::TempDir;

constexpr int kZone = 7;
constexpr int kUnmappedZone = 5;

// Zone 7's blocks padded, its act 2 objects without the end mark and its rings with it; zone
// 5's chunks in no file.
class SaveIntoProject : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int zone = 0; zone < testing::Sonic2RomBuilder::kZones; ++zone)
      for (int act = 0; act < 2; ++act) {
        const auto n = static_cast<uint16_t>(zone * 2 + act);
        builder_.Level(zone, act).objects = {{static_cast<uint16_t>(0x100 + n), 0x80, 0x25, 0}};
        builder_.Level(zone, act).rings = {{static_cast<uint16_t>(0x300 + n), 0x90}};
      }
    builder_.Palette(kZone + 4) = testing::MakeRomPalette(0x20, 3, 0x77);  // the zone's
    const Bytes rom = builder_.Build();
    Put(dir_, "art/palettes/7.bin", Slice(rom, builder_.paletteAddress.at(kZone + 4), 96));
    const auto stream = [&](int zone, int kind) {
      return Slice(rom, builder_.streamAddress[zone][kind], builder_.streamLength[zone][kind]);
    };
    Bytes blocks = stream(kZone, testing::kS2BlockStream);
    blocks.resize(blocks.size() + 6, 0);
    Put(dir_, "mappings/16x16/7.kos", blocks);
    Put(dir_, "art/kosinski/7.kos", stream(kZone, testing::kS2PatternStream));
    Put(dir_, "level/objects/7_2.bin", Slice(rom, builder_.objectListAddress.at({kZone, 1}), 6));
    Put(dir_, "level/rings/7_2.bin", Slice(rom, builder_.ringListAddress.at({kZone, 1}), 8));
    Put(dir_, "s2.asm", Bytes{';', '\n'});
    Put(dir_, "build.sh", Bytes{'#', '\n'});
    index_ = std::make_unique<ContentIndex>(ListDataFiles(dir_.path()));
    map_ = MapLevelStreams(StreamsOf(rom), *index_);
  }

  testing::Sonic2RomBuilder builder_;
  TempDir dir_;
  std::unique_ptr<ContentIndex> index_;
  LevelMap map_;
};

TEST_F(SaveIntoProject, AChangedStreamIsWrittenInItsFilesFormat) {
  builder_.Level(kZone, 1).objects.push_back({0x400, 0x120, 0x26, 3});
  builder_.Level(kZone, 1).rings[0].x = 0x345;
  builder_.Zone(kZone).blocks[0] ^= 0x5A;
  const Bytes edited = builder_.Build();
  BackupLog backups;
  const ProjectSaveReport report =
      SaveChangedStreams(dir_.path(), map_, StreamsOf(edited), &backups);

  const uint32_t objects = builder_.objectListAddress.at({kZone, 1});
  EXPECT_EQ(ReadFileBytes(dir_.File("level/objects/7_2.bin")), Slice(edited, objects, 12));
  const uint32_t rings = builder_.ringListAddress.at({kZone, 1});
  EXPECT_EQ(ReadFileBytes(dir_.File("level/rings/7_2.bin")), Slice(edited, rings, 8));
  Bytes blocks = Slice(edited, builder_.streamAddress[kZone][testing::kS2BlockStream],
                       builder_.streamLength[kZone][testing::kS2BlockStream]);
  blocks.resize(blocks.size() + 6, 0);
  EXPECT_EQ(ReadFileBytes(dir_.File("mappings/16x16/7.kos")), blocks);
  EXPECT_EQ(ReadFileBytes(dir_.File("s2.asm")), (Bytes{';', '\n'}));
  EXPECT_TRUE(std::filesystem::exists(dir_.File("level/objects/7_2.bin.bak")));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("art/kosinski/7.kos.bak")));  // unchanged
  EXPECT_EQ(report.written.size(), 3u) << report.Message();
}

TEST_F(SaveIntoProject, AChangedStreamNoFileHoldsIsRefusedAndNamed) {
  builder_.Zone(kUnmappedZone).chunks[0] ^= 0x11;
  const ProjectSaveReport report =
      SaveChangedStreams(dir_.path(), map_, StreamsOf(builder_.Build()), nullptr);
  EXPECT_FALSE(report.ok());
  EXPECT_NE(report.Message().find("zone 5 chunks"), std::string::npos) << report.Message();
  EXPECT_TRUE(report.written.empty());
}

TEST_F(SaveIntoProject, AFileTwoLevelsShareIsWrittenOnceAndBothAreNamed) {
  builder_.Palette(kZone + 4).colours[5] = 0x0E0E;
  const Bytes edited = builder_.Build();
  const ProjectSaveReport report =
      SaveChangedStreams(dir_.path(), map_, StreamsOf(edited), nullptr);
  ASSERT_TRUE(report.ok()) << report.Message();
  EXPECT_EQ(report.written, std::vector<std::string>{"art/palettes/7.bin"});
  EXPECT_EQ(ReadFileBytes(dir_.File("art/palettes/7.bin")),
            Slice(edited, builder_.paletteAddress.at(kZone + 4), 96));
  EXPECT_NE(
      report.Message().find("art/palettes/7.bin (zone 7 act 1 palette, zone 7 act 2 palette)"),
      std::string::npos)
      << report.Message();
}

TEST_F(SaveIntoProject, LevelsWantingDifferentBytesInASharedFileAreNotBothWritten) {
  // The two acts' palettes now differ, as if the image had given act 2 a palette of its own.
  std::vector<LevelStream> now = StreamsOf(builder_.Build());
  for (LevelStream& s : now)
    if (s.kind == LevelKind::kPalette && s.zone == kZone) s.bytes[0] ^= s.act == 0 ? 1 : 2;
  const ProjectSaveReport report = SaveChangedStreams(dir_.path(), map_, now, nullptr);
  EXPECT_FALSE(report.ok());
  EXPECT_NE(report.Message().find("zone 7 act 2 palette: art/palettes/7.bin is shared"),
            std::string::npos)
      << report.Message();
}

TEST(FileBytesFor, KeepsTheFilesEndMarkAndPadding) {
  LevelStream list;
  list.form = StreamForm::kList;
  list.endMark = {0xFF, 0xFF, 0, 0};
  const Bytes entries = {1, 2, 3, 4};
  const struct {
    std::size_t endMarkBytes, padding;
    Bytes file;
  } cases[] = {
      {0, 0, {1, 2, 3, 4}},
      {2, 0, {1, 2, 3, 4, 0xFF, 0xFF}},
      {4, 2, {1, 2, 3, 4, 0xFF, 0xFF, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    StreamPiece piece;
    piece.endMarkBytes = c.endMarkBytes;
    piece.padding = c.padding;
    EXPECT_EQ(FileBytesFor(list, piece, entries), c.file);
  }
}

}  // namespace
}  // namespace tesselor::project
