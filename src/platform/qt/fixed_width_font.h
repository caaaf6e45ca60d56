// The text window's font: one whose glyphs really are all one width, so that the readme's
// columns line up. Qt's own "fixed pitch" flag cannot tell: fontconfig marks some monospaced
// fonts (Noto Sans Mono) as proportional, and the desktop's "monospace" may resolve to a font
// whose glyphs differ in width.
#pragma once

#include <QFont>
#include <QStringList>

namespace tesselor::platform::qt {

// True when the font as resolved on this machine draws narrow and wide letters, digits,
// punctuation and the space with one advance.
bool HasOneWidth(const QFont& font);

// `preferred` when it has one width, else the first of `families` (at the preferred size) that
// resolves to a font with one width, else `preferred`.
QFont FirstFixedWidthFont(const QFont& preferred, const QStringList& families);

// The system's fixed-width font, or the first of the common monospace families that has one
// width.
QFont FixedWidthFont();

}  // namespace tesselor::platform::qt
