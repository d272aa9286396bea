// How long one redraw of the spectra takes: the stock screen runs it on every paint,
// plot click, arrow click and range change (three curves of 601 segments, one peak
// search, the readouts).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "screens/stock_solution/spectra_view.h"
#include "session/session_record.h"

namespace {

void BM_DrawSpectra(benchmark::State& state) {
  auto record = std::make_unique<SessionRecord>();
  record->AbsorptionScaling = 1.0f;
  record->QuantumYield = 0.8f;
  record->StockConcentration = 4.0E-5f;
  for (int i = 0; i < kSpectrumPoints; ++i) {
    const double w = kSpectrumFirstNm + i;
    record->SolventAbsorption[static_cast<std::size_t>(i)] =
        static_cast<float>(1.5 * std::exp(-(w - 200.0) / 25.0));
    record->SoluteAbsorption[static_cast<std::size_t>(i)] =
        static_cast<float>(9000.0 * std::exp(-std::pow((w - 350.0) / 30.0, 2)));
    record->SoluteFluorescence[static_cast<std::size_t>(i)] =
        static_cast<float>(std::exp(-std::pow((w - 440.0) / 35.0, 2)));
  }
  SpectraView view;
  view.Open(*record);
  int column = 0;
  for (auto _ : state) {
    view.ClickPlot(column, *record);
    column = (column + 37) % 603;
    benchmark::DoNotOptimize(view.State().plot.data());
  }
}
BENCHMARK(BM_DrawSpectra);

}  // namespace
