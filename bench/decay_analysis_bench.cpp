// How long "Analyse" takes over the widest decay range, 3..4096: the convolution takes
// about 8.4 million single-precision steps in a fixed order, on the user-interface thread.
// The plain one-source-at-a-time convolution is measured beside the fit's fast form, and
// the two plots that every marker change redraws beside both.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/decay_convolution.h"
#include "analysis/lifetime_fit.h"
#include "common/messages.h"
#include "screens/decay_analysis/analysis_plots.h"

namespace {

class SilentMessages final : public Messages {
 public:
  void ShowInfo(const std::string&) override {}
  bool AskYesNo(const std::string&, DefaultAnswer) override { return false; }
};

// A prompt peaking at channel 300 and a 4 ns decay at 0.05 ns per channel, both over a
// background of a few counts, with Poisson noise from a fixed seed.
std::unique_ptr<AnalysisState> MeasuredState(float lifetimeEstimate) {
  auto state = std::make_unique<AnalysisState>();
  std::mt19937 generator(7);
  const double k = std::exp(-0.05 / 4.0);
  double decay = 0.0;
  for (int c = 1; c <= kChannelCount; ++c) {
    const double prompt = 20000.0 * std::exp(-std::pow((c - 300) / 12.0, 2));
    decay = decay * k + 0.5 * prompt;
    state->Prompt[At(c)] = std::poisson_distribution<int>(prompt + 3.0)(generator);
    state->Decay[At(c)] = std::poisson_distribution<int>(decay + 3.0)(generator);
  }
  state->Editable = true;
  state->BackgroundLow = 1;
  state->BackgroundHigh = 2;
  state->DecayLow = 3;
  state->DecayHigh = kChannelCount;
  state->TimeCalibration = 0.05f;
  state->LifetimeEstimate = lifetimeEstimate;
  return state;
}

void BM_LifetimeFitFullRange(benchmark::State& bench) {
  const auto state = MeasuredState(static_cast<float>(bench.range(0)) / 10.0f);
  SilentMessages messages;
  for (auto _ : bench) {
    RunLifetimeFit(*state, messages);
    benchmark::DoNotOptimize(state->ChiSquared);
  }
}
// Estimates of 4 ns (the decay's own), and 0.5 ns, whose steps pass through the smallest
// (subnormal) singles before they reach 0.
BENCHMARK(BM_LifetimeFitFullRange)->Arg(40)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_ConvolvePlainFullRange(benchmark::State& bench) {
  const auto state = MeasuredState(4.0f);
  std::vector<float> prompt(kChannelCount - 2);
  for (std::size_t i = 0; i < prompt.size(); ++i)
    prompt[i] = static_cast<float>(state->Prompt[i + 2]) - 3.0f;
  std::vector<float> convolution(prompt.size());
  const auto k = static_cast<float>(std::exp(-0.05 / (static_cast<double>(bench.range(0)) / 10.0)));
  for (auto _ : bench) {
    ConvolveDecayPlain(prompt, k, convolution);
    benchmark::DoNotOptimize(convolution.data());
  }
}
BENCHMARK(BM_ConvolvePlainFullRange)->Arg(40)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_DrawAnalysisPlots(benchmark::State& bench) {
  const auto state = MeasuredState(4.0f);
  SilentMessages messages;
  RunLifetimeFit(*state, messages);
  for (auto _ : bench) {
    const PlotDisplayList decay = DrawDecayPlot(*state);
    const PlotDisplayList residuals = DrawResidualPlot(*state);
    benchmark::DoNotOptimize(decay.data());
    benchmark::DoNotOptimize(residuals.data());
  }
}
BENCHMARK(BM_DrawAnalysisPlots)->Unit(benchmark::kMicrosecond);

}  // namespace
