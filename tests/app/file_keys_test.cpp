// The File menu's keys: Ctrl+S saves as F3 does, Ctrl+Shift+S is Save ROM As, Ctrl+O opens a
// ROM, Ctrl+Q quits; the letters without Ctrl stay the editors'.
#include "app/file_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/game_menus.h"
#include "app/unsaved_changes.h"
#include "program_on_disk.h"

namespace tesselor::testing {
namespace {

namespace vk = platform::vk;

TEST(FileKeys, EachCtrlLetterAsksForItsCommandOncePerPress) {
  struct Case {
    const char* name;
    std::vector<int> held;  // pressed and kept down, in order
    FileKey expected;
  };
  const Case cases[] = {
      {"Ctrl+S", {vk::kControl, 'S'}, FileKey::kSave},
      {"Ctrl+Shift+S", {vk::kControl, vk::kShift, 'S'}, FileKey::kSaveAs},
      {"Ctrl+O", {vk::kControl, 'O'}, FileKey::kOpen},
      {"Ctrl+Q", {vk::kControl, 'Q'}, FileKey::kQuit},
      {"S alone is the editors'", {'S'}, FileKey::kNone},
      {"Shift+S alone is the editors'", {vk::kShift, 'S'}, FileKey::kNone},
      {"Ctrl alone", {vk::kControl}, FileKey::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPlatform platform;
    for (int key : c.held) platform.PressKey(key);
    EXPECT_EQ(TakeFileKey(platform), c.expected);
    EXPECT_EQ(TakeFileKey(platform), FileKey::kNone);  // held: once
    if (c.expected == FileKey::kNone && c.held.back() != vk::kControl) {
      // The editors still see the letter's press.
      EXPECT_NE(platform.AsyncKeyState(c.held.back()) & vk::kPressedBit, 0);
    }
  }
  // A tap of S shorter than a step, with Ctrl held, saves.
  ScriptedPlatform platform;
  platform.PressKey(vk::kControl);
  platform.TapKey('S');
  EXPECT_EQ(TakeFileKey(platform), FileKey::kSave);
}

// Ctrl+S writes the file, as F3 does; the object editor does not take it as a subtype step.
TEST(FileKeys, CtrlSWritesTheFile) {
  ProgramOnDisk p;
  ASSERT_TRUE(p.Start());
  p.program->view.appActive = 1;
  p.Paint();
  ASSERT_TRUE(HasUnsavedChanges(*p.program));
  p.platform.PressKey(vk::kControl);
  p.platform.TapKey('S');
  p.procedure.OnIdle();
  EXPECT_FALSE(HasUnsavedChanges(*p.program));
  EXPECT_NE(ReadFileBytes(p.path), p.fileBefore);
  EXPECT_EQ(p.platform.statusNotices.back().rfind("Saved s2.bin", 0), 0u);
}

TEST(FileKeys, CtrlQQuitsAndCtrlOAsksForARom) {
  ProgramOnDisk p;
  ASSERT_TRUE(p.Start());
  p.program->view.appActive = 1;
  p.platform.PressKey(vk::kControl);
  p.platform.TapKey('O');
  const std::size_t dialogsBefore = p.platform.dialogs.size();
  p.procedure.OnIdle();
  EXPECT_EQ(p.platform.dialogs.size(), dialogsBefore + 1);  // cancelled: nothing else
  EXPECT_FALSE(p.platform.quitCode.has_value());
  p.platform.TapKey('Q');
  p.procedure.OnIdle();
  EXPECT_EQ(p.platform.quitCode, 0);
}

}  // namespace
}  // namespace tesselor::testing
