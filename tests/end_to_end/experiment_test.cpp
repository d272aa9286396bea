// The whole experiment, as a supervisor and a student go through it, for each built-in
// system: the supervisor creates the session; the student, in a new program instance,
// signs in, prepares the stock and six quenched samples, records a prompt and a decay of
// each on the photon counter, fits each decay and exports the report. The lifetimes must
// follow tau = Lifetime / (1 + QuenchingFactor [Q]) with the constants hidden in the
// session, the report must hold what the session holds, and a second fit outside the
// program (tools/reconvolution_check.py) must find the same lifetimes as the program's, and
// the class summary's best fit of the saved data the same as the script within the best
// fit's standard error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>

#include "common/format_fixed.h"
#include "end_to_end/lab_session.h"
#include "end_to_end/report_sections.h"
#include "session/session_store.h"
#include "summary/best_fit.h"
#include "summary/stern_volmer.h"
#include "support/temp_work_dir.h"

namespace {

// Counts recorded in each prompt and each decay. The fit weights each channel by 1 / its
// count, which pulls the lifetime low when a decay holds few counts; the build may give
// fewer (the sanitizer build does, to stay fast) and KX_END_TO_END_COUNTS in the
// environment overrides both, to see the effect at other count levels.
std::int64_t CountsPerHistogram() {
  if (const char* counts = std::getenv("KX_END_TO_END_COUNTS")) return std::atoll(counts);
  return KX_END_TO_END_COUNTS;
}

struct SystemPlan {
  int systemRow;
  // "Q" (0) where the quenching constant is small, "Q / 10" (1) where it is large, so the
  // shortest lifetime stays well above the width of the instrument response.
  int strength;
  const char* reference;
  std::uint32_t seed;
};

void PrintTo(const SystemPlan& plan, std::ostream* out) {
  *out << "system " << plan.systemRow << ", quencher " << (plan.strength == 0 ? "Q" : "Q / 10");
}

constexpr int kMeasurements = 6;

// The quencher volumes 0, 50, 100, 150, 200 and 250 ul.
int VolumeItem(int measurement) {
  return 2 * (measurement - 1);
}

struct Row {
  double quencher = 0.0;  // mol/L
  double trueLifetime = 0.0;
  double lifetime = 0.0;
  double chiSquared = 0.0;
  double bestLifetime = std::nan("");  // the class summary's best fit of the saved data
  double bestError = std::nan("");
  double scriptLifetime = std::nan("");
};

// Runs tools/reconvolution_check.py on the report; its lifetimes by measurement number.
std::map<int, double> ScriptLifetimes(const std::filesystem::path& report,
                                      const MeasurementLog& log, std::string& problem) {
  QProcess script;
  script.start(QStringLiteral(KX_SCIPY_PYTHON),
               {QStringLiteral(KX_RECONVOLUTION_SCRIPT), QString::fromStdString(report.string()),
                QStringLiteral("--channel-width"), QString::fromLatin1(kChannelWidthText),
                QStringLiteral("--background"), QString::number(log.backgroundLow),
                QString::number(log.backgroundHigh)});
  std::map<int, double> lifetimes;
  if (!script.waitForFinished(120000) || script.exitCode() != 0) {
    problem = "the script failed: " + script.readAllStandardError().toStdString();
    return lifetimes;
  }
  // measurement,decay_low,decay_high,lifetime_ns,amplitude,reduced_chi_squared
  std::istringstream out(script.readAllStandardOutput().toStdString());
  std::string line;
  std::getline(out, line);
  while (std::getline(out, line)) {
    int measurement = 0;
    double lifetime = 0.0;
    if (std::sscanf(line.c_str(), "%d,%*d,%*d,%lf", &measurement, &lifetime) == 2)
      lifetimes[measurement] = lifetime;
  }
  return lifetimes;
}

void PrintTable(const SystemPlan& plan, const SessionRecord& record, const std::vector<Row>& rows,
                const std::vector<MeasurementLog>& logs, const LineFit& line) {
  std::printf("\nSystem %d, %s, quencher %s, %lld counts a histogram\n", plan.systemRow,
              record.StudentNames.Text().c_str(), plan.strength == 0 ? "Q" : "Q / 10",
              static_cast<long long>(CountsPerHistogram()));
  std::printf(
      "  ul   [Q] mol/L  true ns  fitted ns   diff  chi-sq  best ns +- SE      diff  script ns"
      "   diff  counts/pulse p/d  ticks p/d  fits  range\n");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const MeasurementLog& l = logs[i];
    std::printf(
        "%4d  %9.5f  %7.4f  %9.4f  %+5.2f%%  %6.4f  %7.4f +- %.4f  %+5.2f%%  %9.4f  %+5.2f%%"
        "  %.4f/%.4f  %5d/%-5d  %4d  %d..%d\n",
        25 * VolumeItem(static_cast<int>(i) + 1), r.quencher, r.trueLifetime, r.lifetime,
        100.0 * (r.lifetime / r.trueLifetime - 1.0), r.chiSquared, r.bestLifetime, r.bestError,
        100.0 * (r.bestLifetime / r.trueLifetime - 1.0), r.scriptLifetime,
        100.0 * (r.scriptLifetime / r.lifetime - 1.0), l.promptCountsPerPulse,
        l.decayCountsPerPulse, l.promptTicks, l.decayTicks, l.fits, l.decayLow, l.decayHigh);
  }
  std::printf("  Stern-Volmer: slope %.3f L/mol (session %.3f, %+.2f%%), intercept %.4f\n",
              line.slope, record.QuenchingFactor,
              100.0 * (line.slope / record.QuenchingFactor - 1.0), line.intercept);
}

class ExperimentTest : public testing::TestWithParam<SystemPlan> {};

// Stops the test at the first failed step; SCOPED_TRACE names the step in the message.
#define STOP_AFTER_FAILURE \
  if (HasFailure()) return

TEST_P(ExperimentTest, LifetimesFollowTheSternVolmerLawOfTheSession) {
  const SystemPlan plan = GetParam();
  const std::int64_t counts = CountsPerHistogram();
  TempWorkDir dir;
  {
    SCOPED_TRACE("supervisor: creating the session");
    LabSession supervisor(dir.Path(), "s", plan.seed);
    supervisor.CreateSession(plan.reference, "Quench-42", "Sam Student", plan.systemRow);
    STOP_AFTER_FAILURE;
  }

  LabSession student(dir.Path(), "", plan.seed + 1);
  {
    SCOPED_TRACE("student: signing in and preparing the stock solution");
    student.SignIn(plan.reference, "Quench-42");
    STOP_AFTER_FAILURE;
    student.PrepareStock();
    STOP_AFTER_FAILURE;
  }
  std::vector<MeasurementLog> logs(kMeasurements);
  // One step at a time across the six samples, as at a shared bench: every sample, then
  // every prompt and every decay (so the emission monochromator moves only twice), then
  // every fit.
  enum class Step { Sample, Prompt, Decay, Analysis };
  const std::pair<Step, const char*> steps[] = {{Step::Sample, "preparing the sample"},
                                                {Step::Prompt, "recording the prompt"},
                                                {Step::Decay, "recording the decay"},
                                                {Step::Analysis, "analysing the decay"}};
  for (const auto& [step, what] : steps) {
    for (int m = 1; m <= kMeasurements; ++m) {
      SCOPED_TRACE("measurement " + std::to_string(m) + ": " + what);
      MeasurementLog& log = logs[static_cast<std::size_t>(m - 1)];
      switch (step) {
        case Step::Sample:
          student.PrepareSample(m, plan.strength, VolumeItem(m));
          break;
        case Step::Prompt:
        case Step::Decay:
          student.Measure(m, step == Step::Prompt, counts, log);
          break;
        case Step::Analysis:
          student.Analyse(m, log);
          break;
      }
      STOP_AFTER_FAILURE;
    }
  }
  for (int m = 1; m <= kMeasurements; ++m) {
    SCOPED_TRACE("measurement " + std::to_string(m) + ": viewing the saved steps");
    student.Review(m);
    STOP_AFTER_FAILURE;
  }
  const std::filesystem::path reportPath = dir.Path() / "report.txt";
  {
    SCOPED_TRACE("export");
    student.Export(reportPath);
    STOP_AFTER_FAILURE;
  }
  EXPECT_TRUE(student.Messages().infos.empty()) << testing::PrintToString(student.Messages().infos);
  EXPECT_EQ(student.Terminations(), 0);

  // What survives is the session file.
  FakeMessages quiet;
  SessionStore saved(dir.Path(), quiet);
  ASSERT_TRUE(saved.LoadSessionFile(plan.reference));
  const SessionRecord& record = saved.Record();
  EXPECT_TRUE(record == student.Record()) << "the session file differs from the record in memory";
  EXPECT_TRUE(record.StockPrepared);

  std::vector<Row> rows(kMeasurements);
  std::vector<SternVolmerPoint> points;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("measurement " + std::to_string(i + 1) + ": checking the saved analysis");
    EXPECT_TRUE(record.SamplePrepared[i] && record.PromptMeasured[i] && record.DecayMeasured[i] &&
                record.DataAnalysed[i]);
    Row& row = rows[i];
    row.quencher = record.QuencherConcentration[i];
    // Moles of nitromethane pipetted (1127 g/L, 61.04 g/mol) over the litres filled.
    const double pipetted =
        25e-6 * VolumeItem(static_cast<int>(i) + 1) / (plan.strength == 0 ? 1 : 10);
    EXPECT_NEAR(row.quencher, 1127.0 * pipetted / 61.04 / (record.SampleVolume[i] / 1000.0),
                1e-5 * row.quencher)
        << "[Q] against the volume and strength chosen";
    row.trueLifetime = record.Lifetime / (1.0 + record.QuenchingFactor * row.quencher);
    row.lifetime = record.AnalysisLifetime[i];
    row.chiSquared = record.AnalysisChiSquared[i];
    // The saved analysis is the one the student set up and fitted last.
    const MeasurementLog& log = logs[i];
    const std::int32_t saved[] = {record.AnalysisBackgroundLow[i], record.AnalysisBackgroundHigh[i],
                                  record.AnalysisDecayLow[i], record.AnalysisDecayHigh[i]};
    const std::int32_t entered[] = {log.backgroundLow, log.backgroundHigh, log.decayLow,
                                    log.decayHigh};
    EXPECT_TRUE(std::equal(std::begin(saved), std::end(saved), std::begin(entered)))
        << "saved ranges " << testing::PrintToString(saved) << ", entered "
        << testing::PrintToString(entered);
    EXPECT_EQ(record.AnalysisTimeCalibration[i], std::strtof(kChannelWidthText, nullptr))
        << "saved time calibration";
    EXPECT_EQ(record.AnalysisLifetime[i], std::strtof(log.bestEstimate.c_str(), nullptr))
        << "saved lifetime against the estimate of the last fit, " << log.bestEstimate;
    EXPECT_EQ("Lifetime = " + FormatFixed(record.AnalysisLifetime[i], 4, 2), log.lifetimeLabel);
    EXPECT_EQ("Chi-squared = " + FormatFixed(record.AnalysisChiSquared[i], 6, 4),
              log.chiSquaredLabel)
        << "saved chi-squared against the last fit's";
    EXPECT_NEAR(row.lifetime / row.trueLifetime, 1.0, 0.02)
        << "fitted " << row.lifetime << " ns, true " << row.trueLifetime << " ns";
    // Near 1: within four standard deviations of a reduced chi-squared over the range.
    const double channels = record.AnalysisDecayHigh[i] - record.AnalysisDecayLow[i] + 1;
    EXPECT_NEAR(row.chiSquared, 1.0, 4.0 * std::sqrt(2.0 / (channels - 1.0)));
    points.push_back({row.quencher, row.lifetime});
    // The class summary's judge of the same saved data.
    const BestFitResult best =
        FitBestLifetime(record.PromptCounts[i], record.DecayCounts[i],
                        {record.AnalysisBackgroundLow[i], record.AnalysisBackgroundHigh[i],
                         record.AnalysisDecayLow[i], record.AnalysisDecayHigh[i],
                         record.AnalysisTimeCalibration[i]});
    if (!best.fit) {
      ADD_FAILURE() << "no best fit: " << best.reason;
      continue;
    }
    row.bestLifetime = best.fit->lifetime;
    row.bestError = best.fit->lifetimeError;
    EXPECT_NEAR(row.bestLifetime / row.trueLifetime, 1.0, 0.02);
  }
  EXPECT_EQ(rows.front().quencher, 0.0);

  const SternVolmerResult sternVolmer = FitSternVolmer(points);
  ASSERT_EQ(sternVolmer.outcome, SternVolmerOutcome::Fitted);
  EXPECT_EQ(sternVolmer.tau0Source, Tau0Source::Measured);
  EXPECT_NEAR(sternVolmer.line.slope / record.QuenchingFactor, 1.0, 0.03)
      << "Stern-Volmer slope " << sternVolmer.line.slope << " L/mol";
  EXPECT_NEAR(sternVolmer.line.intercept, 1.0, 0.03) << "Stern-Volmer intercept";

  {
    SCOPED_TRACE("export: the report read back");
    const Report report = ReadReport(reportPath);
    ASSERT_EQ(report.fault, "");
    EXPECT_EQ(report.header[0], "Velqora - Kalvirotexen Experiment");
    EXPECT_EQ(report.header[2].rfind("Report  : ", 0), 0u) << report.header[2];
    EXPECT_EQ(report.header[2].back(), '.') << report.header[2];
    EXPECT_EQ(report.header[3], "Session : " + record.SessionReference.Text());
    EXPECT_EQ(report.header[4], "Student : " + record.StudentNames.Text());
    EXPECT_TRUE(report.header[1].empty() && report.header[5].empty());
    // Every section that was ticked, grouped by measurement, and nothing else.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"Sample spectra:", "wavelength,solvent absorption,solute absorption,fluorescence"}};
    for (int n = 1; n <= kMeasurements; ++n) {
      const std::string number = std::to_string(n);
      expected.emplace_back("Prompt " + number + ":", "channel,count");
      expected.emplace_back("Decay " + number + ":", "channel,count");
      expected.emplace_back("Analysis " + number + ":", "channel,fitted function,residuals");
    }
    std::vector<std::pair<std::string, std::string>> found;
    for (const ReportSection& section : report.sections)
      found.emplace_back(section.heading, section.columns);
    EXPECT_EQ(found, expected);
    const ReportSection* spectra = FindSection(report, "Sample spectra:");
    ASSERT_NE(spectra, nullptr);
    ASSERT_EQ(spectra->rows.size(), kSpectrumPoints);
    for (std::size_t w = 0; w < kSpectrumPoints; ++w) {
      const auto& fields = spectra->rows[w];
      ASSERT_EQ(fields.size(), 4u) << "wavelength " << 200 + w;
      EXPECT_EQ(CountField(fields[0]), static_cast<long long>(200 + w));
      EXPECT_EQ(RealField(fields[1]), record.SolventAbsorption[w]) << 200 + w << " nm";
      EXPECT_EQ(RealField(fields[2]), record.SoluteAbsorption[w]) << 200 + w << " nm";
      EXPECT_EQ(RealField(fields[3]), record.SoluteFluorescence[w]) << 200 + w << " nm";
    }
    for (std::size_t m = 0; m < kMeasurements; ++m) {
      const std::string n = std::to_string(m + 1);
      for (const auto& [kind, counts] : {std::pair{"Prompt ", &record.PromptCounts[m]},
                                         std::pair{"Decay ", &record.DecayCounts[m]}}) {
        const ReportSection* section = FindSection(report, kind + n + ":");
        ASSERT_NE(section, nullptr) << kind << n;
        ASSERT_EQ(section->rows.size(), kChannelCount - 1u) << kind << n;
        std::size_t differ = 0;
        for (std::size_t j = 0; j + 1 < kChannelCount; ++j)
          differ += section->rows[j] !=
                    std::vector<std::string>{std::to_string(j + 1), std::to_string((*counts)[j])};
        EXPECT_EQ(differ, 0u) << kind << n << ": channels whose count differs from the record";
      }
      const ReportSection* analysis = FindSection(report, "Analysis " + n + ":");
      ASSERT_NE(analysis, nullptr) << "analysis " << n;
      const std::int32_t low = record.AnalysisDecayLow[m];
      ASSERT_EQ(analysis->rows.size(),
                static_cast<std::size_t>(record.AnalysisDecayHigh[m] - low + 1))
          << "analysis " << n;
      std::size_t differ = 0;
      for (std::size_t r = 0; r < analysis->rows.size(); ++r) {
        const auto& fields = analysis->rows[r];
        const std::size_t c = static_cast<std::size_t>(low - 1) + r;
        differ += fields.size() != 3 || CountField(fields[0]) != static_cast<long long>(c + 1) ||
                  RealField(fields[1]) != record.FittedCurve[m][c] ||
                  RealField(fields[2]) != record.Residuals[m][c];
      }
      EXPECT_EQ(differ, 0u) << "analysis " << n << ": rows that differ from the record";
    }
  }

  if (std::string(KX_SCIPY_PYTHON).empty()) {
    PrintTable(plan, record, rows, logs, sternVolmer.line);
    GTEST_SKIP() << "no Python with numpy and scipy (python3-numpy, python3-scipy): the "
                    "second fit of the report was not run";
  }
  std::string problem;
  const std::map<int, double> script = ScriptLifetimes(reportPath, logs.front(), problem);
  EXPECT_EQ(problem, "");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto found = script.find(static_cast<int>(i) + 1);
    if (found == script.end()) {
      ADD_FAILURE() << "measurement " << i + 1 << ": the script fitted no lifetime";
      continue;
    }
    rows[i].scriptLifetime = found->second;
    EXPECT_NEAR(found->second / rows[i].lifetime, 1.0, 0.02)
        << "measurement " << i + 1 << ": the script's lifetime " << found->second
        << " ns against the program's " << rows[i].lifetime << " ns";
    // Two fits of the same counts, both weighted by the model's Poisson variance: the
    // script's least squares, which favours a higher model where the tail has few counts,
    // lies a little above the likelihood's minimum, but well within the counts' own
    // uncertainty.
    EXPECT_NEAR(found->second, rows[i].bestLifetime, rows[i].bestError)
        << "measurement " << i + 1 << ": the script's lifetime " << found->second
        << " ns against the best fit's " << rows[i].bestLifetime << " +- " << rows[i].bestError
        << " ns";
  }
  PrintTable(plan, record, rows, logs, sternVolmer.line);
}

INSTANTIATE_TEST_SUITE_P(BuiltInSystems, ExperimentTest,
                         testing::Values(SystemPlan{1, 1, "TOLUENE", 20240611},
                                         SystemPlan{2, 0, "TRIACETIN", 20240612}),
                         [](const testing::TestParamInfo<SystemPlan>& info) {
                           return std::string(info.param.reference);
                         });

}  // namespace
