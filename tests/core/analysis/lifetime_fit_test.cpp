#include "analysis/lifetime_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/decay_convolution.h"
#include "support/fakes.h"

namespace {

// A state with background range 1..2 and decay range 3..5, calibration 0.5 ns and an
// estimate of 1 / ln 2 channels' time, so that the decay factor is exactly 0.5.
class LifetimeFitTest : public ::testing::Test {
 protected:
  LifetimeFitTest() {
    s.Editable = true;
    s.BackgroundLow = 1;
    s.BackgroundHigh = 2;
    s.DecayLow = 3;
    s.DecayHigh = 5;
    s.TimeCalibration = 0.5f;
    s.LifetimeEstimate = 0.7213475f;
  }

  void SetCounts(Histogram& counts, std::int32_t first, const std::vector<std::int32_t>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
      counts[At(first + static_cast<std::int32_t>(i))] = values[i];
  }

  // The worked example: a prompt of 10 counts in channel 3, a decay of 12, 8, 4 over a
  // background of 2.
  void SetWorkedExample() {
    SetCounts(s.Prompt, 3, {10});
    SetCounts(s.Decay, 1, {2, 2, 12, 8, 4});
  }

  bool Fit() { return RunLifetimeFit(s, messages); }

  std::unique_ptr<AnalysisState> state = std::make_unique<AnalysisState>();
  AnalysisState& s = *state;
  FakeMessages messages;
};

TEST_F(LifetimeFitTest, WorkedFitIsReproducedToTheLastBit) {
  SetWorkedExample();
  ASSERT_TRUE(Fit());
  EXPECT_EQ(s.Fitted[At(3)], 12.285715f);
  EXPECT_EQ(s.Fitted[At(4)], 7.1428576f);
  EXPECT_EQ(s.Fitted[At(5)], 4.571429f);
  EXPECT_EQ(s.Residual[At(3)], -0.08247884f);
  EXPECT_EQ(s.Residual[At(4)], 0.30304563f);
  EXPECT_EQ(s.Residual[At(5)], -0.28571439f);
  EXPECT_EQ(s.ChiSquared, 0.09013606f);
  EXPECT_TRUE(s.FitAvailable);
  EXPECT_TRUE(messages.infos.empty());
  // Outside the decay range the curve stays 0.0.
  EXPECT_EQ(s.Fitted[At(2)], 0.0f);
  EXPECT_EQ(s.Fitted[At(6)], 0.0f);
}

TEST_F(LifetimeFitTest, EachFitClearsTheCurveOutsideItsOwnRange) {
  SetCounts(s.Prompt, 3, {10});
  SetCounts(s.Decay, 1, {2, 2, 12, 8, 4, 3, 2, 2});
  s.DecayHigh = 8;
  ASSERT_TRUE(Fit());
  ASSERT_NE(s.Fitted[At(7)], 0.0f);
  ASSERT_NE(s.Residual[At(8)], 0.0f);
  // Narrowed and fitted again: the wider fit's channels 6..8 must not stay beside it.
  s.DecayHigh = 5;
  ASSERT_TRUE(Fit());
  EXPECT_EQ(s.Fitted[At(3)], 12.285715f);
  for (std::int32_t c : {6, 7, 8}) {
    EXPECT_EQ(s.Fitted[At(c)], 0.0f) << c;
    EXPECT_EQ(s.Residual[At(c)], 0.0f) << c;
  }
  EXPECT_EQ(s.FittedWith, FitInputsOf(s));
}

TEST_F(LifetimeFitTest, AFitIsForgottenOnceWhatItRanWithChanges) {
  SetWorkedExample();
  ASSERT_TRUE(Fit());
  ForgetOutdatedFit(s);
  EXPECT_TRUE(s.FitAvailable);
  s.LifetimeEstimate = std::nextafter(s.LifetimeEstimate, 1.0f);
  ForgetOutdatedFit(s);
  EXPECT_FALSE(s.FitAvailable);
  // Put back, it stays forgotten until the next fit.
  s.LifetimeEstimate = 0.7213475f;
  ForgetOutdatedFit(s);
  EXPECT_FALSE(s.FitAvailable);
  ASSERT_TRUE(Fit());
  EXPECT_TRUE(s.FitAvailable);
}

TEST_F(LifetimeFitTest, DecayThatIsExactlyTheModelGivesChiSquaredZero) {
  // Convolution 8, 4, 2, 1 over a decay background of 1; the decay is 1 + 2 x that.
  s.DecayHigh = 6;
  SetCounts(s.Prompt, 3, {8});
  SetCounts(s.Decay, 1, {1, 1, 17, 9, 5, 3});
  ASSERT_TRUE(Fit());
  EXPECT_EQ(s.ChiSquared, 0.0f);
  for (std::int32_t c = 3; c <= 6; ++c) {
    EXPECT_EQ(s.Fitted[At(c)], static_cast<float>(s.Decay[At(c)])) << c;
    EXPECT_EQ(s.Residual[At(c)], 0.0f) << c;
  }
}

// The amplitude matches areas, it is no least-squares amplitude: over the decay range the
// fitted curve holds as many counts as the decay.
TEST_F(LifetimeFitTest, FittedCurveHoldsTheDecaysCountsOverTheRange) {
  s.DecayHigh = 40;
  s.LifetimeEstimate = 3.0f;
  SetCounts(s.Prompt, 1, {2, 4, 50, 400, 90, 8, 3});
  std::mt19937 generator(5);
  for (std::int32_t c = 1; c <= 40; ++c)
    s.Decay[At(c)] = std::poisson_distribution<int>(300.0 * std::exp(-c / 6.0) + 2.0)(generator);
  ASSERT_TRUE(Fit());
  double fitted = 0.0;
  double counts = 0.0;
  for (std::int32_t c = 3; c <= 40; ++c) {
    fitted += s.Fitted[At(c)];
    counts += s.Decay[At(c)];
  }
  EXPECT_NEAR(fitted, counts, counts * 1.0E-6);
}

TEST_F(LifetimeFitTest, TwoChannelRangeDividesTheWeightedSumByOne) {
  s.DecayHigh = 4;
  SetWorkedExample();
  ASSERT_TRUE(Fit());
  const double r3 = s.Residual[At(3)];
  const double r4 = s.Residual[At(4)];
  EXPECT_NEAR(s.ChiSquared, r3 * r3 + r4 * r4, 1.0E-6);
}

TEST_F(LifetimeFitTest, ChannelWithoutCountsWeighsOneAndShowsMinusTheFittedValue) {
  SetCounts(s.Prompt, 3, {10});
  SetCounts(s.Decay, 3, {12, 0, 4});
  ASSERT_TRUE(Fit());
  EXPECT_GT(s.Fitted[At(4)], 0.0f);
  EXPECT_EQ(s.Residual[At(4)], -s.Fitted[At(4)]);
}

TEST_F(LifetimeFitTest, PromptBelowItsBackgroundStillFitsWithANegativeAmplitude) {
  // A prompt background of 5 against 2 counts in the decay range: the corrected prompt is
  // -3 everywhere, the model area negative, the decay area positive.
  // Convolution -3, -4.5, -5.25; amplitude 15 / -12.75.
  SetCounts(s.Prompt, 1, {5, 5, 2, 2, 2});
  SetCounts(s.Decay, 1, {1, 1, 9, 6, 3});
  ASSERT_TRUE(Fit());
  EXPECT_NEAR(s.Fitted[At(3)], 1.0 + 3.0 * 15.0 / 12.75, 1.0E-5);
  EXPECT_NEAR(s.Fitted[At(5)], 1.0 + 5.25 * 15.0 / 12.75, 1.0E-5);
}

TEST_F(LifetimeFitTest, PromptOutsideTheDecayRangeDoesNotEnterTheModel) {
  s.BackgroundLow = 1;
  s.BackgroundHigh = 3;
  s.DecayLow = 10;
  s.DecayHigh = 20;
  SetCounts(s.Decay, 10, {50, 40, 30, 22, 16, 12, 9, 7, 5, 4, 3});
  SetCounts(s.Prompt, 10, {30, 5});
  ASSERT_TRUE(Fit());
  const AnalysisState before = s;

  // A prompt peak before the decay range and counts after it change nothing.
  SetCounts(s.Prompt, 5, {100, 900, 400});
  SetCounts(s.Prompt, 21, {77, 3000});
  ASSERT_TRUE(Fit());
  EXPECT_EQ(s.Fitted, before.Fitted);
  EXPECT_EQ(s.Residual, before.Residual);
  EXPECT_EQ(s.ChiSquared, before.ChiSquared);
}

TEST_F(LifetimeFitTest, RefusesCalibrationFirstThenEstimateAndChangesNothing) {
  SetWorkedExample();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float calibration;
    float estimate;
    const char* message;
  };
  const Case cases[] = {
      {0.0f, 0.0f, "Invalid time calibration."},  // nothing entered yet
      {0.5f, 0.0f, "Invalid lifetime estimate."},
      {0.0099998f, 1.0f, "Invalid time calibration."},
      {5.0000005f, 1.0f, "Invalid time calibration."},
      {0.5f, 0.099999994f, "Invalid lifetime estimate."},
      {0.5f, 100.00001f, "Invalid lifetime estimate."},
      // From a damaged file.
      {nan, 1.0f, "Invalid time calibration."},
      {inf, 1.0f, "Invalid time calibration."},
      {0.5f, nan, "Invalid lifetime estimate."},
      {0.5f, -inf, "Invalid lifetime estimate."},
  };
  for (const Case& c : cases) {
    s.TimeCalibration = c.calibration;
    s.LifetimeEstimate = c.estimate;
    s.ChiSquared = 7.0f;
    messages.infos.clear();
    EXPECT_FALSE(Fit());
    EXPECT_EQ(messages.infos, std::vector<std::string>{c.message})
        << c.calibration << " " << c.estimate;
    EXPECT_EQ(s.ChiSquared, 7.0f);
    EXPECT_EQ(s.Fitted[At(3)], 0.0f);
    EXPECT_FALSE(s.FitAvailable);
  }
}

TEST_F(LifetimeFitTest, ValuesTheEntriesClampToAreAccepted) {
  SetWorkedExample();
  const std::pair<float, float> accepted[] = {{0.01f, 0.1f}, {5.0f, 100.0f}, {0.0099999f, 1.0f}};
  for (const auto& [calibration, estimate] : accepted) {
    s.TimeCalibration = calibration;
    s.LifetimeEstimate = estimate;
    EXPECT_TRUE(Fit()) << calibration << " " << estimate;
  }
  EXPECT_TRUE(messages.infos.empty());
}

// Without prompt counts above the prompt's background inside the decay range the model
// has no area and the amplitude no value: the student is told, and nothing changes.
TEST_F(LifetimeFitTest, PromptWithoutCountsAboveBackgroundIsReportedAndChangesNothing) {
  SetCounts(s.Decay, 1, {2, 2, 12, 8, 4});
  for (const std::int32_t flat : {0, 6}) {
    s.Prompt.fill(flat);
    const AnalysisState before = s;
    messages.infos.clear();
    EXPECT_FALSE(Fit());
    EXPECT_EQ(messages.infos, std::vector<std::string>{kNoPromptAboveBackgroundMessage});
    EXPECT_EQ(s, before);
  }
}

TEST_F(LifetimeFitTest, FullRangeOfLargeCountsStaysFinite) {
  s.BackgroundLow = 1;
  s.BackgroundHigh = 2;
  s.DecayLow = 3;
  s.DecayHigh = kChannelCount;
  s.Prompt.fill(std::numeric_limits<std::int32_t>::max());
  s.Prompt[At(100)] = 0;
  s.Decay.fill(std::numeric_limits<std::int32_t>::max());
  ASSERT_TRUE(Fit());
  EXPECT_TRUE(std::isfinite(s.ChiSquared));
  EXPECT_TRUE(std::isfinite(s.Fitted[At(kChannelCount)]));
}

// "Auto": from the first highest channel of the decay range, the time until the counts
// from there on first reach 1 - 1/e of their total.
TEST_F(LifetimeFitTest, EstimateFollowsTheCountsFromThePeak) {
  s.DecayLow = 10;
  s.DecayHigh = 40;
  SetCounts(s.Decay, 19, {5, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
  ASSERT_TRUE(EstimateLifetime(s, messages));
  // Peak 20, total 550, target 347; 340 counts by channel 23.
  EXPECT_EQ(s.LifetimeEstimate, 1.5f);
  EXPECT_TRUE(messages.infos.empty());
}

TEST_F(LifetimeFitTest, EstimateIsKeptWithinTheEntrysRange) {
  s.DecayLow = 10;
  s.DecayHigh = 100;
  struct Case {
    float calibration;
    std::vector<std::int32_t> counts;  // from channel 20
    float estimate;
  };
  const std::vector<std::int32_t> flat(40, 10);
  const Case cases[] = {
      {0.5f, {1000}, 0.1f},  // all counts in one channel: no time at all
      {5.0f, flat, 100.0f},  // 24 channels of 5 ns
      {0.2f, flat, 4.8f},
  };
  for (const Case& c : cases) {
    s.Decay.fill(0);
    SetCounts(s.Decay, 20, c.counts);
    s.TimeCalibration = c.calibration;
    ASSERT_TRUE(EstimateLifetime(s, messages));
    EXPECT_EQ(s.LifetimeEstimate, c.estimate) << c.calibration;
  }
}

TEST_F(LifetimeFitTest, EstimateNeedsAValidCalibrationOnly) {
  s.LifetimeEstimate = 0.0f;
  s.TimeCalibration = 0.0f;
  s.DecayHigh = 6;
  SetCounts(s.Decay, 3, {2, 2, 2, 2});  // target 5 of 8 counts: one channel from the peak
  EXPECT_FALSE(EstimateLifetime(s, messages));
  EXPECT_EQ(messages.infos, std::vector<std::string>{"Invalid time calibration."});
  EXPECT_EQ(s.LifetimeEstimate, 0.0f);

  s.TimeCalibration = 1.0f;
  EXPECT_TRUE(EstimateLifetime(s, messages));
  EXPECT_EQ(s.LifetimeEstimate, 1.0f);
}

}  // namespace
