#include "summary/measurement_grade.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/analysis_state.h"
#include "analysis/lifetime_fit.h"
#include "analysis/range_markers.h"
#include "common/format_fixed.h"
#include "common/messages.h"

namespace {

// The screen's fit run again reports nothing to anyone.
class NoMessages final : public Messages {
 public:
  void ShowInfo(const std::string&) override {}
  bool AskYesNo(const std::string&, DefaultAnswer) override { return false; }
};

// The screen's fit repeats to the last bit from the same inputs (its order of rounding is
// fixed); a few units in the last place of a single are allowed, so that a file saved by
// another build of the program is not taken for another fit. A lifetime that differs by
// a hundredth of a standard error already moves the reduced chi-squared by more.
constexpr double kSameChiSquared = 1e-6;

bool SameChiSquared(float saved, float again) {
  if (!std::isfinite(saved) || !std::isfinite(again)) return false;
  const double scale = std::max(std::fabs(double{saved}), std::fabs(double{again}));
  return std::fabs(double{saved} - again) <= kSameChiSquared * scale;
}

// Whether the saved chi-squared is the one the screen's fit gives for the saved markers,
// calibration and lifetime. A fit the screen would refuse to run is no match either.
bool SavedFitRepeats(const SessionRecord& record, std::size_t m) {
  auto state = std::make_unique<AnalysisState>();
  state->Prompt = record.PromptCounts[m];
  state->Decay = record.DecayCounts[m];
  state->BackgroundLow = record.AnalysisBackgroundLow[m];
  state->BackgroundHigh = record.AnalysisBackgroundHigh[m];
  state->DecayLow = record.AnalysisDecayLow[m];
  state->DecayHigh = record.AnalysisDecayHigh[m];
  state->TimeCalibration = record.AnalysisTimeCalibration[m];
  state->LifetimeEstimate = record.AnalysisLifetime[m];
  if (!MarkersInOrder(*state)) return false;
  NoMessages messages;
  if (!RunLifetimeFit(*state, messages)) return false;
  return SameChiSquared(record.AnalysisChiSquared[m], state->ChiSquared);
}

std::int32_t PeakChannel(const Histogram& counts) {
  return static_cast<std::int32_t>(std::max_element(counts.begin(), counts.end()) -
                                   counts.begin()) +
         1;
}

}  // namespace

MeasurementGrade GradeMeasurement(const SessionRecord& record, int measurement) {
  const auto m = static_cast<std::size_t>(measurement - 1);
  MeasurementGrade grade;
  const Histogram& prompt = record.PromptCounts[m];
  const Histogram& decay = record.DecayCounts[m];
  const BestFitInputs inputs{record.AnalysisBackgroundLow[m], record.AnalysisBackgroundHigh[m],
                             record.AnalysisDecayLow[m], record.AnalysisDecayHigh[m],
                             record.AnalysisTimeCalibration[m]};
  grade.best = FitBestLifetime(prompt, decay, inputs);
  grade.promptPeak = PeakChannel(prompt);

  const double lifetime = record.AnalysisLifetime[m];
  if (grade.best.fit && std::isfinite(lifetime)) {
    const BestFit& best = *grade.best.fit;
    grade.differenceInErrors = (lifetime - best.lifetime) / best.lifetimeError;
    grade.differencePercent = 100.0 * (lifetime - best.lifetime) / best.lifetime;
  }

  // The ranges index the histograms only when they are in order.
  const bool inOrder = MarkersInOrder(inputs.backgroundLow, inputs.backgroundHigh, inputs.decayLow,
                                      inputs.decayHigh);
  if (inOrder) grade.decayCounts = SumOfChannels(decay, inputs.decayLow, inputs.decayHigh);
  if (inOrder && prompt[At(grade.promptPeak)] > 0 && inputs.decayLow > grade.promptPeak)
    grade.flags.push_back(GradeFlag::RangeAfterPromptPeak);
  if (inOrder && grade.decayCounts < kFewCounts) grade.flags.push_back(GradeFlag::FewCounts);
  if (grade.differenceInErrors && std::fabs(*grade.differenceInErrors) > kFarFromBest)
    grade.flags.push_back(GradeFlag::FarFromBest);
  if (!SavedFitRepeats(record, m)) grade.flags.push_back(GradeFlag::SavedFitMismatch);
  return grade;
}

std::string FlagText(GradeFlag flag, const MeasurementGrade& grade) {
  switch (flag) {
    case GradeFlag::RangeAfterPromptPeak:
      return "the decay range starts after the prompt's peak (channel " +
             std::to_string(grade.promptPeak) + ")";
    case GradeFlag::FewCounts:
      // No thousands separator: a spreadsheet splitting the CSV by hand should not trip on it.
      return "fewer than " + std::to_string(kFewCounts) + " counts in the decay range (" +
             std::to_string(grade.decayCounts) + ")";
    case GradeFlag::FarFromBest:
      return "the lifetime is " +
             FormatFixed(std::fabs(grade.differenceInErrors.value_or(0.0)), 0, 1) +
             " standard errors from the best";
    case GradeFlag::SavedFitMismatch:
      return "the saved curve does not match the saved lifetime";
  }
  return {};
}

std::string GradeNotes(const MeasurementGrade& grade) {
  std::string notes;
  if (!grade.best.fit) notes = "no best fit: " + grade.best.reason;
  for (const GradeFlag flag : grade.flags) {
    if (!notes.empty()) notes += "; ";
    notes += FlagText(flag, grade);
  }
  return notes;
}
