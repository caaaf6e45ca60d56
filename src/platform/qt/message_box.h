// Message boxes: the exact text and caption, the requested buttons and icon, and the button the
// user chose. A box closed without a button answers as Windows does: Cancel where there is one,
// otherwise No in a Yes/No box and OK elsewhere.
#pragma once

#include "platform/platform.h"

class QWidget;

namespace tesselor::platform::qt {

MessageResult ShowMessageBox(const MessageBoxRequest& request, QWidget* owner);

}  // namespace tesselor::platform::qt
