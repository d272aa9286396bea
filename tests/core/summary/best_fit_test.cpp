#include "summary/best_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "analysis/analysis_state.h"
#include "common/uniform_random_source.h"
#include "support/counted_decays.h"

namespace {

// A prompt shaped like the class's LED pulse, peaking at channel `peak`, over a rising
// background, and the decay the model makes of it: background + amplitude x the prompt
// (less its background) convolved with exp(-t / lifetime) from channel 1, rounded to
// whole counts. Large counts leave the rounding far below anything a fit would notice.
struct Measured {
  std::unique_ptr<Histogram> prompt = std::make_unique<Histogram>();
  std::unique_ptr<Histogram> decay = std::make_unique<Histogram>();
};

Measured NoiseFree(double lifetime, double calibration, int peak, double amplitude,
                   int promptBackground, int decayBackground) {
  Measured m;
  const double k = std::exp(-calibration / lifetime);
  double conv = 0.0;
  for (int c = 1; c <= kChannelCount; ++c) {
    const double x = (c - peak) / 15.0;
    const double pulse = std::round(1.0e6 * std::exp(-x * x));
    conv = k * conv + pulse;
    (*m.prompt)[At(c)] = static_cast<std::int32_t>(pulse) + promptBackground;
    (*m.decay)[At(c)] = static_cast<std::int32_t>(std::round(decayBackground + amplitude * conv));
  }
  return m;
}

TEST(BestFitTest, ADecayMadeByTheModelGivesBackItsLifetimeAndAmplitude) {
  struct Case {
    double lifetime;     // ns
    double calibration;  // ns per channel
    std::int32_t decayLow;
    std::int32_t decayHigh;
  };
  // The prompt peaks at channel 1000; the ranges start well before it, just before it,
  // and well after it, where only the convolution from channel 1 knows the light that
  // came before.
  const Case cases[] = {
      {4.0, 0.01132, 940, 2500}, {1.0, 0.01132, 990, 1400},  {1.0, 0.01132, 1100, 1500},
      {30.0, 0.05, 900, 4096},   {4.0, 0.01132, 1300, 3000}, {0.2, 0.01132, 960, 1100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.lifetime << " ns over " << c.decayLow << ".." << c.decayHigh);
    const Measured m = NoiseFree(c.lifetime, c.calibration, 1000, 0.01, 3, 7);
    const BestFitResult result =
        FitBestLifetime(*m.prompt, *m.decay,
                        {100, 800, c.decayLow, c.decayHigh, static_cast<float>(c.calibration)});
    ASSERT_TRUE(result.fit) << result.reason;
    // The calibration is stored as a single: the lifetime follows its rounding.
    const double lifetime = c.lifetime * static_cast<float>(c.calibration) / c.calibration;
    EXPECT_NEAR(result.fit->lifetime / lifetime, 1.0, 1e-4);
    EXPECT_NEAR(result.fit->amplitude / 0.01, 1.0, 1e-3);
    EXPECT_EQ(result.fit->background, 7.0);
    EXPECT_GT(result.fit->lifetimeError, 0.0);
    EXPECT_LT(result.fit->lifetimeError / lifetime, 1e-2);
    EXPECT_LT(result.fit->reducedChiSquared, 0.1);  // rounding only
  }
}

TEST(BestFitTest, DataThatCannotBeFittedGetAReasonAndNoNumber) {
  const Measured good = NoiseFree(4.0, 0.01132, 1000, 0.01, 3, 7);
  // The prompt of a measurement whose light came late, a decay that rises over the whole
  // range instead of falling, and one that is the prompt itself.
  const Measured late = NoiseFree(4.0, 0.01132, 3000, 0.01, 3, 7);
  auto rising = std::make_unique<Histogram>(*good.decay);
  for (int c = 900; c <= kChannelCount; ++c) (*rising)[At(c)] = 100 + c / 10;
  auto prompt = std::make_unique<Histogram>(*good.prompt);
  auto negative = std::make_unique<Histogram>(*good.decay);
  (*negative)[At(1500)] = -3;
  const Histogram none{};
  struct Case {
    const Histogram* prompt;
    const Histogram* decay;
    BestFitInputs inputs;
    const char* reason;
  };
  const Case cases[] = {
      {good.prompt.get(),
       good.decay.get(),
       {100, 800, 700, 2000, 0.01132f},
       "the background range 100..800 and the decay range 700..2000 are not in order"},
      {good.prompt.get(),
       good.decay.get(),
       {-7, 800, 900, 2000, 0.01132f},
       "the background range -7..800 and the decay range 900..2000 are not in order"},
      {good.prompt.get(),
       good.decay.get(),
       {100, 800, 900, 2000, 0.0f},
       "the time calibration is not within 0.01..5 ns per channel"},
      {good.prompt.get(),
       good.decay.get(),
       {100, 800, 900, 2000, std::nanf("")},
       "the time calibration is not within 0.01..5 ns per channel"},
      {good.prompt.get(),
       good.decay.get(),
       {100, 800, 900, 901, 0.01132f},
       "the decay range holds fewer than three channels"},
      {good.prompt.get(),
       &none,
       {100, 800, 900, 2000, 0.01132f},
       "the decay has no counts above its background in the decay range"},
      {&none,
       good.decay.get(),
       {100, 800, 900, 2000, 0.01132f},
       "the prompt has no counts above its background up to the end of the decay range"},
      {late.prompt.get(),
       good.decay.get(),
       {100, 800, 900, 2000, 0.01132f},
       "the prompt has no counts above its background up to the end of the decay range"},
      {good.prompt.get(),
       rising.get(),
       {100, 800, 900, 2000, 0.01132f},
       "the decay does not fall: there is no lifetime to fit"},
      {good.prompt.get(),
       prompt.get(),
       {100, 800, 900, 2000, 0.01132f},
       "the decay falls as fast as the prompt: there is no lifetime to fit"},
  };
  for (const auto& c : cases) {
    const BestFitResult result = FitBestLifetime(*c.prompt, *c.decay, c.inputs);
    EXPECT_FALSE(result.fit) << c.reason;
    EXPECT_EQ(result.reason, c.reason);
  }
}

// Figures of a set of best fits: the mean lifetime and the mean and standard deviation of
// (best - true) / standard error.
struct Spread {
  double mean = 0.0;
  double pullMean = 0.0;
  double pullDeviation = 0.0;
};

Spread SpreadOf(const std::vector<BestFit>& fits, double lifetime) {
  const double n = static_cast<double>(fits.size());
  Spread s;
  for (const BestFit& fit : fits) {
    s.mean += fit.lifetime / n;
    s.pullMean += (fit.lifetime - lifetime) / fit.lifetimeError / n;
  }
  for (const BestFit& fit : fits) {
    const double pull = (fit.lifetime - lifetime) / fit.lifetimeError - s.pullMean;
    s.pullDeviation += pull * pull / (n - 1.0);
  }
  s.pullDeviation = std::sqrt(s.pullDeviation);
  return s;
}

// The honest test of the judge: prompts and decays counted by the program's own model,
// 5e4 counts each as a hurried student records them, the seeds fixed, the ranges read off
// the data as a student reads them. Over the first twelve decays of each lifetime the best
// fit's mean lies within 0.5 % of the true lifetime and (best - true) / standard error
// spreads with a standard deviation within 0.7..1.3. Twelve decays are a weak test (an
// estimator with no bias and exact errors misses those bounds about one time in four,
// depending on the seeds), so 240 decays must meet bounds of the same power: 0.25 % and
// 0.85..1.15. The screen's own fit of the first twelve, its chi-squared minimised over the
// estimate as a careful student minimises it, is printed beside: it weights each channel by
// 1 / its count and so lies low.
TEST(BestFitValidityTest, UnbiasedWithHonestErrorsOnTheCountingModelsOwnDecays) {
  constexpr std::size_t kFew = 12;
  constexpr std::size_t kMany = 240;
  constexpr std::int64_t kCounts = 50000;
  const CountedDecays counted;
  for (const float lifetime : {1.0f, 4.0f}) {
    SCOPED_TRACE(testing::Message() << lifetime << " ns");
    const auto decayDistribution = counted.Decay(lifetime);
    std::vector<BestFit> fits;
    double screenSum = 0.0;
    for (std::size_t i = 0; i < kMany; ++i) {
      UniformRandomSource random(static_cast<std::uint32_t>(i));
      auto state = std::make_unique<AnalysisState>();
      state->Prompt = DrawHistogram(counted.Prompt(), kCounts, random);
      state->Decay = DrawHistogram(*decayDistribution, kCounts, random);
      const StudentRanges r = RangesAsAStudentReadsThem(state->Prompt, state->Decay);
      const BestFitResult best = FitBestLifetime(
          state->Prompt, state->Decay,
          {r.backgroundLow, r.backgroundHigh, r.decayLow, r.decayHigh, kCountedChannelWidth});
      ASSERT_TRUE(best.fit) << "decay " << i << ": " << best.reason;
      fits.push_back(*best.fit);
      if (i >= kFew) continue;

      state->BackgroundLow = r.backgroundLow;
      state->BackgroundHigh = r.backgroundHigh;
      state->DecayLow = r.decayLow;
      state->DecayHigh = r.decayHigh;
      state->TimeCalibration = kCountedChannelWidth;
      const double screen = ScreenFitMinimum(*state, lifetime);
      screenSum += screen;
      std::printf(
          "%3.1f ns, range %4d..%4d: best %.4f +- %.4f ns (%+5.2f SE, chi-squared %.3f); "
          "screen %.4f ns (%+5.2f %%)\n",
          lifetime, r.decayLow, r.decayHigh, best.fit->lifetime, best.fit->lifetimeError,
          (best.fit->lifetime - lifetime) / best.fit->lifetimeError, best.fit->reducedChiSquared,
          screen, 100.0 * (screen / lifetime - 1.0));
    }
    const Spread few = SpreadOf({fits.begin(), fits.begin() + kFew}, lifetime);
    const Spread many = SpreadOf(fits, lifetime);
    const double screenMean = screenSum / kFew;
    std::printf(
        "%3.1f ns, %zu decays: best fit mean %+.3f %%, (best - true) / SE mean %+.2f, "
        "standard deviation %.2f; screen's fit mean %+.3f %%\n",
        lifetime, kFew, 100.0 * (few.mean / lifetime - 1.0), few.pullMean, few.pullDeviation,
        100.0 * (screenMean / lifetime - 1.0));
    std::printf(
        "%3.1f ns, %zu decays: best fit mean %+.3f %%, (best - true) / SE mean %+.2f, "
        "standard deviation %.2f\n",
        lifetime, kMany, 100.0 * (many.mean / lifetime - 1.0), many.pullMean, many.pullDeviation);
    EXPECT_NEAR(few.mean / lifetime, 1.0, 0.005);
    EXPECT_GE(few.pullDeviation, 0.7);
    EXPECT_LE(few.pullDeviation, 1.3);
    EXPECT_NEAR(many.mean / lifetime, 1.0, 0.0025);
    EXPECT_GE(many.pullDeviation, 0.85);
    EXPECT_LE(many.pullDeviation, 1.15);
    // The screen's fit lies low, beyond anything the counts explain.
    EXPECT_LT(screenMean, few.mean);
  }
}

}  // namespace
