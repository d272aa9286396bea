/*
 * Tests the pieces that decide when a line entry's text is committed. LeavingCommitsEntry judges
 * by focus reason, FormKey turns Qt keys into the codes the form logic takes, and EntryCommits
 * watches entries and reports Enter or leaving through two callbacks.
 */
#include "qtshell/entry_commits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <vector>

#include "common/keys.h"

namespace {

TEST(EntryCommits, LeavingForAnotherControlCommitsButTheWindowLosingTheFocusDoesNot) {
  struct Case {
    Qt::FocusReason reason;
    bool commits;
  };
  // Focus moving to another control commits the entry; the window itself losing focus, or a popup
  // opening, does not.
  const Case cases[] = {
      {Qt::TabFocusReason, true},            // Tab to the next control
      {Qt::BacktabFocusReason, true},        // Shift+Tab
      {Qt::MouseFocusReason, true},          // a click on another control
      {Qt::ShortcutFocusReason, true},       // a mnemonic
      {Qt::OtherFocusReason, true},          // the program moves the focus
      {Qt::ActiveWindowFocusReason, false},  // a message box, another window, the screen hidden
      {Qt::PopupFocusReason, false},         // a list pops up
  };
  for (const Case& c : cases) EXPECT_EQ(LeavingCommitsEntry(c.reason), c.commits) << c.reason;
}

TEST(EntryCommits, EnterAndBackspaceAreTheKeysTheLogicIsTold) {
  EXPECT_EQ(FormKey(Qt::Key_Return), kEnterKey);
  EXPECT_EQ(FormKey(Qt::Key_Enter), kEnterKey);  // the keypad's
  EXPECT_EQ(FormKey(Qt::Key_Backspace), kBackspaceKey);
  // Keys other than Enter and Backspace map to 0.
  EXPECT_EQ(FormKey(Qt::Key_A), 0);
}

TEST(EntryCommits, ReportsEnterAndLeavingWithTheControlTheFocusWentTo) {
  QWidget window;
  auto* entry = new QLineEdit(&window);
  auto* other = new QLineEdit(&window);
  std::vector<QLineEdit*> entered;
  std::vector<QWidget*> leftFor;
  // The first callback gets the entry on Enter; the second gets the entry and the widget the focus
  // went to.
  EntryCommits commits(
      &window, [&](QLineEdit* e) { entered.push_back(e); },
      [&](QLineEdit*, QWidget* focused) { leftFor.push_back(focused); });
  // Only entry is watched, so other never reports when it is left.
  commits.Watch(entry);
  window.show();
  QApplication::setActiveWindow(&window);
  entry->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([entry] { return entry->hasFocus(); }));

  QTest::keyClick(entry, Qt::Key_Return);
  EXPECT_EQ(entered, std::vector<QLineEdit*>{entry});
  // A plain letter reports nothing, so entered stays at one item.
  QTest::keyClick(entry, Qt::Key_X);
  EXPECT_EQ(entered.size(), 1u);

  // Tab is a reason that commits, so leaving reports with other as the new focus.
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(leftFor, std::vector<QWidget*>{other});
}

}  // namespace
