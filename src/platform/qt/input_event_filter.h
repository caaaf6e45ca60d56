// Watches every key and mouse-button event the application receives, whatever window has the
// focus, and keeps the key state table up to date, as the system keeps the asynchronous key
// state for a Windows program.
#pragma once

#include <QObject>

#include "platform/qt/key_state_table.h"

namespace tesselor::platform::qt {

class InputEventFilter : public QObject {
 public:
  explicit InputEventFilter(KeyStateTable& keys) : keys_(keys) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyStateTable& keys_;
};

}  // namespace tesselor::platform::qt
