/*
 * Moves the decay analysis between the session record and the screen's working state. LoadAnalysis
 * resets the state, then fills it from the current measurement's slot: its saved analysis, or the
 * markers and calibration carried over from the last visit. SaveAnalysis writes that slot and then
 * calls StoreAnalysisDefaults, which copies the markers and calibration to the Last fields and
 * saves the session file.
 */
#include "analysis/analysis_record.h"

#include <cstdint>

#include "analysis/analysis_state.h"
#include "session/session_record.h"
#include "session/session_store.h"

namespace {

std::size_t MeasurementIndex(const SessionRecord& record) {
  // Measurements are numbered from 1, so measurement 3 reads element 2 of each per-measurement
  // array.
  return static_cast<std::size_t>(CurrentMeasurementOf(record) - 1);
}

// Markers as stored, or 1, 2, 3, 4 when they are not in order: every sum, every plot
// band and the fit index the histograms with them.
void LoadMarkers(AnalysisState& state, std::int32_t backgroundLow, std::int32_t backgroundHigh,
                 std::int32_t decayLow, std::int32_t decayHigh) {
  // Returning leaves whatever the state already holds, so callers reset it first. For example,
  // stored markers 10, 5, 20, 30 fail the order check and read as 1, 2, 3, 4.
  if (!MarkersInOrder(backgroundLow, backgroundHigh, decayLow, decayHigh)) return;
  state.BackgroundLow = backgroundLow;
  state.BackgroundHigh = backgroundHigh;
  state.DecayLow = decayLow;
  state.DecayHigh = decayHigh;
}

}  // namespace

void LoadAnalysis(AnalysisState& state, const SessionRecord& record) {
  // Resetting first supplies the fallback markers, and clears Editable, FitAvailable and
  // FittedWith from the previous visit.
  ResetAnalysisState(state);
  const std::size_t m = MeasurementIndex(record);
  state.Prompt = record.PromptCounts[m];
  state.Decay = record.DecayCounts[m];

  if (record.DataAnalysed[m]) {
    LoadMarkers(state, record.AnalysisBackgroundLow[m], record.AnalysisBackgroundHigh[m],
                record.AnalysisDecayLow[m], record.AnalysisDecayHigh[m]);
    state.TimeCalibration = record.AnalysisTimeCalibration[m];
    state.LifetimeEstimate = record.AnalysisLifetime[m];
    state.ChiSquared = record.AnalysisChiSquared[m];
    state.Fitted = record.FittedCurve[m];
    state.Residual = record.Residuals[m];
    // Editable stays false from the reset, so a saved analysis is shown read-only.
    return;
  }

  LoadMarkers(state, record.LastBackgroundLow, record.LastBackgroundHigh, record.LastDecayLow,
              record.LastDecayHigh);
  state.TimeCalibration = record.LastTimeCalibration;
  // Only an unanalysed measurement is editable; its estimate, chi-squared and curves stay at the
  // reset values.
  state.Editable = true;
}

void StoreAnalysisDefaults(const AnalysisState& state, SessionStore& store) {
  SessionRecord& record = store.Record();
  record.LastBackgroundLow = state.BackgroundLow;
  record.LastBackgroundHigh = state.BackgroundHigh;
  record.LastDecayLow = state.DecayLow;
  record.LastDecayHigh = state.DecayHigh;
  record.LastTimeCalibration = state.TimeCalibration;
  store.SaveSessionFile();
}

void SaveAnalysis(const AnalysisState& state, SessionStore& store) {
  SessionRecord& record = store.Record();
  const std::size_t m = MeasurementIndex(record);
  record.DataAnalysed[m] = true;
  record.AnalysisBackgroundLow[m] = state.BackgroundLow;
  record.AnalysisBackgroundHigh[m] = state.BackgroundHigh;
  record.AnalysisDecayLow[m] = state.DecayLow;
  record.AnalysisDecayHigh[m] = state.DecayHigh;
  record.AnalysisTimeCalibration[m] = state.TimeCalibration;
  record.AnalysisLifetime[m] = state.LifetimeEstimate;
  record.AnalysisChiSquared[m] = state.ChiSquared;
  record.FittedCurve[m] = state.Fitted;
  record.Residuals[m] = state.Residual;
  // The defaults come from this same state, so the next unanalysed measurement opens with these
  // markers. The file is saved once, inside StoreAnalysisDefaults.
  StoreAnalysisDefaults(state, store);
}
