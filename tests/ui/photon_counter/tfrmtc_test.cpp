/*
 * Tests the photon-counter screen, TFRMTC, through its widgets. One test runs it inside a whole
 * Program, reached by signing in at session control. The others run it alone in a fixture whose
 * store holds a record with measurement 1's sample prepared. Tests drive the screen with QTest
 * clicks and keys and call Timer1Timer directly, so the number of ticks is exact. They then read
 * labels, the Logic's panel settings and analyser memory, and the session file saved to disk. Load
 * Sample (Button1) must be clicked before the settings entries are enabled, and the screen must be
 * refreshed from the store before it shows a record.
 */
#include "screens/photon_counter/tfrmtc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <utility>

#include "app/program.h"
#include "qtshell/step_arrows.h"
#include "qtshell/upper_case_line_edit.h"
#include "screens/photon_counter/tfrmtc_indicator_shape.h"
#include "screens/photon_counter/tfrmtc_mca_paint_box.h"
#include "screens/session_control/tfrmsc.h"
#include "screens/splash/tfrmsp.h"
#include "session/session_store.h"
#include "shell/navigator.h"
#include "shell/screen_id.h"
#include "shell/shared_flags.h"
#include "support/screen_services.h"
#include "support/session_files.h"
#include "support/test_program.h"
#include "ui/support/accessibility_check.h"
#include "ui/support/screen_test_helpers.h"

namespace {

// Sums every channel; the 0LL start makes std::accumulate add in long long, so totals beyond int
// range don't wrap.
long long Total(const Histogram& histogram) {
  return std::accumulate(histogram.begin(), histogram.end(), 0LL);
}

// Runs the event loop until the condition holds or 3000 ms pass, and returns false on timeout, so
// callers wrap it in EXPECT_TRUE. It is used where focus or real-timer counts arrive only through
// the event loop.
bool WaitFor(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, 3000);
}

// Types a text into an entry the way a user does and ends it with Enter.
void Enter(QLineEdit* edit, const QString& text) {
  // The click gives the entry focus; selectAll then makes the typed text replace the old value
  // instead of joining it.
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

// Picks the list item `steps` places down with the keyboard.
void PickDown(QComboBox* list, int steps) {
  // The list needs focus for Key_Down to reach it; each press moves one item from the current one,
  // so one step from the start gives "LED-310" at the first use.
  list->setFocus();
  for (int i = 0; i < steps; ++i) QTest::keyClick(list, Qt::Key_Down);
}

TEST(TfrmtcProgramTest, AStudentRecordsAPromptFromTheWorkflowPanelAndSavesIt) {
  TempWorkDir dir;
  // TemperatureMin equal to TemperatureMax narrows the temperature entry to the single value 20.
  WriteTestSession(dir.Path(), {}, [](SessionRecord& r) {
    r.StockPrepared = true;
    r.SamplePrepared[0] = true;
    r.TemperatureMin = r.TemperatureMax = 20.0f;
  });
  FakeMessages messages;
  ScriptedRandom random({}, 0.5);
  Program program(TestProgramOptions(dir.Path(), random, &messages));
  program.Splash().Timer1->stop();
  program.Navigation().ShowScreen(kSessionControlScreen);
  auto& control = static_cast<TFRMSC&>(program.Screen(kSessionControlScreen));
  // Key events from QTest go to the active window's focused widget, so each screen is made active
  // before it is typed into.
  QApplication::setActiveWindow(&control);
  Enter(control.Edit1, QStringLiteral("ABC"));
  Enter(control.Edit2, QStringLiteral("secret"));
  // ASSERT rather than EXPECT, because every later step needs the signed-in session.
  ASSERT_TRUE(program.Flags().SignedIn);

  QTest::mouseClick(control.Button3G, Qt::LeftButton);
  auto& tc = static_cast<TFRMTC&>(program.Screen(kPhotonCounterScreen));
  ASSERT_TRUE(tc.isVisible());
  QApplication::setActiveWindow(&tc);
  // The screen gives Button4 focus only after it is shown, so the check waits on the event loop.
  EXPECT_TRUE(WaitFor([&] { return tc.Button4->hasFocus(); }));
  EXPECT_TRUE(tc.Button1->isEnabled());
  EXPECT_FALSE(tc.Button2->isEnabled());
  EXPECT_FALSE(tc.Edit1->isEnabled());

  // Until Load Sample is clicked, Start and the wavelength entry stay disabled; clicking it swaps
  // that state.
  QTest::mouseClick(tc.Button1, Qt::LeftButton);
  EXPECT_FALSE(tc.Button1->isEnabled());
  EXPECT_TRUE(tc.Edit1->isEnabled());
  PickDown(tc.ComboBox4, 1);
  EXPECT_EQ(tc.ComboBox4->currentText(), QStringLiteral("LED-310"));
  Enter(tc.Edit1, QStringLiteral("210"));
  Enter(tc.Edit2, QStringLiteral("210"));
  // The boxes are laid out right to left (checked elsewhere), so the box itself sits at the right
  // edge; each click lands 4 px inside it at half height.
  for (QCheckBox* box : {tc.CheckBox1, tc.CheckBox2, tc.CheckBox3, tc.CheckBox4})
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
  // This choice is saved below as RateMeterSource 4.
  PickDown(tc.ComboBox5, 3);  // "TAC-out"
  QTest::mouseClick(tc.Button2, Qt::LeftButton);
  EXPECT_EQ(tc.Button2->text(), QStringLiteral("Stop"));

  // Ten ticks bring both monochromators to 210 nm; by then counts are arriving.
  for (int tick = 0; tick < 10; ++tick) tc.Timer1Timer();
  EXPECT_EQ(tc.Label02->text(), QStringLiteral("Wavelength: 210"));
  EXPECT_EQ(tc.Shape1->Colour(), IndicatorColour::Green);
  // The LED-310's line is 301..319 nm: at 210 nm only dark counts, 1 a tick.
  Enter(tc.Edit1, QStringLiteral("310"));
  Enter(tc.Edit2, QStringLiteral("310"));
  for (int tick = 0; tick < 100; ++tick) tc.Timer1Timer();
  EXPECT_EQ(tc.Label05->text(), QStringLiteral("Wavelength: 310"));
  // Snapshot of the total, used twice: the real timer must raise it, and the saved prompt must
  // exceed it.
  const long long counted = Total(tc.Logic().Analyser().Memory());
  EXPECT_GT(counted, 10000);
  EXPECT_TRUE(tc.Label19->text().startsWith(QStringLiteral("Rate: 1002")));

  // The real timer keeps adding counts while the screen is shown.
  EXPECT_TRUE(tc.Timer1->isActive());
  // No direct ticks here; only the running Timer1 can add counts while the event loop waits.
  EXPECT_TRUE(WaitFor([&] { return Total(tc.Logic().Analyser().Memory()) > counted; }));

  // Stop, then Save and Return. That writes the session file and shows session control again,
  // where the next measurement's button is enabled.
  QTest::mouseClick(tc.Button2, Qt::LeftButton);
  QTest::mouseClick(tc.Button5, Qt::LeftButton);
  EXPECT_TRUE(control.isVisible());
  EXPECT_FALSE(tc.isVisible());
  EXPECT_TRUE(control.Button3V->isEnabled());
  // A fresh store reads the file back from disk, so these checks see what was written, not the
  // live record.
  SessionStore saved(dir.Path(), messages);
  ASSERT_TRUE(saved.LoadSessionFile("ABC"));
  const SessionRecord& r = saved.Record();
  EXPECT_TRUE(r.PromptMeasured[0]);
  EXPECT_FALSE(r.DecayMeasured[0]);
  // The saved prompt equals the analyser memory at save time, which includes the real timer's
  // counts, hence greater than counted.
  EXPECT_EQ(r.PromptCounts[0], tc.Logic().Analyser().Memory());
  EXPECT_GT(Total(r.PromptCounts[0]), counted);
  // LampNumber 2 follows the LED-310 pick. Wavelengths are stored in tenths of nm: 310 nm becomes
  // 3100.
  EXPECT_EQ(r.LampNumber, 2);
  EXPECT_EQ(r.ExcitationWavelength, 3100);
  EXPECT_EQ(r.EmissionWavelength, 3100);
  EXPECT_TRUE(r.ExcitationShutterOpen && r.EmissionShutterOpen && r.DetectorOn && r.LampOn);
  EXPECT_EQ(r.RateMeterSource, 4);
  EXPECT_TRUE(messages.infos.empty());

  // The hidden screen's timer idles.
  const auto before = tc.Logic().Analyser().Memory();
  tc.Timer1Timer();
  EXPECT_EQ(tc.Logic().Analyser().Memory(), before);
  EXPECT_TRUE(tc.Timer1->isActive());
}

// The screen on its own over a session whose measurement 1 has its sample prepared.
class TfrmtcTest : public ::testing::Test, protected ScreenServices {
 protected:
  // The constructor body runs after the screen member is built, so these record changes reach the
  // widgets only through RefreshScreen in Open. PromptMode true makes the screen record a prompt;
  // tests that show a stored decay turn it off.
  TfrmtcTest() {
    store.Record() = *MakeTestRecord({"TC", "pw", "Ada"}, [](SessionRecord& r) {
      r.TemperatureMin = r.TemperatureMax = 20.0f;
      r.SamplePrepared[0] = true;
    });
    flags.PromptMode = true;
  }

  // Refreshing before showing lets a test change store.Record() first and see it on screen.
  void Open() {
    screen.RefreshScreen();
    ShowActive();
  }
  // Activation routes keyboard and focus events to this screen.
  void ShowActive() {
    screen.show();
    screen.activateWindow();
    QApplication::setActiveWindow(&screen);
  }

  // Built from the base's context, which exists because base classes are constructed before
  // members.
  TFRMTC screen{context};
};

TEST_F(TfrmtcTest, ControlsSitInTheirPlacesWithTheirCaptions) {
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Orvex - Velliant - Decay Measurement"));
  EXPECT_EQ(screen.objectName(), QStringLiteral("FRMTC"));
  struct Place {
    QWidget* control;
    QRect geometry;
  };
  const Place places[] = {
      {screen.Button1, {8, 8, 80, 28}},          {screen.Button2, {156, 8, 80, 28}},
      {screen.Button3, {248, 8, 80, 28}},        {screen.Button4, {404, 8, 80, 28}},
      {screen.Button5, {491, 8, 120, 28}},       {screen.PaintBox1, {8, 48, 514, 200}},
      {screen.RadioGroup6, {536, 48, 75, 200}},  {screen.Edit1, {25, 313, 40, 21}},
      {screen.Shape1, {75, 317, 12, 12}},        {screen.RadioGroup1, {25, 344, 88, 146}},
      {screen.ComboBox1, {24, 521, 88, 21}},     {screen.Edit2, {152, 313, 40, 21}},
      {screen.RadioGroup2, {152, 344, 90, 146}}, {screen.ComboBox2, {152, 522, 90, 21}},
      {screen.RadioGroup3, {272, 272, 72, 97}},  {screen.RadioGroup4, {352, 272, 56, 97}},
      {screen.RadioGroup5, {416, 272, 60, 97}},  {screen.CheckGroup1, {264, 384, 220, 51}},
      {screen.ComboBox3, {328, 456, 90, 21}},    {screen.ComboBox4, {328, 497, 90, 21}},
      {screen.Edit3, {328, 522, 61, 21}},        {screen.UpDown1, {547, 307, 41, 20}},
      {screen.ComboBox5, {503, 416, 100, 21}},   {screen.Edit5, {503, 522, 40, 21}},
  };
  // The object name in the failure message tells which control is out of place.
  for (const Place& p : places)
    EXPECT_EQ(p.control->geometry(), p.geometry) << p.control->objectName().toStdString();
  const std::pair<QLabel*, QPoint> labels[] = {{screen.Label01, {24, 272}},
                                               {screen.Label09, {328, 550}},
                                               {screen.Label13, {504, 288}},
                                               {screen.Label19, {503, 444}},
                                               {screen.Label22, {504, 550}}};
  for (const auto& [label, at] : labels)
    EXPECT_EQ(label->pos(), at) << label->objectName().toStdString();
  // The label must be drawn blue, not only positioned.
  EXPECT_EQ(screen.Label01->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(screen.Label20->text(), QStringLiteral("Temperature Control"));
  EXPECT_EQ(screen.CheckBox1->text(), QStringLiteral("Shutter Open  "));
  EXPECT_EQ(screen.CheckBox1->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(screen.Rg6Button[5]->text(), QStringLiteral("1M"));
  EXPECT_EQ(screen.Rg6Button[5]->objectName(), QStringLiteral("Rg6Button6"));
  EXPECT_EQ(screen.Rg3Button[0]->text(), QStringLiteral("50ns"));
  EXPECT_EQ(screen.CG1Box[5]->text(), QStringLiteral("32"));
  EXPECT_EQ(screen.ComboBox1->count(), 5);
  EXPECT_EQ(screen.ComboBox1->itemText(4), QStringLiteral("Pass 350"));
  EXPECT_EQ(screen.ComboBox3->itemText(2), QStringLiteral("MCP-PMT"));
  EXPECT_EQ(screen.ComboBox4->itemText(7), QStringLiteral("LD-400"));
  EXPECT_EQ(screen.ComboBox5->itemText(1), QStringLiteral("Lamp/Start"));
  // The 100 ms timer runs from construction, before any refresh.
  EXPECT_EQ(screen.Timer1->interval(), 100);
  EXPECT_TRUE(screen.Timer1->isActive());
  EXPECT_EQ(screen.PaintBox1->cursor().shape(), Qt::CrossCursor);
  // The reset panel before the first refresh.
  EXPECT_TRUE(screen.Rg5Button[1]->isChecked());
  EXPECT_FALSE(screen.Button4->isEnabled());
  EXPECT_EQ(screen.Shape1->Fill(), QColor(0, 128, 0));
}

TEST_F(TfrmtcTest, EntriesCommitOnEnterAndWhenTheFocusMovesOn) {
  Open();
  QTest::mouseClick(screen.Button1, Qt::LeftButton);
  // Text that is not a number is replaced by "Error" and keeps the focus, so the user can retype
  // at once.
  Enter(screen.Edit1, QStringLiteral("abc"));
  EXPECT_EQ(screen.Edit1->text(), QStringLiteral("Error"));
  EXPECT_TRUE(screen.Edit1->hasFocus());
  screen.Edit1->selectAll();
  QTest::keyClicks(screen.Edit1, QStringLiteral("199"));
  // Tab commits on leaving the entry; 199 is below the 200 floor and becomes 200.
  QTest::keyClick(screen.Edit1, Qt::Key_Tab);
  EXPECT_EQ(screen.Edit1->text(), QStringLiteral("200"));
  // 801 is clamped to 800, and the emission monochromator starts moving toward the new target.
  Enter(screen.Edit2, QStringLiteral("801"));
  EXPECT_EQ(screen.Edit2->text(), QStringLiteral("800"));
  EXPECT_TRUE(screen.Logic().Panel().Settings().emission.moving);
  // The record allows only 20 °C, so 30 is rewritten as 20.
  Enter(screen.Edit5, QStringLiteral("30"));
  EXPECT_EQ(screen.Edit5->text(), QStringLiteral("20"));

  // LD-400 allows 1 to 5000, so 5000 is accepted as typed.
  PickDown(screen.ComboBox4, 7);  // "LD-400"
  EXPECT_EQ(screen.Label09->text(), QStringLiteral("Min: 1   Max: 5000"));
  Enter(screen.Edit3, QStringLiteral("5000"));
  EXPECT_EQ(screen.Edit3->text(), QStringLiteral("5000"));
  screen.ComboBox4->setFocus();
  // Picking another lamp rewrites the frequency entry: 5000 now reads 1000 under LED-380.
  QTest::keyClick(screen.ComboBox4, Qt::Key_Up);  // "LED-380"
  EXPECT_EQ(screen.Edit3->text(), QStringLiteral("1000"));

  // Typing is kept while the timer ticks.
  screen.Edit1->setFocus();
  screen.Edit1->selectAll();
  QTest::keyClicks(screen.Edit1, QStringLiteral("45"));
  // A tick must not overwrite text that is typed but not yet committed.
  screen.Timer1Timer();
  EXPECT_EQ(screen.Edit1->text(), QStringLiteral("45"));
  EXPECT_EQ(screen.Shape2->Colour(), IndicatorColour::Red);
}

TEST_F(TfrmtcTest, AStoredDecayIsShownReadOnlyAndCopiedToTheScreen) {
  // Measurement 3 uses index 2 of the per-measurement arrays.
  store.Record().CurrentMeasurement = 3;
  store.Record().DecayMeasured[2] = true;
  store.Record().DecayCounts[2][15] = 100;  // channel 16: column 2, row 122
  store.Record().RateMeterSource = 3;
  flags.PromptMode = false;
  Open();
  // A stored decay is read-only: loading, counting, saving and the panel controls are off.
  for (QWidget* control : std::initializer_list<QWidget*>{
           screen.Button1, screen.Button2, screen.Button3, screen.Button5, screen.Edit1,
           screen.ComboBox5, screen.RadioGroup6, screen.CheckGroup1})
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  // The cursor arrows stay enabled, so the stored data can still be explored.
  EXPECT_TRUE(screen.UpDown1->isEnabled());
  EXPECT_EQ(screen.ComboBox5->currentText(), QStringLiteral("Off"));
  EXPECT_TRUE(screen.Rg6Button[0]->isChecked());
  EXPECT_TRUE(WaitFor([&] { return screen.Button4->hasFocus(); }));

  // One tick draws the stored data; channel 16's 100 counts appear in Label13 as "16 / 100".
  screen.Timer1Timer();
  EXPECT_EQ(screen.Label13->text(), QStringLiteral("16 / 100"));
  const QImage shown = screen.PaintBox1->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(2, 122)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shown.pixel(1, 100)), QColor(0, 0, 0));  // the cursor on channel 1
  EXPECT_EQ(QColor(shown.pixel(2, 100)), QColor(255, 255, 255));

  // Clicking at column 0 puts the cursor on channel 8, and two Up clicks give 10, so each click
  // moves one channel.
  QTest::mouseClick(screen.PaintBox1, Qt::LeftButton, {}, QPoint(0, 100));
  EXPECT_EQ(screen.Label12->text(), QStringLiteral("8"));
  QTest::mouseClick(screen.UpDown1->Up(), Qt::LeftButton);
  QTest::mouseClick(screen.UpDown1->Up(), Qt::LeftButton);
  EXPECT_EQ(screen.Label12->text(), QStringLiteral("10"));
  // Column 2 holds channel 16, and Label17 shows its 100 counts.
  QTest::mouseClick(screen.PaintBox1, Qt::LeftButton, {}, QPoint(2, 100));
  EXPECT_EQ(screen.Label17->text(), QStringLiteral("100"));

  // Return leaves without saving, so no session file appears.
  QTest::mouseClick(screen.Button4, Qt::LeftButton);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_FALSE(std::filesystem::exists(dir.Sessions() / "TC.qvx"));
}

TEST_F(TfrmtcTest, LoadSampleHandsTheFocusToStartSoTheNextSpaceStaysOnTheScreen) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Space", [this] { PressSpace(screen.Button1); }},
      {"click", [this] { Click(screen.Button1); }},
  };
  // Open each time, so every way starts from a refreshed screen with Load Sample enabled again.
  for (const auto& [way, loadSample] : ways) {
    SCOPED_TRACE(way);
    Open();
    loadSample();
    EXPECT_FALSE(screen.Button1->isEnabled());
    EXPECT_EQ(FocusedControl(), "Button2");

    // The next Space starts counting instead of leaving the screen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(navigation.shown.empty());
    EXPECT_TRUE(screen.Logic().Analyser().Counting());
    EXPECT_EQ(screen.Button2->text(), QStringLiteral("Stop"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(screen.Logic().Analyser().Counting());
  }
}

TEST_F(TfrmtcTest, ReturnAfterLoadSampleKeepsTheSettingsAndNoFlag) {
  Open();
  QTest::mouseClick(screen.Button1, Qt::LeftButton);
  // In order: the second TAC range, the second delay side, the third delay cable, and the fourth
  // display scale.
  QTest::mouseClick(screen.Rg3Button[1], Qt::LeftButton);
  QTest::mouseClick(screen.Rg5Button[1], Qt::LeftButton);
  QTest::mouseClick(screen.CG1Box[2], Qt::LeftButton);
  QTest::mouseClick(screen.Rg6Button[3], Qt::LeftButton);
  EXPECT_EQ(screen.Logic().Analyser().Scale(), McaScale::Full10k);
  QTest::mouseClick(screen.Button2, Qt::LeftButton);
  screen.Timer1Timer();
  QTest::mouseClick(screen.Button2, Qt::LeftButton);
  // Return after counting keeps the panel settings but does not mark the prompt as measured.
  QTest::mouseClick(screen.Button4, Qt::LeftButton);

  SessionStore saved(dir.Path(), messages);
  ASSERT_TRUE(saved.LoadSessionFile("TC"));
  // Saved values are one-based: the buttons at index 1 become TacRange 2 and DelaySide 2.
  EXPECT_EQ(saved.Record().TacRange, 2);
  EXPECT_EQ(saved.Record().DelaySide, 2);
  EXPECT_TRUE(saved.Record().DelayLines[2]);
  EXPECT_FALSE(saved.Record().PromptMeasured[0]);

  // Feeding the saved record back in restores the panel. The display scale goes back to the first
  // button, and Load Sample is enabled again.
  store.Record() = saved.Record();
  screen.RefreshScreen();
  EXPECT_TRUE(screen.Rg3Button[1]->isChecked());
  EXPECT_TRUE(screen.CG1Box[2]->isChecked());
  EXPECT_TRUE(screen.Rg6Button[0]->isChecked());
  EXPECT_TRUE(screen.Button1->isEnabled());
  // "1 / 0": the cursor is on channel 1 and no counts are stored.
  EXPECT_EQ(screen.Label13->text(), QStringLiteral("1 / 0"));
}

TEST_F(TfrmtcTest, AScreenReaderReadsEveryControlAndTheDisplayByWhatItIsInTheExperiment) {
  // Measurement 3's prompt, with a bright panel stored: LED-310 on, both monochromators at
  // 310 nm, shutters open, the detector on.
  SessionRecord& r = store.Record();
  r.CurrentMeasurement = 3;
  r.SamplePrepared[2] = true;
  r.ExcitationWavelength = r.EmissionWavelength = 3100;
  r.ExcitationShutterOpen = r.EmissionShutterOpen = true;
  r.DetectorOn = r.LampOn = true;
  r.LampNumber = 2;
  Open();
  // Each control must carry exactly one accessible name; at least 31 items are read.
  ExpectEveryControlNamedOnce(screen);
  EXPECT_GE(ReadScreen(screen).size(), 31U);
  const std::pair<const char*, const char*> names[] = {
      {"Button1", "Load the sample for the prompt of measurement 3"},
      {"Button2", "Start counting"},
      {"Button5", "Save the prompt of measurement 3 and return"},
      {"PaintBox1", "MCA display"},
      {"Rg6Button1", "Display scale: log"},
      {"Edit1", "Excitation wavelength, nm"},
      {"CheckBox1", "Excitation shutter open"},
      {"CheckBox2", "Emission shutter open"},
      {"CheckBox3", "Detector on"},
      {"CheckBox4", "Lamp on"},
      {"CG1Box6", "Delay cable 32 ns in"},
      {"Down", "Cursor one channel left"},
      {"Up", "Cursor one channel right"},
      {"Edit5", "Sample temperature, °C"},
  };
  for (const auto& [control, name] : names)
    EXPECT_EQ(ReadOne(screen, control).name.toStdString(), name) << control;
  EXPECT_EQ(ReadOne(screen, "ComboBox3").name, QStringLiteral("Detector"));
  EXPECT_EQ(ReadOne(screen, "ComboBox5").name, QStringLiteral("Rate meter input"));
  EXPECT_EQ(ReadOne(screen, "ComboBox1").name, QStringLiteral("Excitation filter"));
  // The frequency entry describes the current lamp's range, not a fixed one.
  EXPECT_EQ(ReadOne(screen, "Edit3").description.toStdString(), "From 1 to 1000 kHz for this lamp");

  // After loading and changing the scale, names are checked again, since the screen updates them
  // with its state.
  Click(screen.Button1);
  Click(screen.Rg6Button[2]);
  ExpectEveryControlNamedOnce(screen);
  EXPECT_EQ(ReadOne(screen, "Rg6Button3").name.toStdString(),
            "Display scale: linear to 1,000 counts");
  Click(screen.Button2);
  EXPECT_EQ(ReadOne(screen, "Button2").name.toStdString(), "Stop counting");
  EXPECT_EQ(ReadOne(screen, "PaintBox1").value.toStdString(),
            "Prompt of measurement 3, counting. No counts. Cursor on channel 1: 0 counts. "
            "Scale: linear to 1,000 counts.");
  // Counts arrive at every tick; the display's reading follows the next tick, then every
  // tenth.
  screen.Timer1Timer();
  const QString read = ReadOne(screen, "PaintBox1").value;
  EXPECT_TRUE(read.contains(QStringLiteral(". Peak "))) << read.toStdString();
  for (int tick = 0; tick < 9; ++tick) screen.Timer1Timer();
  EXPECT_EQ(ReadOne(screen, "PaintBox1").value, read);
  screen.Timer1Timer();
  EXPECT_NE(ReadOne(screen, "PaintBox1").value, read);
  // The display gives the same reading as both its value and its description.
  EXPECT_EQ(ReadOne(screen, "PaintBox1").value, ReadOne(screen, "PaintBox1").description);
}

TEST_F(TfrmtcTest, TheKeyboardAloneReachesEveryControlInReadingOrderAndMovesTheCursor) {
  Open();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // from "Return" to "Save and Return"
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);  // "Clear" is off: "Load Sample"
  // Everything after depends on starting from Load Sample, so a wrong start stops the test.
  ASSERT_EQ(FocusedControl(), "Button1");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  ASSERT_EQ(FocusedControl(), "Button2");

  // Across the top, the display and its scale, then the panel's frames from left to right,
  // each from top to bottom; a group of choices is one stop.
  const std::vector<std::string> order = {
      "Button2",   "Button3",    "Button4",    "Button5",    "PaintBox1",  "Rg6Button1",
      "Edit1",     "Rg1Button1", "ComboBox1",  "CheckBox1",  "Edit2",      "Rg2Button1",
      "ComboBox2", "CheckBox2",  "Rg3Button1", "Rg4Button1", "Rg5Button1", "CG1Box1",
      "CG1Box2",   "CG1Box3",    "CG1Box4",    "CG1Box5",    "CG1Box6",    "ComboBox3",
      "CheckBox3", "ComboBox4",  "CheckBox4",  "Edit3",      "Down",       "Up",
      "ComboBox5", "Edit5",      "Button2"};
  std::vector<std::string> reached;
  // One Tab per expected stop; the final Button2 shows the order wrapping around after Edit5.
  for (std::size_t i = 0; i < order.size(); ++i) {
    reached.push_back(FocusedControl());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(reached, order);

  // What the mouse does on the display and its scale, keys do.
  screen.PaintBox1->setFocus();
  // Right and Left move one channel and PageUp or PageDown move 64: 2 becomes 66, and 4096 becomes
  // 4032. End jumps to channel 4096 and Home to channel 1.
  const std::pair<Qt::Key, const char*> keys[] = {
      {Qt::Key_Right, "2"},  {Qt::Key_PageUp, "66"},     {Qt::Key_Left, "65"},
      {Qt::Key_End, "4096"}, {Qt::Key_PageDown, "4032"}, {Qt::Key_Home, "1"},
  };
  for (const auto& [key, channel] : keys) {
    QTest::keyClick(screen.PaintBox1, key);
    EXPECT_EQ(screen.Label12->text().toStdString(), channel) << key;
  }
  // After Home, the reading must state the cursor right after its fixed opening, "Prompt of
  // measurement 1. No counts. ".
  EXPECT_EQ(ReadOne(screen, "PaintBox1").value.toStdString().find("Cursor on channel 1: "),
            std::string("Prompt of measurement 1. No counts. ").size());
  screen.UpDown1->Up()->setFocus();
  // Space on the Up arrow moves the cursor from channel 1 to 2, as a click does.
  QTest::keyClick(screen.UpDown1->Up(), Qt::Key_Space);
  EXPECT_EQ(screen.Label12->text(), QStringLiteral("2"));
  screen.Rg6Button[0]->setFocus();
  // Down from the first scale button selects the next one, the 100-count scale.
  QTest::keyClick(screen.Rg6Button[0], Qt::Key_Down);
  EXPECT_EQ(screen.Logic().Analyser().Scale(), McaScale::Full100);
  // Space toggles check boxes straight into the panel settings.
  PressSpace(screen.CG1Box[3]);
  EXPECT_TRUE(screen.Logic().Panel().Settings().delayLines[3]);
  PressSpace(screen.CheckBox3);
  EXPECT_TRUE(screen.Logic().Panel().Settings().detectorOn);
}

}  // namespace
