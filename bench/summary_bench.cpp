// How long the class summary takes over a folder of 40 sessions, as a supervisor runs it
// at the end of a lab: read every file, fit every student's Stern-Volmer line, print the
// tables and write the CSV.

#include <benchmark/benchmark.h>

#include <sstream>

#include "summary/summary_command.h"
#include "support/class_sessions.h"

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

}  // namespace
