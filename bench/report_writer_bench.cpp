// How long the export report of a full session takes: every section ticked, about 2.5 MB of
// text. Building it in memory is the writer's own work; writing the file adds the
// temporary file, its flush to disk and the rename.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "screens/export/report_writer.h"
#include "screens/export/scientific_format.h"
#include "session/session_record.h"

namespace {

// Fills every spectrum and every measurement with nonzero, varying values so that each ticked
// section has full-length data to print: prompt counts run j * 37 % 100000, so 0, 37, 74 and on,
// wrapping below 100000, and every analysis range spans channels 1 to kChannelCount.
std::unique_ptr<SessionRecord> FullSession() {
  auto record = std::make_unique<SessionRecord>();
  ResetSessionData(*record);
  for (std::size_t i = 0; i < kSpectrumPoints; ++i) {
    record->SolventAbsorption[i] = 2.0f / static_cast<float>(i + 1);
    record->SoluteAbsorption[i] = 32240.0f * static_cast<float>(i) / 601.0f;
    record->SoluteFluorescence[i] = 1.0f / 601.0f;
  }
  for (std::size_t m = 0; m < kMeasurementCount; ++m) {
    for (std::size_t j = 0; j < kChannelCount; ++j) {
      record->PromptCounts[m][j] = static_cast<std::int32_t>(j * 37 % 100000);
      record->DecayCounts[m][j] = static_cast<std::int32_t>(j * 53 % 100000);
      record->FittedCurve[m][j] = 1000.0f / static_cast<float>(j + 1);
      record->Residuals[m][j] = static_cast<float>(j % 7) - 3.1f;
    }
    record->AnalysisDecayLow[m] = 1;
    record->AnalysisDecayHigh[m] = kChannelCount;
  }
  return record;
}

// Ticks the spectra and every measurement's prompt, decay and analysis sections, the largest
// report the selection allows.
ExportSelection Everything() {
  ExportSelection all;
  all.sampleSpectra = true;
  all.prompt.fill(true);
  all.decay.fill(true);
  all.analysis.fill(true);
  return all;
}

void BM_FormatScientific(benchmark::State& state) {
  float value = 1.2345678e-3f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatScientific(value));
    // The value grows by 0.01 % each pass, so every call formats a different float.
    value *= 1.0001f;
  }
}
BENCHMARK(BM_FormatScientific);

void BM_WriteReportInMemory(benchmark::State& state) {
  const auto record = FullSession();
  const ExportSelection all = Everything();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The timestamp is fixed text, so every pass builds a report of the same length.
    bytes = ReportText(*record, all, "24/05/2024 14:03:07").size();
    benchmark::DoNotOptimize(bytes);
  }
  // Multiplies the last report's length by the iteration count, giving throughput in bytes per
  // second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteReportInMemory)->Unit(benchmark::kMillisecond);

// Each pass writes the same file name inside one temporary directory; the directory is created
// before the loop and removed after it.
void BM_WriteReportFile(benchmark::State& state) {
  const auto record = FullSession();
  const ExportSelection all = Everything();
  const auto dir = std::filesystem::temp_directory_path() / "kx-bench-report";
  std::filesystem::create_directories(dir);
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteReportFile(dir / "export.txt", *record, all, "now"));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteReportFile)->Unit(benchmark::kMillisecond);

}  // namespace
