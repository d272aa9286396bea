#include "analysis/analysis_state.h"

void ResetAnalysisState(AnalysisState& state) {
  state = AnalysisState{};
}
