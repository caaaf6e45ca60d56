#include "platform/qt/fixed_width_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <string_view>

namespace tesselor::platform::qt {
namespace {

// A narrow and a wide letter first: a proportional font differs there at every size.
constexpr std::u16string_view kSample = u"iWlM0. ";

// Monospace families of Debian's font packages (fontconfig itself needs one of them), in the
// order fontconfig prefers them; "monospace" last lets fontconfig name one we do not know.
const char* const kMonospaceFamilies[] = {
    "DejaVu Sans Mono",          // fonts-dejavu-core
    "Liberation Mono",           // fonts-liberation, fonts-liberation2
    "Noto Mono",                 // fonts-noto-mono
    "Noto Sans Mono",            // fonts-noto-mono
    "Cousine",                   // fonts-croscore
    "Nimbus Mono PS",            // fonts-urw-base35
    "FreeMono",                  // fonts-freefont-ttf, fonts-freefont-otf
    "TeX Gyre Cursor",           // fonts-texgyre
    "Bitstream Vera Sans Mono",  // ttf-bitstream-vera
    "monospace",
};

}  // namespace

bool HasOneWidth(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(QChar(kSample.front()));
  if (width <= 0) return false;
  for (const char16_t c : kSample) {
    if (metrics.horizontalAdvance(QChar(c)) != width) return false;
  }
  return true;
}

QFont FirstFixedWidthFont(const QFont& preferred, const QStringList& families) {
  if (HasOneWidth(preferred)) return preferred;
  for (const QString& family : families) {
    QFont candidate(preferred);
    candidate.setFamily(family);
    candidate.setStyleHint(QFont::TypeWriter);
    if (HasOneWidth(candidate)) return candidate;
  }
  return preferred;
}

QFont FixedWidthFont() {
  QStringList families;
  for (const char* family : kMonospaceFamilies) families.append(QString::fromLatin1(family));
  return FirstFixedWidthFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), families);
}

}  // namespace tesselor::platform::qt
