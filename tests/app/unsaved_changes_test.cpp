// What is unsaved, the title that shows it, and the question asked before it would be lost.
#include "app/unsaved_changes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_menus.h"
#include "program_on_disk.h"

namespace tesselor::testing {
namespace {

using platform::MessageResult;

constexpr const char* kQuestion = "Save changes to s2.bin before closing?";

TEST(UnsavedChanges, TheTitleNamesTheFileTheGameAndTheLevelAndStarsUnsavedWork) {
  ProgramOnDisk p;
  EXPECT_EQ(WindowTitleOf(*p.program, false), "Tesselor v.50B");
  ASSERT_TRUE(p.Start());
  EXPECT_FALSE(HasUnsavedChanges(*p.program));
  EXPECT_EQ(p.platform.windowTitle,
            "s2.bin - Sonic the Hedgehog 2 - Emerald Hill 1 - Tesselor v.50B");
  p.Paint();
  RefreshWindowTitle(*p.program, p.platform);
  EXPECT_EQ(p.platform.windowTitle,
            "s2.bin* - Sonic the Hedgehog 2 - Emerald Hill 1 - Tesselor v.50B");
  p.Paint();  // painted back: nothing differs from the file any more
  RefreshWindowTitle(*p.program, p.platform);
  EXPECT_EQ(p.platform.windowTitle.find('*'), std::string::npos);
}

// Each kind of edit counts, and so do bytes written into the image but not yet to disk.
TEST(UnsavedChanges, EveryKindOfEditAndUnsavedSlotBytesCount) {
  ProgramOnDisk p;
  ASSERT_TRUE(p.Start());
  Program& program = *p.program;
  const std::vector<std::function<void()>> edits = {
      [&] { program.render.screenPalette[17].red ^= 0x20; },
      [&] { program.placement.records[0].x ^= 0x10; },
      [&] { program.level.PatternPixel(3, 9) ^= 1; },
      [&] { program.level.Block(4, 2).flip ^= 1; },
      [&] { program.level.Chunk(2, 7).solidity ^= 1; },
      [&] { program.level.layoutPlanes[1][0] ^= 1; },
      [&] { program.files.loadedFiles[program.files.romSlot].data[0x300] ^= 1; },
  };
  for (std::size_t i = 0; i < edits.size(); ++i) {
    SCOPED_TRACE(i);
    edits[i]();
    EXPECT_TRUE(HasUnsavedChanges(program));
    edits[i]();  // undone
    EXPECT_FALSE(HasUnsavedChanges(program));
  }
  // The editor's own colours are not the level's.
  program.render.screenPalette[200].red ^= 1;
  EXPECT_FALSE(HasUnsavedChanges(program));
}

struct CloseCase {
  const char* name;
  MessageResult answer;
  bool closes;
  bool fileChanges;
};

class ClosingTest : public ::testing::TestWithParam<CloseCase> {};

// Closing the window with an edit asks once; Cancel keeps the program and the edit, Discard
// closes and leaves the file alone, Save writes the edit and closes.
TEST_P(ClosingTest, ClosingTheWindowAsksFirst) {
  const CloseCase& c = GetParam();
  ProgramOnDisk p;
  ASSERT_TRUE(p.Start());
  p.Paint();
  p.platform.messageAnswers.push_back(c.answer);
  p.procedure.OnClose();
  ASSERT_EQ(p.platform.messages.size(), 1u);
  EXPECT_EQ(p.platform.messages[0].text, kQuestion);
  EXPECT_EQ(p.platform.messages[0].buttons, platform::MessageButtons::kSaveDiscardCancel);
  EXPECT_EQ(p.platform.quitCode.has_value(), c.closes);
  EXPECT_EQ(ReadFileBytes(p.path) != p.fileBefore, c.fileChanges);
  EXPECT_EQ(HasUnsavedChanges(*p.program), c.answer != MessageResult::kSave);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClosingTest,
    ::testing::Values(CloseCase{"Cancel", MessageResult::kCancel, false, false},
                      CloseCase{"Discard", MessageResult::kDiscard, true, false},
                      CloseCase{"Save", MessageResult::kSave, true, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(UnsavedChanges, WithNothingUnsavedClosingAsksNothing) {
  ProgramOnDisk p;
  ASSERT_TRUE(p.Start());
  p.procedure.OnClose();
  EXPECT_TRUE(p.platform.messages.empty());
  EXPECT_EQ(p.platform.quitCode, 0);
}

// Exit: the thank-you box when nothing is unsaved; the question, and nothing else, when there
// is; Cancel keeps the program running with the edit.
// The death tests fork: the child's save lands in the parent's folder.
TEST(UnsavedChangesDeathTest, ExitAsksOnlyWithUnsavedWork) {
  GTEST_FLAG_SET(death_test_style, "fast");
  {
    ProgramOnDisk p;
    ASSERT_TRUE(p.Start());
    EXPECT_EXIT(p.procedure.OnCommand(kCommandExit), ::testing::ExitedWithCode(0),
                "Thank you for using Tesselor!");
  }
  {
    ProgramOnDisk p;
    ASSERT_TRUE(p.Start());
    p.Paint();
    p.platform.messageAnswers.push_back(MessageResult::kCancel);
    p.procedure.OnCommand(kCommandExit);
    ASSERT_EQ(p.platform.messages.size(), 1u);
    EXPECT_EQ(p.platform.messages[0].text, kQuestion);
    EXPECT_TRUE(HasUnsavedChanges(*p.program));

    p.platform.messageAnswers.push_back(MessageResult::kSave);
    EXPECT_EXIT(p.procedure.OnCommand(kCommandExit), ::testing::ExitedWithCode(0), kQuestion);
    EXPECT_NE(ReadFileBytes(p.path), p.fileBefore);  // the child saved before it ended
  }
}

// Opening another ROM or save-state asks the same question; Cancel opens nothing.
TEST(UnsavedChanges, LoadingAnotherFileAsksFirst) {
  for (int command : {kCommandLoadRom, kCommandLoadSaveState}) {
    SCOPED_TRACE(command);
    ProgramOnDisk p;
    ASSERT_TRUE(p.Start());
    p.Paint();
    p.platform.messageAnswers.push_back(MessageResult::kCancel);
    p.procedure.OnCommand(command);
    ASSERT_EQ(p.platform.messages.size(), 1u);
    EXPECT_EQ(p.platform.messages[0].text, kQuestion);
    EXPECT_TRUE(p.platform.dialogs.empty());
    EXPECT_TRUE(HasUnsavedChanges(*p.program));
  }
}

}  // namespace
}  // namespace tesselor::testing
