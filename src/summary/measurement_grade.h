#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/session_record.h"
#include "summary/best_fit.h"

// How one saved analysis compares with the best fit of the same data, and what a
// supervisor may want to look at: whether a poor lifetime comes from the data (too few
// counts) or from the analysis (a range that cuts into the prompt, a lifetime far from the
// best, a saved curve that belongs to another lifetime).

enum class GradeFlag {
  // The decay range starts after the prompt's peak: the screen's fit then convolves only
  // the prompt's tail and misses the light sent before the range.
  RangeAfterPromptPeak,
  // Fewer than kFewCounts counts in the decay range: a lifetime from them is rough.
  FewCounts,
  // The student's lifetime lies more than kFarFromBest standard errors from the best.
  FarFromBest,
  // The screen's fit, run again from the saved markers, calibration and lifetime, does not
  // give the saved chi-squared: the curve was fitted with another lifetime or ranges.
  SavedFitMismatch,
};

inline constexpr std::int64_t kFewCounts = 10000;
inline constexpr double kFarFromBest = 3.0;

struct MeasurementGrade {
  BestFitResult best;
  // (student's lifetime - best) / best's standard error, and the same in per cent of the
  // best; known when there is a best fit and the student's lifetime is a number.
  std::optional<double> differenceInErrors;
  std::optional<double> differencePercent;
  std::int32_t promptPeak = 0;   // the first channel of the prompt's largest count
  std::int64_t decayCounts = 0;  // raw counts in the decay range, when it is in order
  std::vector<GradeFlag> flags;  // in the order of GradeFlag
};

// Grades measurement 1..10 of the record (its analysis must be saved).
MeasurementGrade GradeMeasurement(const SessionRecord& record, int measurement);

// What each flag says, for the table and the CSV.
std::string FlagText(GradeFlag flag, const MeasurementGrade& grade);

// Every flag's text, and first why there is no best fit when there is none, joined by
// "; "; empty when there is nothing to say.
std::string GradeNotes(const MeasurementGrade& grade);
