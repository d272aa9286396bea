/*
 * Draws one measurement of a 4 ns decay with the shared counting model, fits it with
 * FitBestLifetime, saves it into a test session record as a student's analysis, then changes it in
 * the one way each Fixture asks for. Each case then checks that GradeMeasurement raises exactly
 * the matching flag. The counting model and its decay distribution are built once per suite and
 * shared by every TEST_F. Further tests check the difference figures, a record whose ranges are
 * out of order, and how GradeNotes turns flags into text.
 */
#include "summary/measurement_grade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/uniform_random_source.h"
#include "support/class_sessions.h"
#include "support/counted_decays.h"

namespace {

// One measurement of a 4 ns decay as the photon counter counts it, analysed on the screen
// and saved, then changed in one way a supervisor should hear of.
struct Fixture {
  // Counts drawn into the decay; the 5000 case must raise FewCounts, whose note names a limit of
  // 10000 counts in the decay range.
  std::int64_t decayCounts = 50000;
  bool rangeAfterPromptPeak = false;
  double lifetimeFactor = 1.0;  // the student's lifetime over the best
  // The lifetime changed by this after the fit that gave the saved chi-squared and curve.
  float lifetimeChangedAfterFit = 0.0f;
};

class MeasurementGradeTest : public ::testing::Test {
 protected:
  // Built once for the whole suite: the decay distribution is released from its owner and held as
  // a raw pointer until TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    counted = new CountedDecays;
    decay = counted->Decay(4.0f).release();
  }
  static void TearDownTestSuite() {
    delete decay;
    delete counted;
  }

  std::unique_ptr<SessionRecord> Analysed(const Fixture& f) {
    // A fixed seed: every fixture draws the same prompt, and fixtures with equal decayCounts draw
    // the same decay, so each case differs from the careful one only in what its Fixture changes.
    UniformRandomSource random(17);
    const auto prompt =
        std::make_unique<Histogram>(DrawHistogram(counted->Prompt(), 50000, random));
    const auto counts = std::make_unique<Histogram>(DrawHistogram(*decay, f.decayCounts, random));
    StudentRanges r = RangesAsAStudentReadsThem(*prompt, *counts);
    if (f.rangeAfterPromptPeak) {
      // Channels count from 1, so the peak's channel is its index plus one, the same formula the
      // promptPeak check below uses.
      const auto peak = std::max_element(prompt->begin(), prompt->end()) - prompt->begin() + 1;
      r.decayLow = static_cast<std::int32_t>(peak) + 40;
    }
    const BestFitResult best = FitBestLifetime(
        *prompt, *counts,
        {r.backgroundLow, r.backgroundHigh, r.decayLow, r.decayHigh, kCountedChannelWidth});
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a function
    // returning void.
    EXPECT_TRUE(best.fit) << best.reason;
    // Typed into the estimate entry, which keeps four decimals.
    const float lifetime =
        static_cast<float>(std::round(best.fit->lifetime * f.lifetimeFactor * 1e4) / 1e4);
    auto record = MakeTestRecord();
    EXPECT_TRUE(SaveFittedAnalysis(
        *record, {1, 0.0f, prompt.get(), counts.get(), r.backgroundLow, r.backgroundHigh,
                  r.decayLow, r.decayHigh, kCountedChannelWidth, lifetime}));
    record->AnalysisLifetime[0] += f.lifetimeChangedAfterFit;
    return record;
  }

  static CountedDecays* counted;
  static ChannelDistribution* decay;
};

CountedDecays* MeasurementGradeTest::counted = nullptr;
ChannelDistribution* MeasurementGradeTest::decay = nullptr;

TEST_F(MeasurementGradeTest, EachFixtureRaisesItsOwnFlagAndNoOther) {
  struct Case {
    const char* what;
    Fixture fixture;
    std::vector<GradeFlag> flags;
  };
  const Case cases[] = {
      {"a careful analysis", {}, {}},
      {"a range that starts after the prompt's peak",
       {50000, true},
       {GradeFlag::RangeAfterPromptPeak}},
      {"a decay of 5,000 counts", {5000}, {GradeFlag::FewCounts}},
      {"a lifetime 5 % above the best", {50000, false, 1.05}, {GradeFlag::FarFromBest}},
      {"a lifetime changed by 0.01 ns after the fit",
       {50000, false, 1.0, 0.01f},
       {GradeFlag::SavedFitMismatch}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto record = Analysed(c.fixture);
    const MeasurementGrade grade = GradeMeasurement(*record, 1);
    ASSERT_TRUE(grade.best.fit) << grade.best.reason;
    // The whole vector is compared, so an extra flag or a missing one fails; the notes are printed
    // to show which.
    EXPECT_EQ(grade.flags, c.flags) << GradeNotes(grade);
  }
}

TEST_F(MeasurementGradeTest, TheDifferenceIsCountedInStandardErrorsAndPerCentOfTheBest) {
  const auto record = Analysed({50000, false, 1.05});
  const MeasurementGrade grade = GradeMeasurement(*record, 1);
  ASSERT_TRUE(grade.best.fit && grade.differenceInErrors && grade.differencePercent);
  const double best = grade.best.fit->lifetime;
  const double student = record->AnalysisLifetime[0];
  // The typed lifetime is rounded to four decimals, so for a best of about 4 ns the rounding moves
  // it by at most 0.00005 / 4.2, about 0.001 %, well inside 0.01.
  EXPECT_NEAR(*grade.differencePercent, 5.0, 0.01);
  EXPECT_DOUBLE_EQ(*grade.differenceInErrors, (student - best) / grade.best.fit->lifetimeError);
  EXPECT_GT(*grade.differenceInErrors, 3.0);
  EXPECT_EQ(grade.promptPeak,
            std::max_element(record->PromptCounts[0].begin(), record->PromptCounts[0].end()) -
                record->PromptCounts[0].begin() + 1);
}

// Ranges out of order (a damaged file) leave no best fit and nothing to sum; the screen's
// fit cannot be run again either.
TEST_F(MeasurementGradeTest, RangesOutOfOrderGiveAReasonAndNoRangeFlags) {
  auto record = Analysed({});
  // Putting the decay range's start on the background range's end breaks their order, as a damaged
  // file would.
  record->AnalysisDecayLow[0] = record->AnalysisBackgroundHigh[0];
  const MeasurementGrade grade = GradeMeasurement(*record, 1);
  EXPECT_FALSE(grade.best.fit);
  EXPECT_FALSE(grade.differenceInErrors);
  EXPECT_EQ(grade.flags, std::vector<GradeFlag>{GradeFlag::SavedFitMismatch});
  // rfind(..., 0) == 0 checks only that the notes begin with the best fit's reason, whose
  // background range starts at the student's 100.
  EXPECT_EQ(GradeNotes(grade).rfind("no best fit: the background range 100..", 0), 0u)
      << GradeNotes(grade);
}

TEST(GradeNotesTest, EachFlagSaysWhatToLookAt) {
  MeasurementGrade grade;
  grade.best.fit = BestFit{};
  // Set by hand so each note's text can be matched exactly: notes follow the flag order, joined by
  // "; ", and -4.26 errors reads as 4.3 standard errors.
  grade.promptPeak = 1061;
  grade.decayCounts = 4321;
  grade.differenceInErrors = -4.26;
  grade.flags = {GradeFlag::RangeAfterPromptPeak, GradeFlag::FewCounts, GradeFlag::FarFromBest,
                 GradeFlag::SavedFitMismatch};
  EXPECT_EQ(GradeNotes(grade),
            "the decay range starts after the prompt's peak (channel 1061); fewer than 10000 "
            "counts in the decay range (4321); the lifetime is 4.3 standard errors from the "
            "best; the saved curve does not match the saved lifetime");
  // With a fit and no flags the notes are empty; without a fit they are the reason after "no best
  // fit: ".
  grade.flags.clear();
  EXPECT_EQ(GradeNotes(grade), "");
  grade.best = {std::nullopt, "the decay range holds fewer than three channels"};
  EXPECT_EQ(GradeNotes(grade), "no best fit: the decay range holds fewer than three channels");
}

}  // namespace
