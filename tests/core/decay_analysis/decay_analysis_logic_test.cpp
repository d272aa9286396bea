#include "screens/decay_analysis/decay_analysis_logic.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "common/format_fixed.h"
#include "common/parse_decimal.h"
#include "core/analysis/marker_helpers.h"
#include "screens/decay_analysis/analysis_plots.h"
#include "session/session_codec.h"
#include "support/screen_services.h"
#include "support/session_files.h"

namespace {

// Measurement 2 holds the worked example: background range 1..2, decay range 3..5, a
// prompt of 10 in channel 3 and a decay of 12, 8, 4 over a background of 2.
class DecayAnalysisLogicTest : public ::testing::Test, protected ScreenServices {
 protected:
  DecayAnalysisLogicTest() {
    store.Record() = *MakeTestRecord({"FIT"});
    record.CurrentMeasurement = 2;
    record.PromptMeasured[1] = record.DecayMeasured[1] = true;
    record.PromptCounts[1][At(3)] = 10;
    const std::int32_t decay[] = {2, 2, 12, 8, 4};
    for (std::int32_t c = 1; c <= 5; ++c) record.DecayCounts[1][At(c)] = decay[c - 1];
    record.LastDecayHigh = 5;
  }

  // Calibration 0.5 ns and an estimate of 1 / ln 2 channels: a decay factor of 0.5.
  AnalysisView EnterWorkedNumbers() {
    logic.EditExit(AnalysisControl::Edit3, "0.5");
    return logic.EditExit(AnalysisControl::Edit6, "0.7213475");
  }

  SessionRecord& record = store.Record();
  DecayAnalysisLogic logic{store, messages, navigation};
};

TEST_F(DecayAnalysisLogicTest, FreshMeasurementOpensForEditingWithTheFocusOnReturn) {
  store.Record() = *MakeTestRecord({"FIT"});
  const AnalysisView view = logic.LoadAnalysis();
  EXPECT_EQ(view.edit1Text, "1");
  EXPECT_EQ(view.edit2Text, "2");
  EXPECT_EQ(view.edit4Text, "3");
  EXPECT_EQ(view.edit5Text, "4");
  EXPECT_EQ(view.edit3Text, "0.00000");
  EXPECT_EQ(view.edit6Text, "0.00");
  EXPECT_EQ(view.upDownPositions, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(view.label11Text, "Lifetime = 0.00");
  EXPECT_EQ(view.label12Text, "Chi-squared = 0.0000");
  EXPECT_EQ(view.labelAText, "Prompt counts = 0");
  EXPECT_TRUE(view.button1Enabled);
  EXPECT_TRUE(view.editingEnabled);
  EXPECT_FALSE(view.button2Enabled);
  EXPECT_EQ(view.focus, AnalysisControl::Button1);
  // The focus moves once.
  EXPECT_EQ(logic.PaintBox1Click(10, AnalysisControl::Button1).focus, AnalysisControl::None);
}

TEST_F(DecayAnalysisLogicTest, WorkedFitShowsItsLifetimeAndChiSquaredAndAllowsSaving) {
  logic.LoadAnalysis();
  EnterWorkedNumbers();
  const AnalysisView view = logic.Button3Click();
  EXPECT_EQ(view.label11Text, "Lifetime = 0.72");
  EXPECT_EQ(view.label12Text, "Chi-squared = 0.0901");
  EXPECT_EQ(view.edit6Text, "0.72");
  EXPECT_TRUE(view.button2Enabled);
  EXPECT_EQ(logic.State().Fitted[At(3)], 12.285715f);
  EXPECT_EQ(view.labelAText, "Prompt counts = 0");
  EXPECT_EQ(view.labelBText, "Decay counts = 4");
  EXPECT_EQ(view.labelCText, "Prompt counts = 10");
  EXPECT_EQ(view.labelDText, "Decay counts = 24");
  EXPECT_EQ(view.decayPlot, DrawDecayPlot(logic.State()));
  EXPECT_EQ(view.residualPlot, DrawResidualPlot(logic.State()));
  EXPECT_TRUE(messages.infos.empty());
}

TEST_F(DecayAnalysisLogicTest, AnalyseBeforeTheNumbersAreEnteredSaysWhichIsMissing) {
  const AnalysisView opened = logic.LoadAnalysis();
  AnalysisView view = logic.Button3Click();
  EXPECT_EQ(messages.infos, std::vector<std::string>{"Invalid time calibration."});
  logic.EditExit(AnalysisControl::Edit3, "0.5");
  view = logic.Button3Click();
  EXPECT_EQ(messages.infos.back(), "Invalid lifetime estimate.");
  EXPECT_EQ(view.label12Text, opened.label12Text);
  EXPECT_EQ(view.decayPlot, opened.decayPlot);
  EXPECT_FALSE(view.button2Enabled);
}

TEST_F(DecayAnalysisLogicTest, EstimateEntryShowsFourDecimalsUntilTheNextRedraw) {
  logic.LoadAnalysis();
  AnalysisView view = logic.EditExit(AnalysisControl::Edit6, "3.25");
  EXPECT_EQ(view.edit6Text, "3.2500");
  view = logic.EditExit(AnalysisControl::Edit3, "7");
  EXPECT_EQ(view.edit3Text, "5.00000");
  EXPECT_EQ(view.edit6Text, "3.2500");  // no redraw after an entry of numbers
  view = logic.EditExit(AnalysisControl::Edit1, "1");
  EXPECT_EQ(view.edit6Text, "3.25");
  EXPECT_EQ(view.label11Text, "Lifetime = 0.00");  // a redraw leaves the results alone
}

TEST_F(DecayAnalysisLogicTest, AutoPutsTheEstimateIntoItsEntry) {
  logic.LoadAnalysis();
  EXPECT_EQ(logic.Button4Click().edit6Text, "0.00");
  EXPECT_EQ(messages.infos, std::vector<std::string>{"Invalid time calibration."});
  logic.EditExit(AnalysisControl::Edit3, "1");
  const AnalysisView view = logic.Button4Click();
  // Peak 12 in channel 3, target 15 of 24: already the next channel passes it, so the
  // estimate is 0 channels, kept at 0.1 ns.
  EXPECT_EQ(view.edit6Text, "0.10");
  EXPECT_EQ(view.label11Text, "Lifetime = 0.00");
}

TEST_F(DecayAnalysisLogicTest, RangeEntriesCommitOnEnterOnly) {
  logic.LoadAnalysis();
  AnalysisView view = logic.EditKeyPress(AnalysisControl::Edit1, 'x', "100");
  EXPECT_EQ(view.edit1Text, "1");
  view = logic.EditKeyPress(AnalysisControl::Edit1, 13, "100");
  EXPECT_EQ(view.edit1Text, "100");
  EXPECT_EQ(view.edit2Text, "101");
  EXPECT_EQ(view.edit4Text, "102");
  EXPECT_EQ(view.edit5Text, "103");
  EXPECT_EQ(view.upDownPositions, (std::array<int, 4>{100, 101, 102, 103}));
  view = logic.EditKeyPress(AnalysisControl::Edit6, 13, "250");
  EXPECT_EQ(view.edit6Text, "100.0000");
}

TEST_F(DecayAnalysisLogicTest, UpDownsStepTheirMarkerAndFocusItsEntry) {
  logic.LoadAnalysis();  // 1, 2, 3, 5
  struct Case {
    AnalysisControl upDown;
    int step;
    Markers after;
    AnalysisControl focus;
  };
  const Case cases[] = {
      {AnalysisControl::UpDown1, +1, {2, 3, 4, 5}, AnalysisControl::Edit1},
      {AnalysisControl::UpDown2, -1, {1, 2, 4, 5}, AnalysisControl::Edit2},
      {AnalysisControl::UpDown3, -1, {1, 2, 3, 5}, AnalysisControl::Edit4},
      {AnalysisControl::UpDown3, -1, {1, 2, 3, 5}, AnalysisControl::Edit4},  // at its lowest
      {AnalysisControl::UpDown4, +1, {1, 2, 3, 6}, AnalysisControl::Edit5},
  };
  for (const Case& c : cases) {
    const AnalysisView view = logic.UpDownClick(c.upDown, c.step);
    EXPECT_EQ(MarkersOf(logic.State()), c.after);
    EXPECT_EQ(view.focus, c.focus);
  }
  logic.EditExit(AnalysisControl::Edit5, "4096");
  logic.UpDownClick(AnalysisControl::UpDown4, +1);
  EXPECT_EQ(logic.State().DecayHigh, 4096);
}

TEST_F(DecayAnalysisLogicTest, PlotClickSetsTheMarkerOfTheFocusedEntry) {
  logic.LoadAnalysis();
  struct Case {
    AnalysisControl focused;
    int x;
    Markers after;
  };
  const Case cases[] = {
      {AnalysisControl::Button1, 40, {1, 2, 3, 5}},  // right after opening: nothing moves
      {AnalysisControl::Edit5, 40, {1, 2, 3, 320}},
      {AnalysisControl::Edit1, 40, {320, 321, 322, 323}},
      {AnalysisControl::Edit4, 0, {6, 7, 8, 323}},              // leftmost pixel column: channel 8
      {AnalysisControl::Edit1, 513, {4093, 4094, 4095, 4096}},  // rightmost: 4096, clamped
      {AnalysisControl::Edit3, 100, {4093, 4094, 4095, 4096}},
      {AnalysisControl::UpDown1, 100, {4093, 4094, 4095, 4096}},
  };
  for (const Case& c : cases) {
    const AnalysisView view = logic.PaintBox1Click(c.x, c.focused);
    EXPECT_EQ(MarkersOf(logic.State()), c.after) << c.x;
    EXPECT_EQ(view.edit1Text, std::to_string(c.after[0]));
    EXPECT_EQ(view.focus, AnalysisControl::None);
  }
}

TEST_F(DecayAnalysisLogicTest, ReturnCarriesTheRangesToTheNextMeasurementButNotTheEstimate) {
  logic.LoadAnalysis();
  logic.EditExit(AnalysisControl::Edit5, "900");
  logic.EditExit(AnalysisControl::Edit4, "300");
  logic.EditExit(AnalysisControl::Edit3, "0.0244");
  logic.EditExit(AnalysisControl::Edit6, "4");
  logic.Button1Click();
  EXPECT_EQ(navigation.shown, std::vector<int>{3});
  EXPECT_FALSE(record.DataAnalysed[1]);

  record.CurrentMeasurement = 5;
  const AnalysisView view = logic.LoadAnalysis();
  EXPECT_EQ(MarkersOf(logic.State()), (Markers{1, 2, 300, 900}));
  EXPECT_EQ(view.edit3Text, "0.02440");
  EXPECT_EQ(view.edit6Text, "0.00");
  // Saved to the file as well.
  auto onDisk = std::make_unique<SessionRecord>();
  ASSERT_TRUE(DecodeSessionRecord(ReadFileBytes(store.SessionFilePath("FIT")), *onDisk));
  EXPECT_EQ(onDisk->LastDecayLow, 300);
  EXPECT_EQ(onDisk->LastTimeCalibration, 0.0244f);
}

TEST_F(DecayAnalysisLogicTest, SavedAnalysisIsViewedReadOnlyAndDrawnAsAfterItsFit) {
  logic.LoadAnalysis();
  logic.Button2Click();  // disabled before a fit: nothing happens
  EXPECT_TRUE(navigation.shown.empty());
  EnterWorkedNumbers();
  const AnalysisView fitted = logic.Button3Click();
  logic.Button2Click();
  EXPECT_EQ(navigation.shown, std::vector<int>{3});
  EXPECT_TRUE(record.DataAnalysed[1]);
  EXPECT_EQ(record.AnalysisLifetime[1], 0.7213475f);
  EXPECT_EQ(record.AnalysisChiSquared[1], 0.09013606f);

  // Other defaults on the way in must not matter.
  record.LastBackgroundLow = 10;
  record.LastBackgroundHigh = 20;
  record.LastDecayLow = 30;
  record.LastDecayHigh = 40;
  const AnalysisView viewed = logic.LoadAnalysis();
  EXPECT_EQ(viewed.decayPlot, fitted.decayPlot);
  EXPECT_EQ(viewed.residualPlot, fitted.residualPlot);
  EXPECT_EQ(viewed.label11Text, "Lifetime = 0.72");
  EXPECT_EQ(viewed.label12Text, "Chi-squared = 0.0901");
  EXPECT_EQ(viewed.edit3Text, "0.50000");
  EXPECT_TRUE(viewed.button1Enabled);
  EXPECT_FALSE(viewed.button2Enabled);
  EXPECT_FALSE(viewed.editingEnabled);

  // Nothing but "Return" does anything while viewing.
  const AnalysisState before = logic.State();
  logic.EditExit(AnalysisControl::Edit1, "100");
  logic.EditExit(AnalysisControl::Edit3, "2");
  logic.UpDownClick(AnalysisControl::UpDown4, -1);
  logic.PaintBox1Click(40, AnalysisControl::Edit1);
  logic.Button3Click();
  logic.Button4Click();
  logic.Button2Click();
  EXPECT_TRUE(logic.State() == before);
  EXPECT_EQ(navigation.shown, std::vector<int>{3});

  // "Return" while viewing carries the saved ranges and calibration.
  logic.Button1Click();
  EXPECT_EQ(MarkersOf(logic.State()), (Markers{1, 2, 3, 5}));
  EXPECT_EQ(record.LastBackgroundLow, 1);
  EXPECT_EQ(record.LastDecayHigh, 5);
  EXPECT_EQ(record.LastTimeCalibration, 0.5f);
}

// Measurement 3 holds a measurement as the photon counter gives one: a prompt peak near
// channel 2500 and a decay of about 1.5 ns at 0.0244 ns a channel, over flat backgrounds.
// The student fits it over 2470..3300 with a background range 1000..2000.
class FitThenChangeTest : public DecayAnalysisLogicTest {
 protected:
  FitThenChangeTest() {
    record.CurrentMeasurement = 3;
    Histogram& prompt = record.PromptCounts[2];
    Histogram& decay = record.DecayCounts[2];
    prompt.fill(5);
    for (std::int32_t c = 2470; c <= 2530; ++c)
      prompt[At(c)] +=
          static_cast<std::int32_t>(10000.0 * std::exp(-(c - 2500) * (c - 2500) / 72.0));
    const double k = std::exp(-0.0244 / 1.5);
    double model = 0.0;
    for (std::int32_t c = 1; c <= kLastChannel; ++c) {
      model = model * k + (prompt[At(c)] - 5);
      // A little deterministic scatter, so that no lifetime fits exactly.
      decay[At(c)] = 3 + static_cast<std::int32_t>(0.2 * model) + (c * 7919 % 5) - 2;
    }
    record.LastBackgroundLow = 1000;
    record.LastBackgroundHigh = 2000;
    record.LastDecayLow = 2470;
    record.LastDecayHigh = 3300;
    record.LastTimeCalibration = 0.0244f;
    logic.LoadAnalysis();
  }

  AnalysisView FitWith(const char* estimate) {
    logic.EditExit(AnalysisControl::Edit6, estimate, AnalysisControl::Button3);
    return logic.Button3Click();
  }

  const SessionRecord& Saved() {
    saved = std::make_unique<SessionRecord>();
    EXPECT_TRUE(DecodeSessionRecord(ReadFileBytes(store.SessionFilePath("FIT")), *saved));
    return *saved;
  }

  std::unique_ptr<SessionRecord> saved;
};

TEST_F(FitThenChangeTest, SavedAnalysisBelongsToTheLastFitWhateverChangedAfterIt) {
  ASSERT_TRUE(FitWith("1.46").button2Enabled);
  logic.EditExit(AnalysisControl::Edit5, "2800", AnalysisControl::Button3);
  const AnalysisView narrowed = logic.Button3Click();
  ASSERT_TRUE(narrowed.button2Enabled);
  // The first fit's curve over 2801..3300 is gone with it.
  for (std::int32_t c : {2469, 2801, 3000, 3300}) {
    EXPECT_EQ(logic.State().Fitted[At(c)], 0.0f) << c;
    EXPECT_EQ(logic.State().Residual[At(c)], 0.0f) << c;
  }
  EXPECT_NE(logic.State().Fitted[At(2800)], 0.0f);

  // A new estimate and a wider range: the 1.46 fit no longer describes them.
  AnalysisView view = logic.EditExit(AnalysisControl::Edit6, "2.5", AnalysisControl::Edit5);
  EXPECT_FALSE(view.button2Enabled);
  EXPECT_EQ(view.focus, AnalysisControl::None);
  view = logic.EditExit(AnalysisControl::Edit5, "3000", AnalysisControl::Button2);
  EXPECT_FALSE(view.button2Enabled);
  EXPECT_EQ(view.label11Text, "Lifetime = 1.46");
  // The student had clicked "Save and Return": it cannot keep the focus, "Analyse" gets it.
  EXPECT_EQ(view.focus, AnalysisControl::Button3);
  logic.Button2Click();
  EXPECT_TRUE(navigation.shown.empty());
  EXPECT_FALSE(record.DataAnalysed[2]);

  const AnalysisView refitted = logic.Button3Click();
  ASSERT_TRUE(refitted.button2Enabled);
  EXPECT_EQ(refitted.label11Text, "Lifetime = 2.50");
  const AnalysisState fit = logic.State();
  logic.Button2Click();
  EXPECT_EQ(navigation.shown, std::vector<int>{3});
  const SessionRecord& file = Saved();
  EXPECT_TRUE(file.DataAnalysed[2]);
  EXPECT_EQ(file.AnalysisLifetime[2], 2.5f);
  EXPECT_EQ(file.AnalysisChiSquared[2], fit.ChiSquared);
  EXPECT_EQ(file.AnalysisDecayLow[2], 2470);
  EXPECT_EQ(file.AnalysisDecayHigh[2], 3000);
  EXPECT_EQ(file.FittedCurve[2], fit.Fitted);
  EXPECT_EQ(file.Residuals[2], fit.Residual);
  for (std::int32_t c : {2469, 3001, 3300}) EXPECT_EQ(file.FittedCurve[2][At(c)], 0.0f) << c;
  EXPECT_NE(file.FittedCurve[2][At(2900)], 0.0f);
}

TEST_F(FitThenChangeTest, OnlyAnActualChangeOfWhatTheFitRanWithStopsSaving) {
  struct Case {
    const char* what;
    std::function<void(DecayAnalysisLogic&)> change;
    bool saveStays;
  };
  // The entry committed with the text the screen last gave it.
  const auto untouched = [](AnalysisControl entry, std::string AnalysisView::*text) {
    return [entry, text](DecayAnalysisLogic& l) { l.EditExit(entry, l.View().*text); };
  };
  const Case cases[] = {
      {"estimate entry left untouched", untouched(AnalysisControl::Edit6, &AnalysisView::edit6Text),
       true},
      {"calibration entry left untouched",
       untouched(AnalysisControl::Edit3, &AnalysisView::edit3Text), true},
      {"range entry left untouched", untouched(AnalysisControl::Edit4, &AnalysisView::edit4Text),
       true},
      {"range typed as it stood", [](auto& l) { l.EditExit(AnalysisControl::Edit5, "3300 "); },
       true},
      {"Enter in an untouched entry",
       [](auto& l) { l.EditKeyPress(AnalysisControl::Edit3, 13, l.View().edit3Text); }, true},
      {"plot click with Return focused",
       [](auto& l) { l.PaintBox1Click(300, AnalysisControl::Button1); }, true},
      {"estimate typed", [](auto& l) { l.EditExit(AnalysisControl::Edit6, "1.47"); }, false},
      {"calibration typed", [](auto& l) { l.EditExit(AnalysisControl::Edit3, "0.025"); }, false},
      {"background typed", [](auto& l) { l.EditExit(AnalysisControl::Edit1, "999"); }, false},
      {"decay range fallback", [](auto& l) { l.EditExit(AnalysisControl::Edit4, "abc"); }, false},
      {"up-down", [](auto& l) { l.UpDownClick(AnalysisControl::UpDown4, -1); }, false},
      {"plot click", [](auto& l) { l.PaintBox1Click(380, AnalysisControl::Edit5); }, false},
      {"changed and put back",
       [](auto& l) {
         l.EditExit(AnalysisControl::Edit5, "3000");
         l.EditExit(AnalysisControl::Edit5, "3300");
       },
       false},
      {"Auto with another estimate", [](auto& l) { l.Button4Click(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logic.LoadAnalysis();
    ASSERT_TRUE(FitWith("1.46").button2Enabled);
    c.change(logic);
    EXPECT_EQ(logic.View().button2Enabled, c.saveStays);
    logic.Button2Click();
    EXPECT_EQ(static_cast<bool>(record.DataAnalysed[2]), c.saveStays);
    record.DataAnalysed[2] = false;
  }
}

TEST_F(FitThenChangeTest, AutoGivingTheFittedEstimateKeepsTheFit) {
  logic.Button4Click();
  ASSERT_TRUE(logic.Button3Click().button2Enabled);
  EXPECT_TRUE(logic.Button4Click().button2Enabled);
  // Once changed, the fit stays behind even when Auto puts its estimate back.
  logic.EditExit(AnalysisControl::Edit6, "1.5");
  EXPECT_FALSE(logic.Button4Click().button2Enabled);
}

// Auto's estimate shows with two decimals; clicking into its entry and out again must not
// put the rounded text in its place, nor change the fit.
TEST_F(FitThenChangeTest, UntouchedEstimateEntryKeepsTheValueBehindItsText) {
  AnalysisView view = logic.Button4Click();
  const float automatic = logic.State().LifetimeEstimate;
  ASSERT_NE(ParseDecimal(view.edit6Text), automatic) << view.edit6Text;
  logic.Button3Click();
  const float chiSquared = logic.State().ChiSquared;

  view = logic.EditExit(AnalysisControl::Edit6, view.edit6Text, AnalysisControl::Button3);
  EXPECT_EQ(logic.State().LifetimeEstimate, automatic);
  EXPECT_EQ(view.edit6Text, FormatFixed(automatic, 6, 4));
  EXPECT_TRUE(view.button2Enabled);
  logic.Button3Click();
  EXPECT_EQ(logic.State().ChiSquared, chiSquared);

  // Committed again unchanged, the four decimals keep it too.
  logic.EditExit(AnalysisControl::Edit6, logic.View().edit6Text);
  EXPECT_EQ(logic.State().LifetimeEstimate, automatic);
  // Typed text is read as typed.
  logic.EditExit(AnalysisControl::Edit6, "1.41");
  EXPECT_EQ(logic.State().LifetimeEstimate, 1.41f);
}

TEST_F(FitThenChangeTest, UntouchedCalibrationEntryKeepsTheValueBehindItsText) {
  record.LastTimeCalibration = 0.024412f;
  AnalysisView view = logic.LoadAnalysis();
  ASSERT_EQ(view.edit3Text, "0.02441");
  view = logic.EditExit(AnalysisControl::Edit3, view.edit3Text);
  EXPECT_EQ(logic.State().TimeCalibration, 0.024412f);
  EXPECT_EQ(view.edit3Text, "0.02441");
  view = logic.EditExit(AnalysisControl::Edit3, "0.02441 ");
  EXPECT_EQ(logic.State().TimeCalibration, 0.02441f);
}

}  // namespace
