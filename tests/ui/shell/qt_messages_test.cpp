/*
 * Tests that the Qt message boxes carry the expected title, text, icon and buttons, and hand back
 * the user's answer. Each test arms AnswerNextBox before the blocking call. A repeating timer then
 * waits for the modal box, records what it shows and clicks the chosen button, so the call returns
 * and the test can check the record.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "shell/qt_messages.h"

namespace {

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Answers the next modal box with `button` once it is open, noting what it showed.
void AnswerNextBox(QMessageBox::StandardButton button, SeenBox& seen) {
  // The timer has no parent and deletes itself through deleteLater once it has answered a box.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, button, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // No modal box is open yet, so the timer fires again after another 10 ms.
    if (box == nullptr) return;
    seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
    // Stopping before the click keeps a later tick from answering some other box that opens
    // afterwards.
    poll->stop();
    poll->deleteLater();
    box->button(button)->click();
  });
  poll->start(10);
}

TEST(QtMessages, ShowInfoIsAnInformationBoxWithOk) {
  SeenBox seen;
  AnswerNextBox(QMessageBox::Ok, seen);
  QtMessages().ShowInfo("Invalid session.");
  EXPECT_EQ(seen.title, QStringLiteral("Kalvirotexen"));
  EXPECT_EQ(seen.text, QStringLiteral("Invalid session."));
  EXPECT_EQ(seen.icon, QMessageBox::Information);
  EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}

TEST(QtMessages, AskYesNoShowsTwoLinesWithTheWarningIcon) {
  for (const auto& [button, answer] : {std::pair{QMessageBox::Yes, true}, {QMessageBox::No, false}}) {
    SeenBox seen;
    AnswerNextBox(button, seen);
    // The question is passed with "\r\n", but the box is expected to show a single "\n".
    EXPECT_EQ(QtMessages().AskYesNo("This will erase all data.\r\nAre you sure?"), answer);
    EXPECT_EQ(seen.title, QStringLiteral("Kalvirotexen"));
    EXPECT_EQ(seen.text, QStringLiteral("This will erase all data.\nAre you sure?"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
  }
}

}  // namespace
