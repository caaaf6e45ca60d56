#include <algorithm>
#include <filesystem>

#include "cd/cd_fixture.h"
#include "cli_fixture.h"
#include "files/file_fixtures.h"
#include "support/iso_image_builder.h"

namespace tesselor::testing {
namespace {

using ::testing::HasSubstr;

std::string TextOf(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Sonic CD for PC: the executable and the files of Palmtree Panic 1 in the present beside it.
class SonicCdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exe = Put("SCD.EXE", BuildExecutable(300'000, "DINOWAVE", 934));
    level = Put(CdFixture::kLevel11A, PcLevelFile(kPc11ABuild0, 3));
    Put(CdFixture::kBlocks11A, BlockFile(1024));
    Put(CdFixture::kChunks11A, ChunkFile(128));
    Put(CdFixture::kPatterns11A, LiteralSzdd(PatternFile(0, 20)));
  }
  std::string Put(const std::string& relative, const Bytes& bytes) {
    const std::filesystem::path path = dir.path() / "SCD" / relative;
    std::filesystem::create_directories(path.parent_path());
    WriteFileBytes(path.string(), bytes);
    return path.string();
  }

  TempDir dir;
  std::string exe;
  std::string level;
};

TEST_F(SonicCdTest, LevelsAreNamedByRoundActAndPeriod) {
  const CliRun run = RunCli({"info", exe, "--json", "--quiet"});
  ASSERT_EQ(run.code, 0) << run.err;
  const QJsonObject info = ParseJson(run.out);
  EXPECT_EQ(info["game"].toString(), "Sonic CD");
  const QJsonArray levels = info["levels"].toArray();
  ASSERT_EQ(levels.size(), 7 * (4 + 4 + 2));
  const QJsonObject first = levels[0].toObject();
  EXPECT_EQ(first["key"].toString(), "11A");
  EXPECT_EQ(first["name"].toString(), "Palmtree Panic 1 Present");
  EXPECT_EQ(first["zone"].toInt(), 1);
  EXPECT_EQ(first["act"].toInt(), 1);
  EXPECT_EQ(first["period"].toString(), "A");
  EXPECT_EQ(first["objects"].toInt(), 3);
  EXPECT_EQ(levels[1].toObject()["name"].toString(), "Palmtree Panic 1 Past");
}

TEST_F(SonicCdTest, RenderExportAndImportOfOneLevel) {
  const std::string out = dir.File("11a.png");
  const CliRun render = RunCli({"render", exe, "--level", "11a", "-o", out});
  ASSERT_EQ(render.code, 0) << render.err;
  const QImage picture(QString::fromStdString(out));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width() % 256, 0);  // 256-pixel chunks

  const std::string folder = dir.File("export");
  ASSERT_EQ(RunCli({"export", exe, "--level", "11A", "-o", folder}).code, 0);
  EXPECT_EQ(std::filesystem::file_size(folder + "/chunks.bin"), 128u * 256 * 2);
  const Bytes before = ReadFileBytes(level);
  const CliRun import = RunCli({"import", exe, "--level", "11A", folder});
  EXPECT_EQ(import.code, 0) << import.err;
  EXPECT_EQ(ReadFileBytes(level), before);
  // Sonic CD's files are written where they are.
  EXPECT_EQ(RunCli({"import", exe, "--level", "11A", folder, "-o", dir.File("x")}).code, 1);
}

// A disc image is read with Sonic CD for PC beside it: without --exe the command says so; with
// it, the level's objects come from the disc's module (two) rather than the PC file (three).
TEST_F(SonicCdTest, DiscImageIsReadWithTheExecutableNamed) {
  const std::string iso = dir.File("scd.iso");
  Bytes systemArea(32768, 0);
  const std::string serial = "GM MK-4407 -00";  // the disc's serial, where a cartridge has it
  std::copy(serial.begin(), serial.end(), systemArea.begin() + 0x180);
  BuildIsoImage(iso, dir.File("staging"), {{"R11A__.MMD", ModuleFile(kModule11A, 40, 6, 2)}},
                systemArea);
  const CliRun without = RunCli({"export", iso, "--level", "11A", "-o", dir.File("a")});
  EXPECT_EQ(without.code, 2);
  EXPECT_THAT(without.err, HasSubstr("give --exe FILE"));

  const std::string folder = dir.File("disc");
  const CliRun with = RunCli({"export", iso, "--exe", exe, "--level", "11A", "-o", folder});
  ASSERT_EQ(with.code, 0) << with.err;
  const QJsonObject description = ParseJson(TextOf(ReadFileBytes(folder + "/level.json")));
  EXPECT_EQ(description["objects"].toObject()["count"].toInt(), 2);

  // What reading the disc prints ("Found the File") keeps out of the JSON on standard output.
  const CliRun info = RunCli({"info", iso, "--exe", exe, "--json"});
  ASSERT_EQ(info.code, 0) << info.err;
  QJsonParseError error{};
  QJsonDocument::fromJson(QByteArray::fromStdString(info.out), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << info.out;
}

// Only Palmtree Panic 1 in the present is there: check names the others and exits with 2.
TEST_F(SonicCdTest, CheckNamesTheLevelsWhoseFilesAreMissing) {
  const CliRun run = RunCli({"check", exe, "--quiet"});
  EXPECT_EQ(run.code, 2);
  EXPECT_THAT(run.err, HasSubstr("level 11B (Palmtree Panic 1 Past) not read"));
  EXPECT_THAT(run.err, ::testing::Not(HasSubstr("level 11A ")));
}

}  // namespace
}  // namespace tesselor::testing
