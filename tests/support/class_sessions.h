#pragma once

// Session records of a class at different stages, for the summary's tests and benchmark.

#include <cmath>
#include <filesystem>
#include <string>

#include "support/session_files.h"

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

// Writes `count` sessions CLASS01.qvx, CLASS02.qvx, ... into Sessions/ under
// `workingDirectory`, as a class looks halfway through a lab: a quarter untouched, a
// quarter with samples and prompts only, the rest with six analysed measurements whose
// lifetimes follow the session's constants to within a few percent.
inline void WriteClassSessions(const std::filesystem::path& workingDirectory, int count) {
  for (int i = 1; i <= count; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    TestSession session{"CLASS" + number, "pw" + number, "Student " + number};
    WriteTestSession(workingDirectory, session, [&](SessionRecord& r) {
      r.Lifetime = 3.07f;
      r.QuenchingFactor = 22.1f;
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
