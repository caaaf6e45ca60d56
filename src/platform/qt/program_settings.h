// The program's one settings file, ~/.config/Tesselor/Tesselor.conf (under XDG_CONFIG_HOME when
// set): the window, the zoom, the dialogs' folders, the backup switch, the recent files and the
// play-test command all live in it.
#pragma once

#include <QSettings>
#include <optional>
#include <string>

namespace tesselor::platform::qt {

QSettings ProgramSettings();

// A setting as text. A value the user wrote with unquoted commas reads back as Qt's list: it is
// joined again as it was written.
std::optional<std::string> ReadProgramSetting(const std::string& key);
void WriteProgramSetting(const std::string& key, const std::optional<std::string>& value);

}  // namespace tesselor::platform::qt
