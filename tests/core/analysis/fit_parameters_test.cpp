/*
 * Tests how the calibration and lifetime-estimate entries turn text into a stored value and into
 * the text shown back. Each value is clamped to its range, 0.01..5 for the calibration and
 * 0.1..100 for the estimate, and unreadable, empty or trailing-garbage text falls to the low
 * bound. When the screen's own written text is passed along unchanged, the unrounded value behind
 * it is kept.
 */
#include "analysis/fit_parameters.h"

#include <gtest/gtest.h>

#include <memory>

#include "analysis/analysis_state.h"

namespace {

// The text typed into the entry, the text the commit returns for display, and the float it stores.
struct EntryCase {
  const char* typed;
  const char* shown;
  float stored;
};

TEST(FitParameters, CalibrationEntryClampsToItsRange) {
  // For example, "7" lies above 5 and shows "5.00000", and "1e999" also ends at the top bound.
  // Surrounding spaces are accepted, but "0.0244 x" falls to the low bound.
  const EntryCase cases[] = {
      {"7", "5.00000", 5.0f},          {"0.001", "0.01000", 0.01f},
      {"x", "0.01000", 0.01f},         {"0.0244", "0.02440", 0.0244f},
      {"", "0.01000", 0.01f},          {"-3", "0.01000", 0.01f},
      {"1e999", "5.00000", 5.0f},      {" 2.5", "2.50000", 2.5f},
      {"0.01", "0.01000", 0.01f},      {"5", "5.00000", 5.0f},
      {"0.0244 ", "0.02440", 0.0244f}, {"0.0244 x", "0.01000", 0.01f},
  };
  auto state = std::make_unique<AnalysisState>();
  for (const EntryCase& c : cases) {
    EXPECT_EQ(CommitTimeCalibration(*state, c.typed), c.shown) << c.typed;
    EXPECT_EQ(state->TimeCalibration, c.stored) << c.typed;
    // Whatever was typed, the stored value always passes the validity check.
    EXPECT_TRUE(TimeCalibrationValid(state->TimeCalibration)) << c.typed;
  }
}

TEST(FitParameters, EstimateEntryClampsToItsRangeAndShowsFourDecimals) {
  // The estimate shows four decimals: "250" becomes 100.0000, and "-1e999" falls to 0.1.
  const EntryCase cases[] = {
      {"0.05", "0.1000", 0.1f},   {"250", "100.0000", 100.0f}, {"3.25", "3.2500", 3.25f},
      {"abc", "0.1000", 0.1f},    {"100", "100.0000", 100.0f}, {"0.1", "0.1000", 0.1f},
      {"-1e999", "0.1000", 0.1f},
  };
  auto state = std::make_unique<AnalysisState>();
  for (const EntryCase& c : cases) {
    EXPECT_EQ(CommitLifetimeEstimate(*state, c.typed), c.shown) << c.typed;
    EXPECT_EQ(state->LifetimeEstimate, c.stored) << c.typed;
    EXPECT_TRUE(LifetimeEstimateValid(state->LifetimeEstimate)) << c.typed;
  }
  // A redraw shows it with two decimals.
  EXPECT_EQ(LifetimeEstimateText(3.25f), "3.25");
}

// The entry shows the value rounded; text left as the screen wrote it keeps the value
// behind it, typed text is read as typed.
TEST(FitParameters, UntouchedEntriesKeepTheValueBehindTheirText) {
  // The value before the commit, the entry's text now, the text the screen last wrote, the value
  // after, and the returned text.
  struct Case {
    float before;
    const char* text;
    const char* shown;
    float after;
    const char* shownAfter;
  };
  // Because 0.024412 was shown as "0.02441", the same text keeps 0.024412, while "0.0244" differs
  // and is read as 0.0244. Out-of-range values are still clamped even when their text is
  // untouched.
  const Case calibration[] = {
      {0.024412f, "0.02441", "0.02441", 0.024412f, "0.02441"},
      {0.024412f, "0.02441 ", "0.02441", 0.02441f, "0.02441"},  // edited: read as typed
      {0.024412f, "0.0244", "0.02441", 0.0244f, "0.02440"},
      {0.0f, "0.00000", "0.00000", 0.01f, "0.01000"},  // out of range: clamped as before
      {7.0f, "7.00000", "7.00000", 5.0f, "5.00000"},
  };
  auto state = std::make_unique<AnalysisState>();
  for (const Case& c : calibration) {
    state->TimeCalibration = c.before;
    EXPECT_EQ(CommitTimeCalibration(*state, c.text, c.shown), c.shownAfter) << c.text;
    EXPECT_EQ(state->TimeCalibration, c.after) << c.text;
  }
  // The estimate 1.415 shown as "1.41" keeps 1.415 if the text is passed back unchanged, and
  // returns "1.4150". Against the shown "1.4150", the same "1.41" is read as 1.41.
  const Case estimate[] = {
      {1.415f, "1.41", "1.41", 1.415f, "1.4150"},  // also when typed back to the same text
      {1.415f, "1.4150", "1.4150", 1.415f, "1.4150"}, {1.415f, "1.41", "1.4150", 1.41f, "1.4100"},
      {0.0f, "0.00", "0.00", 0.1f, "0.1000"},         {0.0f, "", "", 0.1f, "0.1000"},
  };
  for (const Case& c : estimate) {
    state->LifetimeEstimate = c.before;
    EXPECT_EQ(CommitLifetimeEstimate(*state, c.text, c.shown), c.shownAfter) << c.text;
    EXPECT_EQ(state->LifetimeEstimate, c.after) << c.text;
  }
}

}  // namespace
