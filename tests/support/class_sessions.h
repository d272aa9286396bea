#pragma once

// Session records of a class at different stages, for the summary's tests and benchmark.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "analysis/analysis_state.h"
#include "analysis/lifetime_fit.h"
#include "session/sample_tables.h"
#include "support/session_files.h"

// The sample parameters session creation stores for system 1 with its defaults: the summary
// reads a file as a session only when its header is one session creation can write.
inline void SetCreatedParameters(SessionRecord& record) {
  const SystemEntry& system = SystemRow(1);
  record.SystemNumber = 1;
  record.MolecularWeight = system.MolecularWeight;
  record.SolutePercent = system.SolutePercent;
  record.AbsorptionScaling = system.AbsorptionScaling;
  record.QuantumYield = system.QuantumYield;
  record.Lifetime = system.Lifetime;
  record.TemperatureMin = system.TemperatureMin;
  record.TemperatureMax = system.TemperatureMax;
  record.QuenchingFactor = system.QuenchingFactor;
}

// Writes Sessions/<reference>.qvx as session creation leaves it, then `adjust`ed.
inline void WriteClassSession(const std::filesystem::path& workingDirectory,
                              const TestSession& session = {},
                              const RecordAdjustment& adjust = {}) {
  WriteTestSession(workingDirectory, session, [&](SessionRecord& r) {
    SetCreatedParameters(r);
    if (adjust) adjust(r);
  });
}

struct TestAnalysis {
  int measurement = 1;                 // 1..10
  float quencherConcentration = 0.0f;  // mol/L
  float lifetime = 0.0f;               // ns
  float chiSquared = 1.0f;
  float timeCalibration = 0.0244f;  // ns per channel
  std::int32_t decayLow = 120;
  std::int32_t decayHigh = 900;
};

// Marks the stock and every step of the measurement done and stores the analysis as the
// analysis screen saves it.
inline void SaveTestAnalysis(SessionRecord& record, const TestAnalysis& analysis) {
  const auto m = static_cast<std::size_t>(analysis.measurement - 1);
  record.StockPrepared = true;
  record.SamplePrepared[m] = true;
  record.PromptMeasured[m] = true;
  record.DecayMeasured[m] = true;
  record.DataAnalysed[m] = true;
  record.QuencherConcentration[m] = analysis.quencherConcentration;
  record.AnalysisLifetime[m] = analysis.lifetime;
  record.AnalysisChiSquared[m] = analysis.chiSquared;
  record.AnalysisTimeCalibration[m] = analysis.timeCalibration;
  record.AnalysisDecayLow[m] = analysis.decayLow;
  record.AnalysisDecayHigh[m] = analysis.decayHigh;
}

// A measurement with its histograms, analysed on the screen with `lifetime` as the estimate.
struct FittedAnalysis {
  int measurement = 1;                 // 1..10
  float quencherConcentration = 0.0f;  // mol/L
  const Histogram* prompt = nullptr;
  const Histogram* decay = nullptr;
  std::int32_t backgroundLow = 1;
  std::int32_t backgroundHigh = 2;
  std::int32_t decayLow = 3;
  std::int32_t decayHigh = 4;
  float timeCalibration = 0.01132f;  // ns per channel
  float lifetime = 0.0f;             // ns
};

// Stores the histograms, runs the screen's fit with the analysis's ranges, calibration and
// lifetime, and saves what it gives as "Save and Return" does. Returns false (and saves
// no analysis) when the screen would not fit.
inline bool SaveFittedAnalysis(SessionRecord& record, const FittedAnalysis& analysis) {
  const auto m = static_cast<std::size_t>(analysis.measurement - 1);
  auto state = std::make_unique<AnalysisState>();
  state->Prompt = *analysis.prompt;
  state->Decay = *analysis.decay;
  state->BackgroundLow = analysis.backgroundLow;
  state->BackgroundHigh = analysis.backgroundHigh;
  state->DecayLow = analysis.decayLow;
  state->DecayHigh = analysis.decayHigh;
  state->TimeCalibration = analysis.timeCalibration;
  state->LifetimeEstimate = analysis.lifetime;
  FakeMessages messages;
  if (!MarkersInOrder(*state) || !RunLifetimeFit(*state, messages)) return false;
  SaveTestAnalysis(
      record, {analysis.measurement, analysis.quencherConcentration, analysis.lifetime,
               state->ChiSquared, analysis.timeCalibration, analysis.decayLow, analysis.decayHigh});
  record.PromptCounts[m] = state->Prompt;
  record.DecayCounts[m] = state->Decay;
  record.AnalysisBackgroundLow[m] = analysis.backgroundLow;
  record.AnalysisBackgroundHigh[m] = analysis.backgroundHigh;
  record.FittedCurve[m] = state->Fitted;
  record.Residuals[m] = state->Residual;
  return true;
}

// Writes `count` sessions CLASS01.qvx, CLASS02.qvx, ... into Sessions/ under
// `workingDirectory`, as a class looks halfway through a lab: a quarter untouched, a
// quarter with samples and prompts only, the rest with six analysed measurements whose
// lifetimes follow the session's constants to within a few percent.
inline void WriteClassSessions(const std::filesystem::path& workingDirectory, int count) {
  for (int i = 1; i <= count; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    TestSession session{"CLASS" + number, "pw" + number, "Student " + number};
    WriteClassSession(workingDirectory, session, [&](SessionRecord& r) {
      if (i % 4 == 1) return;
      r.StockPrepared = true;
      if (i % 4 == 2) {
        for (std::size_t m = 0; m < 3; ++m) r.SamplePrepared[m] = r.PromptMeasured[m] = true;
        return;
      }
      for (int m = 1; m <= 6; ++m) {
        const float quencher = 0.02f * static_cast<float>(m - 1);
        const float scatter = 1.0f + 0.02f * static_cast<float>(std::sin(i * 7 + m));
        SaveTestAnalysis(r, {m, quencher, scatter * 3.07f / (1.0f + 22.1f * quencher)});
      }
    });
  }
}
