#include "platform/qt/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace tesselor::platform::qt {
namespace {

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOk:
      return QMessageBox::Ok;
    case MessageButtons::kOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::kYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::kYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::kOkHelp:
      return QMessageBox::Ok | QMessageBox::Help;
    case MessageButtons::kSaveDiscardCancel:
      return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kNone:
      return QMessageBox::NoIcon;
    case MessageIcon::kError:
      return QMessageBox::Critical;
    case MessageIcon::kWarning:
      return QMessageBox::Warning;
    case MessageIcon::kInformation:
      return QMessageBox::Information;
    case MessageIcon::kQuestion:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

MessageResult DismissedResult(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOkCancel:
    case MessageButtons::kYesNoCancel:
    case MessageButtons::kSaveDiscardCancel:
      return MessageResult::kCancel;
    case MessageButtons::kYesNo:
      return MessageResult::kNo;
    default:
      return MessageResult::kOk;
  }
}

}  // namespace

MessageResult ShowMessageBox(const MessageBoxRequest& request, QWidget* owner) {
  QMessageBox box(IconOf(request.icon), QString::fromStdString(request.caption),
                  QString::fromStdString(request.text), ButtonsOf(request.buttons), owner);
  box.setTextFormat(Qt::PlainText);  // the texts are shown as written, never as markup
  // Escape and the close button: Cancel where there is one, else OK (with Help too).
  if (box.button(QMessageBox::Cancel) != nullptr)
    box.setEscapeButton(QMessageBox::Cancel);
  else if (box.button(QMessageBox::Ok) != nullptr)
    box.setEscapeButton(QMessageBox::Ok);
  box.exec();
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
      return MessageResult::kOk;
    case QMessageBox::Cancel:
      return MessageResult::kCancel;
    case QMessageBox::Yes:
      return MessageResult::kYes;
    case QMessageBox::No:
      return MessageResult::kNo;
    case QMessageBox::Help:
      return MessageResult::kHelp;
    case QMessageBox::Save:
      return MessageResult::kSave;
    case QMessageBox::Discard:
      return MessageResult::kDiscard;
    default:
      return DismissedResult(request.buttons);
  }
}

}  // namespace tesselor::platform::qt
