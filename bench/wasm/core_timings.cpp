// The two timings the browser's core is held to, measured the same way in the desktop's build
// and in the WebAssembly one (run by node), so that bench/wasm/compare.mjs can put them side by
// side: the photon counter's tick at the highest rate the panel allows (about 5 million
// counts a tick) and "Analyse" over the widest decay range, 3..4096. The data are made from
// the Mersenne twister's raw draws, which both standard libraries give alike (their
// distributions do not). Prints one JSON line of medians in milliseconds.
//
//   kx_core_timings [REPEATS]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "../counting_screen.h"
#include "analysis/analysis_state.h"
#include "analysis/lifetime_fit.h"

namespace {

// The median of `repeats` runs after as many unmeasured ones: a WebAssembly engine first runs
// code compiled quickly and replaces it with optimised code once it is hot, as it is after
// a few seconds of a student's work.
template <typename Work>
double MedianMs(int repeats, Work work) {
  for (int i = 0; i < 5 * repeats; ++i) work();
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A prompt peaking at channel 300 and a 4 ns decay at 0.05 ns per channel over a background
// of three counts, with noise of about the counts' own spread.
std::unique_ptr<AnalysisState> MeasuredState() {
  auto state = std::make_unique<AnalysisState>();
  std::mt19937 engine(7);
  const auto noisy = [&engine](double expected) {
    const double uniform = static_cast<double>(engine()) / 4294967296.0;
    return static_cast<std::int32_t>(
        std::lround(expected + 3.0 + (uniform - 0.5) * 3.4 * std::sqrt(expected + 3.0)));
  };
  const double k = std::exp(-0.05 / 4.0);
  double decay = 0.0;
  for (int c = 1; c <= kChannelCount; ++c) {
    const double prompt = 20000.0 * std::exp(-((c - 300) / 12.0) * ((c - 300) / 12.0));
    decay = decay * k + 0.5 * prompt;
    state->Prompt[static_cast<std::size_t>(c - 1)] = std::max(0, noisy(prompt));
    state->Decay[static_cast<std::size_t>(c - 1)] = std::max(0, noisy(decay));
  }
  state->Editable = true;
  state->BackgroundLow = 1;
  state->BackgroundHigh = 2;
  state->DecayLow = 3;
  state->DecayHigh = kChannelCount;
  state->TimeCalibration = 0.05f;
  return state;
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

  auto screen = std::make_unique<CountingScreen>();
  screen->logic.Tick(true);  // the first tick draws the whole display
  const double tick = MedianMs(repeats, [&screen] { screen->logic.Tick(true); });
  const PhotonCountingModel& model = screen->logic.Model();
  const double counts = static_cast<double>(model.SignalCounts()) + model.DarkCounts();

  auto state = MeasuredState();
  SilentMessages messages;
  float chiSquared = 0.0f;
  const double fit = MedianMs(std::max(3, repeats / 4), [&] {
    state->LifetimeEstimate = 4.0f;
    RunLifetimeFit(*state, messages);
    chiSquared = state->ChiSquared;
  });

  std::printf(
      "{\"tickMs\": %.3f, \"countsPerTick\": %.0f, \"fitMs\": %.3f, \"chiSquared\": %.4f}\n", tick,
      counts, fit, static_cast<double>(chiSquared));
  return 0;
}
