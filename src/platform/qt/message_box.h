// Message boxes: the exact text and caption, the requested buttons and icon, and the button the
// user chose. A box closed without a button gives the safe answer (DismissedResult): Cancel
// where there is one, otherwise No in a Yes/No box and OK elsewhere.
#pragma once

#include <string>

#include "platform/platform.h"

class QWidget;

namespace tesselor::platform::qt {

// A box never grows taller than the screen: a text of more than kShownLines lines shows its
// first lines and a note; the whole text is under the box's "Show Details" part.
constexpr int kShownLines = 15;

struct SplitText {
  std::string shown;
  std::string details;  // empty when the whole text is shown
};
SplitText SplitLongText(const std::string& text);

MessageResult ShowMessageBox(const MessageBoxRequest& request, QWidget* owner);

}  // namespace tesselor::platform::qt
