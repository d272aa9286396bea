#pragma once

#include <array>
#include <memory>
#include <string>

#include "analysis/range_markers.h"
#include "common/plot_display_list.h"
#include "shell/accessible_text.h"
#include "shell/focus.h"

class Messages;
class Navigation;
class SessionStore;
struct AnalysisState;

// The controls the logic names: where the focus goes, which control holds it when the
// decay plot is clicked, and what a screen reader reads for each.
enum class AnalysisControl {
  Return,
  SaveAndReturn,
  Analyse,
  AutoEstimate,  // "Auto"
  BackgroundLow,
  BackgroundHigh,
  TimeCalibration,
  DecayLow,
  DecayHigh,
  LifetimeEstimate,
  // The arrows that step the four markers, one up and one down each; a click on them never
  // takes the focus.
  BackgroundLowUp,
  BackgroundLowDown,
  BackgroundHighUp,
  BackgroundHighDown,
  DecayLowUp,
  DecayLowDown,
  DecayHighUp,
  DecayHighDown,
  // The drawings. Tab reaches both, so that a screen reader reads them; a click on the
  // decay plot never takes the focus.
  DecayPlot,
  ResidualPlot,
};

// The arrow keys on the focused decay plot.
enum class PlotArrowKey { Left, Right, Up, Down };

// Everything the decay analysis screen shows after an operation. The texts are those
// of the form before the first visit.
struct AnalysisView {
  // The entries.
  std::string backgroundLowText;
  std::string backgroundHighText;
  std::string timeCalibrationText = "0.0";
  std::string decayLowText;
  std::string decayHighText;
  std::string lifetimeEstimateText = "0.0";
  // Where the markers' arrows stand: background low, background high, decay low, decay high.
  std::array<int, 4> arrowPositions = {1, 1, 1, 1};
  // The counts under the background range and under the decay range.
  std::string promptInBackgroundText = "Prompt counts = 0";
  std::string decayInBackgroundText = "Decay counts = 0";
  std::string promptInDecayText = "Prompt counts = 0";
  std::string decayInDecayText = "Decay counts = 0";
  // The result of the fit.
  std::string lifetimeText = "Lifetime = 0.00";
  std::string chiSquaredText = "Chi-squared = 0.0000";
  bool returnEnabled = true;
  bool saveEnabled = true;  // "Save and Return"
  // "Analyse", "Auto", the six entries and the four markers' arrows: all or none.
  bool editingEnabled = true;
  // Where the focus moves once, after this operation; none leaves it where it is.
  Focus<AnalysisControl> focus;
  PlotDisplayList decayPlot;
  PlotDisplayList residualPlot;
  // What a screen reader reads for every control, in the screen's reading order (which is
  // its tab order); the plots' descriptions are their readings and follow every redraw.
  AccessibleTexts<AnalysisControl> accessibleTexts;

  bool operator==(const AnalysisView&) const = default;
};

// The decay analysis screen for the measurement chosen on the session control: the
// student sets a background and a decay range, the time calibration and a trial
// lifetime, fits the decay by reconvolution with the prompt and saves the analysis.
// An analysed measurement is only shown. What is saved always belongs to one fit: once a
// marker, the calibration or the estimate changes after a fit, saving waits for the next.
//
// Every operation returns the whole view. Operations of controls that are disabled in
// the current state change nothing, so they may be called in any order.
class DecayAnalysisLogic {
 public:
  DecayAnalysisLogic(SessionStore& store, Messages& messages, Navigation& navigation);
  ~DecayAnalysisLogic();

  // The screen's refresh: loads the current measurement and redraws; the focus goes to
  // "Return".
  AnalysisView RefreshAnalysisScreen();

  // "Return": carries the ranges and the calibration to the next visit, saves the session
  // file and goes back to the session control. The analysis itself is not saved.
  AnalysisView ReturnToSessionControl();
  // "Save and Return": saves the analysis of the last fit, then returns as above.
  AnalysisView SaveAndReturn();
  // "Analyse": fits the decay with the trial lifetime and shows the result.
  AnalysisView Analyse();
  // "Auto": a first lifetime estimate from the decay alone, into its entry.
  AnalysisView AutoEstimateLifetime();

  // The entry's text is committed as the focus leaves it for `focused`. A change of a
  // marker, the calibration or the estimate disables "Save and Return" until the next fit;
  // if that is where the focus went, it goes on to "Analyse".
  AnalysisView LeaveEntry(AnalysisControl entry, const std::string& text,
                          Focus<AnalysisControl> focused = std::nullopt);
  // A key typed in an entry: Enter (kEnterKey) commits like leaving the entry, the focus
  // staying in it; any other key changes nothing.
  AnalysisView PressKeyInEntry(AnalysisControl entry, char key, const std::string& text);
  // The marker's arrows: one step up (+1) or down (-1) from the marker, within 1..4096;
  // the focus goes to the marker's entry.
  AnalysisView StepMarker(RangeMarker marker, int step);
  // A click on the decay plot at x pixels from its left edge, with `focused` holding the
  // focus: sets the marker of the focused range entry to the clicked column's channel, or
  // with the plot itself focused the marker its arrow keys move; with any other control
  // focused it only redraws.
  AnalysisView SetMarkerFromPlot(int x, Focus<AnalysisControl> focused);
  // An arrow key on the focused decay plot: left and right step the marker of the range
  // entry last focused (the background's first channel before any) by one channel, as its
  // arrows do, the focus staying on the plot; down and up choose the next or the previous
  // marker instead, round the four.
  AnalysisView PressArrowOnDecayPlot(PlotArrowKey key);

  const AnalysisState& State() const { return *m_state; }
  const AnalysisView& View() const { return m_view; }

 private:
  // RedrawAnalysis: plots, entries, arrows and count labels from the state.
  void RedrawAnalysis();
  // Moves the marker by one channel up or down, within 1..4096.
  void MoveMarker(RangeMarker marker, int step);
  // What each control reads, from the state and the enabling.
  void DescribeControls();
  void CommitEntry(AnalysisControl entry, const std::string& text);
  void ShowResultLabels();
  // The analysis may be saved: editable, and the last fit still matches what it ran with.
  bool SavingAllowed() const;
  void SetEnabling();
  // Ends every operation: drops a fit whose ranges, calibration or estimate have changed,
  // sets the enabling and hands out the view. `focused` holds the focus meanwhile.
  AnalysisView Finish(Focus<AnalysisControl> focused = std::nullopt);

  SessionStore& m_store;
  Messages& m_messages;
  Navigation& m_navigation;
  std::unique_ptr<AnalysisState> m_state;
  // The fit the result labels show, in words; empty before the first fit of an unanalysed
  // measurement.
  std::string m_fitReading;
  // The marker the decay plot's arrow keys move: that of the range entry last focused.
  RangeMarker m_plotMarker = RangeMarker::BackgroundLow;
  AnalysisView m_view;
};
