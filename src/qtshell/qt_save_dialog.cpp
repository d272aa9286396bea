#include "qtshell/qt_save_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Gives the dialog's own question ("... already exists. Do you want to replace it?") its text
// as its accessible description, as the program's message boxes have: Qt names the box by its
// caption alone. The question is polished just before it shows, with its text set.
class AnnounceQuestions final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildPolished) {
      auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child());
      if (box != nullptr) box->setAccessibleDescription(box->text());
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

std::optional<std::filesystem::path> QtSaveDialog::AskSavePath(const SaveFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  AnnounceQuestions announce;
  dialog.installEventFilter(&announce);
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
