/*
 * Fits ordinary least-squares lines and uses them for the Stern-Volmer analysis. FitSternVolmer
 * first settles tau0, either from the points at [Q] = 0 or from a line through 1/tau. It then fits
 * tau0/tau against [Q] with FitLine and records why when no line can be fitted. PercentDifference
 * compares a result with the session's value.
 */
#include "summary/stern_volmer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Also true for an empty span, and in that case front() is never read.
bool AllEqual(std::span<const double> values) {
  return std::all_of(values.begin(), values.end(), [&](double v) { return v == values.front(); });
}

double Mean(std::span<const double> values) {
  double sum = 0.0;
  for (const double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

}  // namespace

std::optional<LineFit> FitLine(std::span<const double> x, std::span<const double> y) {
  if (x.size() != y.size() || x.size() < 2) return std::nullopt;
  // Tested on the values themselves: the mean of equal values need not equal them exactly,
  // and the spread that rounding leaves would give a slope made of noise.
  if (AllEqual(x)) return std::nullopt;

  // Centred sums: the concentrations are small beside their mean.
  const double xMean = Mean(x);
  const double yMean = Mean(y);
  double sxx = 0.0;
  double sxy = 0.0;
  double syy = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double dx = x[i] - xMean;
    const double dy = y[i] - yMean;
    sxx += dx * dx;
    sxy += dx * dy;
    syy += dy * dy;
  }
  // Also catches overflow: huge values from a damaged file make the sums infinite or NaN.
  if (!(sxx > 0.0) || !std::isfinite(sxx) || !std::isfinite(sxy)) return std::nullopt;

  LineFit fit;
  fit.slope = sxy / sxx;
  fit.intercept = yMean - fit.slope * xMean;
  if (!std::isfinite(fit.slope) || !std::isfinite(fit.intercept)) return std::nullopt;
  // rSquared is sxy² / (sxx syy). For example, (0,1) and (1,3) give sxx 0.5, sxy 1 and syy 2, so
  // the slope is 2, the intercept 1 and rSquared 1.
  if (!AllEqual(y) && syy > 0.0 && std::isfinite(syy))
    fit.rSquared = std::clamp((sxy / sxx) * (sxy / syy), 0.0, 1.0);
  return fit;
}

SternVolmerResult FitSternVolmer(std::span<const SternVolmerPoint> points) {
  SternVolmerResult result;
  result.points = static_cast<int>(points.size());

  std::vector<double> quencher;
  std::vector<double> unquenched;
  for (const auto& p : points) {
    quencher.push_back(p.quencher);
    // Only an exact zero counts as unquenched.
    if (p.quencher == 0.0) unquenched.push_back(p.lifetime);
  }

  if (!unquenched.empty()) {
    // tau0 is set before the point-count checks below, so it is reported even when no line can be
    // fitted.
    result.tau0 = Mean(unquenched);
    result.tau0Source = Tau0Source::Measured;
    result.tau0Measurements = static_cast<int>(unquenched.size());
  } else {
    std::vector<double> rates;
    for (const auto& p : points) rates.push_back(1.0 / p.lifetime);
    const auto rateLine = FitLine(quencher, rates);
    // Since 1/tau = 1/tau0 + (K/tau0)[Q], the intercept is 1/tau0; a non-positive intercept gives
    // no tau0.
    if (rateLine && rateLine->intercept > 0.0 && std::isfinite(1.0 / rateLine->intercept)) {
      result.tau0 = 1.0 / rateLine->intercept;
      result.tau0Source = Tau0Source::Intercept;
    }
  }

  if (points.size() < 2) return result;
  if (AllEqual(quencher)) {
    result.outcome = SternVolmerOutcome::OneConcentration;
    return result;
  }
  if (result.tau0Source == Tau0Source::None) {
    result.outcome = SternVolmerOutcome::NoUnquenchedLifetime;
    return result;
  }

  std::vector<double> ratio;
  // With tau0 at 10 ns, a point at 5 ns gives the ratio 2.
  for (const auto& p : points) ratio.push_back(result.tau0 / p.lifetime);
  const auto line = FitLine(quencher, ratio);
  if (!line) {
    result.outcome = SternVolmerOutcome::NoFiniteLine;
    return result;
  }
  result.outcome = SternVolmerOutcome::Fitted;
  result.line = *line;
  return result;
}

std::optional<double> PercentDifference(double value, double reference) {
  if (reference == 0.0 || !std::isfinite(reference) || !std::isfinite(value)) return std::nullopt;
  // A value of 110 against a reference of 100 gives 10.
  const double percent = 100.0 * (value - reference) / reference;
  if (!std::isfinite(percent)) return std::nullopt;
  return percent;
}
