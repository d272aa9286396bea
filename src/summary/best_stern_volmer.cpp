/*
 * Fits tau0 / tau against [Q] to lifetimes that each carry a standard error, and propagates those
 * errors to tau0, the slope and the intercept. FitBestSternVolmer finds tau0 and its derivative
 * with respect to each lifetime, then forms the weighted ratios. It fits them with WeightedLine,
 * whose per-point coefficients Apply turns into values; the same coefficients also carry the
 * errors.
 */
#include "summary/best_stern_volmer.h"

#include <algorithm>
#include <cmath>

namespace {

// A weighted straight line y = a + b x written as what it is, a linear function of the y
// values: a = sum of intercept[i] y[i] and b = sum of slope[i] y[i]. That is what lets the
// errors of the y values be carried through it.
struct LineCoefficients {
  std::vector<double> intercept;
  std::vector<double> slope;
};

// For x = {0, 1, 2} with unit weights: sum 3, mean 1, sxx 2, slope = {-0.5, 0, 0.5}, intercept =
// {0.83, 0.33, -0.17}; against y = {1, 2, 3} both give 1. x and weight must be the same length.
std::optional<LineCoefficients> WeightedLine(const std::vector<double>& x,
                                             const std::vector<double>& weight) {
  double sum = 0.0;
  double xSum = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sum += weight[i];
    xSum += weight[i] * x[i];
  }
  // An infinite weight, as from a zero error, also gives no line.
  if (!(sum > 0.0) || !std::isfinite(sum)) return std::nullopt;
  // Centred, as the concentrations are small beside their mean.
  const double xMean = xSum / sum;
  double sxx = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) sxx += weight[i] * (x[i] - xMean) * (x[i] - xMean);
  // Zero when all weighted points share one x.
  if (!(sxx > 0.0) || !std::isfinite(sxx)) return std::nullopt;
  LineCoefficients line;
  for (std::size_t i = 0; i < x.size(); ++i) {
    line.slope.push_back(weight[i] * (x[i] - xMean) / sxx);
    line.intercept.push_back(weight[i] / sum - xMean * line.slope.back());
  }
  return line;
}

double Apply(const std::vector<double>& coefficients, const std::vector<double>& y) {
  double value = 0.0;
  for (std::size_t i = 0; i < y.size(); ++i) value += coefficients[i] * y[i];
  return value;
}

}  // namespace

BestSternVolmerResult FitBestSternVolmer(std::span<const BestLifetimePoint> points) {
  BestSternVolmerResult result;
  const std::size_t n = points.size();
  result.points = static_cast<int>(n);
  std::vector<double> quencher;
  std::vector<double> tau;
  std::vector<double> error;
  for (const auto& p : points) {
    quencher.push_back(p.quencher);
    tau.push_back(p.lifetime);
    error.push_back(p.lifetimeError);
  }

  // tau0 and how it moves with each lifetime.
  std::vector<double> tau0Slope(n, 0.0);
  double unquenchedWeight = 0.0;
  // tau0Slope[j] is d tau0 / d tau[j]; it stays zero for a lifetime that does not enter tau0.
  for (std::size_t j = 0; j < n; ++j) {
    if (quencher[j] != 0.0) continue;
    unquenchedWeight += 1.0 / (error[j] * error[j]);
    ++result.tau0Measurements;
  }
  if (result.tau0Measurements > 0) {
    for (std::size_t j = 0; j < n; ++j) {
      if (quencher[j] != 0.0) continue;
      // Errors of 1 and 2 ns give shares 0.8 and 0.2 and a tau0 error of 1/sqrt(1.25) = 0.89 ns.
      tau0Slope[j] = 1.0 / (error[j] * error[j]) / unquenchedWeight;
      result.tau0 += tau0Slope[j] * tau[j];
    }
    result.tau0Error = 1.0 / std::sqrt(unquenchedWeight);
    result.tau0Source = Tau0Source::Measured;
  } else {
    // 1/tau = 1/tau0 + (K/tau0) [Q]: a rate's error is the lifetime's over tau^2.
    std::vector<double> rate;
    std::vector<double> rateWeight;
    for (std::size_t j = 0; j < n; ++j) {
      rate.push_back(1.0 / tau[j]);
      rateWeight.push_back(std::pow(tau[j], 4) / (error[j] * error[j]));
    }
    const auto line = WeightedLine(quencher, rateWeight);
    const double intercept = line ? Apply(line->intercept, rate) : 0.0;
    // Otherwise tau0Source keeps its default, and no ratios or line follow.
    if (intercept > 0.0 && std::isfinite(1.0 / intercept)) {
      result.tau0 = 1.0 / intercept;
      double variance = 0.0;
      for (std::size_t j = 0; j < n; ++j) {
        // Chain rule through tau0 = 1 / a and rate = 1 / tau; the two minus signs cancel.
        tau0Slope[j] = result.tau0 * result.tau0 * line->intercept[j] / (tau[j] * tau[j]);
        variance += tau0Slope[j] * tau0Slope[j] * error[j] * error[j];
      }
      result.tau0Error = std::sqrt(variance);
      result.tau0Source = Tau0Source::Intercept;
    }
  }

  std::vector<double> ratio;
  std::vector<double> weight;
  if (result.tau0Source != Tau0Source::None) {
    for (std::size_t i = 0; i < n; ++i) {
      ratio.push_back(result.tau0 / tau[i]);
      // Only the point's own error is used here; tau0's shared error enters the line's errors
      // below.
      const double ratioError = ratio.back() * error[i] / tau[i];
      weight.push_back(1.0 / (ratioError * ratioError));
      result.ratios.push_back({quencher[i], ratio.back(), ratioError});
    }
  }

  // Fewer than two points keep the default outcome, with the ratios already filled.
  if (n < 2) return result;
  // This is tested before the missing tau0, so a single nonzero concentration reports
  // OneConcentration.
  if (std::all_of(quencher.begin(), quencher.end(), [&](double q) { return q == quencher[0]; })) {
    result.outcome = SternVolmerOutcome::OneConcentration;
    return result;
  }
  if (result.tau0Source == Tau0Source::None) {
    result.outcome = SternVolmerOutcome::NoUnquenchedLifetime;
    return result;
  }
  const auto line = WeightedLine(quencher, weight);
  if (!line) {
    result.outcome = SternVolmerOutcome::NoFiniteLine;
    return result;
  }
  result.intercept = Apply(line->intercept, ratio);
  result.slope = Apply(line->slope, ratio);

  // How the intercept and the slope move with each lifetime, through its own point and
  // through tau0, which every point shares.
  double interceptVariance = 0.0;
  double slopeVariance = 0.0;
  for (std::size_t j = 0; j < n; ++j) {
    double interceptSlope = 0.0;
    double slopeSlope = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      // d(tau0 / tau[i]) / d tau[j]: every ratio moves through tau0, and ratio j also moves
      // through its own 1 / tau.
      double ratioSlope = tau0Slope[j] / tau[i];
      if (i == j) ratioSlope -= result.tau0 / (tau[i] * tau[i]);
      interceptSlope += line->intercept[i] * ratioSlope;
      slopeSlope += line->slope[i] * ratioSlope;
    }
    // Lifetimes count as independent, and the line's coefficients count as fixed, though its
    // weights depend on the lifetimes.
    interceptVariance += interceptSlope * interceptSlope * error[j] * error[j];
    slopeVariance += slopeSlope * slopeSlope * error[j] * error[j];
  }
  result.interceptError = std::sqrt(interceptVariance);
  result.slopeError = std::sqrt(slopeVariance);
  const bool finite = std::isfinite(result.slope) && std::isfinite(result.intercept) &&
                      std::isfinite(result.slopeError) && std::isfinite(result.interceptError);
  result.outcome = finite ? SternVolmerOutcome::Fitted : SternVolmerOutcome::NoFiniteLine;
  return result;
}

std::optional<double> SlopeDifferenceInErrors(const BestSternVolmerResult& result,
                                              double quenchingFactor) {
  // Slope 12, factor 10 and error 0.5 give 4; a zero error gives nothing rather than a division by
  // zero.
  if (result.outcome != SternVolmerOutcome::Fitted || !(result.slopeError > 0.0) ||
      !std::isfinite(quenchingFactor))
    return std::nullopt;
  return (result.slope - quenchingFactor) / result.slopeError;
}
