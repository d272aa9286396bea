/*
 * Tests how LoadAnalysis fills an AnalysisState from the session record and how
 * StoreAnalysisDefaults and SaveAnalysis write it back. An unanalysed measurement starts from the
 * carried Last* markers and calibration and stays editable, while an analysed one shows its own
 * saved values read-only. Damaged markers or measurement numbers read as safe defaults. Each write
 * is checked both in the store's record and in the session file decoded again from disk.
 */
#include "analysis/analysis_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include "analysis/analysis_state.h"
#include "marker_helpers.h"
#include "session/session_codec.h"
#include "support/screen_services.h"
#include "support/session_files.h"

namespace {

class AnalysisRecordTest : public ::testing::Test, protected ScreenServices {
 protected:
  // Measurement 3 uses index 2 of every per-measurement array. The counts in channels 7 and 8 and
  // the carried markers 10, 20, 30, 40 differ from a fresh record's, so a test can tell which
  // source was read.
  AnalysisRecordTest() {
    // record is a reference to store.Record() bound before this body runs, so assigning the
    // record's contents keeps that reference valid; the test at 462 relies on the same.
    store.Record() = *MakeTestRecord({"REC"});
    record.CurrentMeasurement = 3;
    record.PromptCounts[2][At(7)] = 70;
    record.DecayCounts[2][At(8)] = 80;
    record.LastBackgroundLow = 10;
    record.LastBackgroundHigh = 20;
    record.LastDecayLow = 30;
    record.LastDecayHigh = 40;
    record.LastTimeCalibration = 0.05f;
  }

  // Measurement 3 saved with its own markers 11, 12, 50, 60.
  void SaveMeasurementThree() {
    record.DataAnalysed[2] = true;
    record.AnalysisBackgroundLow[2] = 11;
    record.AnalysisBackgroundHigh[2] = 12;
    record.AnalysisDecayLow[2] = 50;
    record.AnalysisDecayHigh[2] = 60;
    record.AnalysisTimeCalibration[2] = 0.0244f;
    record.AnalysisLifetime[2] = 3.25f;
    record.AnalysisChiSquared[2] = 1.125f;
    // Channel 55 lies inside the saved decay range 50..60.
    record.FittedCurve[2][At(55)] = 9.5f;
    record.Residuals[2][At(55)] = -0.5f;
  }

  // A visit that moved the ranges and entered a calibration.
  void EditState() {
    // Loads first, as a visit would, so only the edited fields differ from the record.
    LoadAnalysis(*state, record);
    state->BackgroundLow = 2;
    state->BackgroundHigh = 9;
    state->DecayLow = 100;
    state->DecayHigh = 900;
    state->TimeCalibration = 0.0244f;
  }

  // What "Return" and "Save and Return" both carry to the next visit.
  static void CarryEditedDefaults(SessionRecord& expected) {
    expected.LastBackgroundLow = 2;
    expected.LastBackgroundHigh = 9;
    expected.LastDecayLow = 100;
    expected.LastDecayHigh = 900;
    expected.LastTimeCalibration = 0.0244f;
  }

  // The on-disk check decodes the file named after session "REC", so it also proves the call wrote
  // the file.
  void ExpectInMemoryAndOnDisk(const SessionRecord& expected) {
    EXPECT_TRUE(record == expected);
    auto onDisk = std::make_unique<SessionRecord>();
    ASSERT_TRUE(DecodeSessionRecord(ReadFileBytes(store.SessionFilePath("REC")), *onDisk));
    EXPECT_TRUE(*onDisk == expected);
  }

  SessionRecord& record = store.Record();
  std::unique_ptr<AnalysisState> state = std::make_unique<AnalysisState>();
};

// The stale chi-squared, estimate and fit set before loading show that LoadAnalysis clears them
// rather than keeping an earlier visit's values.
TEST_F(AnalysisRecordTest, UnanalysedMeasurementStartsFromTheCarriedDefaults) {
  state->ChiSquared = 5.0f;
  state->LifetimeEstimate = 2.0f;
  state->FitAvailable = true;
  LoadAnalysis(*state, record);
  EXPECT_EQ(MarkersOf(*state), (Markers{10, 20, 30, 40}));
  EXPECT_EQ(state->TimeCalibration, 0.05f);
  EXPECT_EQ(state->LifetimeEstimate, 0.0f);
  EXPECT_EQ(state->ChiSquared, 0.0f);
  EXPECT_TRUE(state->Editable);
  EXPECT_FALSE(state->FitAvailable);
  EXPECT_EQ(state->Prompt, record.PromptCounts[2]);
  EXPECT_EQ(state->Decay, record.DecayCounts[2]);
  EXPECT_EQ(state->Fitted, Curve{});
}

TEST_F(AnalysisRecordTest, FreshSessionStartsAtOneTwoThreeFour) {
  store.Record() = *MakeTestRecord();
  LoadAnalysis(*state, record);
  EXPECT_EQ(MarkersOf(*state), (Markers{1, 2, 3, 4}));
  EXPECT_EQ(state->TimeCalibration, 0.0f);
  EXPECT_TRUE(state->Editable);
}

// A saved fit is shown but not offered again: FitAvailable stays false and the state is not
// editable.
TEST_F(AnalysisRecordTest, AnalysedMeasurementShowsItsSavedAnalysisReadOnly) {
  SaveMeasurementThree();
  LoadAnalysis(*state, record);
  EXPECT_EQ(MarkersOf(*state), (Markers{11, 12, 50, 60}));
  EXPECT_EQ(state->TimeCalibration, 0.0244f);
  EXPECT_EQ(state->LifetimeEstimate, 3.25f);
  EXPECT_EQ(state->ChiSquared, 1.125f);
  EXPECT_EQ(state->Fitted, record.FittedCurve[2]);
  EXPECT_EQ(state->Residual, record.Residuals[2]);
  EXPECT_FALSE(state->Editable);
  EXPECT_FALSE(state->FitAvailable);
}

// A damaged file must not make the sums, the plots or a fit read outside the histograms.
TEST_F(AnalysisRecordTest, MarkersOutOfOrderFromAFileReadAsOneTwoThreeFour) {
  // Each set breaks order or range: a marker of 0, one past channel 4096, two equal markers, a
  // background end past the decay start, all negative, an equal decay pair at the top, and the
  // lowest int32.
  const Markers damaged[] = {{0, 2, 3, 4},
                             {1, 2, 3, 4097},
                             {5, 5, 6, 7},
                             {1, 9, 8, 10},
                             {-5, -4, -3, -2},
                             {4093, 4094, 4095, 4095},
                             {1, 2, 3, std::numeric_limits<std::int32_t>::min()}};
  for (const Markers& m : damaged) {
    // Each damaged set goes through both paths, the carried defaults and then a saved analysis,
    // and each must give 1, 2, 3, 4.
    record.DataAnalysed[2] = false;
    record.LastBackgroundLow = m[0];
    record.LastBackgroundHigh = m[1];
    record.LastDecayLow = m[2];
    record.LastDecayHigh = m[3];
    LoadAnalysis(*state, record);
    EXPECT_EQ(MarkersOf(*state), (Markers{1, 2, 3, 4}));

    SaveMeasurementThree();
    record.AnalysisBackgroundLow[2] = m[0];
    record.AnalysisBackgroundHigh[2] = m[1];
    record.AnalysisDecayLow[2] = m[2];
    record.AnalysisDecayHigh[2] = m[3];
    LoadAnalysis(*state, record);
    EXPECT_EQ(MarkersOf(*state), (Markers{1, 2, 3, 4}));
  }
}

TEST_F(AnalysisRecordTest, DamagedMeasurementNumberReadsAsTheFirst) {
  record.PromptCounts[0][At(1)] = 5;
  // Numbers 0, 11 and -1 all load measurement 1's histograms (index 0), which the 5 counts in
  // channel 1 reveal.
  for (const std::int32_t current : {0, 11, -1}) {
    record.CurrentMeasurement = current;
    LoadAnalysis(*state, record);
    EXPECT_EQ(state->Prompt[At(1)], 5);
  }
}

// The lifetime estimate of 3.0 is set to show that Return carries only the markers and
// calibration, and that it reports nothing.
TEST_F(AnalysisRecordTest, ReturnCarriesMarkersAndCalibrationToTheFile) {
  EditState();
  state->LifetimeEstimate = 3.0f;
  // The copy is taken before the call, so the expected record differs from the old one only by
  // what the test adds.
  auto expected = std::make_unique<SessionRecord>(record);

  StoreAnalysisDefaults(*state, store);

  CarryEditedDefaults(*expected);
  ExpectInMemoryAndOnDisk(*expected);
  EXPECT_TRUE(messages.infos.empty());
}

// Saving writes index 2's analysis, with the whole fitted and residual arrays, together with the
// same carried defaults that Return writes.
TEST_F(AnalysisRecordTest, SaveWritesThisMeasurementsAnalysisAndTheDefaults) {
  EditState();
  state->LifetimeEstimate = 3.5f;
  state->ChiSquared = 1.0625f;
  state->Fitted[At(1)] = 1.5f;  // every channel goes, in the range or not
  state->Fitted[At(500)] = 42.0f;
  state->Residual[At(4096)] = -2.0f;
  auto expected = std::make_unique<SessionRecord>(record);

  SaveAnalysis(*state, store);

  expected->DataAnalysed[2] = true;
  expected->AnalysisBackgroundLow[2] = 2;
  expected->AnalysisBackgroundHigh[2] = 9;
  expected->AnalysisDecayLow[2] = 100;
  expected->AnalysisDecayHigh[2] = 900;
  expected->AnalysisTimeCalibration[2] = 0.0244f;
  expected->AnalysisLifetime[2] = 3.5f;
  expected->AnalysisChiSquared[2] = 1.0625f;
  expected->FittedCurve[2] = state->Fitted;
  expected->Residuals[2] = state->Residual;
  CarryEditedDefaults(*expected);
  ExpectInMemoryAndOnDisk(*expected);
}

}  // namespace
