// Mapping a Sonic 2 and a Sonic 1 image's level streams to the files of a project folder made
// here: each stream written out where the disassemblies keep it, with the differences their
// builds allow (padding, lists without end marks, a file two levels share), the editors' own
// folder and an assembler source that must not be read, and a kind whose file is missing.
#include "project/level_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "compressors/enigma.h"
#include "compressors/kosinski.h"
#include "compressors/nemesis.h"
#include "level/cartridge_tables.h"
#include "level/fill_sonic2_cache.h"
#include "project/content_index.h"
#include "project/project_folder.h"
#include "project/rom_streams.h"
#include "project_fixture.h"
#include "support/game_rom_builder.h"
#include "support/game_rom_sonic1.h"
#include "support/game_rom_sonic2.h"
#include "support/temp_dir.h"

namespace tesselor::project {
namespace {

using fixture::Bytes;
using fixture::Put;
using fixture::Slice;
using fixture::StreamsOf;
using testing::TempDir;

const CartridgeTables& TablesOf(GameId id) {
  GameState game;
  game.currentGame = id;
  return *FindCartridgeTables(game);
}

std::string Level(int zone, int act) {
  return std::to_string(zone) + "_" + std::to_string(act + 1);
}

// The bytes an object list's entries take: the list without its end mark.
Bytes ObjectEntries(const testing::RomLevel& level) {
  Bytes bytes;
  for (const testing::RomObject& o : level.objects)
    bytes.insert(bytes.end(), {uint8_t(o.x >> 8), uint8_t(o.x), uint8_t(o.y >> 8), uint8_t(o.y),
                               o.type, o.subtype});
  return bytes;
}

constexpr int kMissingChunksZone = 5;
constexpr int kPaddedBlocksZone = 1;
constexpr int kEditorCopyZone = 2;
constexpr int kSourceCopyZone = 3;
constexpr int kPaletteIndexOfZone0 = 4;

class Sonic2Project : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int zone = 0; zone < testing::Sonic2RomBuilder::kZones; ++zone) {
      builder_.Palette(zone + kPaletteIndexOfZone0) =
          testing::MakeRomPalette(0x20, 3, static_cast<uint16_t>(0x100 + zone));
      for (int act = 0; act < 2; ++act) {
        testing::RomLevel& level = builder_.Level(zone, act);
        const auto n = static_cast<uint16_t>(zone * 2 + act);
        level.objects = {{static_cast<uint16_t>(0x100 + n), 0x80, 0x25, static_cast<uint8_t>(n)}};
        level.rings = {{static_cast<uint16_t>(0x200 + n), 0x90}};
        level.start = {static_cast<uint16_t>(0x60 + n), 0x28C};
      }
    }
    rom_ = builder_.Build();
    Put(dir_, "s2built.bin", rom_);
    Put(dir_, "build.sh", Bytes{'#', '\n'});
    const auto& at = builder_.streamAddress;
    const auto& length = builder_.streamLength;
    for (int zone = 0; zone < testing::Sonic2RomBuilder::kZones; ++zone) {
      const std::string z = std::to_string(zone);
      const auto stream = [&](int kind) { return Slice(rom_, at[zone][kind], length[zone][kind]); };
      Put(dir_, "art/kosinski/" + z + ".kos", stream(testing::kS2PatternStream));
      Bytes blocks = stream(testing::kS2BlockStream);
      if (zone == kPaddedBlocksZone) blocks.resize(blocks.size() + 14, 0);
      Put(dir_, "mappings/16x16/" + z + ".kos", blocks);
      if (zone != kMissingChunksZone)
        Put(dir_, "mappings/128x128/" + z + ".kos", stream(testing::kS2ChunkStream));
      Put(dir_, "art/palettes/" + z + ".bin",
          Slice(rom_, builder_.paletteAddress.at(zone + kPaletteIndexOfZone0), 3 * 32));
      for (int act = 0; act < 2; ++act) {
        const std::string l = Level(zone, act);
        Put(dir_, "level/layout/" + l + ".kos", stream(testing::kS2LayoutStream1 + act));
        Put(dir_, "level/objects/" + l + ".bin", ObjectEntries(builder_.Level(zone, act)));
        // Rings with the end mark the build does not add.
        Put(dir_, "level/rings/" + l + ".bin",
            Slice(rom_, builder_.ringListAddress.at({zone, act}), 8));
        Put(dir_, "startpos/" + l + ".bin",
            Slice(rom_, 0xC1D0 + static_cast<uint32_t>(zone * 8 + act * 4), 4));
      }
    }
    // Copies that differ from the real files (padded): found, they would make the streams
    // ambiguous. The editors' folders and the sources are never read.
    Bytes editorCopy = Slice(rom_, at[kEditorCopyZone][testing::kS2PatternStream],
                             length[kEditorCopyZone][testing::kS2PatternStream]);
    editorCopy.resize(editorCopy.size() + 2, 0);
    Put(dir_, "SonLVL INI Files/art.bin", editorCopy);
    Put(dir_, "Tools/Editor Projects/deep/art.bin", editorCopy);
    Bytes sourceCopy = Slice(rom_, at[kSourceCopyZone][testing::kS2LayoutStream1],
                             length[kSourceCopyZone][testing::kS2LayoutStream1]);
    sourceCopy.resize(sourceCopy.size() + 2, 0);
    Put(dir_, "s2.asm", sourceCopy);
  }

  LevelMap Map() {
    cache_ = std::make_unique<Sonic2Cache>();
    EXPECT_EQ(FillSonic2CacheFromRom(rom_, *cache_), "");
    index_ =
        std::make_unique<ContentIndex>(ListDataFiles(dir_.path(), {dir_.path() / "s2built.bin"}));
    return MapLevelStreams(RomLevelStreams(rom_, TablesOf(GameId::kSonic2), cache_.get()), *index_);
  }

  // The file each stream maps to, by its name; several files joined with '+'.
  static std::map<std::string, std::string> FilesByStream(const LevelMap& map) {
    std::map<std::string, std::string> files;
    for (const MappedStream& m : map.streams) {
      std::string names;
      for (const StreamPiece& piece : m.pieces) {
        for (std::size_t file : piece.files) {
          if (!names.empty()) names += "+";
          names += (*map.files)[file].relative;
        }
      }
      files[StreamName(m.stream)] = names;
    }
    return files;
  }

  testing::Sonic2RomBuilder builder_;
  Bytes rom_;
  TempDir dir_;
  std::unique_ptr<Sonic2Cache> cache_;
  std::unique_ptr<ContentIndex> index_;
};

TEST_F(Sonic2Project, EveryKindMapsToTheFileThatHoldsIt) {
  const LevelMap map = Map();
  const std::map<std::string, std::string> files = FilesByStream(map);
  const struct {
    const char* stream;
    const char* file;
  } cases[] = {
      {"zone 0 patterns", "art/kosinski/0.kos"},
      {"zone 1 blocks", "mappings/16x16/1.kos"},        // padded with zeros
      {"zone 2 patterns", "art/kosinski/2.kos"},        // a differing copy in the editors' folders
      {"zone 3 act 1 layout", "level/layout/3_1.kos"},  // a differing copy in a source
      {"zone 4 chunks", "mappings/128x128/4.kos"},
      {"zone 16 act 2 layout", "level/layout/16_2.kos"},
      {"zone 7 act 2 objects", "level/objects/7_2.bin"},  // no end mark
      {"zone 7 act 1 rings", "level/rings/7_1.bin"},      // with the end mark
      {"zone 9 act 1 start", "startpos/9_1.bin"},
      {"zone 10 act 1 palette", "art/palettes/10.bin"},
      {"zone 10 act 2 palette", "art/palettes/10.bin"},  // both acts share it
  };
  for (const auto& c : cases) EXPECT_EQ(files.at(c.stream), c.file) << c.stream;
}

TEST_F(Sonic2Project, AStreamNoFileHoldsIsReportedAloneAndSharingIsKnown) {
  const LevelMap map = Map();
  ASSERT_EQ(map.unmapped.size(), 1u) << UnmappedMessage(map);
  EXPECT_NE(map.unmapped[0].find("zone 5 chunks"), std::string::npos);
  EXPECT_NE(UnmappedMessage(map).find("zone 5 chunks"), std::string::npos);
  const auto palette = std::find_if(map.streams.begin(), map.streams.end(), [](const auto& m) {
    return StreamName(m.stream) == "zone 10 act 1 palette";
  });
  ASSERT_NE(palette, map.streams.end());
  const auto sharing = map.SharingWith(*palette);
  ASSERT_EQ(sharing.size(), 1u);
  EXPECT_EQ(StreamName(sharing[0]->stream), "zone 10 act 2 palette");
}

TEST_F(Sonic2Project, FilesOfDifferentContentHoldingOneStreamAreNotChosen) {
  Bytes padded = Slice(rom_, builder_.streamAddress[0][testing::kS2ChunkStream],
                       builder_.streamLength[0][testing::kS2ChunkStream]);
  padded.resize(padded.size() + 4, 0);
  Put(dir_, "mappings/other/0.kos", padded);
  // An identical copy is no doubt: both files are the same.
  Put(dir_, "mappings/copy/1.kos",
      Slice(rom_, builder_.streamAddress[1][testing::kS2ChunkStream],
            builder_.streamLength[1][testing::kS2ChunkStream]));
  const LevelMap map = Map();
  const std::map<std::string, std::string> files = FilesByStream(map);
  EXPECT_EQ(files.at("zone 0 chunks"), "");
  EXPECT_EQ(files.at("zone 1 chunks"), "mappings/128x128/1.kos+mappings/copy/1.kos");
  EXPECT_NE(UnmappedMessage(map).find("zone 0 chunks (several files of different content)"),
            std::string::npos);
}

TEST_F(Sonic2Project, APaletteMadeOfSeveralFilesMapsToThemInOrder) {
  const uint32_t at = builder_.paletteAddress.at(12 + kPaletteIndexOfZone0);
  std::filesystem::remove(dir_.path() / "art/palettes/12.bin");
  Put(dir_, "art/palettes/12a.bin", Slice(rom_, at, 32));
  Put(dir_, "art/palettes/12b.bin", Slice(rom_, at + 32, 64));
  const LevelMap map = Map();
  EXPECT_EQ(FilesByStream(map).at("zone 12 act 1 palette"),
            "art/palettes/12a.bin+art/palettes/12b.bin");
}

// Sonic 1 keeps its layouts uncompressed with their size header, one file a plane, and its
// object lists with the end mark.
TEST(Sonic1Project, LayoutsObjectsStartsAndPalettesMapToTheirFiles) {
  testing::CartridgeRomBuilder builder(GameId::kSonic1);
  for (int act = 0; act < 2; ++act) {
    testing::RomLevel& level = builder.Level(0, act);
    level.foreground =
        testing::MakeRomPlane(static_cast<uint16_t>(8 + act), 4, static_cast<uint8_t>(act));
    level.background = testing::MakeRomPlane(4, 2, static_cast<uint8_t>(10 + act));
    level.objects = {{static_cast<uint16_t>(0x80 + act), 0x100, 0x22, 0}};
    level.start = {static_cast<uint16_t>(0x50 + act), 0x3B0};
  }
  builder.Palette(4) = testing::MakeRomPalette(0x20, 3, 0x40);  // Green Hill's
  const Bytes rom = builder.Build();
  TempDir dir;
  for (int act = 0; act < 2; ++act) {
    const std::string n = std::to_string(act + 1);
    const testing::RomLevel& level = builder.Level(0, act);
    const auto [fg, bg] = builder.planeAddress.at({0, act});
    Put(dir, "levels/ghz" + n + ".bin", Slice(rom, fg, 2 + level.foreground.cells.size()));
    Put(dir, "levels/ghzbg" + n + ".bin", Slice(rom, bg, 2 + level.background.cells.size()));
    Put(dir, "objpos/ghz" + n + ".bin", Slice(rom, builder.objectListAddress.at({0, act}), 12));
    Put(dir, "startpos/ghz" + n + ".bin",
        Slice(rom, TablesOf(GameId::kSonic1).start.at + static_cast<uint32_t>(act * 4), 4));
  }
  Put(dir, "palette/ghz.bin", Slice(rom, builder.paletteAddress.at(4), 96));
  const ContentIndex index(ListDataFiles(dir.path()));
  const LevelMap map =
      MapLevelStreams(RomLevelStreams(rom, TablesOf(GameId::kSonic1), nullptr), index);
  std::map<std::string, std::string> files;
  for (const MappedStream& m : map.streams)
    for (const StreamPiece& piece : m.pieces)
      for (std::size_t file : piece.files)
        files[StreamName(m.stream)] += index.files()[file].relative;
  const struct {
    const char* stream;
    const char* file;
  } cases[] = {
      {"zone 0 act 1 layout", "levels/ghz1.bin"},       {"zone 0 act 2 layout", "levels/ghz2.bin"},
      {"zone 0 act 1 background", "levels/ghzbg1.bin"}, {"zone 0 act 2 objects", "objpos/ghz2.bin"},
      {"zone 0 act 2 start", "startpos/ghz2.bin"},      {"zone 0 act 1 palette", "palette/ghz.bin"},
  };
  for (const auto& c : cases) EXPECT_EQ(files[c.stream], c.file) << c.stream;
}

// Sonic 1's art as its disassembly keeps it: Nemesis patterns, Enigma blocks (with a pad byte)
// and Kosinski chunks, read through the level headers and pattern cues of either revision.
TEST(Sonic1Project, ArtStreamsMapToTheirFiles) {
  for (int revision : {0, 1}) {
    SCOPED_TRACE(revision);
    testing::Sonic1RomBuilder builder(revision);
    const Bytes rom = builder.Build();
    const auto packed = [&](uint32_t at, auto decode) {
      Bytes unpacked;
      const auto result = decode(std::span(rom).subspan(at), 1u << 20, unpacked);
      EXPECT_EQ(result.status, compressors::CodecStatus::kOk);
      return Slice(rom, at, result.consumed);
    };
    TempDir dir;
    Put(dir, "artnem/ghz1.nem", packed(builder.firstArtAddress[0], compressors::DecodeNemesis));
    Bytes blocks = packed(builder.blockAddress[0], compressors::DecodeEnigma);
    blocks.push_back(0);
    Put(dir, "map16/ghz.eni", blocks);
    Put(dir, "map256/ghz.kos", packed(builder.chunkAddress[0], compressors::DecodeKosinski));
    const ContentIndex index(ListDataFiles(dir.path()));
    const LevelMap map =
        MapLevelStreams(RomLevelStreams(rom, TablesOf(GameId::kSonic1), nullptr), index);
    std::map<std::string, std::string> files;
    for (const MappedStream& m : map.streams)
      for (const StreamPiece& piece : m.pieces)
        for (std::size_t file : piece.files)
          files[StreamName(m.stream)] += index.files()[file].relative;
    EXPECT_EQ(files["zone 0 patterns"], "artnem/ghz1.nem");
    EXPECT_EQ(files["zone 0 blocks"], "map16/ghz.eni");
    EXPECT_EQ(files["zone 0 chunks"], "map256/ghz.kos");
  }
}

TEST(ProjectFolder, IsFoundFromARomInItOrBelowIt) {
  TempDir dir;
  Put(dir, "disasm/build.lua", Bytes{'-'});
  Put(dir, "disasm/s1.asm", Bytes{';'});
  Put(dir, "disasm/out/rom/s1built.bin", Bytes{0});
  Put(dir, "elsewhere/build.sh", Bytes{'#'});  // a script without sources
  Put(dir, "elsewhere/s1built.bin", Bytes{0});
  const auto found = FindProjectFolder(dir.path() / "disasm/out/rom/s1built.bin");
  ASSERT_TRUE(found);
  EXPECT_TRUE(std::filesystem::equivalent(*found, dir.path() / "disasm"));
  EXPECT_FALSE(FindProjectFolder(dir.path() / "elsewhere/s1built.bin"));
}

TEST(ProjectFolder, LinksAreNotFollowedOutOfTheFolder) {
  TempDir dir;
  Put(dir, "outside/secret.bin", Bytes{1, 2, 3});
  Put(dir, "project/data/own.bin", Bytes{4});
  std::filesystem::create_directory_symlink(dir.path() / "outside", dir.path() / "project/linked");
  std::filesystem::create_symlink(dir.path() / "outside/secret.bin",
                                  dir.path() / "project/data/link.bin");
  const std::vector<DataFile> files = ListDataFiles(dir.path() / "project");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].relative, "data/own.bin");
}

}  // namespace
}  // namespace tesselor::project
