/*
 * Tests the decay analysis screen TFRMDA against the ScreenServices fixture, which supplies the
 * session store, navigation, message sink, work folder and context. The fixture fills measurement
 * 1 with a small worked example, then shows and refreshes the screen. Tests act on it as a student
 * would: Type clicks into an entry, replaces its text and commits it by clicking the next control;
 * Press sends a key to whichever control has the focus. The checks cover labels, the two plots'
 * display lists, focus, the accessible texts and the record saved to the work folder.
 */
#include "screens/decay_analysis/tfrmda.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "analysis/analysis_state.h"
#include "qtshell/plot_paint_box.h"
#include "qtshell/step_arrows.h"
#include "session/session_store.h"
#include "shell/screen_id.h"
#include "support/session_files.h"
#include "ui/support/accessibility_check.h"
#include "ui/support/screen_test_helpers.h"

namespace {

// Measurement 1 holds the worked example: a prompt of 10 in channel 3 and a decay of
// 12, 8, 4 over a background of 2, with the ranges 1..2 and 3..5 carried from before.
class TFRMDATest : public ::testing::Test, protected ScreenServices {
 protected:
  TFRMDATest() {
    // The record must be filled before RefreshScreen, which reads it to set the entries, labels
    // and plots.
    store.Record() = *MakeTestRecord({"DA"});
    SessionRecord& record = store.Record();
    record.PromptCounts[0][At(3)] = 10;
    const std::int32_t decay[] = {2, 2, 12, 8, 4};
    // With the background range 1..2 and the decay range 3..5, the background sums to 2 + 2 = 4
    // and the decay range to 12 + 8 + 4 = 24. These are the "Decay counts" labels the layout test
    // expects.
    for (std::int32_t c = 1; c <= 5; ++c) record.DecayCounts[0][At(c)] = decay[c - 1];
    // Seeds the decay range's last channel, which Edit5 shows as "5".
    record.LastDecayHigh = 5;
    ShowActive(screen);
    screen.RefreshScreen();
  }

  // Clicks into the entry, replaces its text as typed, and leaves it by clicking `next`.
  static void Type(QLineEdit* entry, const QString& text, QWidget* next) {
    // The text is selected before typing so the typed text replaces it. The closing click is what
    // commits the entry, and when `next` is a button the same click also presses it.
    QTest::mouseClick(entry, Qt::LeftButton);
    entry->selectAll();
    QTest::keyClicks(entry, text);
    QTest::mouseClick(next, Qt::LeftButton);
  }

  // A key typed wherever the focus is, as a student without a mouse does.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Keys always go to the current focus widget, so a test that expects focus to move fails if it
    // did not.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  // Declared after the ScreenServices base, so the context it takes is already built.
  TFRMDA screen{context};
};

TEST_F(TFRMDATest, ControlsSitAtTheirPlacesWithTheirCaptions) {
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Orvex - Velliant - Decay Analysis"));
  const std::pair<QWidget*, QRect> places[] = {
      {screen.PaintBox1, {51, 37, 514, 200}}, {screen.PaintBox2, {51, 245, 514, 50}},
      {screen.Bevel3, {51, 301, 168, 116}},   {screen.Edit1, {59, 349, 40, 21}},
      {screen.UpDown1, {107, 329, 17, 44}},   {screen.Edit2, {139, 349, 40, 21}},
      {screen.UpDown2, {187, 329, 17, 44}},   {screen.Bevel4, {235, 301, 168, 116}},
      {screen.Edit4, {243, 349, 40, 21}},     {screen.UpDown3, {291, 329, 17, 44}},
      {screen.Edit5, {323, 349, 40, 21}},     {screen.UpDown4, {371, 329, 17, 44}},
      {screen.Bevel5, {419, 301, 146, 116}},  {screen.Button3, {451, 309, 67, 25}},
      {screen.Bevel1, {51, 428, 168, 89}},    {screen.Edit3, {60, 460, 64, 21}},
      {screen.Bevel2, {235, 428, 168, 89}},   {screen.Edit6, {241, 460, 64, 21}},
      {screen.Button4, {315, 460, 67, 21}},   {screen.Button1, {498, 456, 67, 25}},
      {screen.Button2, {412, 492, 154, 25}},
  };
  for (const auto& [control, place] : places)
    EXPECT_EQ(control->geometry(), place) << control->objectName().toStdString();
  const std::tuple<QLabel*, QPoint, const char*> labels[] = {
      {screen.Label01, {59, 309}, "Background range"},
      {screen.Label02, {59, 330}, "Low"},
      {screen.Label03, {139, 330}, "High"},
      {screen.LabelA, {60, 381}, "Prompt counts = 0"},
      {screen.LabelB, {61, 397}, "Decay counts = 4"},
      {screen.Label06, {241, 309}, "Decay range"},
      {screen.Label07, {243, 330}, "Low"},
      {screen.Label08, {323, 330}, "High"},
      {screen.LabelC, {243, 381}, "Prompt counts = 10"},
      {screen.LabelD, {243, 397}, "Decay counts = 24"},
      {screen.Label11, {427, 342}, "Lifetime = 0.00"},
      {screen.Label12, {427, 365}, "Chi-squared = 0.0000"},
      {screen.Label04, {60, 436}, "Time calibration (ns/ch)"},
      {screen.Label05, {60, 492}, "Range 0.01 to 5.00"},
      {screen.Label09, {241, 436}, "Lifetime estimate (ns)"},
      {screen.Label10, {241, 492}, "Range 0.1 to 100.0"},
  };
  for (const auto& [label, at, text] : labels) {
    EXPECT_EQ(label->pos(), at) << text;
    // These texts follow from the fixture's counts: the decay range holds the prompt of 10 in
    // channel 3, and no fit has run yet, so the lifetime and chi-squared labels read zero.
    EXPECT_EQ(label->text(), QString::fromUtf8(text));
  }
  EXPECT_EQ(screen.Button1->text(), QStringLiteral("Return"));
  EXPECT_EQ(screen.Button2->text(), QStringLiteral("Save and Return"));
  EXPECT_EQ(screen.Button3->text(), QStringLiteral("Analyse"));
  EXPECT_EQ(screen.Button4->text(), QStringLiteral("Auto"));
}

TEST_F(TFRMDATest, FormShowsItsOwnTextsBeforeTheFirstVisit) {
  // Never refreshed, the form keeps its own default texts: "0.0" in both entries, rather than the
  // five-digit and two-digit formats that a refresh writes.
  TFRMDA fresh(context);
  EXPECT_EQ(fresh.Edit3->text(), QStringLiteral("0.0"));
  EXPECT_EQ(fresh.Edit6->text(), QStringLiteral("0.0"));
  EXPECT_EQ(fresh.LabelA->text(), QStringLiteral("Prompt counts = 0"));
}

TEST_F(TFRMDATest, UnanalysedMeasurementIsFittedAndSaved) {
  // Before any fit, "Save and Return" is disabled and the focus starts on "Return".
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.Button1->hasFocus(); }));
  EXPECT_FALSE(screen.Button2->isEnabled());
  EXPECT_EQ(screen.Edit5->text(), QStringLiteral("5"));
  EXPECT_EQ(screen.Edit3->text(), QStringLiteral("0.00000"));

  // The committed calibration is shown with five decimals: "0.5" becomes "0.50000".
  Type(screen.Edit3, QStringLiteral("0.5"), screen.Button4);  // leaving commits, then "Auto"
  EXPECT_EQ(screen.Edit3->text(), QStringLiteral("0.50000"));
  EXPECT_EQ(screen.Edit6->text(), QStringLiteral("0.10"));
  // The lifetime is shown with two decimals (0.72) but kept at full precision, as the saved value
  // below shows.
  Type(screen.Edit6, QStringLiteral("0.7213475"), screen.Button3);  // then "Analyse"
  EXPECT_EQ(screen.Edit6->text(), QStringLiteral("0.72"));
  EXPECT_EQ(screen.Label11->text(), QStringLiteral("Lifetime = 0.72"));
  EXPECT_EQ(screen.Label12->text(), QStringLiteral("Chi-squared = 0.0901"));
  EXPECT_TRUE(screen.Button2->isEnabled());
  EXPECT_TRUE(messages.infos.empty());
  const PlotDisplayList fittedPlot = screen.PaintBox1->DisplayList();
  const PlotDisplayList residualPlot = screen.PaintBox2->DisplayList();
  // The decay plot's drawing is exactly the display list that the logic's view built.
  EXPECT_EQ(fittedPlot, screen.Logic().View().decayPlot);

  Click(screen.Button2);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  // A second store reading the same work folder shows the fit reached the session file, not only
  // the record in memory.
  SessionStore saved(dir.Path(), messages);
  ASSERT_TRUE(saved.LoadSessionFile("DA"));
  const SessionRecord& file = saved.Record();
  EXPECT_TRUE(file.DataAnalysed[0]);
  EXPECT_EQ(file.AnalysisDecayHigh[0], 5);
  EXPECT_EQ(file.AnalysisTimeCalibration[0], 0.5f);
  EXPECT_EQ(file.AnalysisLifetime[0], 0.7213475f);
  EXPECT_EQ(file.AnalysisChiSquared[0], 0.09013606f);
  EXPECT_EQ(file.FittedCurve[0][At(4)], 7.1428576f);
  EXPECT_EQ(file.Residuals[0][At(5)], -0.28571439f);
  EXPECT_EQ(file.LastTimeCalibration, 0.5f);

  // Viewed again: the same drawing, read-only, only "Return" live.
  screen.RefreshScreen();
  EXPECT_EQ(screen.PaintBox1->DisplayList(), fittedPlot);
  EXPECT_EQ(screen.PaintBox2->DisplayList(), residualPlot);
  EXPECT_EQ(screen.Label12->text(), QStringLiteral("Chi-squared = 0.0901"));
  EXPECT_TRUE(screen.Button1->isEnabled());
  for (QWidget* control : std::initializer_list<QWidget*>{
           screen.Button2, screen.Button3, screen.Button4, screen.Edit1, screen.Edit2, screen.Edit3,
           screen.Edit4, screen.Edit5, screen.Edit6, screen.UpDown1, screen.UpDown2, screen.UpDown3,
           screen.UpDown4})
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.Button1->hasFocus(); }));
}

TEST_F(TFRMDATest, ChangeAfterAFitDisablesSaveAndReturnUntilTheNextAnalyse) {
  // Edit3 is left by clicking Edit6, so it is committed without pressing any button.
  Type(screen.Edit3, QStringLiteral("0.5"), screen.Edit6);
  Type(screen.Edit6, QStringLiteral("0.7213475"), screen.Button3);
  ASSERT_TRUE(screen.Button2->isEnabled());

  // Clicking through an entry without editing it changes nothing.
  QTest::mouseClick(screen.Edit6, Qt::LeftButton);
  QTest::mouseClick(screen.Edit3, Qt::LeftButton);
  EXPECT_EQ(screen.Logic().State().LifetimeEstimate, 0.7213475f);
  EXPECT_TRUE(screen.Button2->isEnabled());

  // A new decay range typed, then straight to "Save and Return": leaving the entry commits
  // it, which takes the fit's right to be saved and hands the focus on to "Analyse".
  Type(screen.Edit5, QStringLiteral("4"), screen.Button2);
  // Committing the change disables "Save and Return" before the same click reaches it. That is why
  // nothing is shown and measurement 1 stays unanalysed.
  EXPECT_EQ(screen.Logic().State().DecayHigh, 4);
  EXPECT_FALSE(screen.Button2->isEnabled());
  EXPECT_TRUE(navigation.shown.empty());
  EXPECT_FALSE(store.Record().DataAnalysed[0]);
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen.Button3->hasFocus(); })) << FocusedControl();
  // The lifetime label keeps the old fit's value until the next "Analyse".
  EXPECT_EQ(screen.Label11->text(), QStringLiteral("Lifetime = 0.72"));

  QTest::keyClick(screen.Button3, Qt::Key_Space);  // "Analyse"
  ASSERT_TRUE(screen.Button2->isEnabled());
  Click(screen.Button2);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_TRUE(store.Record().DataAnalysed[0]);
  // The new fit used the decay range ending at 4, and that is what gets saved.
  EXPECT_EQ(store.Record().AnalysisDecayHigh[0], 4);
  EXPECT_EQ(store.Record().AnalysisChiSquared[0], screen.Logic().State().ChiSquared);
}

TEST_F(TFRMDATest, MarkersMoveByUpDownPlotClickAndEnter) {
  // Raising the background's first channel from 1 to 2 moves its last channel to 3, so the last
  // channel stays above the first.
  QTest::mouseClick(screen.UpDown1->Up(), Qt::LeftButton);
  EXPECT_EQ(screen.Edit1->text(), QStringLiteral("2"));
  EXPECT_EQ(screen.Edit2->text(), QStringLiteral("3"));
  EXPECT_EQ(screen.UpDown1->Position(), 2);
  EXPECT_TRUE(screen.Edit1->hasFocus());

  // The focused entry picks the marker; the plot does not take the focus.
  QTest::mouseClick(screen.PaintBox1, Qt::LeftButton, {}, QPoint(40, 100));
  EXPECT_EQ(screen.Edit1->text(), QStringLiteral("320"));
  EXPECT_EQ(screen.Edit5->text(), QStringLiteral("323"));
  EXPECT_EQ(screen.UpDown4->Position(), 323);
  EXPECT_TRUE(screen.Edit1->hasFocus());

  QTest::mouseClick(screen.Edit5, Qt::LeftButton);
  screen.Edit5->selectAll();
  QTest::keyClicks(screen.Edit5, QStringLiteral("9999"));
  // Enter commits the typed channel: 9999 is held to 4096. The range 323..4096 holds none of the
  // fixture's counts, so the label reads 0.
  QTest::keyClick(screen.Edit5, Qt::Key_Return);
  EXPECT_EQ(screen.Edit5->text(), QStringLiteral("4096"));
  EXPECT_TRUE(screen.Edit5->hasFocus());
  EXPECT_EQ(screen.LabelD->text(), QStringLiteral("Decay counts = 0"));

  // Typed but not committed: a redraw puts the marker back.
  screen.Edit4->setFocus();
  screen.Edit4->selectAll();
  QTest::keyClicks(screen.Edit4, QStringLiteral("77"));
  // The arrow commits its own entry (4096 down to 4095) and redraws the rest from the logic's
  // state. The uncommitted "77" in Edit4 is replaced by the stored 322.
  QTest::mouseClick(screen.UpDown4->Down(), Qt::LeftButton);
  EXPECT_EQ(screen.Edit4->text(), QStringLiteral("322"));
  EXPECT_EQ(screen.Edit5->text(), QStringLiteral("4095"));
  EXPECT_TRUE(screen.Edit5->hasFocus());
  EXPECT_EQ(screen.Logic().State().DecayLow, 322);
}

TEST_F(TFRMDATest, AnalyseRightAfterOpeningSaysTheCalibrationIsMissing) {
  // The entry reads "0.00000" right after opening, and that is refused. No fit runs and the labels
  // stay at zero.
  Click(screen.Button3);
  EXPECT_EQ(messages.infos, std::vector<std::string>{"Invalid time calibration."});
  EXPECT_EQ(screen.Label12->text(), QStringLiteral("Chi-squared = 0.0000"));
  EXPECT_FALSE(screen.Button2->isEnabled());
}

TEST_F(TFRMDATest, ReturnCarriesTheRangesAndGoesToTheSessionControl) {
  // "abc" is not a valid channel, so the decay range's first channel carried to the record stays
  // 3. The click on "Return" still leaves for the session control, with nothing saved as analysed.
  Type(screen.Edit4, QStringLiteral("abc"), screen.Button1);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_EQ(store.Record().LastDecayLow, 3);
  EXPECT_FALSE(store.Record().DataAnalysed[0]);
}

TEST_F(TFRMDATest, EveryControlIsReadByNameAndThePlotsReadTheFit) {
  // Checked before and after the fit, since a fit changes the plots' accessible values.
  ExpectEveryControlNamedOnce(screen);
  const std::pair<const char*, const char*> names[] = {
      {"PaintBox1", "Decay plot"},
      {"PaintBox2", "Residual plot"},
      {"Edit1", "Background range, first channel"},
      {"Edit2", "Background range, last channel"},
      {"Edit4", "Decay range, first channel"},
      {"Edit5", "Decay range, last channel"},
      {"Button3", "Analyse"},
      {"Edit3", "Time calibration, ns per channel"},
      {"Edit6", "Lifetime estimate, ns"},
      {"Button4", "Auto lifetime estimate"},
      {"Button1", "Return"},
      {"Button2", "Save and Return"},
  };
  for (const auto& [control, name] : names)
    EXPECT_EQ(ReadOne(screen, control).name, QString::fromUtf8(name)) << control;
  EXPECT_EQ(ReadOne(screen, "Edit3").description, QStringLiteral("Range 0.01 to 5.00."));
  // The arrows, out of the tab order, are named for a reader that explores the window.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(screen.UpDown4->Down())->text(QAccessible::Name),
            QStringLiteral("Decay range, last channel: down one channel"));
  // Before a fit, the decay plot's value includes a no-fit notice, and the residual plot's value
  // is only that notice.
  EXPECT_TRUE(ReadOne(screen, "PaintBox1").value.contains(QStringLiteral("No fit has run yet.")));
  EXPECT_EQ(ReadOne(screen, "PaintBox2").value, QStringLiteral("No fit has run yet."));

  Type(screen.Edit3, QStringLiteral("0.5"), screen.Edit6);
  Type(screen.Edit6, QStringLiteral("0.7213475"), screen.Button3);  // then "Analyse"
  EXPECT_TRUE(ReadOne(screen, "PaintBox1")
                  .value.contains(QStringLiteral("Fit: lifetime 0.72 ns, chi-squared 0.0901.")));
  // The residual plot reports its largest residual by magnitude and the channel it falls in,
  // within the decay range 3..5.
  EXPECT_EQ(ReadOne(screen, "PaintBox2").value,
            QStringLiteral(
                "Largest residual: 0.30 in channel 4, over the decay range, channels 3 to 5."));
  ExpectEveryControlNamedOnce(screen);
}

TEST_F(TFRMDATest, TheKeyboardAloneReachesWhatTheMouseDoes) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen.Button1->hasFocus(); }));
  // Tab follows the reading order, from the plots down; "Save and Return" waits for a fit.
  for (const char* next : {"PaintBox1", "PaintBox2", "Edit1", "Edit2", "Edit4", "Edit5", "Button3",
                           "Edit3", "Edit6", "Button4", "Button1", "PaintBox1"}) {
    Press(Qt::Key_Tab);
    ASSERT_EQ(FocusedControl(), next);
  }

  // On the decay plot, right and left move the marker of the entry last focused, the decay
  // range's last channel; up chooses the one before. The focus stays on the plot.
  Press(Qt::Key_Right);
  EXPECT_EQ(screen.Edit5->text(), QStringLiteral("6"));
  EXPECT_EQ(screen.UpDown4->Position(), 6);
  EXPECT_TRUE(
      ReadOne(screen, "PaintBox1").value.contains(QStringLiteral("Decay range: channels 3 to 6.")));
  Press(Qt::Key_Left);
  EXPECT_EQ(screen.Edit5->text(), QStringLiteral("5"));
  // Up picks the marker before, the decay range's first channel, which then moves 3 to 4 and back
  // to 3.
  Press(Qt::Key_Up);
  Press(Qt::Key_Right);
  EXPECT_EQ(screen.Edit4->text(), QStringLiteral("4"));
  Press(Qt::Key_Left);
  EXPECT_EQ(screen.Edit4->text(), QStringLiteral("3"));
  EXPECT_EQ(FocusedControl(), "PaintBox1");

  // An entry reached by Tab has its text selected, so typing replaces it.
  for (int i = 0; i < 7; ++i) Press(Qt::Key_Tab);
  ASSERT_EQ(FocusedControl(), "Edit3");
  QTest::keyClicks(screen.Edit3, QStringLiteral("0.5"));
  Press(Qt::Key_Tab);
  QTest::keyClicks(screen.Edit6, QStringLiteral("0.7213475"));
  // Enter commits the lifetime and shows it with four decimals, "0.7213", where the fit's display
  // earlier showed two.
  Press(Qt::Key_Return);
  EXPECT_EQ(screen.Edit6->text(), QStringLiteral("0.7213"));
  // Two Shift+Tabs go back from Edit6 through Edit3 to "Analyse".
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(FocusedControl(), "Button3");
  Press(Qt::Key_Space);  // "Analyse"
  EXPECT_EQ(screen.Label12->text(), QStringLiteral("Chi-squared = 0.0901"));

  // After the fit "Save and Return" is enabled, so it is now in the tab order. Five Tabs go Edit3,
  // Edit6, Button4, Button1, Button2.
  for (int i = 0; i < 5; ++i) Press(Qt::Key_Tab);
  ASSERT_EQ(FocusedControl(), "Button2");
  Press(Qt::Key_Space);  // "Save and Return"
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_TRUE(store.Record().DataAnalysed[0]);
  EXPECT_EQ(store.Record().AnalysisLifetime[0], 0.7213475f);
  EXPECT_TRUE(messages.infos.empty());
}

}  // namespace
