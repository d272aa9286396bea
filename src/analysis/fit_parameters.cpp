#include "analysis/fit_parameters.h"

#include <algorithm>
#include <optional>

#include "analysis/analysis_state.h"
#include "common/format_fixed.h"
#include "common/parse_decimal.h"

namespace {
constexpr double kTimeCalibrationFloor = 0.0099999;

// One of the two number entries: the value it commits, the range it clamps to and how it
// shows the value right after a commit.
struct NumberEntry {
  float AnalysisState::*value;
  float lowest;
  float highest;
  std::string (*committedText)(float);
};

// Right after a commit the estimate entry shows four decimals; a redraw shows two.
std::string CommittedEstimateText(float lifetimeEstimate) {
  return FormatFixed(lifetimeEstimate, 6, 4);
}

constexpr NumberEntry kTimeCalibrationEntry{&AnalysisState::TimeCalibration,
                                            kSmallestTimeCalibration, kLargestTimeCalibration,
                                            &TimeCalibrationText};
constexpr NumberEntry kLifetimeEstimateEntry{&AnalysisState::LifetimeEstimate,
                                             kShortestLifetimeEstimate, kLongestLifetimeEstimate,
                                             &CommittedEstimateText};

// Text that is still what the screen wrote (`shown`) shows the value behind it rounded
// ("1.41" for 1.415): read back, it would move a value the student never touched, so that
// value stays. A value outside the range is read from the text and clamped, as typed text is.
std::string Commit(const NumberEntry& entry, AnalysisState& state, std::string_view text,
                   std::optional<std::string_view> shown) {
  float& value = state.*entry.value;
  const bool untouched = shown && text == *shown && value >= entry.lowest && value <= entry.highest;
  if (!untouched) value = std::clamp(ParseDecimal(text), entry.lowest, entry.highest);
  return entry.committedText(value);
}
}  // namespace

std::string CommitTimeCalibration(AnalysisState& state, std::string_view text) {
  return Commit(kTimeCalibrationEntry, state, text, std::nullopt);
}

std::string CommitTimeCalibration(AnalysisState& state, std::string_view text,
                                  std::string_view shown) {
  return Commit(kTimeCalibrationEntry, state, text, shown);
}

std::string CommitLifetimeEstimate(AnalysisState& state, std::string_view text) {
  return Commit(kLifetimeEstimateEntry, state, text, std::nullopt);
}

std::string CommitLifetimeEstimate(AnalysisState& state, std::string_view text,
                                   std::string_view shown) {
  return Commit(kLifetimeEstimateEntry, state, text, shown);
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
