#pragma once

#include <optional>
#include <span>
#include <vector>

#include "summary/stern_volmer.h"

// The Stern-Volmer analysis of the best fits, with their errors carried through: the judge
// of the student's slope. tau0 comes from the best lifetimes at [Q] = 0 (their mean weighted
// by 1 / error^2) or, without any, from the intercept of the weighted line of 1/tau against
// [Q]; each point tau0 / tau gets its own error, the straight line through them is weighted
// by 1 / that error^2, and the slope's and intercept's standard errors are propagated from
// the lifetimes' errors through tau0 and the line (tau0 is shared by every point, so its
// error moves them all together).

struct BestLifetimePoint {
  double quencher = 0.0;       // [Q], mol/L, finite and >= 0
  double lifetime = 0.0;       // ns, > 0
  double lifetimeError = 0.0;  // ns, > 0
};

struct RatioPoint {
  double quencher = 0.0;
  double ratio = 0.0;       // tau0 / tau
  double ratioError = 0.0;  // from the point's own lifetime error
};

struct BestSternVolmerResult {
  SternVolmerOutcome outcome = SternVolmerOutcome::NotEnoughMeasurements;
  int points = 0;
  double tau0 = 0.0;
  double tau0Error = 0.0;
  Tau0Source tau0Source = Tau0Source::None;
  int tau0Measurements = 0;
  // tau0 / tau against [Q]; meaningful when Fitted.
  double slope = 0.0;
  double slopeError = 0.0;
  double intercept = 0.0;
  double interceptError = 0.0;
  std::vector<RatioPoint> ratios;  // known whenever tau0 is
};

BestSternVolmerResult FitBestSternVolmer(std::span<const BestLifetimePoint> points);

// (slope - quenchingFactor) / slope's standard error, when both are known.
std::optional<double> SlopeDifferenceInErrors(const BestSternVolmerResult& result,
                                              double quenchingFactor);
