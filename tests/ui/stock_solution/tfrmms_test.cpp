/*
 * Widget tests for the TFRMMS stock-solution screen, its three preparation steps and its spectra
 * step. The fixture fills a session record and shows the screen at step 1 of an unprepared stock.
 * The tests drive steps through button clicks, key presses and direct Timer1Timer calls, without
 * waiting for the 500 ms timer. They then check labels, enabled states, focus, accessible names
 * and what the fakes recorded: the saved record, info messages and the screen shown next.
 */
#include "screens/stock_solution/tfrmms.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "qtshell/plot_paint_box.h"
#include "qtshell/step_arrows.h"
#include "session/session_store.h"
#include "shell/screen_context.h"
#include "shell/screen_id.h"
#include "shell/shared_flags.h"
#include "support/fakes.h"
#include "support/temp_work_dir.h"
#include "ui/support/accessibility_check.h"
#include "ui/support/screen_test_helpers.h"

namespace {

// ScreenServices supplies the context the screen is built from, plus the store, messages,
// navigation and dir fakes the tests inspect. Because it is a base, it is built before the screen
// member.
class TFRMMSTest : public ::testing::Test, protected ScreenServices {
 protected:
  TFRMMSTest() {
    // With molecular weight 200 and solute absorption 100 at every wavelength, the concentration
    // of about 0.00694 gives the "0.69" absorption read in later tests.
    SessionRecord& record = store.Record();
    record.SessionReference.SetText("STOCK");
    record.MolecularWeight = 200.0f;
    record.SolutePercent = 100.0f;
    record.AbsorptionScaling = 1.0f;
    record.QuantumYield = 1.0f;
    record.SolventAbsorption.fill(0.1f);
    record.SoluteAbsorption.fill(100.0f);
    // This is the only nonzero fluorescence point, the one the tests later read with the cursor at
    // 500 nm.
    record.SoluteFluorescence[300] = 2.0f;
    record.CurrentMeasurement = 1;
    // The refresh loads the record into the controls before the screen is shown, and showing it
    // lets the focus checks succeed.
    screen.RefreshScreen();
    ShowActive(screen);
  }

  // Each flow is driven past its largest value, so a real tick that slips in between
  // changes nothing.
  void CompleteStepsOneToThree() {
    // Fifteen presses and one tick take the balance to 1000.0 mg.
    Click(screen.Button1a, 15);
    screen.Timer1Timer();
    EXPECT_EQ(screen.Label1a->text(), QStringLiteral("Weight = 1000.0"));
    Click(screen.Button1);
    // Index 1 is the "10 ml" stock flask, as the read-only test shows on reopening.
    screen.ComboBox2a->setCurrentIndex(1);
    // Twelve presses and one tick fill the stock flask to 12.0 ml.
    Click(screen.Button2a, 12);
    screen.Timer1Timer();
    EXPECT_EQ(screen.Label2b->text(), QStringLiteral("Volume = 12.0"));
    Click(screen.Button2);
    // Index 3 is the "100 µl" aliquot; the dilution flask list stays at index 0.
    screen.ComboBox3a->setCurrentIndex(3);
    // Seven presses and one tick bring the dilution flask to 6.0 ml.
    Click(screen.Button3a, 7);
    screen.Timer1Timer();
    EXPECT_EQ(screen.Label3c->text(), QStringLiteral("Volume = 6.0"));
    Click(screen.Button3);
  }

  // The screen is built in the member initialiser, so it already exists when the constructor body
  // fills the record and refreshes it.
  TFRMMS screen{context};
};

TEST_F(TFRMMSTest, ControlsSitAtTheirPlacesWithTheirTexts) {
  EXPECT_EQ(screen.windowTitle(),
            QStringLiteral("Orvex - Kalvirotexen Experiment - Stock Solution Preparation"));
  // Positions and sizes are pinned to exact pixels, so any layout change must update these
  // rectangles.
  EXPECT_EQ(screen.Button1a->geometry(), QRect(16, 72, 75, 25));
  EXPECT_EQ(screen.ComboBox3a->geometry(), QRect(503, 40, 100, 21));
  EXPECT_EQ(screen.ButtonM4->geometry(), QRect(488, 326, 107, 25));
  EXPECT_EQ(screen.PaintBox1->geometry(), QRect(8, 370, 603, 202));
  EXPECT_EQ(screen.UpDown4->geometry(), QRect(17, 329, 123, 22));
  EXPECT_EQ(screen.RadioGroup4->geometry(), QRect(360, 227, 90, 125));
  EXPECT_EQ(screen.Label4b->pos(), QPoint(16, 303));
  ASSERT_EQ(screen.ComboBox3a->count(), 8);
  EXPECT_EQ(screen.ComboBox3a->itemText(0), QStringLiteral("25 \u00B5l"));
  EXPECT_EQ(screen.ComboBox3a->itemText(7), QStringLiteral("200 \u00B5l"));
  EXPECT_EQ(screen.ComboBox2a->itemText(4), QStringLiteral("100 ml"));
  EXPECT_EQ(screen.RadioButton1->text(), QStringLiteral("  0 - 2.0"));
  EXPECT_EQ(screen.Timer1->interval(), 500);
}

TEST_F(TFRMMSTest, RefreshOfAnUnpreparedStockEnablesStepOneOnly) {
  EXPECT_TRUE(screen.Button1a->isEnabled());
  EXPECT_TRUE(screen.Button1->isEnabled());
  EXPECT_TRUE(screen.ButtonM1->isEnabled());
  EXPECT_TRUE(screen.ButtonM3->isEnabled());
  EXPECT_FALSE(screen.ButtonM4->isEnabled());
  EXPECT_FALSE(screen.Button2a->isEnabled());
  EXPECT_FALSE(screen.ComboBox2a->isEnabled());
  EXPECT_FALSE(screen.RadioGroup4->isEnabled());
  EXPECT_FALSE(screen.UpDown4->isEnabled());
  EXPECT_FALSE(screen.Timer1->isActive());
  // Focus arrives only after the window is activated through the event loop, so the test waits for
  // it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.Button1a->hasFocus(); }));
}

// One press starts the real 500 ms timer, and the test allows 3 s for the first weight step to
// appear.
TEST_F(TFRMMSTest, TheRealTimerWeighsAndStopHaltsIt) {
  Click(screen.Button1a);
  EXPECT_TRUE(screen.Timer1->isActive());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return screen.Label1a->text() == QStringLiteral("Weight = 0.1"); }, 3000))
      << screen.Label1a->text().toStdString();
  // Button1b stops the timer, which leaves only 0.1 mg on the balance.
  Click(screen.Button1b);
  EXPECT_FALSE(screen.Timer1->isActive());
  // Confirming so little weight gives an info message and leaves step 1 open.
  Click(screen.Button1);
  EXPECT_EQ(messages.infos.back(), "You need more than 1.0 mg.");
  EXPECT_TRUE(screen.Button1a->isEnabled());
}

TEST_F(TFRMMSTest, ThreeStepsOpenTheSpectraAndSaveAndReturnWritesTheSession) {
  CompleteStepsOneToThree();
  EXPECT_FALSE(screen.Button3->isEnabled());
  EXPECT_TRUE(screen.ButtonM4->isEnabled());
  EXPECT_TRUE(screen.RadioGroup4->isEnabled());
  EXPECT_TRUE(screen.RadioButton1->isChecked());
  EXPECT_TRUE(screen.UpDown4->isEnabled());
  // 1000 mg of 200 g/mol in 12.0 ml, 100 ul of it diluted to 6.0 ml.
  const float concentration = store.Record().StockConcentration;
  // 1000 mg / 200 g/mol in 12 ml, then 0.1 ml diluted into 6 ml, gives 0.1 × 1000 / (200 × 12 × 6)
  // = 0.1 × 1000 / 14400, about 0.00694 mol/L.
  EXPECT_FLOAT_EQ(concentration, static_cast<float>(0.1 * 1000.0 / 14400.0));
  // The solute absorption of 100 times that concentration, 0.694, is shown rounded to "0.69".
  EXPECT_EQ(screen.Label4d->text(), QStringLiteral("Solute absorption : 0.69"));

  // The cursor starts at 200 nm, so one up arrow reads 201.
  QTest::mouseClick(screen.UpDown4->Up(), Qt::LeftButton);
  EXPECT_EQ(screen.Label4b->text(), QStringLiteral("Wavelength (nm) : 201"));
  // A click at x = 301 in the plot puts the cursor at 500 nm.
  QTest::mouseClick(screen.PaintBox1, Qt::LeftButton, {}, QPoint(301, 100));
  EXPECT_EQ(screen.Label4b->text(), QStringLiteral("Wavelength (nm) : 500"));
  EXPECT_EQ(screen.Label4e->text(), QStringLiteral("Fluorescence : 1.00"));
  Click(screen.RadioButton3);
  EXPECT_TRUE(screen.RadioButton3->isChecked());
  EXPECT_EQ(screen.Logic().View().spectra.range, SpectraRange::ZeroToTenth);
  // The plot widget draws exactly the display list the logic built for the chosen range.
  EXPECT_EQ(screen.PaintBox1->DisplayList(), screen.Logic().View().spectra.plot);

  // ButtonM4 saves and returns to session control. A second SessionStore over the same folder then
  // checks that every field reached the file.
  Click(screen.ButtonM4);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_TRUE(store.Record().StockPrepared);
  SessionStore saved(dir.Path(), messages);
  ASSERT_TRUE(saved.LoadSessionFile("STOCK"));
  EXPECT_TRUE(saved.Record().StockPrepared);
  EXPECT_EQ(saved.Record().SoluteWeight, 1000.0f);
  EXPECT_EQ(saved.Record().StockFlaskIndex, 1);
  EXPECT_EQ(saved.Record().StockVolume, 12.0f);
  EXPECT_EQ(saved.Record().AliquotIndex, 3);
  EXPECT_EQ(saved.Record().DilutionFlaskIndex, 0);
  EXPECT_EQ(saved.Record().DilutionVolume, 6.0f);
  EXPECT_EQ(saved.Record().StockConcentration, concentration);
}

// Pressing Space on each OK button sends focus to the next step's first control, and after step 3
// to ButtonM4.
TEST_F(TFRMMSTest, EachOkHandsTheFocusOnToTheNextStepNeverToRestart) {
  Click(screen.Button1a, 15);
  screen.Timer1Timer();
  PressSpace(screen.Button1);
  EXPECT_EQ(FocusedControl(), "ComboBox2a");
  Click(screen.Button2a, 12);
  screen.Timer1Timer();
  PressSpace(screen.Button2);
  EXPECT_EQ(FocusedControl(), "ComboBox3a");
  Click(screen.Button3a, 7);
  screen.Timer1Timer();
  PressSpace(screen.Button3);
  EXPECT_EQ(FocusedControl(), "ButtonM4");

  // A second press of Space keeps the preparation instead of throwing it away.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(store.Record().StockPrepared);
  EXPECT_GT(store.Record().StockConcentration, 0.0f);
}

// The explanation label must be at least as large as its text needs, and it must end left of the
// range group.
TEST_F(TFRMMSTest, TheSpectraExplanationShowsItsWholeTextBesideTheRangeGroup) {
  const QRect place = screen.Label4a->geometry();
  EXPECT_EQ(place.topLeft(), QPoint(16, 250));
  EXPECT_GE(place.width(), screen.Label4a->sizeHint().width());
  EXPECT_GE(place.height(), screen.Label4a->sizeHint().height());
  EXPECT_LT(place.right(), screen.RadioGroup4->x());
}

TEST_F(TFRMMSTest, AWavelengthArrowHeldDownKeepsStepping) {
  CompleteStepsOneToThree();
  // Both arrows repeat while held, which the press-and-hold below relies on.
  for (QToolButton* arrow : {screen.UpDown4->Down(), screen.UpDown4->Up()})
    EXPECT_TRUE(arrow->autoRepeat()) << arrow->objectName().toStdString();

  // Shorter pauses than a student gets, so the test need not wait for them.
  QToolButton* up = screen.UpDown4->Up();
  up->setAutoRepeatDelay(1);
  up->setAutoRepeatInterval(1);
  QTest::mousePress(up, Qt::LeftButton);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return screen.Logic().View().spectra.cursorWavelength >= 210; }, 3000));
  QTest::mouseRelease(up, Qt::LeftButton);
  const int reached = screen.Logic().View().spectra.cursorWavelength;
  // After release, the arrow widget, the label and the logic must all agree on the same
  // wavelength.
  EXPECT_EQ(screen.UpDown4->Position(), reached);
  EXPECT_EQ(screen.Label4b->text(), QStringLiteral("Wavelength (nm) : %1").arg(reached));
}

TEST_F(TFRMMSTest, PreparedStockReopensReadOnly) {
  CompleteStepsOneToThree();
  Click(screen.ButtonM4);
  // Refreshing a prepared stock shows the saved values. Every control that could change them is
  // disabled; only ButtonM3 and the range group stay usable, and the cursor returns to 200 nm.
  screen.RefreshScreen();
  EXPECT_EQ(screen.Label1a->text(), QStringLiteral("Weight = 1000.0"));
  EXPECT_EQ(screen.ComboBox2a->currentText(), QStringLiteral("10 ml"));
  EXPECT_EQ(screen.ComboBox3a->currentText(), QStringLiteral("100 \u00B5l"));
  EXPECT_EQ(screen.Label3c->text(), QStringLiteral("Volume = 6.0"));
  for (QWidget* control : std::initializer_list<QWidget*>{
           screen.Button1, screen.Button1a, screen.Button2a, screen.ComboBox2a, screen.ComboBox3a,
           screen.Button3, screen.ButtonM1, screen.ButtonM2, screen.ButtonM4})
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  EXPECT_TRUE(screen.ButtonM3->isEnabled());
  EXPECT_TRUE(screen.RadioGroup4->isEnabled());
  EXPECT_EQ(screen.Label4b->text(), QStringLiteral("Wavelength (nm) : 200"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.ButtonM3->hasFocus(); }));
}

TEST_F(TFRMMSTest, ReturnWithoutSavingClearsTheConcentrationAndWritesNothing) {
  CompleteStepsOneToThree();
  // ButtonM3 leaves without saving: it zeroes the concentration in memory and writes no STOCK.qvx.
  Click(screen.ButtonM3);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_EQ(store.Record().StockConcentration, 0.0f);
  EXPECT_FALSE(store.Record().StockPrepared);
  EXPECT_FALSE(std::filesystem::exists(dir.Sessions() / "STOCK.qvx"));
}

TEST_F(TFRMMSTest, RestartBlanksThePlotAndReopensStepOne) {
  CompleteStepsOneToThree();
  // ButtonM1 restarts the preparation. The plot keeps a single display-list entry, the balance
  // reads 0.0, and the step 4 controls are disabled again.
  Click(screen.ButtonM1);
  EXPECT_EQ(screen.PaintBox1->DisplayList().size(), 1u);
  EXPECT_EQ(screen.Label1a->text(), QStringLiteral("Weight = 0.0"));
  EXPECT_TRUE(screen.Button1a->isEnabled());
  EXPECT_FALSE(screen.ButtonM4->isEnabled());
  EXPECT_FALSE(screen.UpDown4->isEnabled());
}

// Every control is read under a name of its own, in step 1 and in step 4: the two flask
// lists both show "5 ml" and are told apart by their names.
TEST_F(TFRMMSTest, EveryControlIsToldApartInStepOneAndInStepFour) {
  // The check runs before and after the steps, because the names and enabled controls differ
  // between step 1 and step 4.
  ExpectEveryControlNamedOnce(screen);
  CompleteStepsOneToThree();
  ExpectEveryControlNamedOnce(screen);
  EXPECT_EQ(ReadOne(screen, "ComboBox3b").name, QStringLiteral("Dilution flask size"));
  EXPECT_EQ(ReadOne(screen, "ComboBox3b").value, QStringLiteral("5 ml"));
}

// What a screen reader reads: names that follow the step, lists named for their flask, and
// the plot's reading of its cursor.
TEST_F(TFRMMSTest, NamesFollowTheStepAndThePlotReadsWhatItShows) {
  EXPECT_EQ(ReadOne(screen, "Button2b").name,
            QStringLiteral("Stop adding solvent to the stock flask"));
  // ButtonM2's name follows the current step: "Repeat step 1" here and "Repeat step 4" after step
  // 3.
  EXPECT_EQ(ReadOne(screen, "ButtonM2").name, QStringLiteral("Repeat step 1"));
  EXPECT_EQ(screen.ComboBox3b->accessibleName(), QStringLiteral("Dilution flask size"));
  EXPECT_EQ(ReadOne(screen, "PaintBox1").value, QString::fromUtf8(kBlankSpectraReading));

  CompleteStepsOneToThree();
  EXPECT_EQ(ReadOne(screen, "ButtonM2").name, QStringLiteral("Repeat step 4"));
  EXPECT_EQ(ReadOne(screen, "Up").name, QStringLiteral("Cursor to a longer wavelength"));
  EXPECT_EQ(ReadOne(screen, "RadioButton1").name, QStringLiteral("Absorbance range 0 - 2.0"));
  EXPECT_EQ(screen.Label3c->accessibleName(), QStringLiteral("Dilution flask: Volume = 6.0 ml"));
  QTest::mouseClick(screen.PaintBox1, Qt::LeftButton, {}, QPoint(301, 100));
  const ReadControl plot = ReadOne(screen, "PaintBox1");
  EXPECT_EQ(plot.name, QStringLiteral("Absorption and fluorescence spectra, 200 to 800 nm"));
  // The plot's reading joins the range with all three values at the cursor: solvent 0.1 from the
  // fixture, solute 0.69 from the concentration, and fluorescence 1.00.
  EXPECT_EQ(plot.value, QStringLiteral("Absorbance range 0 - 2.0; cursor at 500 nm: solvent "
                                       "absorption 0.10, solute absorption 0.69, fluorescence "
                                       "1.00"));
}

// The balance's label changes at every tick; what a screen reader hears of it, once a second.
TEST_F(TFRMMSTest, TheRunningBalanceIsReadOutOnceASecond) {
  // After three presses and one tick the label shows 0.4, but the accessible name still reads 0.0.
  // It changes to 0.8 only at the next tick, which is once a second at 500 ms per tick.
  Click(screen.Button1a, 3);
  screen.Timer1Timer();
  EXPECT_EQ(screen.Label1a->text(), QStringLiteral("Weight = 0.4"));
  EXPECT_EQ(screen.Label1a->accessibleName(), QStringLiteral("Balance: Weight = 0.0 mg"));
  screen.Timer1Timer();
  EXPECT_EQ(screen.Label1a->accessibleName(), QStringLiteral("Balance: Weight = 0.8 mg"));
}

TEST_F(TFRMMSTest, TabFollowsTheReadingOrderOfTheScreen) {
  // Tab reaches only RadioButton1 of the range group, the checked button, and the plot comes last,
  // after the menu buttons.
  const std::vector<std::string> expected = {
      "Button1a",     "Button1b",   "Button1",  "ComboBox2a", "Button2a", "Button2b", "Button2",
      "ComboBox3a",   "ComboBox3b", "Button3a", "Button3b",   "Button3",  "Down",     "Up",
      "RadioButton1", "ButtonM1",   "ButtonM2", "ButtonM3",   "ButtonM4", "PaintBox1"};
  EXPECT_EQ(TabOrderFrom(screen.Button1a), expected);
}

// A student with the keyboard alone: Tab, Space and the arrow keys of the lists, the range
// choices and the plot reach everything the mouse does.
TEST_F(TFRMMSTest, TheKeyboardAloneMakesTheStockAndMovesAroundItsSpectra) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen.Button1a->hasFocus(); }));
  // Fifteen Space presses on Button1a weigh the same as fifteen clicks. The two Tabs that follow
  // pass Button1b to reach Button1.
  PressKey(Qt::Key_Space, 15);
  screen.Timer1Timer();
  PressKey(Qt::Key_Tab, 2);
  PressKey(Qt::Key_Space);
  EXPECT_EQ(FocusedControl(), "ComboBox2a");
  // Down selects index 1 (10 ml), and Tab moves on to Button2a.
  PressKey(Qt::Key_Down);
  PressKey(Qt::Key_Tab);
  PressKey(Qt::Key_Space, 12);
  screen.Timer1Timer();
  EXPECT_EQ(screen.Label2b->text(), QStringLiteral("Volume = 12.0"));
  PressKey(Qt::Key_Tab, 2);
  PressKey(Qt::Key_Space);
  EXPECT_EQ(FocusedControl(), "ComboBox3a");
  // Three Downs select the 100 µl aliquot. The two Tabs pass ComboBox3b, which keeps 5 ml, to
  // reach Button3a.
  PressKey(Qt::Key_Down, 3);
  PressKey(Qt::Key_Tab, 2);
  PressKey(Qt::Key_Space, 7);
  screen.Timer1Timer();
  PressKey(Qt::Key_Tab, 2);
  PressKey(Qt::Key_Space);
  EXPECT_EQ(FocusedControl(), "ButtonM4");
  EXPECT_EQ(store.Record().StockVolume, 12.0f);
  EXPECT_EQ(store.Record().AliquotIndex, 3);

  // The plot, after the menu: the arrow keys step its cursor 1 nm, Page Up 10 nm, Home and
  // End to either end.
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(FocusedControl(), "PaintBox1");
  // Starting at 200 nm: 3 Rights, 1 Left and one Page Up give 200 + 3 − 1 + 10 = 212.
  PressKey(Qt::Key_Right, 3);
  PressKey(Qt::Key_Left);
  PressKey(Qt::Key_PageUp);
  EXPECT_EQ(screen.Label4b->text(), QStringLiteral("Wavelength (nm) : 212"));
  EXPECT_EQ(screen.UpDown4->Position(), 212);
  EXPECT_TRUE(ReadOne(screen, "PaintBox1").value.contains(QStringLiteral("cursor at 212 nm")));
  PressKey(Qt::Key_End);
  EXPECT_EQ(screen.UpDown4->Position(), 800);
  // Home goes back to 200, so one Page Up gives 210.
  PressKey(Qt::Key_Home);
  PressKey(Qt::Key_PageUp);
  EXPECT_EQ(screen.UpDown4->Position(), 210);

  // Back over the menu to the range choices and the wavelength arrows.
  PressKey(Qt::Key_Backtab, 5);
  EXPECT_EQ(FocusedControl(), "RadioButton1");
  // Down in the exclusive group checks the next button and so changes the range.
  PressKey(Qt::Key_Down);
  EXPECT_TRUE(screen.RadioButton2->isChecked());
  EXPECT_EQ(screen.Logic().View().spectra.range, SpectraRange::ZeroToHalf);
  PressKey(Qt::Key_Backtab);
  EXPECT_EQ(FocusedControl(), "Up");
  // Space on the up arrow steps the cursor from 210 to 211.
  PressKey(Qt::Key_Space);
  EXPECT_EQ(screen.Label4b->text(), QStringLiteral("Wavelength (nm) : 211"));

  // Five Tabs go from Up through the range group and ButtonM1 to ButtonM3, landing on ButtonM4.
  PressKey(Qt::Key_Tab, 5);
  EXPECT_EQ(FocusedControl(), "ButtonM4");
  PressKey(Qt::Key_Space);
  EXPECT_TRUE(store.Record().StockPrepared);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
}

}  // namespace
