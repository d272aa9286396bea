/*
 * Shows messages in modal QMessageBox dialogs titled "Kalvirotexen", parented to the active window
 * and displayed as plain text. Each call blocks until the dialog is closed.
 */
#include "shell/qt_messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Message texts are shown as they are written, never read as markup.
void ShowPlain(QMessageBox& box) { box.setTextFormat(Qt::PlainText); }

QString BoxText(const std::string& text) {
  QString result = QString::fromStdString(text);
  // Turns each "\r\n" into a single "\n" before the text reaches the dialog.
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return result;
}

}  // namespace

void QtMessages::ShowInfo(const std::string& text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Kalvirotexen"), BoxText(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  ShowPlain(box);
  box.exec();
}

bool QtMessages::AskYesNo(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Kalvirotexen"), BoxText(text),
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  ShowPlain(box);
  // Any way of closing the dialog other than Yes, including No, counts as false.
  return box.exec() == QMessageBox::Yes;
}
