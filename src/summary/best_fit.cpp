#include "summary/best_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/fit_parameters.h"

namespace {

// A model value the data contradict (a count where the model has none) costs the fit a
// large but finite amount; below this mean a channel is held at it and moves nothing.
constexpr double kSmallestMean = 1e-6;
constexpr int kMostIterations = 200;
constexpr int kMostHalvings = 40;
// Settled once the step left to take, measured in standard errors, is shorter than the
// square root of this: the lifetime then lies within 1e-5 standard errors of the minimum.
constexpr double kSettled = 1e-10;
// Near the minimum the deviance's rounding hides any further decrease; a step left of
// less than a hundredth of a standard error is then settled too.
constexpr double kSettledByRounding = 1e-4;
// A step of e in the lifetime at most, so that a poor start cannot throw the fit far off.
constexpr double kLongestLogStep = 1.0;
// Lifetimes the fit may try, in channels: from a tenth of a channel (the decay is then
// the prompt itself) to ten windows of 4096 channels (it no longer falls).
constexpr double kShortestInChannels = 0.1;
constexpr double kLongestInChannels = 10.0 * kChannelCount;

// The data of one fit. Prompt element i is channel i + 1, from channel 1 to the end of
// the decay range; data element j is channel decayLow + j.
struct Problem {
  std::vector<double> prompt;  // less its background
  std::vector<double> counts;
  std::vector<double> countsLogCounts;  // d ln d, 0 where d is 0
  std::size_t first = 0;                // prompt index of decayLow
  double background = 0.0;
  double calibration = 0.0;  // ns per channel
};

// The parameters: the amplitude and the logarithm of the lifetime in ns, which keeps
// the lifetime positive and the steps even over decades.
struct Point {
  double amplitude = 0.0;
  double logLifetime = 0.0;
};

// The deviance at a point and, with `derivatives`, the log-likelihood's gradient and the
// Fisher information: sum over the channels of (dm/da)(dm/db) / m.
struct Evaluation {
  double deviance = 0.0;
  double gradient[2] = {0.0, 0.0};
  double information[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
  double pearson = 0.0;
};

double Mean(const Histogram& counts, std::int32_t low, std::int32_t high) {
  double sum = 0.0;
  for (std::int32_t c = low; c <= high; ++c) sum += counts[At(c)];
  return sum / (high - low + 1);
}

Evaluation Evaluate(const Problem& problem, const Point& point, bool derivatives) {
  const double lifetime = std::exp(point.logLifetime);
  const double k = std::exp(-problem.calibration / lifetime);
  // dk / d(ln lifetime)
  const double kSlope = k * problem.calibration / lifetime;
  const double a = point.amplitude;

  Evaluation e;
  double conv = 0.0;
  double convSlope = 0.0;  // d conv / d(ln lifetime)
  const std::size_t n = problem.prompt.size();
  for (std::size_t i = 0; i < n; ++i) {
    convSlope = k * convSlope + kSlope * conv;
    conv = k * conv + problem.prompt[i];
    if (i < problem.first) continue;
    const std::size_t j = i - problem.first;
    const double d = problem.counts[j];
    double m = problem.background + a * conv;
    const bool held = m < kSmallestMean;
    if (held) m = kSmallestMean;
    e.deviance += 2.0 * (problem.countsLogCounts[j] - d * std::log(m) - d + m);
    if (!derivatives) continue;
    e.pearson += (d - m) * (d - m) / m;
    if (held) continue;
    const double dA = conv;
    const double dU = a * convSlope;
    const double residual = d / m - 1.0;
    e.gradient[0] += residual * dA;
    e.gradient[1] += residual * dU;
    e.information[0][0] += dA * dA / m;
    e.information[0][1] += dA * dU / m;
    e.information[1][1] += dU * dU / m;
  }
  e.information[1][0] = e.information[0][1];
  return e;
}

// The inverse of a 2 x 2 information matrix; false when it is singular.
bool Invert(const double in[2][2], double out[2][2]) {
  const double det = in[0][0] * in[1][1] - in[0][1] * in[1][0];
  if (!(det > 0.0) || !std::isfinite(det)) return false;
  out[0][0] = in[1][1] / det;
  out[1][1] = in[0][0] / det;
  out[0][1] = out[1][0] = -in[0][1] / det;
  return true;
}

// A first lifetime, in channels: how much later the decay's counts above background
// arrive on average than the prompt's light up to the end of the range. For a single
// exponential that delay is k / (1 - k) channels, about the lifetime.
double FirstLifetimeInChannels(const Problem& problem) {
  double promptSum = 0.0;
  double promptMoment = 0.0;
  for (std::size_t i = 0; i < problem.prompt.size(); ++i) {
    const double p = std::max(problem.prompt[i], 0.0);
    promptSum += p;
    promptMoment += p * static_cast<double>(i);
  }
  double decaySum = 0.0;
  double decayMoment = 0.0;
  for (std::size_t j = 0; j < problem.counts.size(); ++j) {
    const double d = std::max(problem.counts[j] - problem.background, 0.0);
    decaySum += d;
    decayMoment += d * static_cast<double>(problem.first + j);
  }
  if (!(promptSum > 0.0) || !(decaySum > 0.0)) return 1.0;
  const double delay = decayMoment / decaySum - promptMoment / promptSum;
  return std::clamp(delay, 1.0, static_cast<double>(kChannelCount));
}

// The sum of the model's convolution over the decay range at a lifetime, for the first
// amplitude.
double ConvolutionArea(const Problem& problem, double lifetime) {
  const double k = std::exp(-problem.calibration / lifetime);
  double conv = 0.0;
  double area = 0.0;
  for (std::size_t i = 0; i < problem.prompt.size(); ++i) {
    conv = k * conv + problem.prompt[i];
    if (i >= problem.first) area += conv;
  }
  return area;
}

BestFitResult NoFit(std::string reason) {
  BestFitResult result;
  result.reason = std::move(reason);
  return result;
}

std::string RangeText(std::int32_t low, std::int32_t high) {
  return std::to_string(low) + ".." + std::to_string(high);
}

}  // namespace

BestFitResult FitBestLifetime(const Histogram& prompt, const Histogram& decay,
                              const BestFitInputs& in) {
  if (!MarkersInOrder(in.backgroundLow, in.backgroundHigh, in.decayLow, in.decayHigh))
    return NoFit("the background range " + RangeText(in.backgroundLow, in.backgroundHigh) +
                 " and the decay range " + RangeText(in.decayLow, in.decayHigh) +
                 " are not in order");
  if (!TimeCalibrationValid(in.timeCalibration))
    return NoFit("the time calibration is not within 0.01..5 ns per channel");
  if (in.decayHigh - in.decayLow + 1 < 3)
    return NoFit("the decay range holds fewer than three channels");

  // Only a damaged or edited file holds a negative count.
  const auto negative = [&](const Histogram& counts, std::int32_t low) {
    return std::any_of(counts.begin() + (low - 1), counts.begin() + in.decayHigh,
                       [](std::int32_t count) { return count < 0; });
  };
  if (negative(prompt, 1) || negative(decay, in.decayLow))
    return NoFit("the histograms hold negative counts");

  Problem problem;
  problem.calibration = in.timeCalibration;
  problem.background = Mean(decay, in.backgroundLow, in.backgroundHigh);
  const double promptBackground = Mean(prompt, in.backgroundLow, in.backgroundHigh);
  problem.first = static_cast<std::size_t>(in.decayLow - 1);
  problem.prompt.resize(static_cast<std::size_t>(in.decayHigh));
  bool promptAbove = false;
  for (std::size_t i = 0; i < problem.prompt.size(); ++i) {
    problem.prompt[i] = prompt[i] - promptBackground;
    promptAbove = promptAbove || problem.prompt[i] > 0.0;
  }
  double above = 0.0;
  for (std::int32_t c = in.decayLow; c <= in.decayHigh; ++c) {
    const double d = decay[At(c)];
    problem.counts.push_back(d);
    problem.countsLogCounts.push_back(d > 0.0 ? d * std::log(d) : 0.0);
    above += d - problem.background;
  }
  if (!(above > 0.0))
    return NoFit("the decay has no counts above its background in the decay range");
  if (!promptAbove)
    return NoFit(
        "the prompt has no counts above its background up to the end of the decay "
        "range");

  const double shortest = std::log(kShortestInChannels * problem.calibration);
  const double longest = std::log(kLongestInChannels * problem.calibration);
  Point point;
  point.logLifetime = std::log(FirstLifetimeInChannels(problem) * problem.calibration);
  const double area = ConvolutionArea(problem, std::exp(point.logLifetime));
  if (!(area > 0.0)) return NoFit("the prompt leaves the model no area in the decay range");
  point.amplitude = above / area;

  Evaluation at = Evaluate(problem, point, true);
  BestFit fit;
  bool settled = false;
  for (fit.iterations = 1; fit.iterations <= kMostIterations && !settled; ++fit.iterations) {
    double inverse[2][2];
    if (!Invert(at.information, inverse)) break;
    double step[2];
    for (int r = 0; r < 2; ++r)
      step[r] = inverse[r][0] * at.gradient[0] + inverse[r][1] * at.gradient[1];
    const double decrement = step[0] * at.gradient[0] + step[1] * at.gradient[1];
    if (decrement < kSettled) {
      settled = true;
      break;
    }
    double scale = std::min(1.0, kLongestLogStep / std::fabs(step[1]));
    // A step beyond the lifetimes the fit may try stops at the bound; held at a bound while
    // the data pull beyond it, the lifetime lies outside them.
    const double target = point.logLifetime + scale * step[1];
    if (target < shortest || target > longest) {
      const double bound = target < shortest ? shortest : longest;
      if (point.logLifetime == bound)
        return NoFit(bound == shortest ? "the decay falls as fast as the prompt: there is no "
                                         "lifetime to fit"
                                       : "the decay does not fall: there is no lifetime to fit");
      scale = (bound - point.logLifetime) / step[1];
    }
    bool lowered = false;
    for (int halving = 0; halving < kMostHalvings && !lowered; ++halving, scale /= 2.0) {
      const Point next{point.amplitude + scale * step[0],
                       std::clamp(point.logLifetime + scale * step[1], shortest, longest)};
      const Evaluation there = Evaluate(problem, next, true);
      if (there.deviance < at.deviance) {
        point = next;
        at = there;
        lowered = true;
      }
    }
    if (!lowered) {
      settled = decrement < kSettledByRounding;
      break;
    }
  }
  if (!settled) return NoFit("the fit did not settle on a lifetime");

  double covariance[2][2];
  if (!Invert(at.information, covariance)) return NoFit("the fit did not settle on a lifetime");
  fit.lifetime = std::exp(point.logLifetime);
  fit.lifetimeError = fit.lifetime * std::sqrt(covariance[1][1]);
  fit.amplitude = point.amplitude;
  fit.background = problem.background;
  fit.deviance = at.deviance;
  fit.reducedChiSquared = at.pearson / static_cast<double>(problem.counts.size() - 2);
  if (!std::isfinite(fit.lifetime) || !std::isfinite(fit.lifetimeError))
    return NoFit("the fit did not settle on a lifetime");
  BestFitResult result;
  result.fit = fit;
  return result;
}
