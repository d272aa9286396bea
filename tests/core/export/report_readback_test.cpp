// A report read back by a spreadsheet-style reader that shares no code with the writer:
// Python's csv module (read_report.py). Every number must come back as the record holds it.

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "screens/export/report_writer.h"
#include "support/session_files.h"
#include "support/temp_work_dir.h"

namespace {

// Prints the single's 32-bit pattern as eight lowercase hex digits, so rows compare bit for bit:
// 1.0f gives 3f800000, and 0.0f and -0.0f differ. The buffer holds the eight digits and the
// terminator.
std::string Bits(float value) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", std::bit_cast<std::uint32_t>(value));
  return hex;
}

// What read_report.py prints for `record` with every section ticked.
std::vector<std::string> ExpectedRows(const SessionRecord& record, const std::string& dateTime) {
  // Each reader line starts with a tag letter: H for header text, S for a section heading, C for
  // its column names joined by '|', R for a data row with singles as bit patterns, and E for the
  // section's end. Spectra come first, then prompt, decay and analysis for each measurement.
  std::vector<std::string> rows = {"H Velqora - Kalvirotexen Experiment",
                                   "H ",
                                   "H Report  : " + dateTime + ".",
                                   "H Session : " + record.SessionReference.Text(),
                                   "H Student : " + record.StudentNames.Text(),
                                   "H "};
  rows.push_back("S Sample spectra:");
  rows.push_back("C wavelength|solvent absorption|solute absorption|fluorescence");
  // Wavelengths count up from 200, one per spectrum point.
  for (std::size_t i = 0; i < kSpectrumPoints; ++i)
    rows.push_back("R " + std::to_string(200 + i) + ' ' + Bits(record.SolventAbsorption[i]) + ' ' +
                   Bits(record.SoluteAbsorption[i]) + ' ' + Bits(record.SoluteFluorescence[i]));
  rows.push_back("E");
  for (std::size_t m = 0; m < kMeasurementCount; ++m) {
    const std::string n = std::to_string(m + 1);
    // The pairs hold pointers, so the braced list copies no channel array; prompt rows come before
    // decay rows for each measurement.
    for (const auto& [kind, counts] : {std::pair{"Prompt ", &record.PromptCounts[m]},
                                       std::pair{"Decay ", &record.DecayCounts[m]}}) {
      rows.push_back("S " + std::string(kind) + n + ':');
      rows.push_back("C channel|count");
      // j + 1 < kChannelCount lists channels 1 to kChannelCount - 1, so the last channel's count
      // never appears, as in the writer's own listing.
      for (std::size_t j = 0; j + 1 < kChannelCount; ++j)
        rows.push_back("R " + std::to_string(j + 1) + ' ' + std::to_string((*counts)[j]));
      rows.push_back("E");
    }
    rows.push_back("S Analysis " + n + ':');
    rows.push_back("C channel|fitted function|residuals");
    // Channels are numbered from 1, so channel j is element j - 1.
    for (int j = record.AnalysisDecayLow[m]; j <= record.AnalysisDecayHigh[m]; ++j)
      rows.push_back("R " + std::to_string(j) + ' ' + Bits(record.FittedCurve[m][j - 1]) + ' ' +
                     Bits(record.Residuals[m][j - 1]));
    rows.push_back("E");
  }
  return rows;
}

// A session with every section saved and values across the whole range of a single.
std::unique_ptr<SessionRecord> FullSession() {
  auto record = MakeTestRecord({"FULL", "pw", "Zo\u00EB \u00D8rsted"});
  // A fixed seed makes every run draw the same record.
  std::mt19937 draws(20240524);
  std::uniform_real_distribution<float> mantissa(-1.0f, 1.0f);
  std::uniform_int_distribution<int> exponent(-140, 127);
  std::uniform_int_distribution<std::int32_t> count(0, 2000000);
  // Scaling a mantissa in [-1, 1) by 2^-140 to 2^127 reaches subnormal singles at the low end and
  // stays below the largest finite single at the top.
  const auto real = [&] { return std::ldexp(mantissa(draws), exponent(draws)); };
  for (std::size_t i = 0; i < kSpectrumPoints; ++i) {
    record->SolventAbsorption[i] = real();
    // Every seventh point, the first included, stays zero.
    record->SoluteAbsorption[i] = i % 7 == 0 ? 0.0f : real();
    record->SoluteFluorescence[i] = real();
  }
  // Pins the largest finite and the smallest subnormal single, which the draws alone need not
  // produce.
  record->SoluteAbsorption[1] = std::numeric_limits<float>::max();
  record->SoluteAbsorption[2] = std::numeric_limits<float>::denorm_min();
  for (std::size_t m = 0; m < kMeasurementCount; ++m) {
    for (std::size_t j = 0; j < kChannelCount; ++j) {
      record->PromptCounts[m][j] = count(draws);
      record->DecayCounts[m][j] = count(draws);
      record->FittedCurve[m][j] = real();
      record->Residuals[m][j] = real();
    }
    // m = 0 covers channels 1 to 4096 and m = 1 gives 301 to 4089; each later measurement starts
    // 300 channels higher and ends 7 lower, which keeps ExpectedRows' ranges free of cutting.
    record->AnalysisDecayLow[m] = static_cast<std::int32_t>(1 + 300 * m);
    record->AnalysisDecayHigh[m] = static_cast<std::int32_t>(kChannelCount - 7 * m);
  }
  // Edge counts beyond the drawn 0 to 2000000: the largest int and a negative one.
  record->PromptCounts[0][0] = INT_MAX;
  record->DecayCounts[0][1] = -1;
  return record;
}

TEST(ReportReadBack, ASpreadsheetReaderGetsBackEveryValueOfTheRecord) {
  const std::string python = KX_PYTHON3;
  // KX_PYTHON3 is a build-time string; when it is empty the test skips rather than fails.
  if (python.empty()) GTEST_SKIP() << "no Python 3 found when the build was configured";

  const TempWorkDir dir(false);
  const auto record = FullSession();
  ExportSelection all;
  all.sampleSpectra = true;
  // Ticks every measurement's prompt, decay and analysis, since ExpectedRows assumes all sections.
  all.prompt.fill(true);
  all.decay.fill(true);
  all.analysis.fill(true);
  const std::filesystem::path report = dir.Path() / "export.txt";
  ASSERT_TRUE(WriteReportFile(report, *record, all, "24/05/2024 14:03:07"));

  const std::filesystem::path dump = dir.Path() / "dump.txt";
  // KX_REPORT_READER is joined by adjacent-literal concatenation, so it must be a string literal;
  // every path is quoted so spaces survive the shell, and the reader's output goes to dump.
  const std::string command = '"' + python + "\" \"" KX_REPORT_READER "\" \"" + report.string() +
                              "\" > \"" + dump.string() + '"';
  // On a nonzero exit the dump's text is printed to show how far the reader got.
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFileText(dump);

  std::vector<std::string> rows;
  std::ifstream in(dump);
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  const std::vector<std::string> expected = ExpectedRows(*record, "24/05/2024 14:03:07");
  // Counts the leading rows that match, so a failure names the first differing row and both texts
  // instead of the whole report.
  std::size_t same = 0;
  while (same < rows.size() && same < expected.size() && rows[same] == expected[same]) ++same;
  ASSERT_EQ(same, expected.size())
      << "row " << same << " reads \"" << (same < rows.size() ? rows[same] : "")
      << "\", expected \"" << (same < expected.size() ? expected[same] : "") << '"';
  // Extra rows after the expected ones pass the prefix check, so the sizes are compared too.
  EXPECT_EQ(rows.size(), expected.size());
}

}  // namespace
