#include "screens/decay_analysis/decay_analysis_logic.h"

#include <algorithm>
#include <optional>

#include "analysis/analysis_record.h"
#include "analysis/analysis_state.h"
#include "analysis/fit_parameters.h"
#include "analysis/lifetime_fit.h"
#include "analysis/range_markers.h"
#include "common/format_fixed.h"
#include "screens/decay_analysis/analysis_plots.h"
#include "session/session_store.h"
#include "shell/navigation.h"
#include "shell/screen_id.h"

namespace {
constexpr char kEnter = 13;
// The up-downs run over every channel; the marker family clamps further.
constexpr int kLowestPosition = 1;
constexpr int kHighestPosition = kChannelCount;

// The marker a range entry or its up-down sets.
std::optional<RangeMarker> MarkerOf(AnalysisControl control) {
  switch (control) {
    case AnalysisControl::Edit1:
    case AnalysisControl::UpDown1:
      return RangeMarker::BackgroundLow;
    case AnalysisControl::Edit2:
    case AnalysisControl::UpDown2:
      return RangeMarker::BackgroundHigh;
    case AnalysisControl::Edit4:
    case AnalysisControl::UpDown3:
      return RangeMarker::DecayLow;
    case AnalysisControl::Edit5:
    case AnalysisControl::UpDown4:
      return RangeMarker::DecayHigh;
    default:
      return std::nullopt;
  }
}

// The entry of a marker's up-down.
AnalysisControl EntryOf(RangeMarker marker) {
  switch (marker) {
    case RangeMarker::BackgroundLow:
      return AnalysisControl::Edit1;
    case RangeMarker::BackgroundHigh:
      return AnalysisControl::Edit2;
    case RangeMarker::DecayLow:
      return AnalysisControl::Edit4;
    case RangeMarker::DecayHigh:
      break;
  }
  return AnalysisControl::Edit5;
}

bool IsUpDown(AnalysisControl control) {
  return control >= AnalysisControl::UpDown1 && control <= AnalysisControl::UpDown4;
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

AnalysisView DecayAnalysisLogic::Finish(AnalysisControl focused) {
  // Whatever the operation changed, a fit that no longer matches the ranges, calibration
  // and estimate cannot be saved beside them.
  ForgetOutdatedFit(*m_state);
  SetEnabling();
  // "Save and Return" disabled under the focus would hand it on along the tab order, to
  // "Return" or beyond; the fit it now waits for is where the student goes next.
  if (focused == AnalysisControl::Button2 && !m_view.button2Enabled &&
      m_view.focus == AnalysisControl::None)
    m_view.focus = AnalysisControl::Button3;
  const AnalysisView view = m_view;
  // The focus moves once, when an operation asks for it.
  m_view.focus = AnalysisControl::None;
  return view;
}

bool DecayAnalysisLogic::SavingAllowed() const {
  return m_state->Editable && m_state->FitAvailable;
}

void DecayAnalysisLogic::SetEnabling() {
  m_view.button1Enabled = true;
  m_view.button2Enabled = SavingAllowed();
  m_view.editingEnabled = m_state->Editable;
}

void DecayAnalysisLogic::ShowResultLabels() {
  m_view.label11Text = "Lifetime = " + LifetimeEstimateText(m_state->LifetimeEstimate);
  m_view.label12Text = "Chi-squared = " + FormatFixed(m_state->ChiSquared, 6, 4);
}

void DecayAnalysisLogic::RedrawAnalysis() {
  const AnalysisState& s = *m_state;
  m_view.decayPlot = DrawDecayPlot(s);
  m_view.edit1Text = std::to_string(s.BackgroundLow);
  m_view.edit2Text = std::to_string(s.BackgroundHigh);
  m_view.edit4Text = std::to_string(s.DecayLow);
  m_view.edit5Text = std::to_string(s.DecayHigh);
  m_view.edit3Text = TimeCalibrationText(s.TimeCalibration);
  m_view.edit6Text = LifetimeEstimateText(s.LifetimeEstimate);
  m_view.upDownPositions = {s.BackgroundLow, s.BackgroundHigh, s.DecayLow, s.DecayHigh};
  m_view.residualPlot = DrawResidualPlot(s);
  const RangeCountSums sums = RangeCounts(s);
  m_view.labelAText = CountText("Prompt counts = ", sums.promptInBackground);
  m_view.labelBText = CountText("Decay counts = ", sums.decayInBackground);
  m_view.labelCText = CountText("Prompt counts = ", sums.promptInDecay);
  m_view.labelDText = CountText("Decay counts = ", sums.decayInDecay);
}

AnalysisView DecayAnalysisLogic::LoadAnalysis() {
  ::LoadAnalysis(*m_state, m_store.Record());
  ShowResultLabels();
  // The plots and count labels of the paint that follows the screen's showing.
  RedrawAnalysis();
  m_view.focus = AnalysisControl::Button1;
  return Finish();
}

AnalysisView DecayAnalysisLogic::Button1Click() {
  StoreAnalysisDefaults(*m_state, m_store);
  m_navigation.ShowScreen(kSessionControlScreen);
  return Finish();
}

AnalysisView DecayAnalysisLogic::Button2Click() {
  if (!SavingAllowed()) return Finish();
  SaveAnalysis(*m_state, m_store);
  m_navigation.ShowScreen(kSessionControlScreen);
  return Finish();
}

AnalysisView DecayAnalysisLogic::Button3Click() {
  if (!m_view.editingEnabled || !RunLifetimeFit(*m_state, m_messages)) return Finish();
  ShowResultLabels();
  RedrawAnalysis();
  return Finish();
}

AnalysisView DecayAnalysisLogic::Button4Click() {
  if (!m_view.editingEnabled || !EstimateLifetime(*m_state, m_messages)) return Finish();
  RedrawAnalysis();
  return Finish();
}

AnalysisView DecayAnalysisLogic::EditExit(AnalysisControl entry, const std::string& text,
                                          AnalysisControl focused) {
  CommitEntry(entry, text);
  return Finish(focused);
}

void DecayAnalysisLogic::CommitEntry(AnalysisControl entry, const std::string& text) {
  if (!m_view.editingEnabled) return;
  // The text the entry was last given tells an untouched entry from an edited one.
  if (entry == AnalysisControl::Edit3) {
    m_view.edit3Text = CommitTimeCalibration(*m_state, text, m_view.edit3Text);
    return;
  }
  if (entry == AnalysisControl::Edit6) {
    m_view.edit6Text = CommitLifetimeEstimate(*m_state, text, m_view.edit6Text);
    return;
  }
  const std::optional<RangeMarker> marker = MarkerOf(entry);
  if (!marker || IsUpDown(entry)) return;
  CommitRangeEntry(*m_state, *marker, text);
  RedrawAnalysis();
}

AnalysisView DecayAnalysisLogic::EditKeyPress(AnalysisControl entry, char key,
                                              const std::string& text) {
  if (key != kEnter) return Finish();
  // The focus stays in the entry.
  return EditExit(entry, text, entry);
}

AnalysisView DecayAnalysisLogic::UpDownClick(AnalysisControl upDown, int step) {
  const std::optional<RangeMarker> marker = MarkerOf(upDown);
  if (!m_view.editingEnabled || !marker || !IsUpDown(upDown)) return Finish();
  const int position = std::clamp(MarkerValue(*m_state, *marker) + std::clamp(step, -1, 1),
                                  kLowestPosition, kHighestPosition);
  SetMarker(*m_state, *marker, position);
  RedrawAnalysis();
  m_view.focus = EntryOf(*marker);
  return Finish();
}

AnalysisView DecayAnalysisLogic::PaintBox1Click(int x, AnalysisControl focused) {
  SetMarkerFromPlot(x, focused);
  return Finish();
}

void DecayAnalysisLogic::SetMarkerFromPlot(int x, AnalysisControl focused) {
  const std::optional<RangeMarker> marker = MarkerOf(focused);
  // Only an enabled entry can hold the focus.
  if (m_view.editingEnabled && marker && !IsUpDown(focused))
    SetMarker(*m_state, *marker, ChannelAtPlotColumn(x));
  RedrawAnalysis();
}
