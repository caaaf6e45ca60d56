// Qt's key and mouse-button codes turned into the key numbers the editors poll (keys.h).
#pragma once

namespace tesselor::platform::qt {

// The virtual-key code of a Qt::Key value, or 0 when the key has none here. Letters and digits
// keep their unshifted meaning (Qt reports letters in upper case whatever Shift does).
int VirtualKeyFromQtKey(int qtKey);

// The virtual-key code of one Qt::MouseButton, or 0.
int VirtualKeyFromMouseButton(int qtButton);

}  // namespace tesselor::platform::qt
