#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "qtshell/qt_messages.h"

namespace {

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  int width = 0;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers the next modal box with `button` once it is open, noting what it showed.
void AnswerNextBox(QMessageBox::StandardButton button, SeenBox& seen) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, button, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen = {box->windowTitle(),     box->text(),  box->icon(),
            box->standardButtons(), box->width(), box->standardButton(box->defaultButton())};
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
  for (const auto& [button, answer] :
       {std::pair{QMessageBox::Yes, true}, {QMessageBox::No, false}}) {
    SeenBox seen;
    AnswerNextBox(button, seen);
    EXPECT_EQ(
        QtMessages().AskYesNo("This will erase all data.\r\nAre you sure?", DefaultAnswer::No),
        answer);
    EXPECT_EQ(seen.title, QStringLiteral("Kalvirotexen"));
    EXPECT_EQ(seen.text, QStringLiteral("This will erase all data.\nAre you sure?"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
  }
}

// Presses `key` in the next modal box once it is open.
void PressInNextBox(Qt::Key key, SeenBox& seen) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, key, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen.defaultButton = box->standardButton(box->defaultButton());
    poll->stop();
    poll->deleteLater();
    QTest::keyClick(box, key);
  });
  poll->start(10);
}

TEST(QtMessages, EnterAndEscapeOnAQuestionGiveItsDefaultAndNo) {
  struct Case {
    DefaultAnswer defaultAnswer;
    Qt::Key key;
    bool answer;
  };
  for (const Case c : {Case{DefaultAnswer::No, Qt::Key_Return, false},
                       Case{DefaultAnswer::Yes, Qt::Key_Return, true},
                       Case{DefaultAnswer::Yes, Qt::Key_Escape, false}}) {
    SeenBox seen;
    PressInNextBox(c.key, seen);
    EXPECT_EQ(QtMessages().AskYesNo("Replace it?", c.defaultAnswer), c.answer) << c.key;
    EXPECT_EQ(seen.defaultButton,
              c.defaultAnswer == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
  }
}

// What a screen reader announces when the next box opens: its name and description.
QString AnnouncedByNextBox(const std::function<void()>& open) {
  QString heard;
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, &heard] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    poll->stop();
    poll->deleteLater();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    if (face != nullptr)
      heard =
          face->text(QAccessible::Name) + QLatin1Char('|') + face->text(QAccessible::Description);
    box->reject();
  });
  poll->start(10);
  open();
  return heard;
}

// The message must be in the box's name or description, not only in its label, which a
// screen reader may leave unread when the box opens.
TEST(QtMessages, EveryBoxIsAnnouncedWithItsText) {
  EXPECT_EQ(AnnouncedByNextBox([] { QtMessages().ShowInfo("Invalid session."); }),
            QStringLiteral("Kalvirotexen|Invalid session."));
  EXPECT_EQ(AnnouncedByNextBox([] {
              QtMessages().AskYesNo("This will erase all data.\r\nAre you sure?",
                                    DefaultAnswer::No);
            }),
            QStringLiteral("Kalvirotexen|This will erase all data.\nAre you sure?"));
}

TEST(QtMessages, EveryBoxLeavesTheTitleBarRoomForTheWholeCaption) {
  // The caption in the title bar's font, with a window icon and three title-bar buttons of
  // at least 32 pixels each beside it.
  const int captionWidth = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont))
                               .horizontalAdvance(QStringLiteral("Kalvirotexen"));
  const int titleBar = captionWidth + 4 * 32;
  SeenBox info;
  AnswerNextBox(QMessageBox::Ok, info);
  QtMessages().ShowInfo("OK");
  EXPECT_GE(info.width, titleBar);
  SeenBox question;
  AnswerNextBox(QMessageBox::No, question);
  QtMessages().AskYesNo("?", DefaultAnswer::No);
  EXPECT_GE(question.width, titleBar);

  // A long text still widens the box beyond that.
  SeenBox wide;
  AnswerNextBox(QMessageBox::Ok, wide);
  QtMessages().ShowInfo(std::string(120, 'W'));
  EXPECT_GT(wide.width, info.width);
}

}  // namespace
