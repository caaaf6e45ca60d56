// One QApplication per test program, on the offscreen platform so that the suite needs no
// display, and small helpers for driving modal dialogs from inside their own event loop.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/qt/program_settings.h"

namespace tesselor::testing {

inline QApplication& TestApplication() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The remembered window size and zoom go to a test folder, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // And a settings file of this test program's own: programs running side by side would
    // otherwise open each other's dialog folders.
    static QTemporaryDir settingsFolder;
    platform::qt::UseSettingsFile(settingsFolder.filePath(QStringLiteral("Tesselor.conf")));
    static int argc = 1;
    static char name[] = "platform_qt_tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);  // lives until the program ends
  }();
  return *app;
}

// Runs `act` on the first modal widget that appears (a message box or file dialog being
// executed), from inside that widget's event loop.
inline void WhenModalAppears(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer(&TestApplication());
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      act(modal);
    }
  });
  poll->start();
}

// Processes events until `done` holds or a generous time has passed; returns `done()`.
inline bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace tesselor::testing
