#include "qtshell/qt_save_dialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

std::optional<std::filesystem::path> QtSaveDialog::AskSavePath(const SaveFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The filter shows its name alone; the pattern in brackets is what it lists.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // The dialog asks before a file of the chosen name is replaced, No being its default.
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QString::fromStdString(request.filterName) + QStringLiteral(" (") +
                       QString::fromStdString(request.filterPattern) + QLatin1Char(')'));
  QString extension = QString::fromStdString(request.defaultExtension);
  if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
  dialog.setDefaultSuffix(extension);
  dialog.selectFile(QString::fromStdString(request.defaultName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(chosen.first()).toStdString());
}
