#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "summary/stern_volmer.h"

namespace {

// Non-finite references for PercentDifference, which must refuse them rather than return a number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// By hand: x mean 1.5, y mean 3, Sxx 5, Sxy 6, Syy 8: slope 6/5 = 1.2, intercept
// 3 - 1.2 x 1.5 = 1.2, R squared 36 / (5 x 8) = 0.9.
TEST(FitLineTest, ScatteredPointsGiveTheHandComputedLine) {
  const std::vector<double> x{0, 1, 2, 3};
  const std::vector<double> y{1, 3, 3, 5};
  const auto fit = FitLine(x, y);
  ASSERT_TRUE(fit.has_value());
  EXPECT_NEAR(fit->slope, 1.2, 1e-12);
  EXPECT_NEAR(fit->intercept, 1.2, 1e-12);
  ASSERT_TRUE(fit->rSquared.has_value());
  EXPECT_NEAR(*fit->rSquared, 0.9, 1e-12);
}

TEST(FitLineTest, NoLineThroughTooFewOrStackedPointsAndNoRSquaredForAFlatOne) {
  // Fewer than two points leave nothing to fit, so the optional comes back empty.
  EXPECT_FALSE(FitLine(std::vector<double>{}, std::vector<double>{}));
  EXPECT_FALSE(FitLine(std::vector<double>{0.5}, std::vector<double>{2}));
  // Three equal concentrations whose mean is not exactly 0.1 in binary.
  EXPECT_FALSE(FitLine(std::vector<double>{0.1, 0.1, 0.1}, std::vector<double>{1, 2, 3}));
  // Equal y values make Syy 0, so R squared would divide by zero: the line exists (slope 0,
  // intercept at the common y) but rSquared stays empty.
  const auto flat = FitLine(std::vector<double>{0, 1, 2}, std::vector<double>{2, 2, 2});
  ASSERT_TRUE(flat.has_value());
  EXPECT_EQ(flat->slope, 0.0);
  EXPECT_EQ(flat->intercept, 2.0);
  EXPECT_FALSE(flat->rSquared.has_value());
}

TEST(SternVolmerTest, Tau0IsTheLifetimeMeasuredWithoutQuencher) {
  // tau0 / tau = 1, 3, 3, 5: the line of the test above.
  const std::vector<SternVolmerPoint> points{{0, 6}, {1, 2}, {2, 2}, {3, 1.2}};
  const SternVolmerResult result = FitSternVolmer(points);
  EXPECT_EQ(result.outcome, SternVolmerOutcome::Fitted);
  // points counts every measurement, the unquenched one used for tau0 included.
  EXPECT_EQ(result.points, 4);
  EXPECT_EQ(result.tau0Source, Tau0Source::Measured);
  // Only the point at [Q] = 0 is a tau0 measurement, so tau0 is its lifetime 6 and the ratios are
  // 6/6, 6/2, 6/2 and 6/1.2.
  EXPECT_EQ(result.tau0Measurements, 1);
  EXPECT_DOUBLE_EQ(result.tau0, 6.0);
  EXPECT_NEAR(result.line.slope, 1.2, 1e-12);
  EXPECT_NEAR(result.line.intercept, 1.2, 1e-12);
  EXPECT_NEAR(*result.line.rSquared, 0.9, 1e-12);
}

TEST(SternVolmerTest, SeveralMeasurementsWithoutQuencherAreAveraged) {
  // tau0 = 5: tau0 / tau = 1.25, 0.8333, 2.5.
  const std::vector<SternVolmerPoint> points{{0, 4}, {0, 6}, {0.5, 2}};
  const SternVolmerResult result = FitSternVolmer(points);
  EXPECT_EQ(result.tau0Source, Tau0Source::Measured);
  // Lifetimes 4 and 6 at [Q] = 0 average to tau0 5, yet each still enters the fit as a point of
  // its own.
  EXPECT_EQ(result.tau0Measurements, 2);
  EXPECT_DOUBLE_EQ(result.tau0, 5.0);
  // Mean of the two ratios at 0 is 1.041667; the slope runs from there to 2.5 at 0.5.
  EXPECT_NEAR(result.line.slope, (2.5 - (1.25 + 5.0 / 6.0) / 2) / 0.5, 1e-12);
}

TEST(SternVolmerTest, WithoutAnUnquenchedMeasurementTau0ComesFromTheInterceptOfTheRates) {
  // 1/tau = 0.25 + 0.25 [Q]: tau0 = 4 and tau0 / tau = 1 + [Q].
  const std::vector<SternVolmerPoint> points{{1, 2}, {2, 4.0 / 3.0}, {3, 1}};
  const SternVolmerResult result = FitSternVolmer(points);
  EXPECT_EQ(result.outcome, SternVolmerOutcome::Fitted);
  // No point lies at [Q] = 0, so the rates 0.5, 0.75 and 1 are fitted against [Q], giving
  // intercept 0.25 and tau0 4; the ratios 2, 3 and 4 then give slope 1 and intercept 1.
  EXPECT_EQ(result.tau0Source, Tau0Source::Intercept);
  EXPECT_NEAR(result.tau0, 4.0, 1e-12);
  EXPECT_NEAR(result.line.slope, 1.0, 1e-12);
  EXPECT_NEAR(result.line.intercept, 1.0, 1e-12);
  EXPECT_NEAR(*result.line.rSquared, 1.0, 1e-12);
}

TEST(SternVolmerTest, TooFewOrUnusablePointsGiveAReasonAndNeverAnInfinity) {
  struct Case {
    const char* name;
    std::vector<SternVolmerPoint> points;
    SternVolmerOutcome outcome;
    Tau0Source tau0Source;
    double tau0;
  };
  // A measured tau0 is reported even when the fit stops afterwards: lifetimes 3 and 3.2 at [Q] = 0
  // average to 3.1 but sit at one concentration. In the last row 1e300 / 1e-300 overflows a
  // double, so no finite line exists.
  const Case cases[] = {
      {"none", {}, SternVolmerOutcome::NotEnoughMeasurements, Tau0Source::None, 0},
      {"one unquenched",
       {{0, 3}},
       SternVolmerOutcome::NotEnoughMeasurements,
       Tau0Source::Measured,
       3},
      {"one quenched", {{0.1, 2}}, SternVolmerOutcome::NotEnoughMeasurements, Tau0Source::None, 0},
      {"two at one [Q]",
       {{0.1, 2}, {0.1, 2.2}},
       SternVolmerOutcome::OneConcentration,
       Tau0Source::None,
       0},
      {"two unquenched",
       {{0, 3}, {0, 3.2}},
       SternVolmerOutcome::OneConcentration,
       Tau0Source::Measured,
       3.1},
      // 1/tau = 1 and 2.5: the rate line crosses [Q] = 0 at -0.5.
      {"negative intercept",
       {{1, 1}, {2, 0.4}},
       SternVolmerOutcome::NoUnquenchedLifetime,
       Tau0Source::None,
       0},
      {"ratios beyond a double",
       {{0, 1e300}, {1, 1e-300}},
       SternVolmerOutcome::NoFiniteLine,
       Tau0Source::Measured,
       1e300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SternVolmerResult result = FitSternVolmer(c.points);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.points, static_cast<int>(c.points.size()));
    EXPECT_EQ(result.tau0Source, c.tau0Source);
    // The tolerance scales with tau0, so 1e300 is compared relatively and a tau0 of 0 must be
    // exactly 0.
    EXPECT_NEAR(result.tau0, c.tau0, 1e-12 * c.tau0);
    // Whatever the outcome, the line fields must hold finite numbers.
    EXPECT_TRUE(std::isfinite(result.line.slope) && std::isfinite(result.line.intercept));
  }
}

TEST(SternVolmerTest, PercentDifferenceNeedsAUsableReference) {
  // The second argument is the reference: (24.31 - 22.1) / 22.1 is 10 % and (2.763 - 3.07) / 3.07
  // is -10 %.
  EXPECT_NEAR(*PercentDifference(24.31, 22.1), 10.0, 1e-9);
  EXPECT_NEAR(*PercentDifference(2.763, 3.07), -10.0, 1e-9);
  // A zero, NaN or infinite reference, like a NaN value, gives no percentage at all.
  for (const double reference : {0.0, kNaN, kInf})
    EXPECT_FALSE(PercentDifference(1.0, reference).has_value()) << reference;
  EXPECT_FALSE(PercentDifference(kNaN, 1.0).has_value());
}

}  // namespace
