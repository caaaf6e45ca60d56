#include "platform/qt/text_window.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/qt/fixed_width_font.h"

namespace tesselor::platform::qt {
namespace {

constexpr int kColumns = 84;  // the readme's lines with a margin
constexpr int kRows = 36;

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
  text_->setPlainText(QString::fromUtf8(bytes));
  return QString();
}

QString TextWindow::Text() const {
  return text_->toPlainText();
}

}  // namespace tesselor::platform::qt
