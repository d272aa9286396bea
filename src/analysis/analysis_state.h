#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "session/session_record.h"

// The working state of the decay analysis screen: copies of the current measurement's
// prompt and decay, the fit's results, the two ranges and the two numbers the student
// enters. One instance lives as long as the screen and is refilled on every visit.
//
// Channels are numbered 1..4096 as on the screen; element c - 1 of an array holds
// channel c (see At).
struct AnalysisState {
  Histogram Prompt{};
  Histogram Decay{};
  // Fitted decay and weighted residual per channel; a fit writes the decay range only.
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
  // A fit has succeeded during this visit, so the analysis may be saved.
  bool FitAvailable = false;

  bool operator==(const AnalysisState&) const = default;
};

inline constexpr std::int32_t kFirstChannel = 1;
inline constexpr std::int32_t kLastChannel = kChannelCount;

// The array element of channel c (1..4096).
constexpr std::size_t At(std::int32_t channel) {
  assert(channel >= kFirstChannel && channel <= kLastChannel);
  return static_cast<std::size_t>(channel - 1);
}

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
