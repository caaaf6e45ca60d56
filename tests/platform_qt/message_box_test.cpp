#include "platform/qt/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <vector>

#include "platform_qt/qt_test_application.h"

namespace tesselor::platform::qt {
namespace {

using tesselor::testing::TestApplication;
using tesselor::testing::WhenModalAppears;

struct ButtonCase {
  MessageButtons buttons;
  QMessageBox::StandardButtons shown;
  QMessageBox::StandardButton clicked;
  MessageResult result;
};

constexpr ButtonCase kButtonCases[] = {
    {MessageButtons::kOk, QMessageBox::Ok, QMessageBox::Ok, MessageResult::kOk},
    {MessageButtons::kOkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
     MessageResult::kOk},
    {MessageButtons::kOkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
     MessageResult::kCancel},
    {MessageButtons::kYesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
     MessageResult::kYes},
    {MessageButtons::kYesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
     MessageResult::kNo},
    {MessageButtons::kYesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
     QMessageBox::Cancel, MessageResult::kCancel},
    {MessageButtons::kYesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
     QMessageBox::No, MessageResult::kNo},
    {MessageButtons::kOkHelp, QMessageBox::Ok | QMessageBox::Help, QMessageBox::Ok,
     MessageResult::kOk},
    {MessageButtons::kOkHelp, QMessageBox::Ok | QMessageBox::Help, QMessageBox::Help,
     MessageResult::kHelp},
};

TEST(MessageBox, ShowsTheButtonsAndReturnsTheOneClicked) {
  TestApplication();
  for (const ButtonCase& c : kButtonCases) {
    QMessageBox::StandardButtons shown;
    WhenModalAppears([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      shown = box->standardButtons();
      box->button(c.clicked)->click();
    });
    const MessageResult result = ShowMessageBox({"text", "caption", c.buttons}, nullptr);
    EXPECT_EQ(shown, c.shown) << static_cast<int>(c.buttons);
    EXPECT_EQ(result, c.result) << static_cast<int>(c.buttons) << " clicked " << c.clicked;
  }
}

TEST(MessageBox, ShowsTheTextAndCaptionExactlyWithTheIcon) {
  TestApplication();
  struct IconCase {
    MessageIcon icon;
    QMessageBox::Icon shown;
  };
  const IconCase icons[] = {{MessageIcon::kNone, QMessageBox::NoIcon},
                            {MessageIcon::kError, QMessageBox::Critical},
                            {MessageIcon::kWarning, QMessageBox::Warning},
                            {MessageIcon::kInformation, QMessageBox::Information},
                            {MessageIcon::kQuestion, QMessageBox::Question}};
  for (const IconCase& c : icons) {
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    WhenModalAppears([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      text = box->text();
      caption = box->windowTitle();
      icon = box->icon();
      format = box->textFormat();
      box->accept();
    });
    MessageBoxRequest request{"Objects are always visible in <Object Editor>.\n", "Unavailable.",
                              MessageButtons::kOk, c.icon};
    ShowMessageBox(request, nullptr);
    EXPECT_EQ(text, QStringLiteral("Objects are always visible in <Object Editor>.\n"));
    EXPECT_EQ(caption, QStringLiteral("Unavailable."));
    EXPECT_EQ(icon, c.shown);
    EXPECT_EQ(format, Qt::PlainText);
  }
}

// Closed by Escape or the window's close button, the box answers as Windows does.
TEST(MessageBox, DismissedBoxAnswersCancelOrNoOrOk) {
  TestApplication();
  const std::pair<MessageButtons, MessageResult> cases[] = {
      {MessageButtons::kOk, MessageResult::kOk},
      {MessageButtons::kOkCancel, MessageResult::kCancel},
      {MessageButtons::kYesNo, MessageResult::kNo},
      {MessageButtons::kYesNoCancel, MessageResult::kCancel},
      {MessageButtons::kOkHelp, MessageResult::kOk}};
  for (const auto& [buttons, expected] : cases) {
    WhenModalAppears([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(ShowMessageBox({"t", "c", buttons}, nullptr), expected) << static_cast<int>(buttons);
  }
}

TEST(MessageBox, IsOwnedByTheGivenWindow) {
  TestApplication();
  QWidget owner;
  QWidget* parent = &owner;  // anything but the owner
  WhenModalAppears([&](QWidget* modal) {
    parent = modal->parentWidget();
    modal->close();
  });
  ShowMessageBox({"t", "c"}, &owner);
  EXPECT_EQ(parent, &owner);
}

}  // namespace
}  // namespace tesselor::platform::qt
