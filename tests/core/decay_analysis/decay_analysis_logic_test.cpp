/*
 * Exercises DecayAnalysisLogic through the calls a screen makes and checks the AnalysisView each
 * call returns, along with the logic's State() and the session record. The fixture builds on the
 * ScreenServices fakes: a store holding the record, a messages sink and a navigation log. Most
 * tests first call RefreshAnalysisScreen, which loads the current measurement into the state.
 * Entries, arrows, plot clicks and the plot's arrow keys then move the four range markers or
 * change the numbers. Analyse fits and enables saving. Any later real change of what the fit ran
 * with disables saving again, and a saved analysis reopens read-only.
 */
#include "screens/decay_analysis/decay_analysis_logic.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "common/format_fixed.h"
#include "common/keys.h"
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
  // Replaces the store's record with a fresh one for session "FIT", then writes the worked
  // measurement into it. Measurement 2 lives at index 1 of the per-measurement arrays, as
  // DataAnalysed[1] shows later.
  DecayAnalysisLogicTest() {
    store.Record() = *MakeTestRecord({"FIT"});
    record.CurrentMeasurement = 2;
    record.PromptMeasured[1] = record.DecayMeasured[1] = true;
    record.PromptCounts[1][At(3)] = 10;
    // Channels 1 and 2 hold the background of 2; channels 3 to 5 hold 12, 8 and 4, which is 10, 6
    // and 2 over that background.
    const std::int32_t decay[] = {2, 2, 12, 8, 4};
    for (std::int32_t c = 1; c <= 5; ++c) record.DecayCounts[1][At(c)] = decay[c - 1];
    // A fresh record opens with the decay range ending at 4 (see the first test), so this makes
    // the markers open at 1, 2, 3, 5.
    record.LastDecayHigh = 5;
  }

  // Calibration 0.5 ns and an estimate of 1 / ln 2 channels: a decay factor of 0.5.
  AnalysisView EnterWorkedNumbers() {
    logic.LeaveEntry(AnalysisControl::TimeCalibration, "0.5");
    // 0.7213475 ns over 0.5 ns a channel is 1.4427 channels. The returned view is the one after
    // the second entry.
    return logic.LeaveEntry(AnalysisControl::LifetimeEstimate, "0.7213475");
  }

  // The reference and the logic are set up before the constructor body runs. Assigning through
  // store.Record() there replaces the contents this reference already points at.
  SessionRecord& record = store.Record();
  DecayAnalysisLogic logic{store, messages, navigation};
};

TEST_F(DecayAnalysisLogicTest, FreshMeasurementOpensForEditingWithTheFocusOnReturn) {
  // Starts again from a fresh record, so the fixture's LastDecayHigh of 5 and its counts do not
  // show in the defaults.
  store.Record() = *MakeTestRecord({"FIT"});
  const AnalysisView view = logic.RefreshAnalysisScreen();
  EXPECT_EQ(view.backgroundLowText, "1");
  EXPECT_EQ(view.backgroundHighText, "2");
  EXPECT_EQ(view.decayLowText, "3");
  EXPECT_EQ(view.decayHighText, "4");
  EXPECT_EQ(view.timeCalibrationText, "0.00000");
  EXPECT_EQ(view.lifetimeEstimateText, "0.00");
  EXPECT_EQ(view.arrowPositions, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(view.lifetimeText, "Lifetime = 0.00");
  EXPECT_EQ(view.chiSquaredText, "Chi-squared = 0.0000");
  EXPECT_EQ(view.promptInBackgroundText, "Prompt counts = 0");
  EXPECT_TRUE(view.returnEnabled);
  EXPECT_TRUE(view.editingEnabled);
  EXPECT_FALSE(view.saveEnabled);
  EXPECT_EQ(view.focus, AnalysisControl::Return);
  // The focus moves once.
  EXPECT_EQ(logic.SetMarkerFromPlot(10, AnalysisControl::Return).focus, std::nullopt);
}

// The count labels are plain sums over each range. The background range 1..2 holds 2 + 2 = 4 decay
// counts and no prompt. The decay range 3..5 holds 12 + 8 + 4 = 24 decay counts and the prompt's
// 10.
TEST_F(DecayAnalysisLogicTest, WorkedFitShowsItsLifetimeAndChiSquaredAndAllowsSaving) {
  logic.RefreshAnalysisScreen();
  EnterWorkedNumbers();
  const AnalysisView view = logic.Analyse();
  EXPECT_EQ(view.lifetimeText, "Lifetime = 0.72");
  EXPECT_EQ(view.chiSquaredText, "Chi-squared = 0.0901");
  EXPECT_EQ(view.lifetimeEstimateText, "0.72");
  EXPECT_TRUE(view.saveEnabled);
  // Exact float comparison. 12.285715 agrees with 2 + 72/7: the background of 2 plus 13.5 /
  // 1.3125, the net counts 10, 6, 2 weighed against 1, 0.5, 0.25.
  EXPECT_EQ(logic.State().Fitted[At(3)], 12.285715f);
  EXPECT_EQ(view.promptInBackgroundText, "Prompt counts = 0");
  EXPECT_EQ(view.decayInBackgroundText, "Decay counts = 4");
  EXPECT_EQ(view.promptInDecayText, "Prompt counts = 10");
  EXPECT_EQ(view.decayInDecayText, "Decay counts = 24");
  // The view's plots are exactly what the drawing functions make from the state after the fit.
  EXPECT_EQ(view.decayPlot, DrawDecayPlot(logic.State()));
  EXPECT_EQ(view.residualPlot, DrawResidualPlot(logic.State()));
  EXPECT_TRUE(messages.infos.empty());
}

// Analyse checks the calibration before the estimate and names only the first one missing. A
// failed Analyse leaves the results and plots as on opening and keeps saving off.
TEST_F(DecayAnalysisLogicTest, AnalyseBeforeTheNumbersAreEnteredSaysWhichIsMissing) {
  const AnalysisView opened = logic.RefreshAnalysisScreen();
  AnalysisView view = logic.Analyse();
  EXPECT_EQ(messages.infos, std::vector<std::string>{"Invalid time calibration."});
  logic.LeaveEntry(AnalysisControl::TimeCalibration, "0.5");
  view = logic.Analyse();
  EXPECT_EQ(messages.infos.back(), "Invalid lifetime estimate.");
  EXPECT_EQ(view.chiSquaredText, opened.chiSquaredText);
  EXPECT_EQ(view.decayPlot, opened.decayPlot);
  EXPECT_FALSE(view.saveEnabled);
}

// A numbers entry shows what was committed with more decimals until a range entry causes a full
// redraw.
TEST_F(DecayAnalysisLogicTest, EstimateEntryShowsFourDecimalsUntilTheNextRedraw) {
  logic.RefreshAnalysisScreen();
  AnalysisView view = logic.LeaveEntry(AnalysisControl::LifetimeEstimate, "3.25");
  EXPECT_EQ(view.lifetimeEstimateText, "3.2500");
  // 7 lies above the calibration's range of 0.01 to 5.00, so it is held at 5 and shown with five
  // decimals.
  view = logic.LeaveEntry(AnalysisControl::TimeCalibration, "7");
  EXPECT_EQ(view.timeCalibrationText, "5.00000");
  EXPECT_EQ(view.lifetimeEstimateText, "3.2500");  // no redraw after an entry of numbers
  // Leaving a range entry redraws, and the estimate returns to two decimals. The fit labels stay
  // as they were, here still empty.
  view = logic.LeaveEntry(AnalysisControl::BackgroundLow, "1");
  EXPECT_EQ(view.lifetimeEstimateText, "3.25");
  EXPECT_EQ(view.lifetimeText, "Lifetime = 0.00");  // a redraw leaves the results alone
}

// Auto needs a calibration first. Without one it posts the same message as Analyse and leaves the
// estimate at 0.00.
TEST_F(DecayAnalysisLogicTest, AutoPutsTheEstimateIntoItsEntry) {
  logic.RefreshAnalysisScreen();
  EXPECT_EQ(logic.AutoEstimateLifetime().lifetimeEstimateText, "0.00");
  EXPECT_EQ(messages.infos, std::vector<std::string>{"Invalid time calibration."});
  logic.LeaveEntry(AnalysisControl::TimeCalibration, "1");
  const AnalysisView view = logic.AutoEstimateLifetime();
  // Peak 12 in channel 3, target 15 of 24: already the next channel passes it, so the
  // estimate is 0 channels, kept at 0.1 ns.
  EXPECT_EQ(view.lifetimeEstimateText, "0.10");
  // Auto fills only the estimate; it runs no fit.
  EXPECT_EQ(view.lifetimeText, "Lifetime = 0.00");
}

// Typing in a range entry commits nothing until Enter. On Enter, the markers above are pushed up
// to keep one channel between them: 100, 101, 102, 103.
TEST_F(DecayAnalysisLogicTest, RangeEntriesCommitOnEnterOnly) {
  logic.RefreshAnalysisScreen();
  AnalysisView view = logic.PressKeyInEntry(AnalysisControl::BackgroundLow, 'x', "100");
  EXPECT_EQ(view.backgroundLowText, "1");
  view = logic.PressKeyInEntry(AnalysisControl::BackgroundLow, kEnterKey, "100");
  EXPECT_EQ(view.backgroundLowText, "100");
  EXPECT_EQ(view.backgroundHighText, "101");
  EXPECT_EQ(view.decayLowText, "102");
  EXPECT_EQ(view.decayHighText, "103");
  EXPECT_EQ(view.arrowPositions, (std::array<int, 4>{100, 101, 102, 103}));
  // Enter in the estimate entry commits 250, held at the top of its 0.1 to 100 range, and shows it
  // with four decimals.
  view = logic.PressKeyInEntry(AnalysisControl::LifetimeEstimate, kEnterKey, "250");
  EXPECT_EQ(view.lifetimeEstimateText, "100.0000");
}

TEST_F(DecayAnalysisLogicTest, ArrowsStepTheirMarkerAndFocusItsEntry) {
  logic.RefreshAnalysisScreen();  // 1, 2, 3, 5
  struct Case {
    RangeMarker marker;
    int step;
    Markers after;
    AnalysisControl focus;
  };
  // The cases run in order on one state. Background first +1 pushes the two markers above it: {2,
  // 3, 4, 5}. Background last −1 pushes the first down: {1, 2, 4, 5}. Decay first −1 gives 3 and
  // then cannot go lower while the background ends at 2. Decay last +1 gives 6.
  const Case cases[] = {
      {RangeMarker::BackgroundLow, +1, {2, 3, 4, 5}, AnalysisControl::BackgroundLow},
      {RangeMarker::BackgroundHigh, -1, {1, 2, 4, 5}, AnalysisControl::BackgroundHigh},
      {RangeMarker::DecayLow, -1, {1, 2, 3, 5}, AnalysisControl::DecayLow},
      {RangeMarker::DecayLow, -1, {1, 2, 3, 5}, AnalysisControl::DecayLow},  // at its lowest
      {RangeMarker::DecayHigh, +1, {1, 2, 3, 6}, AnalysisControl::DecayHigh},
  };
  for (const Case& c : cases) {
    const AnalysisView view = logic.StepMarker(c.marker, c.step);
    EXPECT_EQ(MarkersOf(logic.State()), c.after);
    EXPECT_EQ(view.focus, c.focus);
  }
  // 4096 is the last channel: a step past it leaves the marker there.
  logic.LeaveEntry(AnalysisControl::DecayHigh, "4096");
  logic.StepMarker(RangeMarker::DecayHigh, +1);
  EXPECT_EQ(logic.State().DecayHigh, 4096);
}

TEST_F(DecayAnalysisLogicTest, PlotClickSetsTheMarkerOfTheFocusedEntry) {
  logic.RefreshAnalysisScreen();
  struct Case {
    AnalysisControl focused;
    int x;
    Markers after;
  };
  // The cases run in order. Pixel 40 gives channel 320. Setting the first background marker there
  // pushes the rest to 321..323. Setting the decay range's first channel to 8 pushes the two
  // background markers down to 6 and 7. The rightmost pixel sets the first marker as high as it
  // can go, 4093, since three markers must fit above it. Focus on a numbers entry or an arrow
  // button moves nothing.
  const Case cases[] = {
      {AnalysisControl::Return, 40, {1, 2, 3, 5}},  // right after opening: nothing moves
      {AnalysisControl::DecayHigh, 40, {1, 2, 3, 320}},
      {AnalysisControl::BackgroundLow, 40, {320, 321, 322, 323}},
      {AnalysisControl::DecayLow, 0, {6, 7, 8, 323}},  // leftmost pixel column: channel 8
      {AnalysisControl::BackgroundLow, 513, {4093, 4094, 4095, 4096}},  // rightmost: 4096, clamped
      {AnalysisControl::TimeCalibration, 100, {4093, 4094, 4095, 4096}},
      {AnalysisControl::BackgroundLowUp, 100, {4093, 4094, 4095, 4096}},
      // The focused plot sets the marker its arrow keys move: the last focused entry's.
      {AnalysisControl::DecayPlot, 40, {320, 4094, 4095, 4096}},
  };
  for (const Case& c : cases) {
    const AnalysisView view = logic.SetMarkerFromPlot(c.x, c.focused);
    EXPECT_EQ(MarkersOf(logic.State()), c.after) << c.x;
    // The entry texts follow the markers in the same view.
    EXPECT_EQ(view.backgroundLowText, std::to_string(c.after[0]));
    EXPECT_EQ(view.focus, std::nullopt);
  }
}

// What a screen reader reads for the control.
AccessibleText TextOf(const AnalysisView& view, AnalysisControl control) {
  // Returns an empty AccessibleText when the control is absent, so a missing control fails the
  // comparison instead of stopping the test.
  for (const auto& [named, text] : view.accessibleTexts)
    if (named == control) return text;
  return {};
}

TEST_F(DecayAnalysisLogicTest, EveryControlIsNamedOnceInReadingOrder) {
  using C = AnalysisControl;
  const AnalysisView view = logic.RefreshAnalysisScreen();
  std::vector<C> order;
  std::set<std::string> names;
  for (const auto& [control, text] : view.accessibleTexts) {
    order.push_back(control);
    EXPECT_FALSE(text.name.empty());
    // set::insert reports false for a name already present, which is how a duplicate name is
    // caught.
    EXPECT_TRUE(names.insert(text.name).second) << text.name;
  }
  EXPECT_EQ(order,
            (std::vector<C>{
                C::DecayPlot,         C::ResidualPlot,   C::BackgroundLow,    C::BackgroundLowUp,
                C::BackgroundLowDown, C::BackgroundHigh, C::BackgroundHighUp, C::BackgroundHighDown,
                C::DecayLow,          C::DecayLowUp,     C::DecayLowDown,     C::DecayHigh,
                C::DecayHighUp,       C::DecayHighDown,  C::Analyse,          C::TimeCalibration,
                C::LifetimeEstimate,  C::AutoEstimate,   C::Return,           C::SaveAndReturn}));
  // The ranges leave room for the other three markers: the first channel runs to 4093, and the
  // last starts from 4.
  const std::pair<C, AccessibleText> cases[] = {
      {C::BackgroundLow,
       {"Background range, first channel", "Channel 1 to 4093; also set on the decay plot."}},
      {C::DecayHigh,
       {"Decay range, last channel", "Channel 4 to 4096; also set on the decay plot."}},
      {C::BackgroundHighUp, {"Background range, last channel: up one channel", ""}},
      {C::DecayLowDown, {"Decay range, first channel: down one channel", ""}},
      {C::TimeCalibration, {"Time calibration, ns per channel", "Range 0.01 to 5.00."}},
      {C::LifetimeEstimate,
       {"Lifetime estimate, ns", "Range 0.1 to 100.0; the lifetime the fit tries."}},
      {C::AutoEstimate,
       {"Auto lifetime estimate",
        "Estimates the lifetime from the decay alone, into the lifetime estimate entry."}},
      {C::SaveAndReturn,
       {"Save and Return",
        "Available once Analyse has fitted the decay as the entries now stand."}},
  };
  for (const auto& [control, text] : cases) EXPECT_EQ(TextOf(view, control), text) << text.name;
}

TEST_F(DecayAnalysisLogicTest, PlotsReadTheRangesThePeaksAndTheFitAsTheyAreDrawn) {
  const std::string ranges =
      "Background range: channels 1 to 2. Decay range: channels 3 to 5. Decay peak: 12 counts "
      "in channel 3. Prompt peak: 10 counts in channel 3. ";
  const std::string arrows =
      " The left and right arrow keys move the background range's first channel by one "
      "channel; the up and down arrow keys choose which range end they move.";
  AnalysisView view = logic.RefreshAnalysisScreen();
  EXPECT_EQ(TextOf(view, AnalysisControl::DecayPlot).description,
            ranges + "No fit has run yet." + arrows);
  EXPECT_EQ(TextOf(view, AnalysisControl::ResidualPlot),
            (AccessibleText{"Residual plot", "No fit has run yet."}));

  EnterWorkedNumbers();
  view = logic.Analyse();
  // The fit's values read the same as its labels. 0.0901 agrees with the squared residuals (−0.29,
  // 0.86, −0.57) each over its observed count (12, 8, 4), averaged over 2.
  const std::string fit = "Fit: lifetime 0.72 ns, chi-squared 0.0901.";
  EXPECT_EQ(TextOf(view, AnalysisControl::DecayPlot).description, ranges + fit + arrows);
  // 0.30 agrees with the residual in channel 4: 8 − 7.14, about 0.86, over the square root of 8.
  const std::string residuals =
      "Largest residual: 0.30 in channel 4, over the decay range, channels 3 to 5.";
  EXPECT_EQ(TextOf(view, AnalysisControl::ResidualPlot).description, residuals);
  EXPECT_EQ(TextOf(view, AnalysisControl::SaveAndReturn).description,
            "Saves the analysis of the last fit and goes back to the session control.");

  // Like the labels, the reading keeps the fit when the estimate changes; the ranges follow
  // every redraw.
  logic.LeaveEntry(AnalysisControl::LifetimeEstimate, "3");
  // Leaving the decay range's last entry also makes its marker the one the plot's arrows move, so
  // the arrow sentence changes too.
  view = logic.LeaveEntry(AnalysisControl::DecayHigh, "4");
  EXPECT_EQ(TextOf(view, AnalysisControl::DecayPlot).description,
            "Background range: channels 1 to 2. Decay range: channels 3 to 4. Decay peak: 12 "
            "counts in channel 3. Prompt peak: 10 counts in channel 3. " +
                fit +
                " The left and right arrow keys move the decay range's last channel by one "
                "channel; the up and down arrow keys choose which range end they move.");
  EXPECT_EQ(TextOf(view, AnalysisControl::ResidualPlot).description,
            "Largest residual: 0.30 in channel 4, over the decay range, channels 3 to 4.");
  // The range changed after the fit, so saving is off even though the reading still shows the fit.
  EXPECT_FALSE(view.saveEnabled);

  // A saved analysis is read with its fit, and its plot has no arrow keys to offer.
  logic.LeaveEntry(AnalysisControl::LifetimeEstimate, "0.7213475");
  logic.LeaveEntry(AnalysisControl::DecayHigh, "5");
  logic.Analyse();
  // Puts back the estimate and range, fits again and saves. Refreshing then opens the saved
  // analysis.
  logic.SaveAndReturn();
  view = logic.RefreshAnalysisScreen();
  EXPECT_EQ(TextOf(view, AnalysisControl::DecayPlot).description, ranges + fit);
  EXPECT_EQ(TextOf(view, AnalysisControl::ResidualPlot).description, residuals);
  EXPECT_EQ(TextOf(view, AnalysisControl::SaveAndReturn).description,
            "This measurement's analysis is saved already and can only be viewed.");
  const AnalysisState before = logic.State();
  logic.PressArrowOnDecayPlot(PlotArrowKey::Right);
  // While viewing a saved analysis, the arrow keys change nothing.
  EXPECT_TRUE(logic.State() == before);
}

TEST_F(DecayAnalysisLogicTest, ArrowKeysOnTheDecayPlotMoveTheMarkerOfTheEntryLastFocused) {
  logic.RefreshAnalysisScreen();  // 1, 2, 3, 5
  using K = PlotArrowKey;
  struct Case {
    std::function<AnalysisView(DecayAnalysisLogic&)> operation;
    Markers after;
    const char* moves;  // the marker the arrow keys move now
  };
  const auto press = [](K key) {
    return [key](DecayAnalysisLogic& l) { return l.PressArrowOnDecayPlot(key); };
  };
  // The cases run in order on one state. Up and Down step round the four range ends: Down from the
  // decay range's last channel wraps to the background range's first. Each Left or Right moves the
  // chosen marker by one and pushes its neighbours.
  const Case cases[] = {
      {press(K::Right), {2, 3, 4, 5}, "the background range's first channel"},  // before any
      {[](auto& l) {
         // The third argument names where the focus goes next. Leaving DecayHigh with its own
         // value moves nothing, but its marker becomes the arrows' marker.
         return l.LeaveEntry(AnalysisControl::DecayHigh, "5", AnalysisControl::DecayPlot);
       },
       {2, 3, 4, 5},
       "the decay range's last channel"},
      {press(K::Right), {2, 3, 4, 6}, "the decay range's last channel"},
      {press(K::Down), {2, 3, 4, 6}, "the background range's first channel"},  // round the four
      {press(K::Left), {1, 3, 4, 6}, "the background range's first channel"},
      {press(K::Up), {1, 3, 4, 6}, "the decay range's last channel"},
      {press(K::Up), {1, 3, 4, 6}, "the decay range's first channel"},
      {press(K::Left), {1, 2, 3, 6}, "the decay range's first channel"},
      {[](auto& l) { return l.StepMarker(RangeMarker::BackgroundHigh, +1); },
       {1, 3, 4, 6},
       "the background range's last channel"},
      {press(K::Right), {1, 4, 5, 6}, "the background range's last channel"},
  };
  // The selection shows in the plot's reading after each call.
  for (const Case& c : cases) {
    const AnalysisView view = c.operation(logic);
    EXPECT_EQ(MarkersOf(logic.State()), c.after) << c.moves;
    EXPECT_NE(TextOf(view, AnalysisControl::DecayPlot).description.find(c.moves), std::string::npos)
        << c.moves;
  }
  // The focus stays on the plot.
  EXPECT_EQ(logic.PressArrowOnDecayPlot(K::Right).focus, std::nullopt);
}

TEST_F(DecayAnalysisLogicTest, ReturnCarriesTheRangesToTheNextMeasurementButNotTheEstimate) {
  logic.RefreshAnalysisScreen();
  // The decay range's last channel is set first, so 300 for the first stays below it.
  logic.LeaveEntry(AnalysisControl::DecayHigh, "900");
  logic.LeaveEntry(AnalysisControl::DecayLow, "300");
  logic.LeaveEntry(AnalysisControl::TimeCalibration, "0.0244");
  logic.LeaveEntry(AnalysisControl::LifetimeEstimate, "4");
  logic.ReturnToSessionControl();
  // ReturnToSessionControl asks the navigation fake for one screen and saves no analysis.
  EXPECT_EQ(navigation.shown, std::vector<int>{3});
  EXPECT_FALSE(record.DataAnalysed[1]);

  record.CurrentMeasurement = 5;
  const AnalysisView view = logic.RefreshAnalysisScreen();
  EXPECT_EQ(MarkersOf(logic.State()), (Markers{1, 2, 300, 900}));
  // The calibration carries over and shows with five decimals; the estimate restarts at 0.00.
  EXPECT_EQ(view.timeCalibrationText, "0.02440");
  EXPECT_EQ(view.lifetimeEstimateText, "0.00");
  // Saved to the file as well.
  auto onDisk = std::make_unique<SessionRecord>();
  // The carried values are in the session file too, not only in memory.
  ASSERT_TRUE(DecodeSessionRecord(ReadFileBytes(store.SessionFilePath("FIT")), *onDisk));
  EXPECT_EQ(onDisk->LastDecayLow, 300);
  EXPECT_EQ(onDisk->LastTimeCalibration, 0.0244f);
}

TEST_F(DecayAnalysisLogicTest, SavedAnalysisIsViewedReadOnlyAndDrawnAsAfterItsFit) {
  logic.RefreshAnalysisScreen();
  // Saving is disabled before any fit, so no screen is shown.
  logic.SaveAndReturn();  // disabled before a fit: nothing happens
  EXPECT_TRUE(navigation.shown.empty());
  EnterWorkedNumbers();
  const AnalysisView fitted = logic.Analyse();
  logic.SaveAndReturn();
  EXPECT_EQ(navigation.shown, std::vector<int>{3});
  EXPECT_TRUE(record.DataAnalysed[1]);
  // The saved lifetime is exactly the estimate entered, which the estimate entry's description
  // calls the lifetime the fit tries.
  EXPECT_EQ(record.AnalysisLifetime[1], 0.7213475f);
  EXPECT_EQ(record.AnalysisChiSquared[1], 0.09013606f);

  // Other defaults on the way in must not matter.
  record.LastBackgroundLow = 10;
  record.LastBackgroundHigh = 20;
  record.LastDecayLow = 30;
  record.LastDecayHigh = 40;
  // The view is drawn from the saved analysis, not from the Last ranges changed just above.
  const AnalysisView viewed = logic.RefreshAnalysisScreen();
  EXPECT_EQ(viewed.decayPlot, fitted.decayPlot);
  EXPECT_EQ(viewed.residualPlot, fitted.residualPlot);
  EXPECT_EQ(viewed.lifetimeText, "Lifetime = 0.72");
  EXPECT_EQ(viewed.chiSquaredText, "Chi-squared = 0.0901");
  EXPECT_EQ(viewed.timeCalibrationText, "0.50000");
  EXPECT_TRUE(viewed.returnEnabled);
  EXPECT_FALSE(viewed.saveEnabled);
  EXPECT_FALSE(viewed.editingEnabled);

  // Nothing but "Return" does anything while viewing.
  const AnalysisState before = logic.State();
  logic.LeaveEntry(AnalysisControl::BackgroundLow, "100");
  logic.LeaveEntry(AnalysisControl::TimeCalibration, "2");
  logic.StepMarker(RangeMarker::DecayHigh, -1);
  logic.SetMarkerFromPlot(40, AnalysisControl::BackgroundLow);
  logic.Analyse();
  logic.AutoEstimateLifetime();
  logic.SaveAndReturn();
  // State equality checks that none of these calls touched the state, and the single navigation
  // entry shows that SaveAndReturn did nothing.
  EXPECT_TRUE(logic.State() == before);
  EXPECT_EQ(navigation.shown, std::vector<int>{3});

  // "Return" while viewing carries the saved ranges and calibration.
  logic.ReturnToSessionControl();
  // Returning from a saved analysis copies its ranges and calibration into the Last fields for the
  // next measurement.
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
    // Measurement 3 uses index 2 of the per-measurement arrays.
    record.CurrentMeasurement = 3;
    Histogram& prompt = record.PromptCounts[2];
    Histogram& decay = record.DecayCounts[2];
    // A flat prompt of 5 under a peak of 10000 at channel 2500. exp(−d²/72) falls below 1 well
    // before 30 channels from the peak, so the loop covers all of it.
    prompt.fill(5);
    for (std::int32_t c = 2470; c <= 2530; ++c)
      prompt[At(c)] +=
          static_cast<std::int32_t>(10000.0 * std::exp(-(c - 2500) * (c - 2500) / 72.0));
    // The per-channel factor for a 1.5 ns lifetime at 0.0244 ns a channel, about 0.9839.
    const double k = std::exp(-0.0244 / 1.5);
    double model = 0.0;
    for (std::int32_t c = 1; c <= kLastChannel; ++c) {
      // Each channel keeps k times the previous model plus the prompt's net counts: the prompt
      // convolved with the exponential decay.
      model = model * k + (prompt[At(c)] - 5);
      // A little deterministic scatter, so that no lifetime fits exactly.
      decay[At(c)] = 3 + static_cast<std::int32_t>(0.2 * model) + (c * 7919 % 5) - 2;
    }
    record.LastBackgroundLow = 1000;
    record.LastBackgroundHigh = 2000;
    record.LastDecayLow = 2470;
    record.LastDecayHigh = 3300;
    record.LastTimeCalibration = 0.0244f;
    // The refresh loads the Last ranges and calibration set above into the state.
    logic.RefreshAnalysisScreen();
  }

  AnalysisView FitWith(const char* estimate) {
    // Focus goes to Analyse, as when the student clicks it straight after typing.
    logic.LeaveEntry(AnalysisControl::LifetimeEstimate, estimate, AnalysisControl::Analyse);
    return logic.Analyse();
  }

  const SessionRecord& Saved() {
    // Kept in a member so that the returned reference stays valid after the call.
    saved = std::make_unique<SessionRecord>();
    EXPECT_TRUE(DecodeSessionRecord(ReadFileBytes(store.SessionFilePath("FIT")), *saved));
    return *saved;
  }

  std::unique_ptr<SessionRecord> saved;
};

TEST_F(FitThenChangeTest, SavedAnalysisBelongsToTheLastFitWhateverChangedAfterIt) {
  ASSERT_TRUE(FitWith("1.46").saveEnabled);
  // Refitting over the narrower range replaces the 1.46 fit; saving stays on because the new fit
  // matches the entries.
  logic.LeaveEntry(AnalysisControl::DecayHigh, "2800", AnalysisControl::Analyse);
  const AnalysisView narrowed = logic.Analyse();
  ASSERT_TRUE(narrowed.saveEnabled);
  // The first fit's curve over 2801..3300 is gone with it.
  for (std::int32_t c : {2469, 2801, 3000, 3300}) {
    EXPECT_EQ(logic.State().Fitted[At(c)], 0.0f) << c;
    EXPECT_EQ(logic.State().Residual[At(c)], 0.0f) << c;
  }
  EXPECT_NE(logic.State().Fitted[At(2800)], 0.0f);

  // A new estimate and a wider range: the 1.46 fit no longer describes them.
  AnalysisView view =
      logic.LeaveEntry(AnalysisControl::LifetimeEstimate, "2.5", AnalysisControl::DecayHigh);
  EXPECT_FALSE(view.saveEnabled);
  EXPECT_EQ(view.focus, std::nullopt);
  // The lifetime label still shows the last fit while saving is off.
  view = logic.LeaveEntry(AnalysisControl::DecayHigh, "3000", AnalysisControl::SaveAndReturn);
  EXPECT_FALSE(view.saveEnabled);
  EXPECT_EQ(view.lifetimeText, "Lifetime = 1.46");
  // The student had clicked "Save and Return": it cannot keep the focus, "Analyse" gets it.
  EXPECT_EQ(view.focus, AnalysisControl::Analyse);
  logic.SaveAndReturn();
  EXPECT_TRUE(navigation.shown.empty());
  // A disabled SaveAndReturn neither navigates nor marks measurement 3 analysed.
  EXPECT_FALSE(record.DataAnalysed[2]);

  const AnalysisView refitted = logic.Analyse();
  ASSERT_TRUE(refitted.saveEnabled);
  EXPECT_EQ(refitted.lifetimeText, "Lifetime = 2.50");
  const AnalysisState fit = logic.State();
  logic.SaveAndReturn();
  EXPECT_EQ(navigation.shown, std::vector<int>{3});
  const SessionRecord& file = Saved();
  EXPECT_TRUE(file.DataAnalysed[2]);
  EXPECT_EQ(file.AnalysisLifetime[2], 2.5f);
  // The file stores exactly the last fit's chi-squared, range, curve and residuals.
  EXPECT_EQ(file.AnalysisChiSquared[2], fit.ChiSquared);
  EXPECT_EQ(file.AnalysisDecayLow[2], 2470);
  EXPECT_EQ(file.AnalysisDecayHigh[2], 3000);
  EXPECT_EQ(file.FittedCurve[2], fit.Fitted);
  EXPECT_EQ(file.Residuals[2], fit.Residual);
  // The curve is zero outside 2470..3000 in the file as well.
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
    // Commits whatever text the current view shows in the entry that the member pointer picks, so
    // nothing is retyped.
    return [entry, text](DecayAnalysisLogic& l) { l.LeaveEntry(entry, l.View().*text); };
  };
  const Case cases[] = {
      {"estimate entry left untouched",
       untouched(AnalysisControl::LifetimeEstimate, &AnalysisView::lifetimeEstimateText), true},
      {"calibration entry left untouched",
       untouched(AnalysisControl::TimeCalibration, &AnalysisView::timeCalibrationText), true},
      {"range entry left untouched",
       untouched(AnalysisControl::DecayLow, &AnalysisView::decayLowText), true},
      {"range typed as it stood",
       [](auto& l) { l.LeaveEntry(AnalysisControl::DecayHigh, "3300 "); }, true},
      {"Enter in an untouched entry",
       [](auto& l) {
         l.PressKeyInEntry(AnalysisControl::TimeCalibration, kEnterKey,
                           l.View().timeCalibrationText);
       },
       true},
      {"plot click with Return focused",
       [](auto& l) { l.SetMarkerFromPlot(300, AnalysisControl::Return); }, true},
      {"estimate typed", [](auto& l) { l.LeaveEntry(AnalysisControl::LifetimeEstimate, "1.47"); },
       false},
      {"calibration typed",
       [](auto& l) { l.LeaveEntry(AnalysisControl::TimeCalibration, "0.025"); }, false},
      {"background typed", [](auto& l) { l.LeaveEntry(AnalysisControl::BackgroundLow, "999"); },
       false},
      {"decay range fallback", [](auto& l) { l.LeaveEntry(AnalysisControl::DecayLow, "abc"); },
       false},
      {"arrows", [](auto& l) { l.StepMarker(RangeMarker::DecayHigh, -1); }, false},
      {"plot click", [](auto& l) { l.SetMarkerFromPlot(380, AnalysisControl::DecayHigh); }, false},
      {"changed and put back",
       [](auto& l) {
         l.LeaveEntry(AnalysisControl::DecayHigh, "3000");
         // Putting the old value back does not bring the fit back; any real change in between
         // stops saving.
         l.LeaveEntry(AnalysisControl::DecayHigh, "3300");
       },
       false},
      {"Auto with another estimate", [](auto& l) { l.AutoEstimateLifetime(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh refresh and a new 1.46 fit.
    logic.RefreshAnalysisScreen();
    ASSERT_TRUE(FitWith("1.46").saveEnabled);
    c.change(logic);
    EXPECT_EQ(logic.View().saveEnabled, c.saveStays);
    logic.SaveAndReturn();
    EXPECT_EQ(static_cast<bool>(record.DataAnalysed[2]), c.saveStays);
    // Clears the saved flag so that the next case's refresh opens for editing instead of as a
    // saved, read-only analysis.
    record.DataAnalysed[2] = false;
  }
}

TEST_F(FitThenChangeTest, AutoGivingTheFittedEstimateKeepsTheFit) {
  logic.AutoEstimateLifetime();
  ASSERT_TRUE(logic.Analyse().saveEnabled);
  // Auto gives the same estimate it gave before the fit, so nothing changes and saving stays on.
  EXPECT_TRUE(logic.AutoEstimateLifetime().saveEnabled);
  // Once changed, the fit stays behind even when Auto puts its estimate back.
  logic.LeaveEntry(AnalysisControl::LifetimeEstimate, "1.5");
  EXPECT_FALSE(logic.AutoEstimateLifetime().saveEnabled);
}

// Auto's estimate shows with two decimals; clicking into its entry and out again must not
// put the rounded text in its place, nor change the fit.
TEST_F(FitThenChangeTest, UntouchedEstimateEntryKeepsTheValueBehindItsText) {
  AnalysisView view = logic.AutoEstimateLifetime();
  const float automatic = logic.State().LifetimeEstimate;
  // The assertion makes sure the two-decimal text really differs from the value behind it;
  // otherwise the checks below would prove nothing.
  ASSERT_NE(ParseDecimal(view.lifetimeEstimateText), automatic) << view.lifetimeEstimateText;
  logic.Analyse();
  const float chiSquared = logic.State().ChiSquared;

  view = logic.LeaveEntry(AnalysisControl::LifetimeEstimate, view.lifetimeEstimateText,
                          AnalysisControl::Analyse);
  EXPECT_EQ(logic.State().LifetimeEstimate, automatic);
  // Leaving the entry with its shown text keeps the exact value and shows it with four decimals,
  // as after any committed estimate.
  EXPECT_EQ(view.lifetimeEstimateText, FormatFixed(automatic, 6, 4));
  EXPECT_TRUE(view.saveEnabled);
  logic.Analyse();
  // The refit with the unchanged value gives the same chi-squared bit for bit.
  EXPECT_EQ(logic.State().ChiSquared, chiSquared);

  // Committed again unchanged, the four decimals keep it too.
  logic.LeaveEntry(AnalysisControl::LifetimeEstimate, logic.View().lifetimeEstimateText);
  EXPECT_EQ(logic.State().LifetimeEstimate, automatic);
  // Typed text is read as typed.
  logic.LeaveEntry(AnalysisControl::LifetimeEstimate, "1.41");
  EXPECT_EQ(logic.State().LifetimeEstimate, 1.41f);
}

TEST_F(FitThenChangeTest, UntouchedCalibrationEntryKeepsTheValueBehindItsText) {
  record.LastTimeCalibration = 0.024412f;
  AnalysisView view = logic.RefreshAnalysisScreen();
  // 0.024412 shows as five decimals, 0.02441.
  ASSERT_EQ(view.timeCalibrationText, "0.02441");
  view = logic.LeaveEntry(AnalysisControl::TimeCalibration, view.timeCalibrationText);
  EXPECT_EQ(logic.State().TimeCalibration, 0.024412f);
  EXPECT_EQ(view.timeCalibrationText, "0.02441");
  // The trailing space makes the text differ from what the entry showed, so it is read as typed:
  // 0.02441.
  view = logic.LeaveEntry(AnalysisControl::TimeCalibration, "0.02441 ");
  EXPECT_EQ(logic.State().TimeCalibration, 0.02441f);
}

}  // namespace
