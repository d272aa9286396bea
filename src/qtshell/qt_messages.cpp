#include "qtshell/qt_messages.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// Room in the title bar beside the caption: a window icon and three buttons, each as wide
// as the widest that common window managers draw.
constexpr int kTitleBarButtonsWidth = 4 * 46;

// Message texts are shown as they are written, never read as markup. The text is the box's
// description too: Qt names the box by its caption alone and keeps the message in a label
// that a screen reader may not read when the box opens. A box is made at least as wide as
// its caption needs in the title bar: Qt sizes it by its text and buttons alone, and a
// window manager then cuts "Kalvirotexen" to "K... en".
void Prepare(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleDescription(box.text());
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  const int width = title.horizontalAdvance(box.windowTitle()) + kTitleBarButtonsWidth;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

QString BoxText(const std::string& text) {
  QString result = QString::fromStdString(text);
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return result;
}

}  // namespace

void QtMessages::ShowInfo(const std::string& text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Kalvirotexen"), BoxText(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  Prepare(box);
  box.exec();
}

bool QtMessages::AskYesNo(const std::string& text, DefaultAnswer defaultAnswer) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Kalvirotexen"), BoxText(text),
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setDefaultButton(defaultAnswer == DefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
  // Escape and the close box answer No whatever the default.
  box.setEscapeButton(QMessageBox::No);
  Prepare(box);
  return box.exec() == QMessageBox::Yes;
}
