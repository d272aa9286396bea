#pragma once

#include <optional>
#include <span>

// The Stern-Volmer analysis of a student's saved lifetimes: tau0 / tau = 1 + K [Q], so the
// slope of tau0 / tau against the quencher concentration is the quenching constant K in
// L/mol. The simulator shortens the lifetime exactly this way, so a careful student's slope
// meets the session's QuenchingFactor and tau0 its Lifetime.

struct SternVolmerPoint {
  double quencher = 0.0;  // [Q], mol/L, finite and >= 0
  double lifetime = 0.0;  // tau, ns, finite and > 0
};

// A least-squares straight line y = intercept + slope x.
struct LineFit {
  double slope = 0.0;
  double intercept = 0.0;
  // Undefined when every y is the same.
  std::optional<double> rSquared;
};

// Fits a line through the points; nothing when there are fewer than two points, when all x
// are the same, or when the result would not be finite.
std::optional<LineFit> FitLine(std::span<const double> x, std::span<const double> y);

enum class SternVolmerOutcome {
  Fitted,
  NotEnoughMeasurements,  // fewer than two points
  OneConcentration,       // two or more points, all at the same [Q]
  NoUnquenchedLifetime,   // no point at [Q] = 0 and the intercept of 1/tau is not positive
  NoFiniteLine,           // values so extreme (a damaged file) that the sums overflow
};

enum class Tau0Source {
  None,
  Measured,   // the mean lifetime of the points at [Q] = 0
  Intercept,  // 1 / the intercept of 1/tau against [Q]
};

struct SternVolmerResult {
  SternVolmerOutcome outcome = SternVolmerOutcome::NotEnoughMeasurements;
  int points = 0;
  // Known whenever tau0Source is not None, also when the line itself could not be fitted.
  double tau0 = 0.0;
  Tau0Source tau0Source = Tau0Source::None;
  int tau0Measurements = 0;  // points at [Q] = 0 that gave a measured tau0
  LineFit line;              // tau0 / tau against [Q]; meaningful when Fitted
};

// tau0 comes from the points at [Q] = 0 when there are any (their mean lifetime), otherwise
// from the intercept of 1/tau against [Q]. The points must already be usable (see
// SternVolmerPoint); nothing here divides by zero.
SternVolmerResult FitSternVolmer(std::span<const SternVolmerPoint> points);

// 100 (value - reference) / reference; nothing when the reference is zero or not finite.
std::optional<double> PercentDifference(double value, double reference);
