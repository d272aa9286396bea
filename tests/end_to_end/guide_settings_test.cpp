// The guide's promise to a student: with the photon counter set as the guide says, a decay
// gathers 10,000 counts in its peak channel within a minute of simulated time (600 ticks
// of 0.1 s), without breaking the 5 % pile-up rule, for either built-in system. The sample
// without quencher is the slowest: quenching shortens the decay without dimming it, so
// the same counts crowd into fewer channels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "end_to_end/lab_session.h"
#include "support/temp_work_dir.h"

namespace {

constexpr std::int32_t kPeakCounts = 10000;
constexpr int kTicksInAMinute = 600;

struct GuidePlan {
  int systemRow;
  const char* reference;
  std::uint32_t seed;
};

class GuideSettingsTest : public testing::TestWithParam<GuidePlan> {};

TEST_P(GuideSettingsTest, TheUnquenchedDecayReachesTenThousandInItsPeakWithinAMinute) {
  const GuidePlan plan = GetParam();
  TempWorkDir dir;
  {
    LabSession supervisor(dir.Path(), "s", plan.seed);
    supervisor.CreateSession(plan.reference, "Quench-42", "Sam Student", plan.systemRow);
    ASSERT_FALSE(HasFailure());
  }
  LabSession student(dir.Path(), "", plan.seed + 1);
  student.SignIn(plan.reference, "Quench-42");
  student.PrepareStock();
  student.PrepareSample(1, 0, 0);  // "Q", "0 µl": no quencher
  ASSERT_FALSE(HasFailure());

  MeasurementLog log;
  const RecordingGoal goal{0, kPeakCounts, kTicksInAMinute};
  student.Measure(1, true, GuideSettings(true), goal, log);
  ASSERT_FALSE(HasFailure()) << "recording the prompt";
  student.Measure(1, false, GuideSettings(false), goal, log);
  ASSERT_FALSE(HasFailure()) << "recording the decay";

  const Histogram& decay = student.Record().DecayCounts[0];
  EXPECT_GE(*std::max_element(decay.begin(), decay.end()), kPeakCounts);
  EXPECT_LE(log.decayTicks, kTicksInAMinute);
  EXPECT_LT(log.decayCountsPerPulse, 0.05);
  EXPECT_LT(log.promptCountsPerPulse, 0.05);

  // The guide's analysis of that decay finds the session's lifetime.
  student.Analyse(1, log, GuideSettings(false).channelWidth);
  ASSERT_FALSE(HasFailure()) << "analysing the decay";
  const SessionRecord& record = student.Record();
  EXPECT_NEAR(record.AnalysisLifetime[0] / record.Lifetime, 1.0, 0.03)
      << "fitted " << record.AnalysisLifetime[0] << " ns, true " << record.Lifetime << " ns";
  std::printf(
      "System %d: prompt %d ticks (%.2f %% of the pulses), decay %d ticks (%.2f %%), "
      "Auto %.3f ns, fitted %s ns, true %.3f ns, %s\n",
      plan.systemRow, log.promptTicks, 100.0 * log.promptCountsPerPulse, log.decayTicks,
      100.0 * log.decayCountsPerPulse, log.autoEstimate, log.bestEstimate.c_str(), record.Lifetime,
      log.chiSquaredLabel.c_str());
}

INSTANTIATE_TEST_SUITE_P(BuiltInSystems, GuideSettingsTest,
                         testing::Values(GuidePlan{1, "TOLUENE", 20240711},
                                         GuidePlan{2, "TRIACETIN", 20240712}),
                         [](const testing::TestParamInfo<GuidePlan>& info) {
                           return std::string(info.param.reference);
                         });

}  // namespace
