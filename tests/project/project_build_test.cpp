// A project's own build: the command found from its script, run without a shell in its folder,
// its output captured. End to end: a project whose build script lays out the ROM image by
// concatenation is mapped, an edit saved into its file, the build run, and the rebuilt image
// holds the edit while no other file of the project changed.
#include "project/project_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "level/cartridge_tables.h"
#include "level/fill_sonic2_cache.h"
#include "project/content_index.h"
#include "project/level_map.h"
#include "project/project_folder.h"
#include "project/project_save.h"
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

void PutText(const TempDir& dir, const std::string& relative, const std::string& text) {
  std::filesystem::create_directories((dir.path() / relative).parent_path());
  testing::WriteFileBytes(dir.File(relative), Bytes(text.begin(), text.end()));
}

TEST(BuildCommandOf, TakesTheScriptsInterpreter) {
  const struct {
    std::vector<const char*> scripts;
    BuildCommand command;
  } cases[] = {
      {{"build.lua", "build.sh", "build.bat"}, {"lua5.4", "build.lua"}},
      {{"build.sh", "build.bat"}, {"bash", "build.sh"}},
      {{"build.bat"}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    for (const char* script : c.scripts) PutText(dir, script, "\n");
    EXPECT_EQ(BuildCommandOf(dir.path()), c.command);
  }
}

TEST(RunBuild, RunsInTheFolderWithoutAShell) {
  TempDir dir;
  const BuildResult result = RunBuild(dir.path(), {"printf", "%s|", "a;touch x", "$(pwd)"});
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.output, "a;touch x|$(pwd)|");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "x"));
  const BuildResult where = RunBuild(dir.path(), {"pwd"});
  EXPECT_TRUE(
      std::filesystem::equivalent(where.output.substr(0, where.output.size() - 1), dir.path()));
}

TEST(RunBuild, AFailedBuildGivesItsStatusAndLastLines) {
  TempDir dir;
  PutText(dir, "build.sh", "echo one\necho two\necho broken >&2\nexit 3\n");
  const BuildResult result = RunBuild(dir.path(), BuildCommandOf(dir.path()));
  EXPECT_TRUE(result.started);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(LastLines(result.output, 2), "two\nbroken");
  // A build that itself ends with 127 still ran.
  PutText(dir, "build.sh", "exit 127\n");
  EXPECT_TRUE(RunBuild(dir.path(), BuildCommandOf(dir.path())).started);
  const BuildResult missing = RunBuild(dir.path(), {"no-such-assembler-here"});
  EXPECT_FALSE(missing.started);
  EXPECT_NE(missing.error.find("no-such-assembler-here"), std::string::npos);
}

// A build.lua runs with lua5.4 (skipped where lua5.4 is not installed).
TEST(RunBuild, RunsABuildLuaWithLua) {
  if (!RunBuild(std::filesystem::temp_directory_path(), {"lua5.4", "-v"}).started)
    GTEST_SKIP() << "lua5.4 is not installed";
  TempDir dir;
  PutText(
      dir, "build.lua",
      "local out = io.open('s1built.bin', 'wb')\n"
      "out:write(io.open('data/a.bin', 'rb'):read('a'), io.open('data/b.bin', 'rb'):read('a'))\n"
      "out:close()\nprint('built')\n");
  PutText(dir, "data/a.bin", "AB");
  PutText(dir, "data/b.bin", "CD");
  const BuildResult result = RunBuild(dir.path(), BuildCommandOf(dir.path()));
  ASSERT_TRUE(result.ok()) << result.error << result.output;
  EXPECT_EQ(result.output, "built\n");
  EXPECT_EQ(ReadFileBytes(dir.File("s1built.bin")), (Bytes{'A', 'B', 'C', 'D'}));
}

TEST(ProjectRoundTrip, AnEditSavedAndBuiltIsInTheRebuiltRom) {
  testing::Sonic2RomBuilder builder;
  for (int zone = 0; zone < testing::Sonic2RomBuilder::kZones; ++zone)
    for (int act = 0; act < 2; ++act)
      builder.Level(zone, act).objects = {
          {static_cast<uint16_t>(0x100 + zone * 2 + act), 0x80, 0x25, 0}};
  const Bytes rom = builder.Build();
  const uint32_t list = builder.objectListAddress.at({0, 0});
  TempDir dir;
  const auto put = [&](const std::string& name, uint32_t from, uint32_t to) {
    std::filesystem::create_directories((dir.path() / name).parent_path());
    testing::WriteFileBytes(dir.File(name), Bytes(rom.begin() + from, rom.begin() + to));
  };
  put("rom/head.bin", 0, list);
  put("level/objects/EHZ_1.bin", list, list + 6);  // one object, no end mark
  put("rom/tail.bin", list + 12, static_cast<uint32_t>(rom.size()));
  PutText(dir, "s2.asm", "; the sources\n");
  PutText(dir, "build.sh",
          "cat rom/head.bin level/objects/EHZ_1.bin > s2built.bin\n"
          "printf '\\377\\377\\0\\0\\0\\0' >> s2built.bin\n"
          "cat rom/tail.bin >> s2built.bin\n");
  ASSERT_TRUE(RunBuild(dir.path(), BuildCommandOf(dir.path())).ok());
  ASSERT_EQ(ReadFileBytes(dir.File("s2built.bin")), rom);

  const ContentIndex index(ListDataFiles(dir.path(), {dir.path() / "s2built.bin"}));
  const LevelMap map = MapLevelStreams(StreamsOf(rom), index);
  builder.Level(0, 0).objects[0].x = 0x1234;
  const Bytes edited = builder.Build();
  const ProjectSaveReport report = SaveChangedStreams(dir.path(), map, StreamsOf(edited), nullptr);
  EXPECT_EQ(report.written, std::vector<std::string>{"level/objects/EHZ_1.bin"})
      << report.Message();

  ASSERT_TRUE(RunBuild(dir.path(), BuildCommandOf(dir.path())).ok());
  EXPECT_EQ(ReadFileBytes(dir.File("s2built.bin")), edited);
  const std::string source = "; the sources\n";
  EXPECT_EQ(ReadFileBytes(dir.File("s2.asm")), Bytes(source.begin(), source.end()));
  EXPECT_EQ(ReadFileBytes(dir.File("rom/head.bin")), Bytes(rom.begin(), rom.begin() + list));
}

}  // namespace
}  // namespace tesselor::project
