// The main window's side of the event loop: menu commands, scroll bars, painting, activation,
// closing, and the idle step.
#pragma once

#include <cstdint>

#include "app/file_keys.h"
#include "app/program.h"
#include "files/opening_sequence.h"
#include "platform/platform.h"

namespace tesselor {

inline constexpr const char* kProgramTitle = "Tesselor v.50B";

class MainWindowProcedure : public platform::EventSink {
 public:
  MainWindowProcedure(Program& program, platform::Platform& platform)
      : program_(program), platform_(platform) {}

  void OnCommand(int command) override;
  void OnScroll(platform::ScrollBar bar, platform::ScrollCode code, int32_t thumbPosition) override;
  void OnActivate(bool active) override;
  void OnPaint() override;
  void OnIdle() override;
  void OnClose() override;
  // A dropped ROM image (with its save-state) opens as File > Load ROM would.
  void OnOpenFiles(const std::vector<std::string>& paths) override;

 private:
  // Ctrl+S, Ctrl+Shift+S, Ctrl+O, Ctrl+Q: as F3 and the File menu's items.
  void RunFileKey(FileKey key);
  Program& program_;
  platform::Platform& platform_;
};

// Opens another game after the question about unsaved changes: the dialogs, or the files
// `paths` names. The files opened go to the top of the recent list.
void OpenGame(Program& program, platform::Platform& platform, const OpeningPaths& paths = {});

// The general commands 1001-1041; false for any other identifier.
bool RunGeneralCommand(Program& program, platform::Platform& platform, int command);

}  // namespace tesselor
