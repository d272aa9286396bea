#include "summary/best_stern_volmer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Worked by hand: tau0 is the one lifetime at [Q] = 0, so its point is 1 with no error of
// its own, and the line through 1 and 2 has slope (tau(0) / tau(0.1) - 1) / 0.1 = 10.
// Its error: d slope / d tau(0) = 1 / (0.1 x 2) = 5 and d slope / d tau(0.1) =
// -4 / (0.1 x 4) = -10, so sqrt(25 x 0.04^2 + 100 x 0.02^2) = sqrt(0.08).
TEST(BestSternVolmerTest, TwoPointsWorkedByHand) {
  const BestLifetimePoint points[] = {{0.0, 4.0, 0.04}, {0.1, 2.0, 0.02}};
  const BestSternVolmerResult r = FitBestSternVolmer(points);
  ASSERT_EQ(r.outcome, SternVolmerOutcome::Fitted);
  EXPECT_EQ(r.tau0Source, Tau0Source::Measured);
  EXPECT_DOUBLE_EQ(r.tau0, 4.0);
  EXPECT_DOUBLE_EQ(r.tau0Error, 0.04);
  EXPECT_NEAR(r.slope, 10.0, 1e-12);
  EXPECT_NEAR(r.intercept, 1.0, 1e-12);
  EXPECT_NEAR(r.slopeError, std::sqrt(0.08), 1e-12);
  EXPECT_NEAR(r.interceptError, 0.0, 1e-12);
  ASSERT_EQ(r.ratios.size(), 2u);
  EXPECT_NEAR(r.ratios[1].ratio, 2.0, 1e-12);
  EXPECT_NEAR(r.ratios[1].ratioError, 0.02, 1e-12);  // 2 x 0.02 / 2
  EXPECT_NEAR(*SlopeDifferenceInErrors(r, 9.0), 1.0 / std::sqrt(0.08), 1e-9);
}

// The propagated errors against the spread of the line over many classes whose lifetimes
// scatter by their errors: with tau0 measured at [Q] = 0 (twice) and with tau0 from the
// intercept of 1/tau, where every point moves tau0.
TEST(BestSternVolmerTest, PropagatedErrorsMatchTheScatterOfTheLine) {
  const double tau0 = 3.07;
  const double constant = 22.1;
  const std::vector<double> withUnquenched = {0.0, 0.0, 0.02, 0.04, 0.06, 0.08, 0.1};
  const std::vector<double> withoutUnquenched = {0.02, 0.04, 0.06, 0.08, 0.1};
  for (const auto* quenchers : {&withUnquenched, &withoutUnquenched}) {
    std::vector<BestLifetimePoint> truth;
    for (const double q : *quenchers) {
      const double tau = tau0 / (1.0 + constant * q);
      truth.push_back({q, tau, 0.008 * tau});
    }
    const BestSternVolmerResult exact = FitBestSternVolmer(truth);
    ASSERT_EQ(exact.outcome, SternVolmerOutcome::Fitted);
    EXPECT_NEAR(exact.slope, constant, 1e-9);
    EXPECT_NEAR(exact.intercept, 1.0, 1e-12);

    std::mt19937 random(3);
    std::normal_distribution<double> normal;
    constexpr int kClasses = 20000;
    double slopes = 0.0, slopeSquares = 0.0, intercepts = 0.0, interceptSquares = 0.0;
    for (int c = 0; c < kClasses; ++c) {
      std::vector<BestLifetimePoint> scattered = truth;
      for (auto& p : scattered) p.lifetime += p.lifetimeError * normal(random);
      const BestSternVolmerResult r = FitBestSternVolmer(scattered);
      slopes += r.slope;
      slopeSquares += r.slope * r.slope;
      intercepts += r.intercept;
      interceptSquares += r.intercept * r.intercept;
    }
    const double slopeSpread = std::sqrt(slopeSquares / kClasses - std::pow(slopes / kClasses, 2));
    const double interceptSpread =
        std::sqrt(interceptSquares / kClasses - std::pow(intercepts / kClasses, 2));
    EXPECT_NEAR(slopeSpread / exact.slopeError, 1.0, 0.04) << quenchers->size() << " points";
    if (exact.interceptError > 1e-9)
      EXPECT_NEAR(interceptSpread / exact.interceptError, 1.0, 0.04) << quenchers->size();
    else
      EXPECT_LT(interceptSpread, 1e-9);
  }
}

TEST(BestSternVolmerTest, WithoutALineTheOutcomeSaysWhy) {
  struct Case {
    std::vector<BestLifetimePoint> points;
    SternVolmerOutcome outcome;
    Tau0Source tau0Source;
  };
  const Case cases[] = {
      {{}, SternVolmerOutcome::NotEnoughMeasurements, Tau0Source::None},
      {{{0.0, 3.0, 0.03}}, SternVolmerOutcome::NotEnoughMeasurements, Tau0Source::Measured},
      {{{0.01, 3.0, 0.03}, {0.01, 2.9, 0.03}},
       SternVolmerOutcome::OneConcentration,
       Tau0Source::None},
      // The rates 1 and 2.5 per ns rise so steeply that their line is below 0 at [Q] = 0.
      {{{0.01, 1.0, 0.01}, {0.02, 0.4, 0.004}},
       SternVolmerOutcome::NoUnquenchedLifetime,
       Tau0Source::None},
  };
  for (const auto& c : cases) {
    const BestSternVolmerResult r = FitBestSternVolmer(c.points);
    EXPECT_EQ(r.outcome, c.outcome) << c.points.size();
    EXPECT_EQ(r.tau0Source, c.tau0Source) << c.points.size();
    EXPECT_FALSE(SlopeDifferenceInErrors(r, 20.0));
  }
}

}  // namespace
