#include "screens/decay_analysis/decay_analysis_logic.h"

#include <algorithm>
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

// The marker a range entry sets.
std::optional<RangeMarker> MarkerOf(Focus<AnalysisControl> entry) {
  if (!entry) return std::nullopt;
  switch (*entry) {
    case AnalysisControl::BackgroundLow:
      return RangeMarker::BackgroundLow;
    case AnalysisControl::BackgroundHigh:
      return RangeMarker::BackgroundHigh;
    case AnalysisControl::DecayLow:
      return RangeMarker::DecayLow;
    case AnalysisControl::DecayHigh:
      return RangeMarker::DecayHigh;
    default:
      return std::nullopt;
  }
}

// The entry of a marker.
AnalysisControl EntryOf(RangeMarker marker) {
  switch (marker) {
    case RangeMarker::BackgroundLow:
      return AnalysisControl::BackgroundLow;
    case RangeMarker::BackgroundHigh:
      return AnalysisControl::BackgroundHigh;
    case RangeMarker::DecayLow:
      return AnalysisControl::DecayLow;
    case RangeMarker::DecayHigh:
      break;
  }
  return AnalysisControl::DecayHigh;
}

std::string CountText(const char* prefix, std::int64_t count) {
  return prefix + std::to_string(count);
}
}  // namespace

DecayAnalysisLogic::DecayAnalysisLogic(SessionStore& store, Messages& messages,
                                       Navigation& navigation)
    : m_store(store),
      m_messages(messages),
      m_navigation(navigation),
      m_state(std::make_unique<AnalysisState>()) {}

DecayAnalysisLogic::~DecayAnalysisLogic() = default;

AnalysisView DecayAnalysisLogic::Finish(Focus<AnalysisControl> focused) {
  // Whatever the operation changed, a fit that no longer matches the ranges, calibration
  // and estimate cannot be saved beside them.
  ForgetOutdatedFit(*m_state);
  SetEnabling();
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
  m_view.returnEnabled = true;
  m_view.saveEnabled = SavingAllowed();
  m_view.editingEnabled = m_state->Editable;
}

void DecayAnalysisLogic::ShowResultLabels() {
  m_view.lifetimeText = "Lifetime = " + LifetimeEstimateText(m_state->LifetimeEstimate);
  m_view.chiSquaredText = "Chi-squared = " + FormatFixed(m_state->ChiSquared, 6, 4);
}

void DecayAnalysisLogic::RedrawAnalysis() {
  const AnalysisState& s = *m_state;
  m_view.decayPlot = DrawDecayPlot(s);
  m_view.backgroundLowText = std::to_string(s.BackgroundLow);
  m_view.backgroundHighText = std::to_string(s.BackgroundHigh);
  m_view.decayLowText = std::to_string(s.DecayLow);
  m_view.decayHighText = std::to_string(s.DecayHigh);
  m_view.timeCalibrationText = TimeCalibrationText(s.TimeCalibration);
  m_view.lifetimeEstimateText = LifetimeEstimateText(s.LifetimeEstimate);
  m_view.arrowPositions = {s.BackgroundLow, s.BackgroundHigh, s.DecayLow, s.DecayHigh};
  m_view.residualPlot = DrawResidualPlot(s);
  const RangeCountSums sums = RangeCounts(s);
  m_view.promptInBackgroundText = CountText("Prompt counts = ", sums.promptInBackground);
  m_view.decayInBackgroundText = CountText("Decay counts = ", sums.decayInBackground);
  m_view.promptInDecayText = CountText("Prompt counts = ", sums.promptInDecay);
  m_view.decayInDecayText = CountText("Decay counts = ", sums.decayInDecay);
}

AnalysisView DecayAnalysisLogic::RefreshAnalysisScreen() {
  LoadAnalysis(*m_state, m_store.Record());
  ShowResultLabels();
  // The plots and count labels of the paint that follows the screen's showing.
  RedrawAnalysis();
  m_view.focus = AnalysisControl::Return;
  return Finish();
}

AnalysisView DecayAnalysisLogic::ReturnToSessionControl() {
  StoreAnalysisDefaults(*m_state, m_store);
  m_navigation.ShowScreen(kSessionControlScreen);
  return Finish();
}

AnalysisView DecayAnalysisLogic::SaveAndReturn() {
  if (!SavingAllowed()) return Finish();
  SaveAnalysis(*m_state, m_store);
  m_navigation.ShowScreen(kSessionControlScreen);
  return Finish();
}

AnalysisView DecayAnalysisLogic::Analyse() {
  if (!m_view.editingEnabled || !RunLifetimeFit(*m_state, m_messages)) return Finish();
  ShowResultLabels();
  RedrawAnalysis();
  return Finish();
}

AnalysisView DecayAnalysisLogic::AutoEstimateLifetime() {
  if (!m_view.editingEnabled || !EstimateLifetime(*m_state, m_messages)) return Finish();
  RedrawAnalysis();
  return Finish();
}

AnalysisView DecayAnalysisLogic::LeaveEntry(AnalysisControl entry, const std::string& text,
                                            Focus<AnalysisControl> focused) {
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
  const std::optional<RangeMarker> marker = MarkerOf(entry);
  if (!marker) return;
  CommitRangeEntry(*m_state, *marker, text);
  RedrawAnalysis();
}

AnalysisView DecayAnalysisLogic::PressKeyInEntry(AnalysisControl entry, char key,
                                                 const std::string& text) {
  if (key != kEnterKey) return Finish();
  // The focus stays in the entry.
  return LeaveEntry(entry, text, entry);
}

AnalysisView DecayAnalysisLogic::StepMarker(RangeMarker marker, int step) {
  if (!m_view.editingEnabled) return Finish();
  const int position = std::clamp(MarkerValue(*m_state, marker) + std::clamp(step, -1, 1),
                                  kLowestPosition, kHighestPosition);
  SetMarker(*m_state, marker, position);
  RedrawAnalysis();
  m_view.focus = EntryOf(marker);
  return Finish();
}

AnalysisView DecayAnalysisLogic::SetMarkerFromPlot(int x, Focus<AnalysisControl> focused) {
  const std::optional<RangeMarker> marker = MarkerOf(focused);
  // Only an enabled entry can hold the focus.
  if (m_view.editingEnabled && marker) SetMarker(*m_state, *marker, ChannelAtPlotColumn(x));
  RedrawAnalysis();
  return Finish();
}
