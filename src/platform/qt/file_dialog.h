// The open and save file dialogs: the request's title and filter list, the first filter
// selected, the current directory, the initial file name; neither an existing file nor a
// confirmation before overwriting is asked for.
#pragma once

#include <optional>

#include "platform/platform.h"

class QFileDialog;
class QString;
class QWidget;

namespace tesselor::platform::qt {

// Shows the dialog modally over `owner` (which may be null); nullopt when cancelled. Each
// dialog (by its title) opens in the folder it was last used in, kept in the settings.
std::optional<FileDialogResult> ShowFileDialog(const FileDialogRequest& request, QWidget* owner);

// The two halves of ShowFileDialog: setting a dialog up for a request, and reading the path
// and the 1-based index of the selected filter from an accepted dialog.
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
// The settings key of the folder a dialog was last used in ("dialogs/PleaseSelectaROM").
QString FolderSettingKey(const FileDialogRequest& request);
std::optional<FileDialogResult> ChosenFile(const QFileDialog& dialog,
                                           const FileDialogRequest& request);

}  // namespace tesselor::platform::qt
