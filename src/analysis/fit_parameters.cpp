#include "analysis/fit_parameters.h"

#include <algorithm>

#include "analysis/analysis_state.h"
#include "common/format_fixed.h"
#include "common/parse_decimal.h"

namespace {
constexpr double kTimeCalibrationFloor = 0.0099999;
}  // namespace

std::string CommitTimeCalibration(AnalysisState& state, std::string_view text) {
  state.TimeCalibration =
      std::clamp(ParseDecimal(text), kSmallestTimeCalibration, kLargestTimeCalibration);
  return TimeCalibrationText(state.TimeCalibration);
}

std::string CommitLifetimeEstimate(AnalysisState& state, std::string_view text) {
  state.LifetimeEstimate = ClampedLifetimeEstimate(ParseDecimal(text));
  return FormatFixed(state.LifetimeEstimate, 6, 4);
}

float ClampedLifetimeEstimate(float lifetimeEstimate) {
  return std::clamp(lifetimeEstimate, kShortestLifetimeEstimate, kLongestLifetimeEstimate);
}

// Written as "inside" rather than "not outside", so that NaN is refused too.
bool TimeCalibrationValid(float timeCalibration) {
  return timeCalibration >= kTimeCalibrationFloor && timeCalibration <= kLargestTimeCalibration;
}

bool LifetimeEstimateValid(float lifetimeEstimate) {
  return lifetimeEstimate >= kShortestLifetimeEstimate &&
         lifetimeEstimate <= kLongestLifetimeEstimate;
}

std::string TimeCalibrationText(float timeCalibration) {
  return FormatFixed(timeCalibration, 7, 5);
}

std::string LifetimeEstimateText(float lifetimeEstimate) {
  return FormatFixed(lifetimeEstimate, 4, 2);
}
