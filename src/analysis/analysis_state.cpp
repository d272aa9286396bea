/*
 * Resets the analysis state to its defaults and copies out what a fit depends on.
 */
#include "analysis/analysis_state.h"

void ResetAnalysisState(AnalysisState& state) {
  state = AnalysisState{};
}

FitInputs FitInputsOf(const AnalysisState& state) {
  return {state.BackgroundLow, state.BackgroundHigh,  state.DecayLow,
          state.DecayHigh,     state.TimeCalibration, state.LifetimeEstimate};
}
