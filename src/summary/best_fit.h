#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "session/session_record.h"

// The best lifetime a measurement's own data allow, as an independent judge of the
// student's: the same model as the analysis screen's fit, but fitted by Poisson maximum
// likelihood in double precision with amplitude and lifetime both free, instead of by a
// lifetime the student chooses and an amplitude that matches areas.
//
// Model, for channel j of the decay range:
//
//   model[j] = B + A * conv[j],   conv[j] = sum over i = 1..j of (prompt[i] - P) * k^(j - i),
//
// with P and B the mean prompt and decay counts over the background range and
// k = exp(-calibration / lifetime). The convolution takes the whole background-corrected
// prompt from channel 1, so a decay range that starts after the prompt's peak is still
// judged by the light the prompt sent before it. It is the first-order recursion
// conv[j] = k conv[j - 1] + (prompt[j] - P): O(n) for each trial lifetime.
//
// The fit minimises the Poisson deviance 2 sum (d ln(d / m) - (d - m)) over the decay range
// by Fisher scoring with step halving. The lifetime's standard error is the square root of
// its element of the inverse Fisher information at the minimum (the deviance's expected
// curvature), which treats the prompt as exact.

struct BestFitInputs {
  std::int32_t backgroundLow = 0;
  std::int32_t backgroundHigh = 0;
  std::int32_t decayLow = 0;
  std::int32_t decayHigh = 0;
  float timeCalibration = 0.0f;  // ns per channel
};

struct BestFit {
  double lifetime = 0.0;       // ns
  double lifetimeError = 0.0;  // ns, one standard error
  double amplitude = 0.0;
  double background = 0.0;  // B, counts per channel
  double deviance = 0.0;
  // Sum of (d - m)^2 / m over the decay range, divided by its channels less two.
  double reducedChiSquared = 0.0;
  int iterations = 0;
};

struct BestFitResult {
  std::optional<BestFit> fit;
  std::string reason;  // why the data cannot be fitted; empty when they were
};

BestFitResult FitBestLifetime(const Histogram& prompt, const Histogram& decay,
                              const BestFitInputs& inputs);
