// The experiment done without a mouse: a supervisor creates a session and a student signs in,
// prepares the stock and one sample, records its prompt and decay, fits the decay and exports
// the report, pressing Tab (and Shift+Tab) to move, Space on buttons and check boxes, the
// arrow keys in lists and groups of radio buttons, and typing into entries followed by
// Enter. Every control is reached by Tab from wherever the screen put the focus, so a
// control left out of the tab chain, or a screen that opens with the focus nowhere, fails
// here. Only the timers are ticked by calling their handlers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "end_to_end/lab_session.h"
#include "qtshell/upper_case_line_edit.h"
#include "screens/decay_analysis/tfrmda.h"
#include "screens/export/tfrmex.h"
#include "screens/photon_counter/tfrmtc.h"
#include "screens/sample_preparation/tfrmmx.h"
#include "screens/session_control/tfrmsc.h"
#include "screens/stock_solution/tfrmms.h"
#include "screens/supervisor/tfrmsu.h"
#include "shell/shared_flags.h"
#include "support/temp_work_dir.h"

namespace {

std::string Name(const QObject* control) {
  return control == nullptr ? "nothing" : control->objectName().toStdString();
}

// The screen now shown, made the active window as a window manager would.
template <typename Screen>
Screen* Shown(Program& program, ScreenId id) {
  ScreenWindow& window = program.Screen(id);
  if (!window.isVisible()) {
    ADD_FAILURE() << "screen " << id << " is not the one shown";
    return nullptr;
  }
  QApplication::setActiveWindow(&window);
  if (QApplication::focusWidget() == nullptr || QApplication::focusWidget()->window() != &window) {
    ADD_FAILURE() << "screen " << id << " opens with the focus on "
                  << Name(QApplication::focusWidget());
    return nullptr;
  }
  return static_cast<Screen*>(&window);
}

// Presses Tab until `target` has the focus. Two rounds of the largest screen are plenty; a
// control that is never reached fails here.
void TabTo(QWidget* target) {
  ASSERT_TRUE(target->isVisible() && target->isEnabled()) << Name(target) << " is not usable";
  for (int presses = 0; QApplication::focusWidget() != target; ++presses) {
    QWidget* from = QApplication::focusWidget();
    ASSERT_NE(from, nullptr) << "the focus is lost on the way to " << Name(target);
    ASSERT_LT(presses, 200) << Name(target) << " is never reached with Tab (stuck on " << Name(from)
                            << ")";
    QTest::keyClick(from, Qt::Key_Tab);
  }
}

void Press(QAbstractButton* button) {
  TabTo(button);
  if (testing::Test::HasFatalFailure()) return;
  QTest::keyClick(button, Qt::Key_Space);
}

void SetTicked(QCheckBox* box, bool ticked) {
  if (box->isChecked() == ticked) return;
  Press(box);
  EXPECT_EQ(box->isChecked(), ticked) << Name(box);
}

// Replaces the entry's text and presses Enter.
void Enter(QLineEdit* entry, const std::string& text) {
  TabTo(entry);
  if (testing::Test::HasFatalFailure()) return;
  QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(entry, Qt::Key_Delete);
  QTest::keyClicks(entry, QString::fromStdString(text));
  QTest::keyClick(entry, Qt::Key_Return);
}

void Choose(QComboBox* list, int item) {
  TabTo(list);
  if (testing::Test::HasFatalFailure()) return;
  for (int step = 0; step < list->count() && list->currentIndex() < item; ++step)
    QTest::keyClick(list, Qt::Key_Down);
  for (int step = 0; step < list->count() && list->currentIndex() > item; ++step)
    QTest::keyClick(list, Qt::Key_Up);
  ASSERT_EQ(list->currentIndex(), item) << Name(list);
}

// Tab reaches a group of radio buttons at its chosen one; the arrow keys choose another.
void Choose(QRadioButton* target) {
  if (target->isChecked()) return;
  QWidget* group = target->parentWidget();
  for (int presses = 0; QApplication::focusWidget() == nullptr ||
                        QApplication::focusWidget()->parentWidget() != group ||
                        qobject_cast<QRadioButton*>(QApplication::focusWidget()) == nullptr;
       ++presses) {
    ASSERT_LT(presses, 200) << "the group of " << Name(target) << " is never reached with Tab";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  for (int presses = 0; !target->isChecked(); ++presses) {
    ASSERT_LT(presses, 12) << Name(target) << " is never chosen with the arrow keys";
    const auto* at = qobject_cast<QRadioButton*>(QApplication::focusWidget());
    ASSERT_NE(at, nullptr);
    const bool forward = target->y() > at->y() || (target->y() == at->y() && target->x() > at->x());
    QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Down : Qt::Key_Up);
  }
}

// "Add" until the reading passes `mark`, then "Stop", both pressed with Space.
template <typename Tick>
void FillTo(QPushButton* add, QPushButton* stop, const QLabel* reading, double mark, Tick tick) {
  const auto value = [reading] {
    const QString text = reading->text();
    return text
        .mid(std::max(text.lastIndexOf(QLatin1Char('=')), text.lastIndexOf(QLatin1Char(':'))) + 1)
        .trimmed()
        .toDouble();
  };
  for (int press = 0; press < 3; ++press) Press(add);
  for (int ticks = 0; value() < mark; ++ticks) {
    ASSERT_LT(ticks, 1000) << Name(reading) << " stays at " << reading->text().toStdString();
    tick();
  }
  Press(stop);
}

std::int64_t Total(const Histogram& counts) {
  return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
}

void Record(Program& program, int measurement, bool prompt) {
  auto* sc = Shown<TFRMSC>(program, kSessionControlScreen);
  ASSERT_NE(sc, nullptr);
  Choose(sc->ComboBox1, measurement - 1);
  Press(prompt ? sc->Button3G : sc->Button4G);
  auto* tc = Shown<TFRMTC>(program, kPhotonCounterScreen);
  ASSERT_NE(tc, nullptr);
  Press(tc->Button1);        // "Load Sample"
  Choose(tc->ComboBox4, 5);  // lamp "LED-360"
  Enter(tc->Edit3, "1000");  // kHz
  Enter(tc->Edit1, "360");
  Choose(tc->Rg1Button[3]);  // 8 nm
  Choose(tc->ComboBox1, 2);  // "ND 1.0"
  Enter(tc->Edit2, prompt ? "360" : "400");
  Choose(tc->Rg2Button[prompt ? 1 : 5]);  // 2 nm or 32 nm
  Choose(tc->Rg3Button[0]);               // 50 ns
  for (std::size_t cable = 0; cable < tc->CG1Box.size(); ++cable)
    SetTicked(tc->CG1Box[cable], cable == 4);  // 16 ns on the start side
  for (QCheckBox* box : {tc->CheckBox1, tc->CheckBox2, tc->CheckBox3, tc->CheckBox4})
    SetTicked(box, true);  // both shutters open, detector and lamp on
  if (testing::Test::HasFatalFailure()) return;
  for (int ticks = 0; ticks < 60; ++ticks) tc->Timer1Timer();  // the monochromators travel
  Press(tc->Button2);                                          // "Start"
  ASSERT_EQ(tc->Button2->text(), QStringLiteral("Stop"));
  for (int ticks = 0; Total(tc->Logic().Analyser().Memory()) < 20000; ++ticks) {
    ASSERT_LT(ticks, 2000) << "the counts do not arrive";
    tc->Timer1Timer();
  }
  Press(tc->Button2);  // "Stop"
  Press(tc->Button5);  // "Save and Return"
}

}  // namespace

TEST(KeyboardOnly, TheWholeExperimentWithKeysAlone) {
  TempWorkDir dir;
  {
    LabSession supervisor(dir.Path(), "s", 11);
    auto* su = Shown<TFRMSU>(supervisor.Instance(), kSupervisorScreen);
    ASSERT_NE(su, nullptr);
    Enter(su->EditT1, "KEYS1");
    Enter(su->EditT2, "Quench-42");
    Enter(su->EditT3, "Kim Keys");
    Choose(su->ComboBox1, 0);
    Press(su->Button1);  // "Generate"
    ASSERT_EQ(supervisor.Messages().infos, std::vector<std::string>{"Session file created."});
  }

  LabSession student(dir.Path(), "", 12);
  Program& program = student.Instance();
  auto* sc = Shown<TFRMSC>(program, kSessionControlScreen);
  ASSERT_NE(sc, nullptr);
  Enter(sc->Edit1, "KEYS1");
  Enter(sc->Edit2, "Quench-42");
  ASSERT_TRUE(program.Flags().SignedIn) << testing::PrintToString(student.Messages().infos);

  {
    SCOPED_TRACE("stock");
    Press(sc->Button1G);
    auto* ms = Shown<TFRMMS>(program, kStockSolutionScreen);
    ASSERT_NE(ms, nullptr);
    const auto tick = [ms] { ms->Timer1Timer(); };
    FillTo(ms->Button1a, ms->Button1b, ms->Label1a, 10.0, tick);  // mg
    Press(ms->Button1);
    Choose(ms->ComboBox2a, 1);  // "10 ml"
    FillTo(ms->Button2a, ms->Button2b, ms->Label2b, 10.0, tick);
    Press(ms->Button2);
    Choose(ms->ComboBox3a, 3);  // "100 µl"
    Choose(ms->ComboBox3b, 1);  // "10 ml"
    FillTo(ms->Button3a, ms->Button3b, ms->Label3c, 10.0, tick);
    Press(ms->Button3);
    Press(ms->ButtonM4);  // "Save and Return"
    ASSERT_TRUE(student.Record().StockPrepared);
  }
  {
    SCOPED_TRACE("sample");
    sc = Shown<TFRMSC>(program, kSessionControlScreen);
    ASSERT_NE(sc, nullptr);
    Choose(sc->ComboBox1, 0);
    Press(sc->Button2G);
    auto* mx = Shown<TFRMMX>(program, kSamplePreparationScreen);
    ASSERT_NE(mx, nullptr);
    Choose(mx->ComboBox3b, 0);  // "Q"
    Choose(mx->ComboBox3a, 4);  // 100 ul
    FillTo(mx->Button3a, mx->Button3b, mx->Label3c, 5.0, [mx] { mx->Timer1Timer(); });
    Press(mx->Button3);
    Press(mx->ButtonM4);  // "Save and Return"
    ASSERT_TRUE(student.Record().SamplePrepared[0]);
  }
  for (const bool prompt : {true, false}) {
    SCOPED_TRACE(prompt ? "prompt" : "decay");
    Record(program, 1, prompt);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(prompt ? student.Record().PromptMeasured[0] : student.Record().DecayMeasured[0]);
  }
  {
    SCOPED_TRACE("analysis");
    sc = Shown<TFRMSC>(program, kSessionControlScreen);
    ASSERT_NE(sc, nullptr);
    Press(sc->Button5G);
    auto* da = Shown<TFRMDA>(program, kDecayAnalysisScreen);
    ASSERT_NE(da, nullptr);
    Enter(da->Edit1, "100");
    Enter(da->Edit2, "900");
    Enter(da->Edit3, "0.01132");
    Enter(da->Edit4, "1000");
    Enter(da->Edit5, "2500");
    Press(da->Button4);  // "Auto"
    Press(da->Button3);  // "Analyse"
    EXPECT_NE(da->Label11->text(), QStringLiteral("Lifetime ="));
    Press(da->Button2);  // "Save and Return"
    ASSERT_TRUE(student.Record().DataAnalysed[0])
        << testing::PrintToString(student.Messages().infos);
    EXPECT_GT(student.Record().AnalysisLifetime[0], 0.0f);
  }
  {
    SCOPED_TRACE("export");
    sc = Shown<TFRMSC>(program, kSessionControlScreen);
    ASSERT_NE(sc, nullptr);
    Press(sc->ButtonM1);  // "Export"
    auto* ex = Shown<TFRMEX>(program, kExportScreen);
    ASSERT_NE(ex, nullptr);
    Press(ex->ButtonA);  // "Select all"
    SetTicked(ex->CheckBox01A, false);
    SetTicked(ex->CheckBox01A, true);
    const std::filesystem::path report = dir.Path() / "keys.txt";
    student.SaveDialog().answer = report;
    Press(ex->Button1);  // "Export"
    Press(ex->Button2);  // "Return"
    ASSERT_NE(Shown<TFRMSC>(program, kSessionControlScreen), nullptr);
    ASSERT_TRUE(std::filesystem::exists(report));
    std::ifstream in(report, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Kim Keys"), std::string::npos);
  }
  EXPECT_TRUE(student.Messages().infos.empty()) << testing::PrintToString(student.Messages().infos);
}
