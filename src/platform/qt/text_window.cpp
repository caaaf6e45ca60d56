#include "platform/qt/text_window.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/fixed_width_font.h"

namespace tesselor::platform::qt {
namespace {

constexpr int kColumns = 84;  // the width before a text is loaded
constexpr int kRows = 36;
constexpr int kCursorRoom = 4;  // the text cursor at the end of the longest line

int WidestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

}  // namespace

TextWindow::TextWindow(QWidget* parent) : QDialog(parent), text_(new QPlainTextEdit) {
  setObjectName(QStringLiteral("textWindow"));
  setModal(false);
  text_->setObjectName(QStringLiteral("text"));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(FixedWidthFont());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(buttons);
  const QFontMetrics metrics(text_->font());
  resize(metrics.horizontalAdvance(QLatin1Char('M')) * kColumns, metrics.lineSpacing() * kRows);
}

QString TextWindow::Load(const QString& title, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return file.errorString();
  if (file.size() > kTextFileLimit)
    return QStringLiteral("the file is larger than %1 bytes").arg(kTextFileLimit);
  const QByteArray bytes = file.read(kTextFileLimit + 1);
  if (bytes.size() > kTextFileLimit)
    return QStringLiteral("the file is larger than %1 bytes").arg(kTextFileLimit);
  if (file.error() != QFileDevice::NoError) return file.errorString();
  setWindowTitle(title);
  const QString text = QString::fromUtf8(bytes);
  text_->setPlainText(text);
  WidenFor(text);
  return QString();
}

// As wide as the longest line with the vertical scroll bar beside it, as far as the screen
// allows: the readme's tables are not read through a horizontal scroll bar.
void TextWindow::WidenFor(const QString& text) {
  const QMargins margins = layout()->contentsMargins();
  const int frame = 2 * text_->frameWidth() +
                    2 * static_cast<int>(text_->document()->documentMargin()) +
                    text_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kCursorRoom;
  int wanted =
      WidestLine(QFontMetrics(text_->font()), text) + frame + margins.left() + margins.right();
  if (const QScreen* shown = screen())
    wanted = std::min(wanted, shown->availableGeometry().width());
  if (wanted > width()) resize(wanted, height());
}

QString TextWindow::Text() const {
  return text_->toPlainText();
}

}  // namespace tesselor::platform::qt
