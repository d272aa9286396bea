/*
 * Works out which workflow rows are ticked, and which buttons and the measurement list are
 * enabled, from the sign-in state and a SessionRecord. WorkflowPanelState starts from a cleared
 * panel and fills it in stages. FillMeasurementState then adds the four step 2 rows from the flags
 * stored for one measurement.
 */
#include "screens/session_control/workflow_panel.h"

#include <cassert>

#include "session/session_record.h"

namespace {

// Each triple is ticked, Go enabled, View enabled: a done step can only be viewed, and a step
// still to do can only be started.
constexpr StepState kDone{true, false, true};
constexpr StepState kToDo{false, true, false};
constexpr StepState kUnavailable{false, false, false};

}  // namespace

PanelState ClearedPanelState() {
  return PanelState{};
}

void FillMeasurementState(const SessionRecord& record, int m, PanelState& panel) {
  assert(m >= 1 && m <= kMeasurementCount);
  // m is 1-based while the record's arrays start at 0, so measurement 3 reads index 2.
  const auto i = static_cast<std::size_t>(m - 1);
  auto& steps = panel.steps;
  if (!record.SamplePrepared[i]) {
    steps[kSampleStep] = kToDo;
    steps[kPromptStep] = kUnavailable;
    steps[kDecayStep] = kUnavailable;
    steps[kAnalysisStep] = kUnavailable;
    return;
  }
  const bool prompt = record.PromptMeasured[i];
  const bool decay = record.DecayMeasured[i];
  steps[kSampleStep] = kDone;
  steps[kPromptStep] = prompt ? kDone : kToDo;
  steps[kDecayStep] = decay ? kDone : kToDo;
  if (record.DataAnalysed[i])
    steps[kAnalysisStep] = kDone;
  else
    steps[kAnalysisStep] = StepState{false, prompt && decay, false};
}

PanelState WorkflowPanelState(bool signedIn, const SessionRecord& record) {
  PanelState panel = ClearedPanelState();
  panel.exitEnabled = true;
  if (!signedIn) return panel;
  if (!record.StockPrepared) {
    panel.steps[kStockStep] = kToDo;
    return panel;
  }
  const int m = CurrentMeasurementOf(record);
  panel.steps[kStockStep] = kDone;
  panel.listEnabled = true;
  panel.listIndex = m - 1;
  FillMeasurementState(record, m, panel);
  panel.exportEnabled = true;
  panel.resetEnabled = true;
  return panel;
}
