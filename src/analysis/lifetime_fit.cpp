#include "analysis/lifetime_fit.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/decay_convolution.h"
#include "analysis/fit_parameters.h"
#include "analysis/range_markers.h"
#include "common/messages.h"

// Every stored quantity of the fit is a single: each store below rounds with an explicit
// static_cast<float>, running sums are rounded after every addition, and whatever lies
// between two stores is worked out in double. Saved fits are compared to the last bit.

namespace {

// 1 - 1/e: the share of its counts a single exponential has delivered after one lifetime.
constexpr double kOneLifetimeShare = 0.632120558;

double D(float value) {
  return static_cast<double>(value);
}

// Mean counts per channel over the background range.
float BackgroundOf(const Histogram& counts, const AnalysisState& s) {
  const std::int32_t channels = s.BackgroundHigh - s.BackgroundLow + 1;
  return static_cast<float>(
      static_cast<double>(SumOfChannels(counts, s.BackgroundLow, s.BackgroundHigh)) / channels);
}

}  // namespace

bool RunLifetimeFit(AnalysisState& s, Messages& messages) {
  // The two numbers the student gave must be in range: the calibration first, then the
  // estimate.
  if (!TimeCalibrationValid(s.TimeCalibration)) {
    messages.ShowInfo(kInvalidTimeCalibrationMessage);
    return false;
  }
  if (!LifetimeEstimateValid(s.LifetimeEstimate)) {
    messages.ShowInfo(kInvalidLifetimeEstimateMessage);
    return false;
  }
  assert(MarkersInOrder(s));
  const std::int32_t low = s.DecayLow;
  const std::int32_t high = s.DecayHigh;
  const std::size_t n = static_cast<std::size_t>(high - low + 1);

  // Background per channel of the prompt and of the decay.
  const float promptBackground = BackgroundOf(s.Prompt, s);
  const float decayBackground = BackgroundOf(s.Decay, s);

  // Per channel of the decay range (element j holds channel low + j): the prompt less
  // its background, the decay count, and its weight 1 / count (1 where there is none).
  std::vector<float> correctedPrompt(n);
  std::vector<float> decayValue(n);
  std::vector<float> weight(n);
  for (std::size_t j = 0; j < n; ++j) {
    const std::size_t c = At(low + static_cast<std::int32_t>(j));
    correctedPrompt[j] = static_cast<float>(s.Prompt[c] - D(promptBackground));
    decayValue[j] = static_cast<float>(s.Decay[c]);
    weight[j] = decayValue[j] >= 1.0f ? static_cast<float>(1.0 / decayValue[j]) : 1.0f;
  }

  // The exponential's factor from one channel to the next: exp(-calibration / estimate).
  const float k = static_cast<float>(std::exp(D(s.TimeCalibration) * -1.0 / s.LifetimeEstimate));

  // The corrected prompt convolved with the exponential, within the decay range.
  std::vector<float> convolution(n);
  ConvolveDecay(correctedPrompt, k, convolution);

  // Areas of the model and of the decay above its background.
  float modelArea = 0.0f;
  float dataArea = 0.0f;
  for (std::size_t j = 0; j < n; ++j) {
    modelArea = static_cast<float>(D(modelArea) + convolution[j]);
    dataArea = static_cast<float>(D(dataArea) + decayValue[j] - decayBackground);
  }
  // Without model area there is no amplitude: nothing may change.
  if (modelArea == 0.0f) {
    messages.ShowInfo(kNoPromptAboveBackgroundMessage);
    return false;
  }

  // The amplitude that makes the areas equal.
  const float amplitude = static_cast<float>(D(dataArea) / modelArea);

  // Fitted curve, weighted residuals and the weighted sum of squares. Channels outside
  // this fit's decay range go back to 0.0, so the curve never carries an earlier fit's.
  s.Fitted.fill(0.0f);
  s.Residual.fill(0.0f);
  float chiSquared = 0.0f;
  for (std::size_t j = 0; j < n; ++j) {
    const std::size_t c = At(low + static_cast<std::int32_t>(j));
    s.Fitted[c] = static_cast<float>(D(amplitude) * convolution[j] + decayBackground);
    const float r = static_cast<float>(s.Decay[c] - D(s.Fitted[c]));
    s.Residual[c] = static_cast<float>(std::sqrt(D(weight[j])) * r);
    chiSquared = static_cast<float>(D(r) * r * weight[j] + chiSquared);
  }

  // The chi-squared, reduced by the degrees of freedom: the channels less one.
  s.ChiSquared = static_cast<float>(D(chiSquared) / (high - low));

  // The fit may now be saved, as long as what it ran with stays.
  s.FitAvailable = true;
  s.FittedWith = FitInputsOf(s);
  return true;
}

void ForgetOutdatedFit(AnalysisState& s) {
  if (s.FitAvailable && FitInputsOf(s) != s.FittedWith) s.FitAvailable = false;
}

bool EstimateLifetime(AnalysisState& s, Messages& messages) {
  // Only the calibration must be in range here.
  if (!TimeCalibrationValid(s.TimeCalibration)) {
    messages.ShowInfo(kInvalidTimeCalibrationMessage);
    return false;
  }
  assert(MarkersInOrder(s));

  // The first channel of the decay range holding the most counts; channel 1 when none
  // holds any.
  std::int32_t peakChannel = 1;
  std::int32_t peakCount = 0;
  for (std::int32_t c = s.DecayLow; c <= s.DecayHigh; ++c) {
    if (s.Decay[At(c)] > peakCount) {
      peakChannel = c;
      peakCount = s.Decay[At(c)];
    }
  }

  // The counts from the peak on, and the share of them one lifetime delivers.
  const std::int64_t total = SumOfChannels(s.Decay, peakChannel, s.DecayHigh);
  const auto target = static_cast<std::int64_t>(
      std::trunc(static_cast<float>(static_cast<double>(total) * kOneLifetimeShare)));

  // The last channel at which the counts from the peak are still below that share.
  std::int64_t running = 0;
  std::int32_t endChannel = peakChannel;
  for (std::int32_t c = peakChannel; c <= s.DecayHigh; ++c) {
    running += s.Decay[At(c)];
    if (running < target) endChannel = c;
  }

  // Channels to time, kept within what the estimate entry accepts.
  const auto estimate =
      static_cast<float>(static_cast<double>(endChannel - peakChannel) * s.TimeCalibration);
  s.LifetimeEstimate = ClampedLifetimeEstimate(estimate);
  return true;
}
