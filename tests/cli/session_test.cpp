// Where the command line finds the program's data: as the window does, beside the executable or
// in the share/tesselor beside its bin/, whatever folder it runs in.
#include <filesystem>
#include <string>

#include "cli/session.h"
#include "cli_fixture.h"
#include "support/scoped_variable.h"

namespace tesselor::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The program's data files (object lists, sprite sheets, font, panel) copied from beside the
// build tree's program into `folder`.
void CopyProgramData(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(ProgramDirectory())) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".lst" || extension == ".spr" || extension == ".fnt" || extension == ".pcx")
      std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
  }
}

TEST(CommandLineData, InstalledDataBesideTheProgramsBinFolderIsFound) {
  TempDir dir;
  SmallSonic2 rom;
  const std::string path = dir.File("s2.bin");
  WriteFileBytes(path, rom.plain);
  // An installed tree: the program in bin/, its data in share/tesselor; nothing in the XDG
  // folders.
  const std::filesystem::path bin = dir.path() / "prefix/bin";
  std::filesystem::create_directories(bin);
  CopyProgramData(dir.path() / "prefix/share/tesselor");
  const std::string none = dir.File("none");
  const ScopedVariable dataHome("XDG_DATA_HOME", none);
  const ScopedVariable dataDirs("XDG_DATA_DIRS", none);
  const ScopedVariable home("HOME", none);

  const std::string installedPicture = dir.File("installed.png");
  const CliRun installed = RunCli(
      {"render", path, "--level", "0:1", "--objects", "-o", installedPicture}, true, bin.string());
  EXPECT_EQ(installed.code, 0) << installed.err;
  EXPECT_THAT(installed.err, Not(HasSubstr("Object Def file")));
  // The same picture as the build tree's program draws from the data beside it.
  const std::string builtPicture = dir.File("built.png");
  const CliRun built = RunCli({"render", path, "--level", "0:1", "--objects", "-o", builtPicture});
  ASSERT_EQ(built.code, 0) << built.err;
  EXPECT_TRUE(QImage(QString::fromStdString(installedPicture)) ==
              QImage(QString::fromStdString(builtPicture)));
}

// A ROM another program rewrote while a command had it open is not written over: the batch
// run cannot be asked, so the save is refused (the commands exit with 2) and says why.
TEST(CommandLineSession, ARomChangedWhileOpenIsNotWrittenOver) {
  TempDir dir;
  SmallSonic2 rom;
  const std::string path = dir.File("s2.bin");
  WriteFileBytes(path, rom.plain);
  cli::SessionOptions options;
  options.executableDirectory = ProgramDirectory();
  options.romPath = path;
  options.quiet = true;
  cli::Session session(options);
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(session.Open());
  LoadedFileTable& files = session.program().files;
  files.loadedFiles[files.romSlot].data[0x1000] ^= 1;  // an edit in memory
  std::vector<uint8_t> theirs = rom.plain;
  theirs[0x2000] ^= 0x33;  // and another program's on disk
  WriteFileBytes(path, theirs);
  const bool saved = session.SaveRom("");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(saved);
  EXPECT_THAT(err, HasSubstr(path + " was changed by another program"));
  EXPECT_EQ(ReadFileBytes(path), theirs);
}

}  // namespace
}  // namespace tesselor::testing
