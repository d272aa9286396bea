/*
 * Tests the session control screen inside a running program. It covers sign-in by session
 * reference and password, the hint line, Tab order and screen-reader names. It also covers the Go
 * and View buttons that open other screens, Reset, the measurement list and closing. The fixture
 * builds a Program over a temporary folder, stops the splash timer and opens the screen directly,
 * then each test writes a session file, signs in and acts through Qt test events. Results are read
 * back from the store's record, the shared flags, the session file and which screens are visible.
 * One test builds the form alone to check its layout and focus chain before any refresh.
 */
#include "screens/session_control/tfrmsc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "qtshell/upper_case_line_edit.h"
#include "screens/splash/tfrmsp.h"
#include "session/session_codec.h"
#include "session/session_store.h"
#include "shell/navigator.h"
#include "shell/screen_id.h"
#include "shell/shared_flags.h"
#include "support/box_answerer.h"
#include "support/fakes.h"
#include "support/screen_services.h"
#include "support/session_files.h"
#include "support/temp_work_dir.h"
#include "support/test_program.h"
#include "ui/support/accessibility_check.h"

namespace {

// The hint line's text while the screen waits for the session reference.
const QString kEdit1Hint =
    QStringLiteral("HINT LINE ->   Input session name <Enter>.   <- HINT LINE");

// Processes events while polling for up to 2 s and returns false if the condition never holds.
// Focus arrives through events, so tests wait for it instead of checking at once.
bool WaitFor(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, 2000);
}

// The running program in a throw-away working folder, with the session control screen
// open as the splash sequence leaves it.
class TfrmscTest : public ::testing::Test {
 protected:
  void SetUp() override { StartProgram(); }

  // Destroys any earlier program before building the next, so a restart within a test, or a change
  // to boxes, starts from a fresh program. The termination callback only sets terminated, so Exit
  // and close can be checked without ending the test.
  void StartProgram() {
    program.reset();
    program = std::make_unique<Program>(
        TestProgramOptions(dir.Path(), random, boxes, [this] { terminated = true; }));
    // The splash would clear the sign-in after four seconds; the tests open the screen.
    program->Splash().Timer1->stop();
    program->Navigation().ShowScreen(kSessionControlScreen);
    // The screen must be the active window for Edit1 to take focus. A failed ASSERT here returns
    // only from this helper.
    QApplication::setActiveWindow(&Screen());
    ASSERT_TRUE(WaitFor([this] { return Screen().Edit1->hasFocus(); }));
  }

  // The static_cast relies on the program placing a TFRMSC at kSessionControlScreen.
  TFRMSC& Screen() { return static_cast<TFRMSC&>(program->Screen(kSessionControlScreen)); }
  SessionRecord& Record() { return program->Store().Record(); }

  // Clears first so text left from a rejected try, such as a wrong password kept in the entry, is
  // not added to.
  void Type(QLineEdit* entry, const QString& text) {
    entry->clear();
    QTest::keyClicks(entry, text);
    QTest::keyClick(entry, Qt::Key_Return);
  }

  // Uses the session reference and password of the file that WriteTestSession writes.
  void SignIn() {
    Type(Screen().Edit1, QStringLiteral("ABC"));
    Type(Screen().Edit2, QStringLiteral("secret"));
    ASSERT_TRUE(program->Flags().SignedIn);
  }

  // Shows the panel for the record as it stands, as a return from another screen does.
  void Reenter() {
    program->Navigation().ShowScreen(kSessionControlScreen);
    QApplication::setActiveWindow(&Screen());
  }

  std::filesystem::path SessionFile() const { return dir.Sessions() / "ABC.qvx"; }

  TempWorkDir dir;
  FakeMessages messages;
  // The program's message boxes: the recording fake, or Qt's own when null.
  Messages* boxes = &messages;
  ScriptedRandom random;
  // Set by the termination callback. StartProgram does not reset it, only a new fixture does.
  bool terminated = false;
  std::unique_ptr<Program> program;
};

TEST_F(TfrmscTest, StudentSignsInWithEnter) {
  WriteTestSession(dir.Path());
  TFRMSC& s = Screen();
  EXPECT_EQ(s.Edit4->text(), kEdit1Hint);
  EXPECT_FALSE(s.Edit2->isEnabled());
  EXPECT_TRUE(s.ButtonM3->isEnabled());
  EXPECT_FALSE(s.Button1G->isEnabled());

  // Enter on the empty reference is refused with one message, and focus stays on Edit1.
  QTest::keyClick(s.Edit1, Qt::Key_Return);
  EXPECT_EQ(messages.infos, std::vector<std::string>{"Invalid session."});
  EXPECT_TRUE(WaitFor([&s] { return s.Edit1->hasFocus(); }));

  messages.infos.clear();
  // The entry upper-cases what is typed, so lowercase abc finds session ABC.
  QTest::keyClicks(s.Edit1, QStringLiteral("abc"));
  EXPECT_EQ(s.Edit1->text(), QStringLiteral("ABC"));
  QTest::keyClick(s.Edit1, Qt::Key_Return);
  EXPECT_TRUE(messages.infos.empty());
  EXPECT_FALSE(s.Edit1->isEnabled());
  EXPECT_TRUE(WaitFor([&s] { return s.Edit2->hasFocus(); }));
  EXPECT_EQ(s.Edit4->text(), QStringLiteral("Input your password <Enter>."));

  // The password check is case-sensitive: SECRET is refused, left in the entry and shown masked
  // with one asterisk per character.
  Type(s.Edit2, QStringLiteral("SECRET"));
  EXPECT_EQ(messages.infos, std::vector<std::string>{"Invalid password."});
  EXPECT_TRUE(s.Edit2->isEnabled());
  EXPECT_EQ(s.Edit2->text(), QStringLiteral("SECRET"));
  EXPECT_EQ(s.Edit2->displayText(), QStringLiteral("******"));

  // A correct password fills the student name, locks all three entries and moves focus to the
  // first step's Go. Of the bottom buttons, only Exit stays enabled.
  Type(s.Edit2, QStringLiteral("secret"));
  EXPECT_TRUE(program->Flags().SignedIn);
  EXPECT_EQ(s.Edit3->text(), QStringLiteral("Ada Lovelace"));
  EXPECT_EQ(s.Edit1->text(), QStringLiteral("ABC"));
  EXPECT_FALSE(s.Edit1->isEnabled());
  EXPECT_FALSE(s.Edit2->isEnabled());
  EXPECT_FALSE(s.Edit3->isEnabled());
  EXPECT_TRUE(WaitFor([&s] { return s.Button1G->hasFocus(); }));
  EXPECT_EQ(s.Edit4->text(), QStringLiteral("Prepare a sample."));
  EXPECT_FALSE(s.CheckBox1->isChecked());
  EXPECT_FALSE(s.Button1V->isEnabled());
  EXPECT_FALSE(s.ComboBox1->isEnabled());
  EXPECT_EQ(s.ComboBox1->currentText(), QStringLiteral("01"));
  EXPECT_FALSE(s.ButtonM1->isEnabled());
  EXPECT_FALSE(s.ButtonM2->isEnabled());
  EXPECT_TRUE(s.ButtonM3->isEnabled());
}

TEST_F(TfrmscTest, ClickingTheHintLineReturnsTheFocusToTheWaitingControl) {
  WriteTestSession(dir.Path());
  TFRMSC& s = Screen();
  // Clicking the read-only hint line returns focus to whichever control is waiting: Edit1, then
  // Edit2, then Button1G.
  QTest::mouseClick(s.Edit4, Qt::LeftButton);
  EXPECT_TRUE(WaitFor([&s] { return s.Edit1->hasFocus(); }));

  Type(s.Edit1, QStringLiteral("ABC"));
  ASSERT_TRUE(WaitFor([&s] { return s.Edit2->hasFocus(); }));
  QTest::mouseClick(s.Edit4, Qt::LeftButton);
  EXPECT_TRUE(WaitFor([&s] { return s.Edit2->hasFocus(); }));
  EXPECT_EQ(s.Edit4->text(), QStringLiteral("Input your password <Enter>."));

  Type(s.Edit2, QStringLiteral("secret"));
  ASSERT_TRUE(WaitFor([&s] { return s.Button1G->hasFocus(); }));
  QTest::mouseClick(s.Edit4, Qt::LeftButton);
  EXPECT_TRUE(WaitFor([&s] { return s.Button1G->hasFocus(); }));
}

TEST_F(TfrmscTest, TabWalksTheEnabledControlsAndEachShowsItsHint) {
  // With the stock and every step of measurement 1 done, only View buttons are enabled among the
  // steps, so focus lands on Button1V after sign-in.
  WriteTestSession(dir.Path(), {}, [](SessionRecord& r) {
    r.StockPrepared = true;
    r.SamplePrepared[0] = r.PromptMeasured[0] = r.DecayMeasured[0] = r.DataAnalysed[0] = true;
  });
  SignIn();
  TFRMSC& s = Screen();
  ASSERT_TRUE(WaitFor([&s] { return s.Button1V->hasFocus(); }));
  EXPECT_TRUE(s.CheckBox5->isChecked());

  const std::vector<std::pair<QWidget*, QString>> walk = {
      {s.ComboBox1, QStringLiteral("Select measurement number.")},
      {s.Button2V, QStringLiteral("View the prepared sample.")},
      {s.Button3V, QStringLiteral("View the instrumental response.")},
      {s.Button4V, QStringLiteral("View the fluorescence decay.")},
      {s.Button5V, QStringLiteral("View the data analysis.")},
      {s.ButtonM1, QStringLiteral("Export the session to a text file.")},
      {s.ButtonM2, QStringLiteral("Clear all data and start again.")},
      {s.ButtonM3, QStringLiteral("End session?")},
      {s.Button1V, QStringLiteral("View the prepared stock solution.")},
  };
  // Each Tab must land on the next enabled control and show its hint. The hint line is not in the
  // Tab chain, and the last step wraps back to Button1V.
  for (const auto& [control, hint] : walk) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // control is copied into the capture because a structured binding cannot be captured directly
    // before C++20.
    EXPECT_TRUE(WaitFor([control = control] { return control->hasFocus(); }))
        << control->objectName().toStdString();
    EXPECT_EQ(s.Edit4->text(), hint);
  }
}

// What a screen reader reads: every control once, the step boxes and buttons with the chosen
// measurement and its progress, the controls with a hint described by it.
TEST_F(TfrmscTest, EveryControlIsReadOnceAndTheStepsNameTheChosenMeasurement) {
  // Measurement 3, index 2, has its sample and decay done but not its prompt.
  WriteTestSession(dir.Path(), {}, [](SessionRecord& r) {
    r.StockPrepared = true;
    r.SamplePrepared[2] = r.DecayMeasured[2] = true;
  });
  TFRMSC& s = Screen();
  // Checked both before sign-in and after choosing 03, since names follow the screen's state.
  ExpectEveryControlNamedOnce(s);
  EXPECT_EQ(ReadOne(s, "Edit1").name, QStringLiteral("Session reference"));
  SignIn();
  s.ComboBox1->setFocus();
  ASSERT_TRUE(WaitFor([&s] { return s.ComboBox1->hasFocus(); }));
  // Two Downs from 01 select 03. The step boxes and buttons then name measurement 3 and its
  // progress.
  for (int i = 0; i < 2; ++i) QTest::keyClick(s.ComboBox1, Qt::Key_Down);
  ASSERT_EQ(s.ComboBox1->currentText(), QStringLiteral("03"));

  ExpectEveryControlNamedOnce(s);
  const std::pair<const char*, QString> reads[] = {
      {"CheckBox1", QStringLiteral("Stock solution prepared: yes")},
      {"CheckBox3", QStringLiteral("Prompt measured for measurement 3: no")},
      {"CheckBox4", QStringLiteral("Decay measured for measurement 3: yes")},
      {"Button2V", QStringLiteral("View the sample of measurement 3")},
      {"Button3G", QStringLiteral("Step 2: measure the prompt of measurement 3 (Go)")},
      {"Button4V", QStringLiteral("View the decay of measurement 3")},
      {"Button5G", QStringLiteral("Step 2: analyse measurement 3 (Go)")},
  };
  for (const auto& [control, name] : reads) EXPECT_EQ(ReadOne(s, control).name, name) << control;
  EXPECT_EQ(ReadOne(s, "Button3G").description, QStringLiteral("Measure an instrumental profile."));
  EXPECT_EQ(ReadOne(s, "ComboBox1").name, QStringLiteral("Measurement number, 01 to 10"));
  EXPECT_EQ(ReadOne(s, "ComboBox1").value, QStringLiteral("03"));
  // The visible label keeps the parentheses that the spoken name replaces with a comma.
  EXPECT_EQ(LabelOf(s, "ComboBox1"), QStringLiteral("Measurement number (01 to 10)"));
}

// Everything the mouse does on the panel, done with keys alone: sign in, choose a
// measurement with the arrows, walk to its prompt "Go" with Tab and press it with Space.
TEST_F(TfrmscTest, KeysAloneSignInChooseAMeasurementAndOpenItsPrompt) {
  // Only the sample of measurement 2 is done, so its prompt Go is the next enabled step after
  // Button2V.
  WriteTestSession(dir.Path(), {}, [](SessionRecord& r) {
    r.StockPrepared = true;
    r.SamplePrepared[1] = true;
  });
  TFRMSC& s = Screen();
  const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
  // Text goes to whatever widget holds focus, as it would for a keyboard user, never to a named
  // entry.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
  press(Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&s] { return s.Edit2->hasFocus(); }));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("secret"));
  press(Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&s] { return s.Button1V->hasFocus(); }));
  press(Qt::Key_Tab);
  ASSERT_TRUE(WaitFor([&s] { return s.ComboBox1->hasFocus(); }));
  // The list writes the choice into the record at once: one Down from 01 makes CurrentMeasurement
  // 2.
  press(Qt::Key_Down);
  EXPECT_EQ(Record().CurrentMeasurement, 2);
  press(Qt::Key_Tab);
  ASSERT_TRUE(WaitFor([&s] { return s.Button2V->hasFocus(); }));
  press(Qt::Key_Tab);
  ASSERT_TRUE(WaitFor([&s] { return s.Button3G->hasFocus(); }));
  press(Qt::Key_Space);
  EXPECT_TRUE(program->Screen(kPhotonCounterScreen).isVisible());
  EXPECT_TRUE(program->Flags().PromptMode);
}

// One row per button: the record state that enables it, the screen it must open and, where set,
// the PromptMode it must leave.
struct ButtonCase {
  // A member pointer, read with .* from the current screen after each Reenter.
  QPushButton* TFRMSC::*button;
  bool stockPrepared;
  const char* flags;  // of measurement 1: s sample, p prompt, d decay, a analysed
  ScreenId screen;
  std::optional<bool> promptMode;  // left alone when empty
};

TEST_F(TfrmscTest, GoAndViewOpenTheScreenTheyName) {
  WriteTestSession(dir.Path());
  SignIn();
  const ButtonCase cases[] = {
      {&TFRMSC::Button1G, false, "", kStockSolutionScreen, {}},
      {&TFRMSC::Button1V, true, "", kStockSolutionScreen, {}},
      {&TFRMSC::Button2G, true, "", kSamplePreparationScreen, {}},
      {&TFRMSC::Button2V, true, "s", kSamplePreparationScreen, {}},
      {&TFRMSC::Button3G, true, "s", kPhotonCounterScreen, true},
      {&TFRMSC::Button3V, true, "sp", kPhotonCounterScreen, true},
      {&TFRMSC::Button4G, true, "sp", kPhotonCounterScreen, false},
      {&TFRMSC::Button4V, true, "sd", kPhotonCounterScreen, false},
      {&TFRMSC::Button5G, true, "spd", kDecayAnalysisScreen, {}},
      {&TFRMSC::Button5V, true, "sa", kDecayAnalysisScreen, {}},
      {&TFRMSC::ButtonM1, true, "", kExportScreen, {}},
  };
  for (const ButtonCase& c : cases) {
    const std::string flags = c.flags;
    Record().StockPrepared = c.stockPrepared;
    Record().SamplePrepared[0] = flags.find('s') != std::string::npos;
    Record().PromptMeasured[0] = flags.find('p') != std::string::npos;
    Record().DecayMeasured[0] = flags.find('d') != std::string::npos;
    Record().DataAnalysed[0] = flags.find('a') != std::string::npos;
    // PromptMode starts opposite to the expected value, so the click must change it. Button3G
    // expects true and starts at false; Button4G expects false and starts at true. With no
    // expectation it starts at true and must stay there.
    const bool promptModeBefore = !c.promptMode.value_or(false);
    program->Flags().PromptMode = promptModeBefore;
    // Reentering refreshes the panel from the changed record; otherwise the button would keep its
    // earlier enabled state.
    Reenter();
    QPushButton* button = Screen().*c.button;
    SCOPED_TRACE(button->objectName().toStdString());
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(program->Screen(c.screen).isVisible());
    // Every button also hides the session control screen.
    EXPECT_FALSE(Screen().isVisible());
    EXPECT_EQ(program->Flags().PromptMode, c.promptMode.value_or(promptModeBefore));
  }
}

TEST_F(TfrmscTest, ResetAnsweredNoKeepsAndYesRewritesTheFileWithTheStudentSignedIn) {
  WriteTestSession(dir.Path(), {}, [](SessionRecord& r) {
    r.StockPrepared = true;
    r.SamplePrepared[0] = true;
  });
  SignIn();
  TFRMSC& s = Screen();
  const auto before = ReadFileBytes(SessionFile());

  // The fake answers No: the question is recorded once, the sample still shows as prepared, and
  // the file's bytes are unchanged.
  messages.answers = {false};
  QTest::mouseClick(s.ButtonM2, Qt::LeftButton);
  EXPECT_EQ(messages.questions,
            std::vector<std::string>{"This will erase all data.\r\nAre you sure?"});
  EXPECT_TRUE(s.CheckBox2->isChecked());
  EXPECT_EQ(ReadFileBytes(SessionFile()), before);

  // Yes rewrites the file with every step cleared. The student stays signed in on a visible panel,
  // with Reset disabled and focus on the first Go.
  messages.answers = {true};
  QTest::mouseClick(s.ButtonM2, Qt::LeftButton);
  auto onDisk = std::make_unique<SessionRecord>();
  // Decoding the raw file shows the reset reached the disk, not only the in-memory record.
  ASSERT_TRUE(DecodeSessionRecord(ReadFileBytes(SessionFile()), *onDisk));
  EXPECT_FALSE(onDisk->StockPrepared);
  EXPECT_FALSE(onDisk->SamplePrepared[0]);
  EXPECT_TRUE(s.isVisible());
  EXPECT_TRUE(program->Flags().SignedIn);
  EXPECT_EQ(s.Edit3->text(), QStringLiteral("Ada Lovelace"));
  EXPECT_FALSE(s.CheckBox1->isChecked());
  EXPECT_FALSE(s.CheckBox2->isChecked());
  EXPECT_FALSE(s.ButtonM2->isEnabled());
  EXPECT_TRUE(WaitFor([&s] { return s.Button1G->hasFocus(); }));
}

TEST_F(TfrmscTest, SelectionIsRememberedOnlyThroughALaterSave) {
  WriteTestSession(dir.Path(), {}, [](SessionRecord& r) {
    r.StockPrepared = true;
    r.SamplePrepared[3] = true;
  });
  SignIn();
  TFRMSC& s = Screen();
  s.ComboBox1->setFocus();
  ASSERT_TRUE(WaitFor([&s] { return s.ComboBox1->hasFocus(); }));
  // Three Downs select 04, measurement 4, whose sample is prepared.
  for (int i = 0; i < 3; ++i) QTest::keyClick(s.ComboBox1, Qt::Key_Down);
  EXPECT_EQ(Record().CurrentMeasurement, 4);
  EXPECT_TRUE(s.CheckBox2->isChecked());
  EXPECT_TRUE(s.Button3G->isEnabled());
  // Another screen saves while "04" is selected.
  ASSERT_TRUE(program->Store().SaveSessionFile());

  // A change just before "Exit", with no save after it, is lost.
  QTest::keyClick(s.ComboBox1, Qt::Key_Up);
  EXPECT_EQ(Record().CurrentMeasurement, 3);
  // Exit ends the program without saving the later choice of 03.
  QTest::mouseClick(s.ButtonM3, Qt::LeftButton);
  EXPECT_TRUE(terminated);

  // The new program reads the file again, so signing in restores 04 from the last save.
  StartProgram();
  SignIn();
  EXPECT_EQ(Screen().ComboBox1->currentText(), QStringLiteral("04"));
  EXPECT_TRUE(Screen().CheckBox2->isChecked());
}

// The expected place and caption of one control. Width is checked exactly unless fitsCaption is
// set.
struct ControlPlace {
  QWidget* control;
  QRect place;
  QString caption;   // empty for entries and the list
  bool fitsCaption;  // labels and tick boxes may be wider than their place, never narrower
};

// The form as it is before its first refresh: every control at its place with its
// caption, Tab in the form's order, everything but the hint line disabled.
TEST(TfrmscForm, ControlsStartAtTheirPlacesDisabledAndInTabOrder) {
  // Built from bare screen services with no program, so nothing has refreshed the form yet.
  ScreenServices services;
  TFRMSC s(services.context);

  const ControlPlace places[] = {
      {s.GroupBox1, {16, 8, 376, 112}, {}, false},
      {s.GroupBox2, {16, 128, 376, 80}, {}, false},
      {s.GroupBox3, {16, 216, 376, 272}, {}, false},
      {s.Label1, {48, 24, 91, 14}, QStringLiteral("Session reference:"), true},
      {s.Edit1, {184, 20, 192, 21}, {}, false},
      {s.Label2, {48, 59, 51, 14}, QStringLiteral("Password:"), true},
      {s.Edit2, {184, 55, 192, 21}, {}, false},
      {s.Label3, {48, 94, 72, 14}, QStringLiteral("Student name:"), true},
      {s.Edit3, {184, 90, 192, 21}, {}, false},
      {s.Label4, {48, 140, 150, 14}, QStringLiteral("Step 1 - Prepare Stock Solution"), true},
      {s.CheckBox1, {48, 174, 131, 17}, QStringLiteral("Stock solution prepared"), true},
      {s.Button1G, {192, 170, 75, 25}, QStringLiteral("Go"), false},
      {s.Button1V, {296, 170, 75, 25}, QStringLiteral("View"), false},
      {s.Label5,
       {48, 230, 280, 14},
       QStringLiteral("Step 2 - Prepare, measure and analyses quenched sample"),
       true},
      {s.Label6, {48, 265, 156, 14}, QStringLiteral("Measurement number (01 to 10)"), true},
      {s.ComboBox1, {224, 261, 75, 21}, {}, false},
      {s.CheckBox2, {48, 308, 99, 17}, QStringLiteral("Sample Prepared"), true},
      {s.Button2G, {192, 304, 75, 25}, QStringLiteral("Go"), false},
      {s.Button2V, {296, 304, 75, 25}, QStringLiteral("View"), false},
      {s.CheckBox3, {48, 355, 102, 17}, QStringLiteral("Prompt measured"), true},
      {s.Button3G, {192, 351, 75, 25}, QStringLiteral("Go"), false},
      {s.Button3V, {296, 351, 75, 25}, QStringLiteral("View"), false},
      {s.CheckBox4, {48, 402, 98, 17}, QStringLiteral("Decay measured"), true},
      {s.Button4G, {192, 398, 75, 25}, QStringLiteral("Go"), false},
      {s.Button4V, {296, 398, 75, 25}, QStringLiteral("View"), false},
      {s.CheckBox5, {48, 449, 87, 17}, QStringLiteral("Data analysed"), true},
      {s.Button5G, {192, 445, 75, 25}, QStringLiteral("Go"), false},
      {s.Button5V, {296, 445, 75, 25}, QStringLiteral("View"), false},
      {s.Edit4, {16, 504, 376, 21}, {}, false},
      {s.ButtonM1, {16, 540, 75, 25}, QStringLiteral("Export"), false},
      {s.ButtonM2, {104, 540, 75, 25}, QStringLiteral("Reset"), false},
      {s.ButtonM3, {528, 540, 75, 25}, QStringLiteral("Exit"), false},
  };
  // Left, top and height must match exactly. Only entries marked fitsCaption may be wider than
  // their place.
  for (const ControlPlace& c : places) {
    QWidget* control = c.control;
    SCOPED_TRACE(control->objectName().toStdString());
    const QRect at = control->geometry();
    EXPECT_EQ(at.left(), c.place.left());
    EXPECT_EQ(at.top(), c.place.top());
    EXPECT_EQ(at.height(), c.place.height());
    if (c.fitsCaption) {
      EXPECT_GE(at.width(), c.place.width());
    } else {
      EXPECT_EQ(at.width(), c.place.width());
    }
    // Captions are compared only for labels and buttons, tick boxes included. Entries, the list
    // and the frames are not compared.
    if (const auto* label = qobject_cast<QLabel*>(control)) {
      EXPECT_EQ(label->text(), c.caption);
    }
    if (const auto* button = qobject_cast<QAbstractButton*>(control)) {
      EXPECT_EQ(button->text(), c.caption);
    }
    // Only the hint line and the labels and frames, which take no input, start enabled.
    const bool takesInput =
        qobject_cast<QLabel*>(control) == nullptr && qobject_cast<QGroupBox*>(control) == nullptr;
    EXPECT_EQ(control->isEnabled(), !takesInput || control == s.Edit4);
  }

  EXPECT_EQ(s.Edit2->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(s.Edit4->isReadOnly());
  EXPECT_EQ(s.Edit4->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  // The hint line is read-only and left out of Tab focus, so it shows hints without joining the
  // Tab order.
  EXPECT_FALSE(s.Edit4->focusPolicy() & Qt::TabFocus);
  EXPECT_FALSE(s.ComboBox1->isEditable());
  QStringList items;
  for (int i = 0; i < s.ComboBox1->count(); ++i) items << s.ComboBox1->itemText(i);
  EXPECT_EQ(items, QStringList({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                QStringLiteral("10")}));
  EXPECT_EQ(s.ComboBox1->currentIndex(), 0);

  // The full focus chain order, including controls that start disabled.
  const std::vector<QWidget*> tabOrder = {
      s.Edit1,     s.Edit2,     s.Edit3,    s.CheckBox1, s.CheckBox2, s.CheckBox3,
      s.CheckBox4, s.CheckBox5, s.Button1G, s.Button1V,  s.ComboBox1, s.Button2G,
      s.Button2V,  s.Button3G,  s.Button3V, s.Button4G,  s.Button4V,  s.Button5G,
      s.Button5V,  s.ButtonM1,  s.ButtonM2, s.ButtonM3};
  QStringList expected;
  for (const QWidget* control : tabOrder) expected << control->objectName();
  QStringList chain;
  // Follows nextInFocusChain from Edit1, keeping only the listed controls and skipping any other
  // widget. It stops on returning to Edit1, or once the chain holds more entries than expected, so
  // a chain that never comes back cannot loop forever.
  QWidget* next = s.Edit1;
  do {
    if (std::find(tabOrder.begin(), tabOrder.end(), next) != tabOrder.end())
      chain << next->objectName();
    next = next->nextInFocusChain();
  } while (next != s.Edit1 && chain.size() <= expected.size());
  // Joined as text so a failure prints both orders.
  EXPECT_EQ(chain.join(u' ').toStdString(), expected.join(u' ').toStdString());
}

TEST_F(TfrmscTest, ClosingTheWindowEndsTheProgram) {
  // Closing the window calls the termination callback.
  Screen().close();
  EXPECT_TRUE(terminated);
}

TEST_F(TfrmscTest, EnterOnTheResetQuestionKeepsTheWork) {
  WriteTestSession(dir.Path(), {}, [](SessionRecord& r) { r.StockPrepared = true; });
  // The program is rebuilt after clearing boxes, so the Reset question appears as a real box for
  // BoxAnswerer to answer.
  boxes = nullptr;
  StartProgram();
  SignIn();
  const auto before = ReadFileBytes(SessionFile());
  BoxAnswerer enter;
  QTest::mouseClick(Screen().ButtonM2, Qt::LeftButton);
  // The real box shows the question with a plain newline where the fake recorded \r\n. Answering
  // with Enter keeps the stock flag and the file's bytes, so the box's default answer does not
  // erase.
  EXPECT_EQ(enter.seen,
            std::vector<QString>{QStringLiteral("This will erase all data.\nAre you sure?")});
  EXPECT_TRUE(Record().StockPrepared);
  EXPECT_EQ(ReadFileBytes(SessionFile()), before);
}

}  // namespace
