// F3 on the whole program with its file on disk: nothing written when nothing changed, the
// container kept, a notice of what was written, and one box for everything that failed.
#include "app/quick_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/unsaved_changes.h"
#include "files/rom_container.h"
#include "program_on_disk.h"

namespace tesselor::testing {
namespace {

// The file is written only when the image differs from it. The first quick save may lay the
// Sonic 2 level set out again (the same streams, at the end of the image); after that, a quick
// save with nothing edited leaves the file exactly as it is.
TEST(QuickSave, WithNothingEditedTheFileStaysAsItWas) {
  ProgramOnDisk p;
  ASSERT_TRUE(p.Start());
  EXPECT_TRUE(QuickSave(*p.program, p.platform));
  const std::vector<uint8_t> saved = ReadFileBytes(p.path);
  const bool backedUp = std::filesystem::exists(p.path + ".bak");
  for (int again = 0; again < 2; ++again) {
    EXPECT_TRUE(QuickSave(*p.program, p.platform));
    EXPECT_EQ(ReadFileBytes(p.path), saved);
    EXPECT_EQ(std::filesystem::exists(p.path + ".bak"), backedUp);
    ASSERT_FALSE(p.platform.statusNotices.empty());
    EXPECT_EQ(p.platform.statusNotices.back(), "Nothing to save: s2.bin is up to date.");
  }
  EXPECT_TRUE(p.platform.messages.empty());
  EXPECT_EQ(p.platform.statusMilliseconds, 2000u);
}

// An edit is written into the image and the file, which keeps its container; the file as it
// was opened is kept beside it, and nothing is left unsaved.
TEST(QuickSave, AnEditIsSavedInTheContainerTheFileCameIn) {
  for (const char* name : {"s2.bin", "s2.smd"}) {
    SCOPED_TRACE(name);
    ProgramOnDisk p(name);
    ASSERT_TRUE(p.Start());
    p.Paint();
    EXPECT_TRUE(HasUnsavedChanges(*p.program));
    RefreshWindowTitle(*p.program, p.platform);
    EXPECT_NE(p.platform.windowTitle.find("*"), std::string::npos) << p.platform.windowTitle;
    ASSERT_TRUE(QuickSave(*p.program, p.platform));
    EXPECT_TRUE(p.platform.messages.empty());
    EXPECT_FALSE(HasUnsavedChanges(*p.program));
    EXPECT_EQ(p.platform.windowTitle.find("*"), std::string::npos) << p.platform.windowTitle;

    const std::vector<uint8_t> written = ReadFileBytes(p.path);
    const bool smd = std::string(name).ends_with(".smd");
    EXPECT_EQ(DetectContainer(written), smd ? kContainerSmd : kContainerBinary);
    EXPECT_NE(written, p.fileBefore);
    EXPECT_EQ(ReadFileBytes(p.path + ".bak"), p.fileBefore);
    // Opened again, the file holds the edit.
    ProgramOnDisk again(name);
    again.path = p.path;
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(again.program->level.layoutPlanes[0][5], p.program->level.layoutPlanes[0][5]);
    const std::string folder = std::filesystem::path(p.path).parent_path().string();
    EXPECT_EQ(p.platform.statusNotices.back(),
              std::string("Saved ") + name + (smd ? " (Super Magic Drive)" : " (plain binary)") +
                  " in " + folder);
  }
}

TEST(QuickSave, AReadOnlyFileIsNotReplacedAndTheEditStaysUnsaved) {
  ProgramOnDisk p;
  ASSERT_TRUE(p.Start());
  ASSERT_EQ(::chmod(p.path.c_str(), 0444), 0);
  p.Paint();
  EXPECT_FALSE(QuickSave(*p.program, p.platform));
  EXPECT_EQ(ReadFileBytes(p.path), p.fileBefore);
  ASSERT_EQ(p.platform.messages.size(), 1u);
  EXPECT_EQ(p.platform.messages[0].caption, "File Save Error");
  EXPECT_NE(p.platform.messages[0].text.find(p.path + " is read-only"), std::string::npos);
  EXPECT_TRUE(HasUnsavedChanges(*p.program));
  EXPECT_EQ(p.platform.statusNotices.back(), "Not everything was saved. No file was changed.");
}

// Every step's problem in one box, and the box says truthfully which files changed.
TEST(QuickSave, ProblemsOfAllStepsShowInOneBoxThatNamesTheFilesChanged) {
  ProgramOnDisk p;
  ASSERT_TRUE(p.Start());
  Program& program = *p.program;
  program.hooks.Data(DataDirection::kWrite, DataSource::kRom,
                     DataKind::kAll) = [&](const DataRequest&) {
    for (const char* kind : {"objects", "patterns", "objects"}) {
      program.gathering->ShowMessage(
          {std::string("The ") + kind + " were not written.", "Level Data Not Written."});
    }
    program.files.loadedFiles[program.files.romSlot].data[0x300] ^= 1;  // the palette was
  };
  EXPECT_FALSE(QuickSave(program, p.platform));
  ASSERT_EQ(p.platform.messages.size(), 1u);
  EXPECT_EQ(p.platform.messages[0].caption, "Level Data Not Written.");
  EXPECT_EQ(p.platform.messages[0].text,
            "The objects were not written.\n\nThe patterns were not written.\n\nFile changed: " +
                p.path + ".");
  EXPECT_EQ(p.platform.statusNotices.back(),
            "Not everything was saved. File changed: " + p.path + ".");
}

// A ROM cut short: every writer refuses, the image stays as it was, so the file is not touched
// (not even its checksum), and the user reads one box at most.
TEST(QuickSave, ATruncatedImageGetsOneBoxAndAnUntouchedFile) {
  ProgramOnDisk p("s2.bin", 0x44000);
  ASSERT_TRUE(p.Start());
  p.Paint();
  QuickSave(*p.program, p.platform);
  EXPECT_LE(p.platform.messages.size(), 1u);
  EXPECT_EQ(ReadFileBytes(p.path), p.fileBefore);
  EXPECT_FALSE(std::filesystem::exists(p.path + ".bak"));
}

// F3 on a file another program rewrote: answered No (read it again) and then Yes (drop the
// edits), the file stays as the other program left it and the editor holds its version.
TEST(QuickSave, AFileChangedOnDiskCanBeReadAgainInsteadOfOverwritten) {
  ProgramOnDisk p;
  ASSERT_TRUE(p.Start());
  std::vector<uint8_t> theirs = p.fileBefore;
  theirs[0x300] ^= 0x5A;
  WriteFileBytes(p.path, theirs);
  p.Paint();
  p.platform.messageAnswers = {MessageResult::kNo, MessageResult::kYes};
  EXPECT_FALSE(QuickSave(*p.program, p.platform));
  ASSERT_GE(p.platform.messages.size(), 2u);
  EXPECT_EQ(p.platform.messages[0].caption, "File Changed on Disk");
  EXPECT_EQ(p.platform.messages[1].caption, "Reload");
  EXPECT_EQ(ReadFileBytes(p.path), theirs);
  const LoadedFileTable& files = p.program->files;
  ASSERT_NE(files.Slot(files.romSlot), nullptr);
  EXPECT_EQ(files.Slot(files.romSlot)->data[0x300], theirs[0x300]);
  EXPECT_FALSE(HasUnsavedChanges(*p.program));
}

}  // namespace
}  // namespace tesselor::testing
