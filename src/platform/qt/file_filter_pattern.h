// The file dialogs' filter patterns ("*.bin", "*.md;*.mgd", "*.GS?", "*.*"), written as the
// files layer writes them: ';' separates alternatives, '*' stands for any run of characters, '?'
// for exactly one, "*.*" for every file, and letters match without regard to case.
#pragma once

#include <QString>
#include <string_view>

#include "platform/platform.h"

namespace tesselor::platform::qt {

// Whether `fileName` (a name without directories) is shown under `pattern`.
bool FilterPatternMatches(std::string_view pattern, std::string_view fileName);

// The same pattern as the space-separated wildcard list of a Qt name filter, spelt so that
// Qt's case-sensitive matching matches both cases ("*.GS?" -> "*.[gG][sS]?", "*.*" -> "*").
QString QtWildcardsForPattern(std::string_view pattern);

// A whole Qt name filter: the label, followed by the wildcards in parentheses. Shown with the
// dialog's HideNameFilterDetails option, only the label is visible.
QString QtNameFilter(const FileFilter& filter);

}  // namespace tesselor::platform::qt
