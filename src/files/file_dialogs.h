// The common open and save dialogs of the files subsystem: one title and filter list per use,
// and the dialog call that returns the chosen path and filter.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/platform.h"

namespace tesselor {

struct DialogFilterEntry {
  std::string_view label;
  std::string_view pattern;
};

struct FileDialogKind {
  std::string_view title;
  std::span<const DialogFilterEntry> filters;
};

// Opening a ROM image or PC executable.
extern const FileDialogKind kRomOpenDialog;
// Opening a save-state.
extern const FileDialogKind kSaveStateOpenDialog;
// Locating the Sonic CD PC executable beside a Mega-CD disc image.
extern const FileDialogKind kCdExecutableDialog;
// Saving the ROM image under a new name; its first four entries name the four containers.
extern const FileDialogKind kRomSaveDialog;
// Saving the save-state under a new name.
extern const FileDialogKind kSaveStateSaveDialog;

// Shows the dialog with `initialName` in its file name field. The chosen path and the filter
// selected when it closed; nothing when the user cancelled or chose no file.
std::optional<platform::FileDialogResult> AskForFile(platform::Platform& platform,
                                                     const FileDialogKind& kind, bool forSaving,
                                                     std::string_view initialName = {});

}  // namespace tesselor
