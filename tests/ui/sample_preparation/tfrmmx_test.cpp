/*
 * Drives the sample preparation screen with clicks, keys and direct timer ticks, and checks its
 * layout, how the flask fills, the record it writes and what a screen reader hears. The fixture
 * fills the shared store's record before the screen's first refresh, so every fixture test works
 * on measurement 2, whose values sit at index 1 of the record's per-measurement arrays. Most tests
 * call Timer1Timer themselves instead of waiting, and one waits on the real timer. The last two
 * tests build a whole program to check the screen ids, the return to session control, and what
 * closing a screen does.
 */
#include "screens/sample_preparation/tfrmmx.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/program.h"
#include "screens/stock_solution/tfrmms.h"
#include "session/session_store.h"
#include "shell/navigator.h"
#include "shell/screen_context.h"
#include "shell/screen_id.h"
#include "shell/shared_flags.h"
#include "support/fakes.h"
#include "support/session_files.h"
#include "support/temp_work_dir.h"
#include "support/test_program.h"
#include "ui/support/accessibility_check.h"
#include "ui/support/screen_test_helpers.h"

namespace {

class TFRMMXTest : public ::testing::Test, protected ScreenServices {
 protected:
  TFRMMXTest() {
    // The record must be filled before RefreshScreen, which reads it. Measurement 2 makes the
    // screen write to index 1 of each array, as the save test checks.
    store.Record().SessionReference.SetText("SAMPLE");
    store.Record().CurrentMeasurement = 2;
    screen.RefreshScreen();
    ShowActive(screen);
  }

  // The base class is built before this member, so the context handed to the constructor already
  // exists.
  TFRMMX screen{context};
};

TEST_F(TFRMMXTest, ShowsTheExplanationAndTheChoices) {
  EXPECT_EQ(screen.windowTitle(),
            QStringLiteral("Orvex - Kalvirotexen Experiment - Sample Preparation"));
  // The explanation is a single label of 11 lines split on newlines, with a blank line at index 4.
  const QStringList lines = screen.Label1->text().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[0],
            QStringLiteral("Quenched samples are prepared by pipetting a small quantity"));
  EXPECT_EQ(lines[4], QString());
  EXPECT_EQ(lines[7],
            QStringLiteral("  Nitromethane diluted x100 by volume in solvent    [Q / 100]"));
  EXPECT_EQ(lines[10],
            QStringLiteral("zero to 250 \u00B5l can be selected in increments of  25 \u00B5l."));
  EXPECT_EQ(screen.Label1->pos(), QPoint(32, 32));
  EXPECT_EQ(screen.Label1->height(), 144);
  EXPECT_GE(screen.Label1->width(), 296);
  ASSERT_EQ(screen.ComboBox3a->count(), 11);
  EXPECT_EQ(screen.ComboBox3a->itemText(0), QStringLiteral("0 \u00B5l"));
  EXPECT_EQ(screen.ComboBox3a->itemText(10), QStringLiteral("250 \u00B5l"));
  EXPECT_EQ(screen.ComboBox3b->itemText(2), QStringLiteral("Q / 100"));
  EXPECT_EQ(screen.ButtonM4->geometry(), QRect(496, 548, 107, 25));
  EXPECT_TRUE(screen.ComboBox3b->isEnabled());
  EXPECT_FALSE(screen.ButtonM4->isEnabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.ComboBox3b->hasFocus(); }));
}

TEST_F(TFRMMXTest, TheRealTimerFillsTheFlask) {
  Click(screen.Button3a);
  EXPECT_TRUE(screen.Timer1->isActive());
  // Waits up to 3 s on the real timer for the first reading after one click; if it never arrives,
  // the label's text is printed with the failure.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return screen.Label3c->text() == QStringLiteral("Volume = 0.1"); }, 3000))
      << screen.Label3c->text().toStdString();
  Click(screen.Button3b);
  EXPECT_FALSE(screen.Timer1->isActive());
  // With only 0.1 in the flask, OK refuses with one info message instead of finishing the sample.
  Click(screen.Button3);
  EXPECT_EQ(messages.infos, std::vector<std::string>{"You need more than 1.0 ml."});
}

TEST_F(TFRMMXTest, OkThenSaveAndReturnWritesTheSampleOfTheCurrentMeasurement) {
  // Strength index 1 and the last volume step, 250 µl. Seven clicks and one direct tick bring the
  // flask to 6.0.
  screen.ComboBox3b->setCurrentIndex(1);
  screen.ComboBox3a->setCurrentIndex(10);
  Click(screen.Button3a, 7);
  screen.Timer1Timer();
  EXPECT_EQ(screen.Label3c->text(), QStringLiteral("Volume = 6.0"));
  // OK stops the timer, locks the inputs, and only then enables Save and Return.
  Click(screen.Button3);
  EXPECT_FALSE(screen.Timer1->isActive());
  EXPECT_FALSE(screen.Button3->isEnabled());
  EXPECT_FALSE(screen.ComboBox3a->isEnabled());
  EXPECT_TRUE(screen.ButtonM4->isEnabled());

  Click(screen.ButtonM4);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  // A fresh store reading the working folder shows the sample reached the file and not just the
  // in-memory record; only index 1 is marked prepared.
  SessionStore saved(dir.Path(), messages);
  ASSERT_TRUE(saved.LoadSessionFile("SAMPLE"));
  const SessionRecord& record = saved.Record();
  EXPECT_TRUE(record.SamplePrepared[1]);
  EXPECT_FALSE(record.SamplePrepared[0]);
  EXPECT_EQ(record.QuencherStrengthIndex[1], 1);
  EXPECT_EQ(record.QuencherVolumeIndex[1], 10);
  EXPECT_EQ(record.SampleVolume[1], 6.0f);
  EXPECT_NEAR(record.QuencherConcentration[1], 0.0769304, 1.0E-6);

  // Refreshing once the sample is prepared shows the saved choices locked, with Restart off and
  // focus on Return.
  screen.RefreshScreen();
  EXPECT_EQ(screen.ComboBox3a->currentText(), QStringLiteral("250 \u00B5l"));
  EXPECT_EQ(screen.ComboBox3b->currentText(), QStringLiteral("Q / 10"));
  EXPECT_FALSE(screen.ComboBox3a->isEnabled());
  EXPECT_FALSE(screen.ButtonM1->isEnabled());
  EXPECT_TRUE(screen.ButtonM3->isEnabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.ButtonM3->hasFocus(); }));
}

TEST_F(TFRMMXTest, OkHandsTheFocusToSaveAndReturnNeverToRestart) {
  screen.ComboBox3a->setCurrentIndex(4);
  Click(screen.Button3a, 7);
  screen.Timer1Timer();
  // Space on OK sends focus to Save and Return rather than Restart.
  PressSpace(screen.Button3);
  EXPECT_EQ(FocusedControl(), "ButtonM4");

  // A second press of Space keeps the sample instead of throwing it away.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(store.Record().SamplePrepared[1]);
  EXPECT_GT(store.Record().QuencherConcentration[1], 0.0f);
}

TEST_F(TFRMMXTest, RestartAndReturnLeaveNoConcentration) {
  screen.ComboBox3a->setCurrentIndex(4);
  Click(screen.Button3a, 7);
  screen.Timer1Timer();
  Click(screen.Button3);
  EXPECT_GT(store.Record().QuencherConcentration[1], 0.0f);
  // Restart clears the concentration, puts the volume list back at 0 µl and disables Save and
  // Return.
  Click(screen.ButtonM1);
  EXPECT_EQ(store.Record().QuencherConcentration[1], 0.0f);
  EXPECT_EQ(screen.ComboBox3a->currentIndex(), 0);
  EXPECT_FALSE(screen.ButtonM4->isEnabled());
  Click(screen.Button3a, 7);
  screen.Timer1Timer();
  Click(screen.Button3);
  // After a second OK, Return leaves the screen: the record keeps the 6.0 volume with zero
  // concentration, and no session file is written.
  Click(screen.ButtonM3);
  EXPECT_EQ(store.Record().QuencherConcentration[1], 0.0f);
  EXPECT_EQ(store.Record().SampleVolume[1], 6.0f);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_FALSE(std::filesystem::exists(dir.Sessions() / "SAMPLE.qvx"));
}

// What a screen reader reads: every control under a name of its own, the sample it is for,
// and the flask's volume at most once a second while it fills.
TEST_F(TFRMMXTest, EveryControlIsNamedOnceAndTheFlaskIsReadOutOnceASecond) {
  ExpectEveryControlNamedOnce(screen);
  // Qt on Linux reads a list by its item, and names it by its label through a relation.
  EXPECT_EQ(screen.ComboBox3a->accessibleName(), QStringLiteral("Quencher volume"));
  // The list's own name and the text of the label linked to it differ only in case; both are
  // checked.
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(screen.ComboBox3a);
  const auto labels = list->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.front().first->text(QAccessible::Name), QStringLiteral("Quencher Volume"));
  EXPECT_EQ(ReadOne(screen, "Button3b").name,
            QStringLiteral("Stop adding solvent to the sample flask"));
  EXPECT_TRUE(ReadOne(screen, "Button3").description.endsWith(QStringLiteral("of sample 2")));

  Click(screen.Button3a, 2);
  screen.Timer1Timer();
  // After two clicks, the first tick shows 0.2 in the text while the spoken name still reads 0.0.
  // The next tick brings the name to 0.4.
  EXPECT_EQ(screen.Label3c->text(), QStringLiteral("Volume = 0.2"));
  EXPECT_EQ(screen.Label3c->accessibleName(), QStringLiteral("Sample flask: Volume = 0.0 ml"));
  screen.Timer1Timer();
  EXPECT_EQ(screen.Label3c->accessibleName(), QStringLiteral("Sample flask: Volume = 0.4 ml"));
}

// A student with the keyboard alone, in the screen's reading order: the two lists, the
// flask's buttons and OK, then the row of Restart, Return and Save and Return.
TEST_F(TFRMMXTest, TheKeyboardAlonePreparesTheSample) {
  const std::vector<std::string> tabOrder = {"ComboBox3b", "ComboBox3a", "Button3a", "Button3b",
                                             "Button3",    "ButtonM1",   "ButtonM3", "ButtonM4"};
  EXPECT_EQ(TabOrderFrom(screen.ComboBox3b), tabOrder);
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen.ComboBox3b->hasFocus(); }));
  // One Down moves the strength list from index 0 to 1. Four Downs move the volume list to index
  // 4, which is 100 µl in steps of 25.
  PressKey(Qt::Key_Down);
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(FocusedControl(), "ComboBox3a");
  PressKey(Qt::Key_Down, 4);
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(FocusedControl(), "Button3a");
  PressKey(Qt::Key_Space, 7);
  screen.Timer1Timer();
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(FocusedControl(), "Button3b");
  // Past Stop, the next Tab reaches OK. Space on OK moves focus to Save and Return, and the next
  // Space saves.
  PressKey(Qt::Key_Tab);
  PressKey(Qt::Key_Space);
  EXPECT_EQ(FocusedControl(), "ButtonM4");
  PressKey(Qt::Key_Space);
  const SessionRecord& record = store.Record();
  EXPECT_TRUE(record.SamplePrepared[1]);
  EXPECT_EQ(record.QuencherStrengthIndex[1], 1);
  EXPECT_EQ(record.QuencherVolumeIndex[1], 4);
  EXPECT_EQ(record.SampleVolume[1], 6.0f);
}

// The program shows the two preparation screens as 4 and 9, and both return to 3.
TEST(PreparationScreensInProgram, OpenAsScreensFourAndNineAndReturnToSessionControl) {
  TempWorkDir dir;
  FakeMessages messages;
  ScriptedRandom random;
  // Each program gets its own temporary working folder, scripted random numbers and a recording
  // message fake.
  Program program(TestProgramOptions(dir.Path(), random, &messages));

  program.Navigation().ShowScreen(kStockSolutionScreen);
  auto* stock = dynamic_cast<TFRMMS*>(&program.Screen(kStockSolutionScreen));
  ASSERT_NE(stock, nullptr);
  EXPECT_TRUE(stock->isVisible());
  EXPECT_TRUE(stock->Button1a->isEnabled());
  QTest::mouseClick(stock->ButtonM3, Qt::LeftButton);
  EXPECT_FALSE(stock->isVisible());
  EXPECT_TRUE(program.Screen(kSessionControlScreen).isVisible());

  program.Navigation().ShowScreen(kSamplePreparationScreen);
  auto* sample = dynamic_cast<TFRMMX*>(&program.Screen(kSamplePreparationScreen));
  ASSERT_NE(sample, nullptr);
  EXPECT_TRUE(sample->isVisible());
  QTest::mouseClick(sample->ButtonM3, Qt::LeftButton);
  EXPECT_TRUE(program.Screen(kSessionControlScreen).isVisible());
  program.Screen(kSessionControlScreen).hide();
}

// Closing a preparation screen ends the program at once: no question, nothing saved, even
// with a preparation under way.
TEST(PreparationScreensInProgram, ClosingWithUnsavedWorkEndsTheProgramAndLeavesTheFile) {
  TempWorkDir dir;
  WriteTestSession(dir.Path());
  const std::filesystem::path file = dir.Sessions() / "ABC.qvx";
  // The file's bytes are kept so the test can show that closing leaves the file exactly as it was.
  const std::vector<std::byte> before = ReadFileBytes(file);
  FakeMessages messages;
  ScriptedRandom random;
  int terminations = 0;
  // The last option is the termination callback. It only counts calls, so the test process keeps
  // running.
  Program program(
      TestProgramOptions(dir.Path(), random, &messages, [&terminations] { ++terminations; }));
  ASSERT_TRUE(program.Store().LoadSessionFile("ABC"));

  program.Navigation().ShowScreen(kStockSolutionScreen);
  auto& stock = dynamic_cast<TFRMMS&>(program.Screen(kStockSolutionScreen));
  // Takes stock preparation through its three flask stages, one tick each, until Save and Return
  // is enabled, so the close happens with unsaved work.
  Click(stock.Button1a, 15);
  stock.Timer1Timer();
  Click(stock.Button1);
  Click(stock.Button2a, 12);
  stock.Timer1Timer();
  Click(stock.Button2);
  Click(stock.Button3a, 7);
  stock.Timer1Timer();
  Click(stock.Button3);
  ASSERT_TRUE(stock.ButtonM4->isEnabled());
  stock.close();
  EXPECT_EQ(terminations, 1);

  program.Navigation().ShowScreen(kSamplePreparationScreen);
  auto& sample = dynamic_cast<TFRMMX&>(program.Screen(kSamplePreparationScreen));
  Click(sample.Button3a, 7);
  sample.Timer1Timer();
  Click(sample.Button3);
  ASSERT_TRUE(sample.ButtonM4->isEnabled());
  sample.close();
  EXPECT_EQ(terminations, 2);

  EXPECT_TRUE(messages.questions.empty());
  EXPECT_TRUE(messages.infos.empty());
  EXPECT_EQ(ReadFileBytes(file), before);
  sample.hide();
}

}  // namespace
