#pragma once

#include <string>
#include <string_view>

struct AnalysisState;

// The two numbers the student gives the fit: the time calibration (ns per channel) and
// the trial lifetime (ns). Entries clamp them into the ranges their hint labels state;
// the fit and the estimate check them again, because a value that was never committed
// (0.0) or came from a damaged file can still be in force.

inline constexpr float kSmallestTimeCalibration = 0.01f;
inline constexpr float kLargestTimeCalibration = 5.0f;
inline constexpr float kShortestLifetimeEstimate = 0.1f;
inline constexpr float kLongestLifetimeEstimate = 100.0f;

// Parses the calibration entry's text (text that is no number reads as 0.0), clamps it to
// 0.01..5.0 and stores it; returns the entry's new text, 7 wide with 5 decimals.
std::string CommitTimeCalibration(AnalysisState& state, std::string_view text);

// The same for the text committed from the entry that last showed `shown`. Text not edited
// since then (still equal to `shown`, even when typed back to it) stands for the value
// behind it: a calibration within 0.01..5.0 stays exactly as it is.
std::string CommitTimeCalibration(AnalysisState& state, std::string_view text,
                                  std::string_view shown);

// Parses the estimate entry's text likewise, clamps it to 0.1..100.0 and stores it; returns
// the entry's new text, 6 wide with 4 decimals (a redraw shows it again with 2).
std::string CommitLifetimeEstimate(AnalysisState& state, std::string_view text);

// The same for the estimate entry that last showed `shown`: text not edited since keeps an
// estimate within 0.1..100.0 exactly as it is ("1.41" keeps 1.415).
std::string CommitLifetimeEstimate(AnalysisState& state, std::string_view text,
                                   std::string_view shown);

// An estimate kept within 0.1..100.0, as the entry and "Auto" keep it.
float ClampedLifetimeEstimate(float lifetimeEstimate);

// What the fit accepts. The lower calibration limit sits a hair below 0.01, because the
// clamped value is the single 0.0099999998. Values that are not numbers (a damaged file)
// are refused like values out of range.
bool TimeCalibrationValid(float timeCalibration);
bool LifetimeEstimateValid(float lifetimeEstimate);

// How an entry and a redraw show the two numbers.
std::string TimeCalibrationText(float timeCalibration);    // "0.02440"
std::string LifetimeEstimateText(float lifetimeEstimate);  // "3.25"
