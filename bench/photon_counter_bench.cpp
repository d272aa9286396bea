// How long the photon counter's tick takes at the highest rate the panel allows: the
// "LD-400" lamp at 5000 kHz with both monochromators on its line at 32 nm, no filters,
// shutters open, the "Standard" detector, counting a prompt: about 5 million counts a
// tick. The tick must stay well inside its 100 ms. Compared with it: the same tick with
// every count placed by its own binary search, the count step alone in both ways and at
// smaller counts (where the search limit lies), and the rebuild with sparse and dense
// convolutions for a prompt and a decay.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "counting_screen.h"
#include "instrument/channel_sampler.h"
#include "instrument/instrument_settings.h"
#include "instrument/photon_counting_model.h"

namespace {

// Args: 0 multinomial, 1 a search per count.
void BM_PhotonCounterTick(benchmark::State& state) {
  auto screen = std::make_unique<CountingScreen>();
  const bool bySearch = state.range(0) == 1;
  screen->logic.Model().SetCountDrawing(bySearch ? CountDrawing::BySearch
                                                 : CountDrawing::Multinomial);
  for (auto _ : state) {
    const PhotonCounterView view = screen->logic.Tick(true);
    benchmark::DoNotOptimize(view.readouts.peak.data());
  }
  const PhotonCountingModel& model = screen->logic.Model();
  state.counters["counts_per_tick"] =
      static_cast<double>(model.SignalCounts()) + model.DarkCounts();
  state.SetLabel(bySearch ? "search per count" : "multinomial");
}
BENCHMARK(BM_PhotonCounterTick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The distribution of a tick of the brightest prompt.
ChannelDistribution BrightestDistribution() {
  auto record = std::make_unique<SessionRecord>();
  SetBrightestSettings(*record);
  PhotonCountingModel model;
  model.SetUpSample(true, *record);
  model.ModelRebuild(SettingsFromRecord(*record), true);
  Histogram histogram{};
  UniformRandomSource random(1);
  model.AcquisitionStep(true, histogram, random);
  return model.Distribution();
}

// Args: counts, then 0 multinomial or 1 a search per count.
void BM_DrawCounts(benchmark::State& state) {
  const ChannelDistribution p = BrightestDistribution();
  const std::int64_t counts = state.range(0);
  const CountDrawing drawing =
      state.range(1) == 1 ? CountDrawing::BySearch : CountDrawing::Multinomial;
  UniformRandomSource random(7);
  auto histogram = std::make_unique<Histogram>();
  for (auto _ : state) {
    DrawCounts(p, counts, *histogram, random, drawing);
    benchmark::DoNotOptimize(histogram->data());
  }
  state.SetLabel(drawing == CountDrawing::BySearch ? "search per count" : "multinomial");
}
BENCHMARK(BM_DrawCounts)
    ->ArgsProduct({{1000, 4096, 16384, 5000000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Args: 0 prompt or 1 decay, then 0 sparse or 1 dense.
void BM_ModelRebuild(benchmark::State& state) {
  auto record = std::make_unique<SessionRecord>();
  SetBrightestSettings(*record);
  const bool prompt = state.range(0) == 0;
  const InstrumentSettings settings = BrightestSettings();
  PhotonCountingModel model;
  model.SetConvolution(state.range(1) == 1 ? Convolution::Dense : Convolution::Sparse);
  model.SetUpSample(prompt, *record);
  for (auto _ : state) {
    model.ModelRebuild(settings, prompt);
    benchmark::DoNotOptimize(model.PhotonTimeProfile().data());
  }
  state.SetLabel(std::string(prompt ? "prompt" : "decay") +
                 (state.range(1) == 1 ? ", dense" : ", sparse"));
}
BENCHMARK(BM_ModelRebuild)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
