// How long the class summary takes, as a supervisor runs it at the end of a lab.
//
// BM_SummariseClassOf40: a class halfway through, with analyses but no histograms: read
// every file, fit every student's Stern-Volmer line, print the tables and write the CSV.
//
// BM_GradeClassOf200: a class of 200 students with 10 analysed measurements each, prompts
// and decays of 5e4 counts counted by the photon counter's model: the same, with every
// measurement graded (its best fit, and the screen's fit run again to check the saved
// curve), on one thread per core and, for comparison, on one thread. The goal is under 2 s.
//
// BM_BestFitOfAMeasurement and BM_GradeAMeasurement: one measurement of that class at a
// time, the ten in turn; their medians over the repetitions are the time of one fit and of
// one grade.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

#include "common/uniform_random_source.h"
#include "summary/best_fit.h"
#include "summary/measurement_grade.h"
#include "summary/summary_command.h"
#include "support/class_sessions.h"
#include "support/counted_decays.h"

namespace {

void BM_SummariseClassOf40(benchmark::State& state) {
  TempWorkDir dir;
  WriteClassSessions(dir.Path(), 40);
  std::ostringstream out;
  std::ostringstream err;
  const SummaryContext context{dir.Path(), out, err, nullptr, ""};
  for (auto _ : state) {
    out.str({});
    if (RunSummary({"--csv", "class.csv"}, context) != kSummaryOk)
      state.SkipWithError("the summary reported a problem");
  }
}
BENCHMARK(BM_SummariseClassOf40)->Unit(benchmark::kMillisecond);

constexpr int kStudents = 200;
constexpr std::int64_t kCounts = 50000;

// Ten samples from 0 to 0.09 mol/L of nitromethane in system 1, each counted with its own
// draws and analysed with a lifetime 2 % below its decay's, as the screen's fit tends to
// give.
void SaveStudentsMeasurements(CountedClass& lab, SessionRecord& record, std::uint32_t seed) {
  UniformRandomSource random(seed);
  record.StockPrepared = true;
  for (int m = 1; m <= kMeasurementCount; ++m) {
    const float quencher = 0.01f * static_cast<float>(m - 1);
    lab.SaveMeasurement(record, m, quencher, kCounts, random,
                        0.98f * CountedClass::DecayLifetime(record, quencher));
  }
}

// The class, written once for every benchmark that reads it.
const TempWorkDir& ClassOf200() {
  static const auto dir = [] {
    auto made = std::make_unique<TempWorkDir>();
    CountedClass lab;
    for (int i = 1; i <= kStudents; ++i) {
      const std::string number = std::to_string(1000 + i).substr(1);
      WriteClassSession(made->Path(), {"GRADE" + number, "pw", "Student " + number},
                        [&](SessionRecord& r) {
                          SaveStudentsMeasurements(lab, r, static_cast<std::uint32_t>(i));
                        });
    }
    return made;
  }();
  return *dir;
}

void BM_GradeClassOf200(benchmark::State& state) {
  const TempWorkDir& dir = ClassOf200();
  std::ostringstream out;
  std::ostringstream err;
  SummaryContext context{dir.Path(), out, err, nullptr, ""};
  context.threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    out.str({});
    if (RunSummary({"--details", "--csv", "class.csv"}, context) != kSummaryOk)
      state.SkipWithError("the summary reported a problem");
  }
  state.SetItemsProcessed(state.iterations() * kStudents * kMeasurementCount);
}
// 0: one thread per core.
BENCHMARK(BM_GradeClassOf200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One student's ten measurements.
const SessionRecord& OneStudent() {
  static const auto record = [] {
    auto made = MakeTestRecord({}, SetCreatedParameters);
    CountedClass lab;
    SaveStudentsMeasurements(lab, *made, 7);
    return made;
  }();
  return *record;
}

void BM_BestFitOfAMeasurement(benchmark::State& state) {
  const SessionRecord& r = OneStudent();
  int m = 0;
  for (auto _ : state) {
    const auto i = static_cast<std::size_t>(m);
    const BestFitResult result = FitBestLifetime(
        r.PromptCounts[i], r.DecayCounts[i],
        {r.AnalysisBackgroundLow[i], r.AnalysisBackgroundHigh[i], r.AnalysisDecayLow[i],
         r.AnalysisDecayHigh[i], r.AnalysisTimeCalibration[i]});
    if (!result.fit) state.SkipWithError(result.reason.c_str());
    benchmark::DoNotOptimize(result);
    m = (m + 1) % kMeasurementCount;
  }
}
BENCHMARK(BM_BestFitOfAMeasurement)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_GradeAMeasurement(benchmark::State& state) {
  const SessionRecord& r = OneStudent();
  int m = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GradeMeasurement(r, m + 1));
    m = (m + 1) % kMeasurementCount;
  }
}
BENCHMARK(BM_GradeAMeasurement)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
