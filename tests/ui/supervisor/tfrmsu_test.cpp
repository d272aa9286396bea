/*
 * Drives the supervisor's session-file screen through Qt's test events and checks what a user sees
 * and gets. The fixture builds the screen on the context its ScreenServices base provides,
 * refreshes it, then shows and activates it so that focus can move under simulated keys. Each test
 * then types or clicks and checks control geometry, captions, the Enter and Tab focus orders,
 * upper-casing, accessible names, the per-system defaults, validation, the files written and how
 * exit ends the program. The last test builds its own context around the real message boxes,
 * answered from the keyboard.
 */
#include "screens/supervisor/tfrmsu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "qtshell/qt_messages.h"
#include "qtshell/upper_case_line_edit.h"
#include "support/box_answerer.h"
#include "support/screen_services.h"
#include "support/session_files.h"
#include "ui/support/accessibility_check.h"

namespace {

// The names the tests use without qualification (context, messages, dir, navigation) come from the
// ScreenServices base, so each test gets fresh fakes and a fresh work folder.
class TfrmsuTest : public ::testing::Test, protected ScreenServices {
 protected:
  // RefreshScreen fills the entries with the first system's defaults before showing; activating
  // the window is what lets the focus assertions in the tests become true.
  TfrmsuTest() {
    screen.RefreshScreen();
    screen.show();
    screen.activateWindow();
    QApplication::setActiveWindow(&screen);
  }

  // Replaces an entry's text the way a user does: select everything, then type.
  static void Retype(QLineEdit* entry, const QString& text) {
    entry->setFocus();
    entry->selectAll();
    // Delete empties the selected text as its own edit, so the typed text replaces the old value
    // rather than being added to it.
    QTest::keyClick(entry, Qt::Key_Delete);
    QTest::keyClicks(entry, text);
  }

  // Base classes are built before members, so the context from ScreenServices exists when the
  // screen is built from it.
  TFRMSU screen{context};
};

TEST_F(TfrmsuTest, ControlsStandAtTheirPlacesWithTheirCaptions) {
  struct Place {
    const char* name;
    int left, top, width, height;
    const char* caption;
  };
  // Each row gives left, top, width and height in pixels; a null caption marks an entry or list
  // whose text this test does not check.
  const Place places[] = {
      {"LabelT1", 102, 92, 87, 14, "Session reference"},
      {"EditT1", 238, 85, 280, 21, nullptr},
      {"LabelT2", 102, 124, 47, 14, "Password"},
      {"EditT2", 238, 117, 280, 21, nullptr},
      {"LabelT3", 102, 156, 68, 14, "Student name"},
      {"EditT3", 238, 149, 280, 21, nullptr},
      {"LabelT4", 102, 188, 36, 14, "System"},
      {"ComboBox1", 238, 181, 280, 21, nullptr},
      {"LabelP1", 102, 233, 224, 14, "Molecular weight of fluorophore (50.0 - 500.0)"},
      {"EditP1", 443, 226, 75, 21, nullptr},
      {"LabelP3", 102, 263, 173, 14, "Absorption scaling factor (0.2 - 2.0)"},
      {"EditP3", 443, 256, 75, 21, nullptr},
      {"LabelP4", 102, 293, 187, 14, "Fluorescence quantum yield (0.1 - 1.0)"},
      {"EditP4", 443, 286, 75, 21, nullptr},
      {"LabelP5", 102, 323, 296, 14,
       "Fluorescence lifetime at 20 degC in nanoseconds  (0.5 - 50.0)"},
      {"EditP5", 443, 316, 75, 21, nullptr},
      {"LabelP8", 102, 353, 84, 14, "Quenching factor"},
      {"EditP8", 443, 346, 75, 21, nullptr},
      {"Button1", 102, 443, 168, 25, "Generate session file"},
      {"CheckBox1", 280, 447, 104, 17, "Save Text Record"},
      {"Button2", 443, 443, 75, 25, "Exit"},
  };
  for (const Place& place : places) {
    const auto* widget = screen.findChild<QWidget*>(QString::fromUtf8(place.name));
    ASSERT_NE(widget, nullptr) << place.name;
    EXPECT_EQ(widget->pos(), QPoint(place.left, place.top)) << place.name;
    // Position and height must match exactly; only a label's width may be larger.
    EXPECT_EQ(widget->height(), place.height) << place.name;
    // A label may grow to fit its caption in a wider font.
    if (qobject_cast<const QLabel*>(widget) != nullptr)
      EXPECT_GE(widget->width(), place.width) << place.name;
    else
      EXPECT_EQ(widget->width(), place.width) << place.name;
    // Entries and the list have no caption to compare.
    if (place.caption == nullptr) continue;
    QString caption;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) caption = label->text();
    // QAbstractButton covers both push buttons and the check box, so "Save Text Record" is
    // compared too.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) caption = button->text();
    EXPECT_EQ(caption, QString::fromUtf8(place.caption)) << place.name;
  }
  EXPECT_EQ(screen.windowTitle(),
            QStringLiteral("Orvex - Kalvirotexen Experiment - Session File Creation"));
  // The list holds exactly two systems; only the second one's text is checked here.
  EXPECT_EQ(screen.ComboBox1->count(), 2);
  EXPECT_EQ(screen.ComboBox1->itemText(1), QStringLiteral("Anthracence/nitromethane in Triacetin"));
  EXPECT_FALSE(screen.CheckBox1->isChecked());
}

TEST_F(TfrmsuTest, TheReferenceEntryHasTheFocusAndTurnsLettersIntoUpperCase) {
  // Focus arrives through the event loop after show, so the test waits for it instead of checking
  // at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.EditT1->hasFocus(); }));
  QTest::keyClicks(screen.EditT1, QStringLiteral("lab1a"));
  EXPECT_EQ(screen.EditT1->text(), QStringLiteral("LAB1A"));
  // The upper-cased text also reaches the logic: "lab1a" typed becomes "LAB1A" both on screen and
  // in the view's reference.
  EXPECT_EQ(screen.Logic().View().entries.reference, "LAB1A");
}

TEST_F(TfrmsuTest, EnterMovesTheFocusInTabOrder) {
  QWidget* const order[] = {screen.EditT1, screen.EditT2, screen.EditT3, screen.ComboBox1,
                            screen.EditP1, screen.EditP3, screen.EditP4, screen.EditP5,
                            screen.EditP8, screen.Button1};
  screen.EditT1->setFocus();
  // Stopping at i + 1 < size means Return is never pressed on Button1, which would generate a
  // file; Button1 is only checked as the last destination.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return order[i]->hasFocus(); }));
    QTest::keyClick(order[i], Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return order[i + 1]->hasFocus(); }))
        << order[i + 1]->objectName().toStdString();
  }
  // Backspace in the system list moves on too, but edits an entry.
  screen.ComboBox1->setFocus();
  // Backspace in the list only moves the focus on.
  QTest::keyClick(screen.ComboBox1, Qt::Key_Backspace);
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.EditP1->hasFocus(); }));
  // In the entry, Backspace stays put and deletes the last character, so the default "276.33"
  // becomes "276.3".
  QTest::keyClick(screen.EditP1, Qt::Key_Backspace);
  EXPECT_TRUE(screen.EditP1->hasFocus());
  EXPECT_EQ(screen.EditP1->text(), QStringLiteral("276.3"));
}

// Enter follows the logic's order; Tab follows the window's own focus chain, which must
// hold the same order, through the buttons and the tick and round to the start.
TEST_F(TfrmsuTest, TabWalksEveryControlInTabOrder) {
  // The list ends with EditT1 again, so the last Tab checks that the chain wraps from Exit to the
  // start.
  QWidget* const order[] = {screen.EditT1, screen.EditT2,  screen.EditT3,    screen.ComboBox1,
                            screen.EditP1, screen.EditP3,  screen.EditP4,    screen.EditP5,
                            screen.EditP8, screen.Button1, screen.CheckBox1, screen.Button2,
                            screen.EditT1};
  screen.EditT1->setFocus();
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    // ASSERT stops the walk at the first control that fails to take the focus, instead of
    // reporting every later step as failed too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return order[i]->hasFocus(); }))
        << order[i]->objectName().toStdString();
    QTest::keyClick(order[i], Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return order[i + 1]->hasFocus(); }))
        << order[i + 1]->objectName().toStdString();
  }
}

// The entries are read by what they hold, the parameters with the range their check accepts.
TEST_F(TfrmsuTest, EveryControlIsReadOnceAndTheParametersWithTheirRanges) {
  // Also fails if any reachable control is unnamed or shares its name with another.
  ExpectEveryControlNamedOnce(screen);
  const std::pair<const char*, QString> reads[] = {
      {"EditT1", QStringLiteral("Session reference")},
      {"EditT3", QStringLiteral("Student name")},
      {"EditP1", QStringLiteral("Molecular weight of fluorophore, g/mol, 50.0 to 500.0")},
      {"EditP8", QStringLiteral("Quenching factor, L/mol, 1.0 to 100.0")},
      {"CheckBox1", QStringLiteral("Save Text Record")},
  };
  for (const auto& [control, name] : reads)
    EXPECT_EQ(ReadOne(screen, control).name, name) << control;
  // The value read is the entry's text, the first system's default.
  EXPECT_EQ(ReadOne(screen, "EditP1").value, QStringLiteral("276.33"));
  EXPECT_EQ(ReadOne(screen, "ComboBox1").name, QStringLiteral("Sample system"));
  // The list's own name differs from the text of its buddy label, which a screen reader may read
  // beside it.
  EXPECT_EQ(LabelOf(screen, "ComboBox1"), QStringLiteral("System"));
}

TEST_F(TfrmsuTest, ChoosingTheSecondSystemChangesOnlyItsDefaultEntries) {
  QTest::keyClicks(screen.EditT1, QStringLiteral("ref"));
  QTest::keyClicks(screen.EditT2, QStringLiteral("Pw"));
  QTest::keyClicks(screen.EditT3, QStringLiteral("Name"));
  screen.ComboBox1->setFocus();
  // Down in the closed list selects the next item, index 1, the second system.
  QTest::keyClick(screen.ComboBox1, Qt::Key_Down);
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.ComboBox1->currentIndex() == 1; }));
  // Only the lifetime and the quenching factor take the second system's defaults, padded to six
  // characters; the weight, the scaling factor and the three identity entries keep what they held.
  EXPECT_EQ(screen.EditP5->text(), QStringLiteral("  3.94"));
  EXPECT_EQ(screen.EditP8->text(), QStringLiteral("  4.29"));
  EXPECT_EQ(screen.EditP1->text(), QStringLiteral("276.33"));
  EXPECT_EQ(screen.EditP3->text(), QStringLiteral("  1.00"));
  EXPECT_EQ(screen.EditT1->text(), QStringLiteral("REF"));
  EXPECT_EQ(screen.EditT2->text(), QStringLiteral("Pw"));
  EXPECT_EQ(screen.EditT3->text(), QStringLiteral("Name"));
}

TEST_F(TfrmsuTest, AFailedCheckFocusesItsEntryAndSaysWhy) {
  QTest::keyClicks(screen.EditT1, QStringLiteral("REF"));
  // 0.09 is just below the 0.1 low end of the quantum yield range, so the check fails.
  Retype(screen.EditP4, QStringLiteral("0.09"));
  QTest::mouseClick(screen.Button1, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.EditP4->hasFocus(); }));
  EXPECT_EQ(messages.infos, std::vector<std::string>{"Invalid quantum yield."});
  // A failed check writes no session file for the reference.
  EXPECT_FALSE(std::filesystem::exists(dir.Sessions() / "REF.qvx"));
}

TEST_F(TfrmsuTest, GeneratingShowsTheValuesAgainAndWritesBothFiles) {
  QTest::keyClicks(screen.EditT1, QStringLiteral("ref"));
  // 50 is the upper end of the lifetime range, so it passes and is shown again as " 50.00".
  Retype(screen.EditP5, QStringLiteral("50"));
  QTest::mouseClick(screen.CheckBox1, Qt::LeftButton);
  EXPECT_TRUE(screen.CheckBox1->isChecked());
  QTest::mouseClick(screen.Button1, Qt::LeftButton);
  EXPECT_EQ(messages.infos, std::vector<std::string>{"Session file created."});
  EXPECT_EQ(screen.EditP5->text(), QStringLiteral(" 50.00"));
  // The file name uses the upper-cased reference; the .txt record is written because the tick was
  // set.
  EXPECT_TRUE(std::filesystem::exists(dir.Sessions() / "REF.qvx"));
  EXPECT_TRUE(std::filesystem::exists(dir.Sessions() / "REF.txt"));

  // Showing the screen again empties the identity but keeps the tick.
  screen.RefreshScreen();
  EXPECT_EQ(screen.EditT1->text(), QString());
  // The lifetime returns to the first system's default.
  EXPECT_EQ(screen.EditP5->text(), QStringLiteral("  3.07"));
  EXPECT_TRUE(screen.CheckBox1->isChecked());
}

TEST_F(TfrmsuTest, ExitAndTheCloseBoxEndTheProgram) {
  QTest::mouseClick(screen.Button2, Qt::LeftButton);
  EXPECT_TRUE(navigation.terminated);
  navigation.terminated = false;
  // The close box is expected to end the program through navigation as Exit does, while the window
  // itself stays visible.
  screen.close();
  EXPECT_TRUE(navigation.terminated);
  EXPECT_TRUE(screen.isVisible());
}

// The real message boxes, answered from the keyboard as a supervisor in a hurry would.
TEST(TfrmsuWithRealBoxes, EnterOnTheReplaceQuestionKeepsTheStudentsSession) {
  // A self-contained run: its own folder, real message boxes and fakes for the rest, instead of
  // the fixture's services.
  TempWorkDir dir;
  // Writes an existing session ABC, marked as having its stock prepared; the question below is
  // expected to name its student.
  WriteTestSession(dir.Path(), {}, [](SessionRecord& r) { r.StockPrepared = true; });
  // The bytes before the click, so that any rewrite of the file shows even if the content comes
  // out alike.
  const std::vector<std::byte> before = ReadFileBytes(dir.Sessions() / "ABC.qvx");
  QtMessages messages;
  SessionStore store(dir.Path(), messages);
  SharedFlags flags;
  FakeNavigation navigation;
  ScriptedRandom random;
  ScreenContext context{store, flags, messages, navigation, random};
  TFRMSU screen(context);
  screen.RefreshScreen();
  screen.show();
  QApplication::setActiveWindow(&screen);
  QTest::keyClicks(screen.EditT1, QStringLiteral("ABC"));

  // While it lives, the answerer records the text of each box it answers.
  BoxAnswerer enter;
  QTest::mouseClick(screen.Button1, Qt::LeftButton);
  // Exactly one box, the replace question, must appear before seen[0] is read.
  ASSERT_EQ(enter.seen.size(), 1u);
  EXPECT_TRUE(
      enter.seen[0].startsWith(QStringLiteral("The session ABC (Ada Lovelace) already exists")))
      << enter.seen[0].toStdString();
  // Answering the question with Enter leaves the student's file byte for byte as it was.
  EXPECT_EQ(ReadFileBytes(dir.Sessions() / "ABC.qvx"), before);
}

}  // namespace
