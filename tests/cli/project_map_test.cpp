// info --project and import --project on a Sonic 2 image whose zone 0 streams are also the
// files of a disassembly project made here.
#include <filesystem>

#include "cli_fixture.h"

namespace tesselor::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Bytes = std::vector<uint8_t>;

class ProjectCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    project = dir.File("s2disasm");
    rom_path = project + "/s2built.bin";
    Put("s2built.bin", rom.plain);
    Put("build.sh", {'#', '\n'});
    Put("s2.asm", {';', '\n'});
    const auto stream = [&](int kind) {
      const uint32_t at = rom.builder.streamAddress[0][kind];
      return Slice(at, rom.builder.streamLength[0][kind]);
    };
    Put("art/kosinski/EHZ.kos", stream(kS2PatternStream));
    Put("mappings/16x16/EHZ.kos", stream(kS2BlockStream));
    Put("level/layout/EHZ_1.kos", stream(kS2LayoutStream1));
    // Two objects, without the end mark.
    Put("level/objects/EHZ_1.bin", Slice(rom.builder.objectListAddress.at({0, 0}), 12));
  }

  Bytes Slice(uint32_t at, std::size_t length) const {
    return Bytes(rom.plain.begin() + at,
                 rom.plain.begin() + at + static_cast<std::ptrdiff_t>(length));
  }
  void Put(const std::string& relative, const Bytes& bytes) const {
    std::filesystem::create_directories(
        std::filesystem::path(project + "/" + relative).parent_path());
    WriteFileBytes(project + "/" + relative, bytes);
  }

  TempDir dir;
  SmallSonic2 rom;
  std::string project, rom_path;
};

TEST_F(ProjectCommands, InfoNamesTheFileOfEachStreamAndTheStreamsWithout) {
  const CliRun run = RunCli({"info", "--project", project, rom_path, "--quiet"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("zone 0 patterns: art/kosinski/EHZ.kos\n"));
  EXPECT_THAT(run.out, HasSubstr("zone 0 blocks: mappings/16x16/EHZ.kos\n"));
  EXPECT_THAT(run.out, HasSubstr("zone 0 act 1 layout: level/layout/EHZ_1.kos\n"));
  EXPECT_THAT(run.out, HasSubstr("zone 0 act 1 objects: level/objects/EHZ_1.bin\n"));
  EXPECT_THAT(run.out, HasSubstr("are not written to the project:\n"));
  EXPECT_THAT(run.out, HasSubstr("  zone 0 chunks (no file holds it)\n"));
}

TEST_F(ProjectCommands, InfoRefusesAFolderThatIsNoProject) {
  std::filesystem::remove(project + "/s2.asm");
  const CliRun run = RunCli({"info", "--project", project, rom_path, "--quiet"});
  EXPECT_EQ(run.code, 1);
  EXPECT_THAT(run.err, HasSubstr("is not a project folder"));
}

TEST_F(ProjectCommands, ImportWritesTheChangedKindIntoItsFileAndLeavesTheRom) {
  const std::string folder = dir.File("level");
  ASSERT_EQ(RunCli({"export", rom_path, "--level", "0:1", "-o", folder}).code, 0);
  Bytes objects = ReadFileBytes(folder + "/objects.bin");
  ASSERT_GE(objects.size(), 2u);
  objects[1] = 0x48;  // the first object's x: 0x40 -> 0x48
  WriteFileBytes(folder + "/objects.bin", objects);

  const CliRun run = RunCli({"import", rom_path, "--level", "0:1", folder, "--project", project});
  ASSERT_EQ(run.code, 0) << run.err << run.out;
  EXPECT_THAT(run.out, HasSubstr("level/objects/EHZ_1.bin"));
  // The builder's two objects, the first moved; no end mark, as the file had none.
  const Bytes expected = {0x00, 0x48, 0x00, 0x40, 0x26, 0x04, 0x01, 0x80, 0x00, 0x90, 0x26, 0x00};
  EXPECT_EQ(ReadFileBytes(project + "/level/objects/EHZ_1.bin"), expected);
  EXPECT_EQ(ReadFileBytes(rom_path), rom.plain);
  EXPECT_EQ(ReadFileBytes(project + "/s2.asm"), (Bytes{';', '\n'}));
  EXPECT_EQ(ReadFileBytes(project + "/art/kosinski/EHZ.kos"),
            Slice(rom.builder.streamAddress[0][kS2PatternStream],
                  rom.builder.streamLength[0][kS2PatternStream]));
  EXPECT_TRUE(std::filesystem::exists(project + "/level/objects/EHZ_1.bin.bak"));
}

}  // namespace
}  // namespace tesselor::testing
