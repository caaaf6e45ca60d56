// A window inside the program that shows a text file (the readme's keys and mouse actions):
// read-only, scrollable, in a font whose glyphs are all one width (the system's fixed-width
// font when it is), and not modal, so that the user can keep it open beside the editor.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace tesselor::platform::qt {

constexpr qint64 kTextFileLimit = 4 * 1024 * 1024;  // a readme, not a data file

class TextWindow : public QDialog {
 public:
  explicit TextWindow(QWidget* parent);

  // Reads `path` and shows it; an empty string on success, else the reason it failed (the
  // window then keeps what it showed).
  QString Load(const QString& title, const QString& path);
  QString Text() const;

 private:
  void WidenFor(const QString& text);

  QPlainTextEdit* text_;
};

}  // namespace tesselor::platform::qt
