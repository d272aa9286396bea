#pragma once

#include <array>

struct SessionRecord;

// The rows of the workflow panel: step 1 is the stock solution, the other four make up
// step 2 and belong to the selected measurement.
enum WorkflowStep : int {
  kStockStep,
  kSampleStep,
  kPromptStep,
  kDecayStep,
  kAnalysisStep,
  kWorkflowStepCount
};

// One row: its tick box and its "Go" and "View" buttons.
struct StepState {
  bool ticked = false;
  bool goEnabled = false;
  bool viewEnabled = false;
  bool operator==(const StepState&) const = default;
};

// What the workflow panel shows: which boxes are ticked, which buttons and whether the
// measurement list are enabled, and which list item is selected.
struct PanelState {
  std::array<StepState, kWorkflowStepCount> steps{};
  bool listEnabled = false;
  int listIndex = 0;  // 0 selects "01"
  bool exportEnabled = false;
  bool resetEnabled = false;
  bool exitEnabled = false;
  bool operator==(const PanelState&) const = default;
};

// Everything unticked and disabled, "01" selected.
PanelState ClearedPanelState();

// The step 2 rows (sample, prompt, decay, analysis) for measurement m, 1..10, with the
// stock solution already prepared. A step that is done can only be viewed; the analysis
// can start only once both the prompt and the decay are measured.
void FillMeasurementState(const SessionRecord& record, int m, PanelState& panel);

// The whole panel for the sign-in state and the record. Before sign-in only "Exit" is
// available. A CurrentMeasurement outside 1..10, which only a damaged file can hold, is
// shown as measurement 1.
PanelState WorkflowPanelState(bool signedIn, const SessionRecord& record);
