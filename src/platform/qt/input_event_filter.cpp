#include "platform/qt/input_event_filter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/qt/virtual_key_map.h"

namespace tesselor::platform::qt {
namespace {

bool IsPopup(const QObject* object) {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget != nullptr && widget->isWindow() && widget->windowType() == Qt::Popup;
}

}  // namespace

// The same event may pass here several times on its way from the window to the widget and up
// to its parents; setting a key down twice changes nothing, so no deduplication is needed.
bool InputEventFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
      if (onActivity_) onActivity_();
      break;
    default:
      break;
  }
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // X11 reports a held key as release/press pairs marked auto-repeat: the key stays down.
      if (key->isAutoRepeat()) break;
      const int code = VirtualKeyFromQtKey(key->key());
      if (event->type() == QEvent::KeyRelease)
        keys_.Release(code);
      else if (Accepts(watched, false))
        keys_.Press(code);
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (Accepts(watched, true))
        keys_.Press(VirtualKeyFromMouseButton(static_cast<QMouseEvent*>(event)->button()));
      break;
    case QEvent::MouseButtonRelease:
      keys_.Release(VirtualKeyFromMouseButton(static_cast<QMouseEvent*>(event)->button()));
      break;
    case QEvent::ApplicationStateChange:
      // Releases that happen while another application has the focus never reach us.
      if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
          Qt::ApplicationActive)
        keys_.Clear();
      break;
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::WindowDeactivate:
      // A box opened or closed, or a window of ours lost the focus: the release of a key held
      // across the change may never reach us (Qt drops key events that the window system still
      // sends to a window a modal box blocks). A key still held must be pressed again; a press
      // left over must not act later, when the editors poll again. Gaining the focus forgets
      // nothing: the click that brought the window to the front may arrive before it.
      keys_.Clear();
      break;
    case QEvent::Show:
    case QEvent::Hide:
      // A menu opening or closing takes the keyboard or gives it back: the same.
      if (IsPopup(watched)) keys_.Clear();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tesselor::platform::qt
