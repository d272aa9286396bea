/*
 * Checks WorkflowPanelState, which turns the sign-in state and a SessionRecord into ticks and
 * enabled buttons for each workflow row, plus the measurement list, Export, Reset and Exit. Each
 * entry of kPanelCases sets up a record, and its expected panel is written as short letter strings
 * that Row and SetMeasurement expand, so a case reads as flags in and letters out.
 */
#include "screens/session_control/workflow_panel.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "session/session_record.h"

namespace {

// A row written as its letters: "t" ticked, "g" Go enabled, "v" View enabled.
StepState Row(const std::string& letters) {
  // Letter order does not matter, and an empty string gives a row with nothing ticked or enabled.
  return StepState{letters.find('t') != std::string::npos, letters.find('g') != std::string::npos,
                   letters.find('v') != std::string::npos};
}

// Flags of one measurement written as letters: "s" sample, "p" prompt, "d" decay,
// "a" analysed.
void SetMeasurement(SessionRecord& record, int m, const std::string& flags) {
  // Measurements are numbered from 1, so measurement m sits at array index m - 1.
  const auto i = static_cast<std::size_t>(m - 1);
  record.SamplePrepared[i] = flags.find('s') != std::string::npos;
  record.PromptMeasured[i] = flags.find('p') != std::string::npos;
  record.DecayMeasured[i] = flags.find('d') != std::string::npos;
  record.DataAnalysed[i] = flags.find('a') != std::string::npos;
}

struct PanelCase {
  const char* name;
  bool signedIn;
  bool stockPrepared;
  int currentMeasurement;
  const char* measurement1;  // flags of measurement 1
  // Applied only when CurrentMeasurement is a valid number other than 1.
  const char* selected;      // flags of the selected measurement when it is not 1
  // Expected rows: stock, sample, prompt, decay, analysis.
  const char* rows[kWorkflowStepCount];
  bool listEnabled;
  // Zero-based position in the list: measurement 10 shows as index 9.
  int listIndex;
  bool exportAndReset;
};

// clang-format off
const PanelCase kPanelCases[] = {
    // name, signed in, stock prepared, CurrentMeasurement, flags of 1, flags of selected,
    // rows, list enabled, list index, Export and Reset
    {"before sign-in nothing but Exit, whatever the record holds", false, true, 4, "spda", "spda",
     {"", "", "", "", ""}, false, 0, false},
    {"fresh session: only step 1 Go", true, false, 1, "", "",
     {"g", "", "", "", ""}, false, 0, false},
    {"step 2 flags count for nothing before the stock solution", true, false, 1, "spda", "",
     {"g", "", "", "", ""}, false, 0, false},
    {"before the stock solution the list shows 01 whatever is selected", true, false, 4, "",
     "spda", {"g", "", "", "", ""}, false, 0, false},
    {"stock prepared, nothing of measurement 1 done", true, true, 1, "", "",
     {"tv", "g", "", "", ""}, true, 0, true},
    {"measurement 1 fully analysed", true, true, 1, "spda", "",
     {"tv", "tv", "tv", "tv", "tv"}, true, 0, true},
    {"measurement 1 analysed, 02 selected with nothing done", true, true, 2, "spda", "",
     {"tv", "g", "", "", ""}, true, 1, true},
    {"sample prepared, nothing measured", true, true, 3, "", "s",
     {"tv", "tv", "g", "g", ""}, true, 2, true},
    {"sample prepared, only the decay measured", true, true, 1, "sd", "",
     {"tv", "tv", "g", "tv", ""}, true, 0, true},
    {"sample prepared, only the prompt measured", true, true, 1, "sp", "",
     {"tv", "tv", "tv", "g", ""}, true, 0, true},
    {"prompt and decay measured: analysis Go", true, true, 10, "", "spd",
     {"tv", "tv", "tv", "tv", "g"}, true, 9, true},
    {"measurement flags without the sample count for nothing", true, true, 5, "", "pda",
     {"tv", "g", "", "", ""}, true, 4, true},
    {"damaged CurrentMeasurement 0 shows measurement 1", true, true, 0, "sd", "",
     {"tv", "tv", "g", "tv", ""}, true, 0, true},
    {"damaged CurrentMeasurement 11 shows measurement 1", true, true, 11, "sd", "",
     {"tv", "tv", "g", "tv", ""}, true, 0, true},
    {"damaged negative CurrentMeasurement shows measurement 1", true, true, INT_MIN, "sd", "",
     {"tv", "tv", "g", "tv", ""}, true, 0, true},
};
// clang-format on

TEST(WorkflowPanelState, FollowsTheStepFlagsOfTheSelectedMeasurement) {
  for (const PanelCase& c : kPanelCases) {
    SCOPED_TRACE(c.name);
    auto record = std::make_unique<SessionRecord>();
    // Starts each case from reset data, so flags of unselected measurements are clear.
    ResetSessionData(*record);
    record->StockPrepared = c.stockPrepared;
    record->CurrentMeasurement = c.currentMeasurement;
    SetMeasurement(*record, 1, c.measurement1);
    // Out-of-range numbers like 0, 11 and INT_MIN leave only measurement 1 filled, and the panel
    // is expected to fall back to it at list index 0.
    if (c.currentMeasurement >= 2 && c.currentMeasurement <= kMeasurementCount)
      SetMeasurement(*record, c.currentMeasurement, c.selected);

    PanelState expected;
    for (int step = 0; step < kWorkflowStepCount; ++step)
      expected.steps[static_cast<std::size_t>(step)] = Row(c.rows[step]);
    expected.listEnabled = c.listEnabled;
    expected.listIndex = c.listIndex;
    expected.exportEnabled = c.exportAndReset;
    expected.resetEnabled = c.exportAndReset;
    // Exit is expected enabled in every case, even before sign-in.
    expected.exitEnabled = true;

    EXPECT_EQ(WorkflowPanelState(c.signedIn, *record), expected);
  }
}

}  // namespace
