#include "app/connect_editors.h"

#include <gtest/gtest.h>

#include "app/main_window_procedure.h"
#include "app_fixture.h"
#include "platform/keys.h"

namespace tesselor::testing {
namespace {

namespace vk = platform::vk;

struct ConnectEditorsTest : ::testing::Test, AppFixture {
  ConnectEditorsTest() {
    BuildDisplay();
    SetLevel(20, 8, 128);
    program->game.currentGame = kSonic2;
  }
  // One frame of the current editor, as the frame loop runs it.
  void Frame() {
    LockBackSurface(program->display);
    const auto& hooks = program->hooks;
    if (program->view.editorMode == kLevelEditor) hooks.levelEditorFrame();
    if (program->view.editorMode == kTileEditor) hooks.tileEditorFrame();
    UnlockBackSurface(program->display);
  }
  void Tap(int key) {
    platform.PressKey(key);
    Frame();
    platform.ReleaseKey(key);
    Frame();
  }
  void PaintStroke(int x, int y) {
    program->view.mouseX = x;
    program->view.mouseY = y;
    platform.PressKey(vk::kLeftButton);
    Frame();
    platform.ReleaseKey(vk::kLeftButton);
    Frame();
  }
};

TEST_F(ConnectEditorsTest, LevelEditorFramePaintsTheLayout) {
  ConnectEditorHooks(*program, platform);
  program->view.editorMode = kLevelEditor;
  program->view.selectedChunk = 0x42;
  PaintStroke(130, 10);
  EXPECT_EQ(program->level.layoutPlanes[0][1], 0x42);
  EXPECT_EQ(program->editors.level.undo.undoDepth, 1);
}

TEST_F(ConnectEditorsTest, ReadingALayoutForgetsTheStrokes) {
  struct Read {
    DataSource source;
    DataKind kind;
  };
  const Read reads[] = {{DataSource::kRom, DataKind::kLayout},
                        {DataSource::kRom, DataKind::kAll},
                        {DataSource::kSaveState, DataKind::kLayout},
                        {DataSource::kCdGame, DataKind::kAll}};
  int calls = 0;
  for (const Read& r : reads) {
    program->hooks.Data(DataDirection::kRead, r.source, r.kind) = [&](const DataRequest&) {
      ++calls;
      program->level.layoutPlanes[0].assign(160, 0);
    };
  }
  program->hooks.Data(DataDirection::kRead, DataSource::kRom,
                      DataKind::kPalette) = [&](const DataRequest&) { ++calls; };
  ConnectEditorHooks(*program, platform);
  program->view.editorMode = kLevelEditor;
  program->view.selectedChunk = 5;
  for (const Read& r : reads) {
    PaintStroke(10, 10);
    ASSERT_EQ(program->editors.level.undo.undoDepth, 1);
    DataRequest request;
    request.source = r.source;
    request.kind = r.kind;
    program->hooks.Data(DataDirection::kRead, r.source, r.kind)(request);
    EXPECT_EQ(program->editors.level.undo.undoDepth, 0);
  }
  EXPECT_EQ(calls, 4);
  // Other kinds keep the strokes; unset handlers stay unset.
  PaintStroke(10, 10);
  program->hooks.Data(DataDirection::kRead, DataSource::kRom, DataKind::kPalette)(DataRequest{});
  EXPECT_EQ(program->editors.level.undo.undoDepth, 1);
  EXPECT_FALSE(program->hooks.Data(DataDirection::kRead, DataSource::kSaveState, DataKind::kAll));
}

TEST_F(ConnectEditorsTest, LevelEditorIEntersTheTileEditorOnItsChunkSelector) {
  ConnectEditorHooks(*program, platform);
  program->view.editorMode = kLevelEditor;
  program->selectorShown = 0;
  program->view.selectorScroll = 48;
  platform.PressKey('I');
  Frame();
  EXPECT_EQ(program->view.editorMode, kTileEditor);
  EXPECT_EQ(program->selectorShown, 2);
  EXPECT_EQ(program->view.selectorScroll, 0);
  EXPECT_EQ(platform.verticalBar.maximum, 1010);
  EXPECT_EQ(platform.horizontalBar.maximum, 0);
}

TEST_F(ConnectEditorsTest, TileEditorPLeavesPlaneBForPlaneA) {
  ConnectEditorHooks(*program, platform);
  RunGeneralCommand(*program, platform, kCommandPlaneB);
  program->view.scrollX = 256;
  program->view.scrollY = 128;
  RunGeneralCommand(*program, platform, kCommandTileEditor);
  Tap('P');
  EXPECT_EQ(program->view.editorMode, kLevelEditor);
  EXPECT_EQ(program->view.currentPlane, 0);
  EXPECT_EQ(program->view.scrollX, 0);
  EXPECT_EQ(program->view.scrollY, 0);
  EXPECT_TRUE(Item(kCommandPlaneA)->checked);
  EXPECT_FALSE(Item(kCommandPlaneB)->checked);
  // 20 x 8 chunks of 128 pixels: 160 - 40 and 64 - 30 units.
  EXPECT_EQ(platform.horizontalBar.maximum, 120);
  EXPECT_EQ(platform.verticalBar.maximum, 34);
}

TEST_F(ConnectEditorsTest, TileEditorOEntersTheObjectEditor) {
  ConnectEditorHooks(*program, platform);
  RunGeneralCommand(*program, platform, kCommandTileEditor);
  Tap('O');
  EXPECT_EQ(program->view.editorMode, kObjectEditor);
}

TEST_F(ConnectEditorsTest, LoadReferenceImageAsksForAPicture) {
  ConnectEditorHooks(*program, platform);
  RunGeneralCommand(*program, platform, kCommandLoadPcx);
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].title, "Please Select a 320x200x256 PCX Image.");
}

TEST_F(ConnectEditorsTest, TileEditorFrameUsesTheProgramsState) {
  ConnectEditorHooks(*program, platform);
  RunGeneralCommand(*program, platform, kCommandTileEditor);
  program->editors.tile.selectedBlock = 3;
  Tap('X');
  EXPECT_EQ(program->editors.tile.selectedBlock, 4);
}

}  // namespace
}  // namespace tesselor::testing
