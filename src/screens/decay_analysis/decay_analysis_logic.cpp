/*
 * Keeps the decay analysis screen's state and turns each student operation into a complete view
 * for the window to show. Every public operation changes the AnalysisState through the analysis
 * functions, redraws what depends on that change and ends in Finish. Finish drops an outdated fit,
 * sets the enabling, rewrites the screen-reader texts and hands out a copy of m_view carrying any
 * one-time focus request. The kMarkers table ties each range marker to its entry, its arrows and
 * its words, and lookups run through it in both directions. m_plotMarker is the marker the focused
 * decay plot moves, and a non-empty m_fitReading means a fit is shown.
 */
#include "screens/decay_analysis/decay_analysis_logic.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "analysis/analysis_record.h"
#include "analysis/analysis_state.h"
#include "analysis/fit_parameters.h"
#include "analysis/lifetime_fit.h"
#include "analysis/range_markers.h"
#include "common/format_fixed.h"
#include "common/keys.h"
#include "screens/decay_analysis/analysis_plots.h"
#include "session/session_store.h"
#include "shell/navigation.h"
#include "shell/screen_id.h"

namespace {
// The arrows run over every channel; the marker family clamps further.
constexpr int kLowestPosition = 1;
constexpr int kHighestPosition = kChannelCount;

// Each marker, in the order of the range ends, with its entry, its arrows and their words.
struct MarkerControls {
  RangeMarker marker;
  AnalysisControl entry;
  AnalysisControl up;
  AnalysisControl down;
  const char* name;      // the entry's
  const char* phrase;    // the marker in a sentence
  const char* channels;  // the channels the marker family allows it
};

// The order here matters in two places. PressArrowOnDecayPlot's up and down keys cycle through the
// markers in this order, and DescribeControls lists each entry followed by its two arrows in this
// order, which also becomes the window's tab order.
constexpr MarkerControls kMarkers[] = {
    {RangeMarker::BackgroundLow, AnalysisControl::BackgroundLow, AnalysisControl::BackgroundLowUp,
     AnalysisControl::BackgroundLowDown, "Background range, first channel",
     "the background range's first channel", "Channel 1 to 4093"},
    {RangeMarker::BackgroundHigh, AnalysisControl::BackgroundHigh,
     AnalysisControl::BackgroundHighUp, AnalysisControl::BackgroundHighDown,
     "Background range, last channel", "the background range's last channel", "Channel 2 to 4094"},
    {RangeMarker::DecayLow, AnalysisControl::DecayLow, AnalysisControl::DecayLowUp,
     AnalysisControl::DecayLowDown, "Decay range, first channel", "the decay range's first channel",
     "Channel 3 to 4095"},
    {RangeMarker::DecayHigh, AnalysisControl::DecayHigh, AnalysisControl::DecayHighUp,
     AnalysisControl::DecayHighDown, "Decay range, last channel", "the decay range's last channel",
     "Channel 4 to 4096"},
};
constexpr std::size_t kMarkerCount = std::size(kMarkers);

// A marker missing from the table gives index 0, the background's first channel, so callers always
// index kMarkers within bounds.
std::size_t IndexOf(RangeMarker marker) {
  for (std::size_t i = 0; i < kMarkerCount; ++i)
    if (kMarkers[i].marker == marker) return i;
  return 0;
}

// The marker a range entry sets.
std::optional<RangeMarker> MarkerOf(Focus<AnalysisControl> entry) {
  for (const MarkerControls& controls : kMarkers)
    if (entry == controls.entry) return controls.marker;
  return std::nullopt;
}

// The entry of a marker.
AnalysisControl EntryOf(RangeMarker marker) {
  return kMarkers[IndexOf(marker)].entry;
}

// For example, ("Decay counts = ", 1520) gives "Decay counts = 1520".
std::string CountText(const char* prefix, std::int64_t count) {
  return prefix + std::to_string(count);
}
}  // namespace

// m_state starts empty, and no measurement is loaded until RefreshAnalysisScreen. With the default
// view, which has editing and saving enabled, and an empty m_fitReading, the first texts say that
// no fit has run.
DecayAnalysisLogic::DecayAnalysisLogic(SessionStore& store, Messages& messages,
                                       Navigation& navigation)
    : m_store(store),
      m_messages(messages),
      m_navigation(navigation),
      m_state(std::make_unique<AnalysisState>()) {
  // The form before the first visit is named like every later one.
  DescribeControls();
}

DecayAnalysisLogic::~DecayAnalysisLogic() = default;

AnalysisView DecayAnalysisLogic::Finish(Focus<AnalysisControl> focused) {
  // Whatever the operation changed, a fit that no longer matches the ranges, calibration
  // and estimate cannot be saved beside them.
  ForgetOutdatedFit(*m_state);
  // This runs after ForgetOutdatedFit so that saveEnabled already sees a dropped fit. It runs
  // before DescribeControls because that method's Save and Return text and plot instructions read
  // the enabling.
  SetEnabling();
  DescribeControls();
  // "Save and Return" disabled under the focus would hand it on along the tab order, to
  // "Return" or beyond; the fit it now waits for is where the student goes next.
  if (focused == AnalysisControl::SaveAndReturn && !m_view.saveEnabled && !m_view.focus)
    m_view.focus = AnalysisControl::Analyse;
  const AnalysisView view = m_view;
  // The focus moves once, when an operation asks for it.
  m_view.focus.reset();
  return view;
}

bool DecayAnalysisLogic::SavingAllowed() const {
  return m_state->Editable && m_state->FitAvailable;
}

void DecayAnalysisLogic::SetEnabling() {
  // Return is never disabled.
  m_view.returnEnabled = true;
  m_view.saveEnabled = SavingAllowed();
  m_view.editingEnabled = m_state->Editable;
}

void DecayAnalysisLogic::ShowResultLabels() {
  const AnalysisState& s = *m_state;
  // The labels show a fit once one has run on this visit, and always for an analysed
  // measurement.
  const bool fitShown = !s.Editable || s.FitAvailable;
  // An empty reading is the "no fit" signal. DescribeControls then reads kNoFitReading, and
  // ResidualPlotReading is told that no fit has run.
  m_fitReading = fitShown ? FitReading(s.LifetimeEstimate, s.ChiSquared) : std::string();
  m_view.lifetimeText = "Lifetime = " + LifetimeEstimateText(s.LifetimeEstimate);
  m_view.chiSquaredText = "Chi-squared = " + FormatFixed(s.ChiSquared, 6, 4);
}

// Rewrites everything that follows from the markers, the calibration and the estimate. It never
// touches the result labels or m_fitReading, which only ShowResultLabels sets.
void DecayAnalysisLogic::RedrawAnalysis() {
  const AnalysisState& s = *m_state;
  m_view.decayPlot = DrawDecayPlot(s);
  m_view.backgroundLowText = std::to_string(s.BackgroundLow);
  m_view.backgroundHighText = std::to_string(s.BackgroundHigh);
  m_view.decayLowText = std::to_string(s.DecayLow);
  m_view.decayHighText = std::to_string(s.DecayHigh);
  m_view.timeCalibrationText = TimeCalibrationText(s.TimeCalibration);
  m_view.lifetimeEstimateText = LifetimeEstimateText(s.LifetimeEstimate);
  // This order matches the window's UpDown1 to UpDown4.
  m_view.arrowPositions = {s.BackgroundLow, s.BackgroundHigh, s.DecayLow, s.DecayHigh};
  m_view.residualPlot = DrawResidualPlot(s);
  const RangeCountSums sums = RangeCounts(s);
  m_view.promptInBackgroundText = CountText("Prompt counts = ", sums.promptInBackground);
  m_view.decayInBackgroundText = CountText("Decay counts = ", sums.decayInBackground);
  m_view.promptInDecayText = CountText("Prompt counts = ", sums.promptInDecay);
  m_view.decayInDecayText = CountText("Decay counts = ", sums.decayInDecay);
}

// The plot's marker and the fit reading are rebuilt from the loaded record on every visit, so
// nothing shown on an earlier visit carries over. ShowResultLabels runs first, so that the plot
// readings written by DescribeControls in Finish see the new m_fitReading.
AnalysisView DecayAnalysisLogic::RefreshAnalysisScreen() {
  LoadAnalysis(*m_state, m_store.Record());
  m_plotMarker = RangeMarker::BackgroundLow;
  ShowResultLabels();
  // The plots and count labels of the paint that follows the screen's showing.
  RedrawAnalysis();
  m_view.focus = AnalysisControl::Return;
  return Finish();
}

AnalysisView DecayAnalysisLogic::ReturnToSessionControl() {
  // The analysis itself is not saved here; only the defaults for the next measurement are.
  StoreAnalysisDefaults(*m_state, m_store);
  m_navigation.ShowScreen(kSessionControlScreen);
  return Finish();
}

AnalysisView DecayAnalysisLogic::SaveAndReturn() {
  // The guard keeps a direct call from saving when the button would be disabled.
  if (!SavingAllowed()) return Finish();
  SaveAnalysis(*m_state, m_store);
  m_navigation.ShowScreen(kSessionControlScreen);
  return Finish();
}

AnalysisView DecayAnalysisLogic::Analyse() {
  // RunLifetimeFit only runs while editing is enabled. When it returns false, the labels, plots
  // and fit reading stay as they were.
  if (!m_view.editingEnabled || !RunLifetimeFit(*m_state, m_messages)) return Finish();
  ShowResultLabels();
  RedrawAnalysis();
  return Finish();
}

AnalysisView DecayAnalysisLogic::AutoEstimateLifetime() {
  // Only the estimate changes, so only RedrawAnalysis runs. The new estimate then lets Finish drop
  // an earlier fit, which disables saving.
  if (!m_view.editingEnabled || !EstimateLifetime(*m_state, m_messages)) return Finish();
  RedrawAnalysis();
  return Finish();
}

AnalysisView DecayAnalysisLogic::LeaveEntry(AnalysisControl entry, const std::string& text,
                                            Focus<AnalysisControl> focused) {
  // The plot's marker follows the last range entry even while viewing only, so the decay plot's
  // reading names that entry.
  if (const std::optional<RangeMarker> marker = MarkerOf(entry)) m_plotMarker = *marker;
  CommitEntry(entry, text);
  return Finish(focused);
}

void DecayAnalysisLogic::CommitEntry(AnalysisControl entry, const std::string& text) {
  if (!m_view.editingEnabled) return;
  // The text the entry was last given tells an untouched entry from an edited one.
  if (entry == AnalysisControl::TimeCalibration) {
    m_view.timeCalibrationText = CommitTimeCalibration(*m_state, text, m_view.timeCalibrationText);
    return;
  }
  if (entry == AnalysisControl::LifetimeEstimate) {
    m_view.lifetimeEstimateText =
        CommitLifetimeEstimate(*m_state, text, m_view.lifetimeEstimateText);
    return;
  }
  // Only a range commit redraws here, because the plots, arrows and count labels depend on the
  // markers.
  const std::optional<RangeMarker> marker = MarkerOf(entry);
  if (!marker) return;
  CommitRangeEntry(*m_state, *marker, text);
  RedrawAnalysis();
}

AnalysisView DecayAnalysisLogic::PressKeyInEntry(AnalysisControl entry, char key,
                                                 const std::string& text) {
  // Keys other than Enter commit nothing; the view is simply handed out again.
  if (key != kEnterKey) return Finish();
  // The focus stays in the entry.
  return LeaveEntry(entry, text, entry);
}

void DecayAnalysisLogic::MoveMarker(RangeMarker marker, int step) {
  // A step larger than one moves only one channel. For example, with the marker at 4096, a step of
  // +5 becomes +1, and the result is clamped back to 4096. A step of 0 sets the marker to its own
  // value.
  const int position = std::clamp(MarkerValue(*m_state, marker) + std::clamp(step, -1, 1),
                                  kLowestPosition, kHighestPosition);
  SetMarker(*m_state, marker, position);
  RedrawAnalysis();
}

AnalysisView DecayAnalysisLogic::StepMarker(RangeMarker marker, int step) {
  if (!m_view.editingEnabled) return Finish();
  MoveMarker(marker, step);
  // The plot's arrow keys go on with the marker just stepped, and the focus moves to its entry.
  m_plotMarker = marker;
  m_view.focus = EntryOf(marker);
  return Finish();
}

// For example, a click at x = 100 with the decay range's first entry focused gives column 100, so
// that marker becomes channel 800. With neither a range entry nor the plot focused, marker stays
// empty and only the redraw happens.
AnalysisView DecayAnalysisLogic::SetMarkerFromPlot(int x, Focus<AnalysisControl> focused) {
  std::optional<RangeMarker> marker = MarkerOf(focused);
  if (marker) m_plotMarker = *marker;
  if (focused == AnalysisControl::DecayPlot) marker = m_plotMarker;
  // Only an enabled entry can hold the focus; the plot can hold it while only viewing.
  if (m_view.editingEnabled && marker) SetMarker(*m_state, *marker, ChannelAtPlotColumn(x));
  RedrawAnalysis();
  return Finish();
}

AnalysisView DecayAnalysisLogic::PressArrowOnDecayPlot(PlotArrowKey key) {
  // While viewing only, the arrows do not even choose a marker, because the plot's description
  // offers them only while editing.
  if (!m_view.editingEnabled) return Finish();
  const std::size_t at = IndexOf(m_plotMarker);
  switch (key) {
    case PlotArrowKey::Left:
      MoveMarker(m_plotMarker, -1);
      break;
    case PlotArrowKey::Right:
      MoveMarker(m_plotMarker, +1);
      break;
    case PlotArrowKey::Down:
      // From the decay range's last channel (index 3), down gives (3 + 1) % 4 = 0, the
      // background's first channel.
      m_plotMarker = kMarkers[(at + 1) % kMarkerCount].marker;
      break;
    case PlotArrowKey::Up:
      // Adding kMarkerCount keeps the unsigned index from wrapping. From index 0, up gives (0 + 4
      // - 1) % 4 = 3, the decay range's last channel.
      m_plotMarker = kMarkers[(at + kMarkerCount - 1) % kMarkerCount].marker;
      break;
  }
  return Finish();
}

// Rebuilt from scratch after every operation. The order in which the texts are pushed is the
// reading order, and the window also derives its tab order from it.
void DecayAnalysisLogic::DescribeControls() {
  const AnalysisState& s = *m_state;
  AccessibleTexts<AnalysisControl>& texts = m_view.accessibleTexts;
  texts.clear();

  std::string decayPlot =
      DecayPlotReading(s) + " " + (m_fitReading.empty() ? kNoFitReading : m_fitReading);
  // The arrow-key instructions appear only while editing, since PressArrowOnDecayPlot does nothing
  // otherwise.
  if (m_view.editingEnabled)
    decayPlot += std::string(" The left and right arrow keys move ") +
                 kMarkers[IndexOf(m_plotMarker)].phrase +
                 " by one channel; the up and down arrow keys choose which range end they move.";
  texts.push_back({AnalysisControl::DecayPlot, {"Decay plot", decayPlot}});
  texts.push_back({AnalysisControl::ResidualPlot,
                   {"Residual plot", ResidualPlotReading(s, !m_fitReading.empty())}});

  for (const MarkerControls& marker : kMarkers) {
    texts.push_back(
        {marker.entry,
         {marker.name, std::string(marker.channels) + "; also set on the decay plot."}});
    // The arrows get a name but no description.
    texts.push_back({marker.up, {std::string(marker.name) + ": up one channel", {}}});
    texts.push_back({marker.down, {std::string(marker.name) + ": down one channel", {}}});
  }

  texts.push_back({AnalysisControl::Analyse,
                   {"Analyse",
                    "Fits the decay with the lifetime estimate and shows the lifetime and "
                    "chi-squared."}});
  texts.push_back({AnalysisControl::TimeCalibration,
                   {"Time calibration, ns per channel", "Range 0.01 to 5.00."}});
  texts.push_back({AnalysisControl::LifetimeEstimate,
                   {"Lifetime estimate, ns", "Range 0.1 to 100.0; the lifetime the fit tries."}});
  texts.push_back({AnalysisControl::AutoEstimate,
                   {"Auto lifetime estimate",
                    "Estimates the lifetime from the decay alone, into the lifetime estimate "
                    "entry."}});
  texts.push_back({AnalysisControl::Return,
                   {"Return",
                    "Back to the session control without saving the analysis; the ranges and the "
                    "calibration are kept for the next measurement."}});
  // There are three cases: saving is possible; the measurement is editable but no fit matches the
  // entries as they stand; or the measurement is already analysed and can only be viewed.
  const char* saving =
      m_view.saveEnabled ? "Saves the analysis of the last fit and goes back to the session "
                           "control."
      : s.Editable       ? "Available once Analyse has fitted the decay as the entries now stand."
                         : "This measurement's analysis is saved already and can only be viewed.";
  texts.push_back({AnalysisControl::SaveAndReturn, {"Save and Return", saving}});
}
