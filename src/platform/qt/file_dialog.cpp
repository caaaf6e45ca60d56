#include "platform/qt/file_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/qt/file_filter_pattern.h"
#include "platform/qt/program_settings.h"

namespace tesselor::platform::qt {

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setWindowTitle(QString::fromStdString(request.title));
  dialog.setDirectory(QDir::currentPath());
  // Qt's own dialog, so that the case-insensitive filters and the selected filter behave the
  // same on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);  // the labels are shown as given
  dialog.setAcceptMode(request.forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);  // an open dialog does not insist on an existing file

  QStringList nameFilters;
  for (const FileFilter& filter : request.filters) nameFilters << QtNameFilter(filter);
  if (!nameFilters.isEmpty()) {
    dialog.setNameFilters(nameFilters);
    dialog.selectNameFilter(nameFilters.front());
  }
  // A name with a folder (the path of the file being saved) opens the dialog in that folder with
  // the bare name filled in, so that accepting it replaces that file and not a copy in ".".
  if (!request.initialName.empty()) {
    const QFileInfo initial(QFile::decodeName(request.initialName.c_str()));
    if (request.initialName.find('/') != std::string::npos && initial.absoluteDir().exists())
      dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
  }
}

std::optional<FileDialogResult> ChosenFile(const QFileDialog& dialog,
                                           const FileDialogRequest& request) {
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  FileDialogResult result;
  result.path = QFile::encodeName(QDir::toNativeSeparators(chosen.front())).toStdString();
  result.filterIndex = 1;
  const QString selected = dialog.selectedNameFilter();
  for (size_t i = 0; i < request.filters.size(); ++i) {
    const FileFilter& filter = request.filters[i];
    if (selected == QtNameFilter(filter) || selected == QString::fromStdString(filter.label)) {
      result.filterIndex = static_cast<int>(i) + 1;
      break;
    }
  }
  return result;
}

QString FolderSettingKey(const FileDialogRequest& request) {
  QString name;
  for (const QChar c : QString::fromStdString(request.title))
    if (c.isLetterOrNumber()) name += c;
  return QStringLiteral("dialogs/") + name;
}

std::optional<FileDialogResult> ShowFileDialog(const FileDialogRequest& request, QWidget* owner) {
  QFileDialog dialog(owner);
  ConfigureFileDialog(dialog, request);
  // Each dialog opens where it was last used, unless it is saving a file where that file is.
  const QString key = FolderSettingKey(request);
  const bool namedFolder = request.initialName.find('/') != std::string::npos;
  const QString last = ProgramSettings().value(key).toString();
  if (!namedFolder && !last.isEmpty() && QDir(last).exists()) dialog.setDirectory(last);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::optional<FileDialogResult> result = ChosenFile(dialog, request);
  if (result)
    ProgramSettings().setValue(key,
                               QFileInfo(QFile::decodeName(result->path.c_str())).absolutePath());
  return result;
}

}  // namespace tesselor::platform::qt
