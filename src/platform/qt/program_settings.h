// The program's one settings file, ~/.config/Tesselor/Tesselor.conf (under XDG_CONFIG_HOME when
// set): the window, the zoom, the dialogs' folders, the backup switch, the recent files and the
// play-test command all live in it.
#pragma once

#include <QSettings>
#include <optional>
#include <string>

namespace tesselor::platform::qt {

QSettings ProgramSettings();

// Another file in its place, for the whole process (tests: one file each, so that test programs
// running side by side do not see each other's dialog folders and window sizes).
void UseSettingsFile(const QString& path);

// A setting as text. A value the user wrote with unquoted commas reads back as Qt's list: it is
// joined again as it was written.
std::optional<std::string> ReadProgramSetting(const std::string& key);
void WriteProgramSetting(const std::string& key, const std::optional<std::string>& value);

}  // namespace tesselor::platform::qt
