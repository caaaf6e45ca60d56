// Watches every key and mouse-button event the application receives, whatever window has the
// focus, and keeps the key state table up to date, so that the editors can poll any key at any
// time. Whenever the keyboard may have gone elsewhere (a box opens or closes, a window of the
// program loses the focus, a menu opens or closes, another application takes over), the
// table forgets every key: a release lost on the way must not leave a key down for the polls.
#pragma once

#include <QObject>
#include <functional>

#include "platform/qt/key_state_table.h"

namespace tesselor::platform::qt {

class InputEventFilter : public QObject {
 public:
  // Where a press counts: a key press reaching `receiver`, or a mouse button pressed on it.
  // Presses that a menu, a dialog or another window consume must not reach the editors, which
  // poll the table; releases always count, so that no key stays down.
  using PressFilter = std::function<bool(QObject* receiver, bool mouse)>;

  explicit InputEventFilter(KeyStateTable& keys, PressFilter acceptsPress = nullptr)
      : keys_(keys), acceptsPress_(std::move(acceptsPress)) {}

  // Called for every key, button, wheel and pointer movement event, wherever it goes: the
  // user is doing something.
  void SetActivityHandler(std::function<void()> handler) { onActivity_ = std::move(handler); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Accepts(QObject* receiver, bool mouse) const {
    return !acceptsPress_ || acceptsPress_(receiver, mouse);
  }

  KeyStateTable& keys_;
  PressFilter acceptsPress_;
  std::function<void()> onActivity_;
};

}  // namespace tesselor::platform::qt
