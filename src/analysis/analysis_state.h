#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "session/session_record.h"

// What a fit depends on besides the two histograms: the ranges, the calibration and the
// trial lifetime. A saved analysis holds them beside the results of the fit they gave.
struct FitInputs {
  std::int32_t BackgroundLow = 0;
  std::int32_t BackgroundHigh = 0;
  std::int32_t DecayLow = 0;
  std::int32_t DecayHigh = 0;
  float TimeCalibration = 0.0f;
  float LifetimeEstimate = 0.0f;

  bool operator==(const FitInputs&) const = default;
};

// The working state of the decay analysis screen: copies of the current measurement's
// prompt and decay, the fit's results, the two ranges and the two numbers the student
// enters. One instance lives as long as the screen and is refilled on every visit.
//
// Channels are numbered 1..4096 as on the screen; element c - 1 of an array holds
// channel c (see At).
struct AnalysisState {
  Histogram Prompt{};
  Histogram Decay{};
  // Fitted decay and weighted residual per channel: the last fit's over its decay range,
  // 0.0 elsewhere.
  Curve Fitted{};
  Curve Residual{};
  // The background range BackgroundLow..BackgroundHigh lies before the decay (fit) range
  // DecayLow..DecayHigh; both include their end channels (see MarkersInOrder).
  std::int32_t BackgroundLow = 1;
  std::int32_t BackgroundHigh = 2;
  std::int32_t DecayLow = 3;
  std::int32_t DecayHigh = 4;
  // Width of one channel in ns; 0.0 until the student enters one.
  float TimeCalibration = 0.0f;
  // Trial lifetime in ns that the fit uses; 0.0 until entered or estimated.
  float LifetimeEstimate = 0.0f;
  // Reduced chi-squared of the last fit.
  float ChiSquared = 0.0f;
  // The measurement is not analysed yet: ranges, calibration and estimate may change.
  bool Editable = false;
  // The last fit of this visit succeeded and nothing it depends on has changed since, so
  // the analysis may be saved: markers, calibration, estimate and results all belong to
  // that one fit.
  bool FitAvailable = false;
  // What the last successful fit ran with.
  FitInputs FittedWith{};

  bool operator==(const AnalysisState&) const = default;
};

inline constexpr std::int32_t kFirstChannel = 1;
inline constexpr std::int32_t kLastChannel = kChannelCount;

// The array element of channel c (1..4096).
constexpr std::size_t At(std::int32_t channel) {
  assert(channel >= kFirstChannel && channel <= kLastChannel);
  return static_cast<std::size_t>(channel - 1);
}

FitInputs FitInputsOf(const AnalysisState& state);

// Every value back to what a fresh visit starts from: empty histograms and curves,
// markers 1, 2, 3, 4, calibration, estimate and chi-squared 0.0, nothing editable.
void ResetAnalysisState(AnalysisState& state);

// True when 1 <= backgroundLow < backgroundHigh < decayLow < decayHigh <= 4096: the order
// every marker operation keeps, and what the sums and the fit rely on.
constexpr bool MarkersInOrder(std::int32_t backgroundLow, std::int32_t backgroundHigh,
                              std::int32_t decayLow, std::int32_t decayHigh) {
  return kFirstChannel <= backgroundLow && backgroundLow < backgroundHigh &&
         backgroundHigh < decayLow && decayLow < decayHigh && decayHigh <= kLastChannel;
}

constexpr bool MarkersInOrder(const AnalysisState& state) {
  return MarkersInOrder(state.BackgroundLow, state.BackgroundHigh, state.DecayLow, state.DecayHigh);
}
