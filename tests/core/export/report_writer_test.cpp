/*
 * Checks the text ReportText builds: lines end in CR LF, six header lines come first, and each
 * ticked section adds a heading ending in ':', a comma-separated column line, its rows and a blank
 * line. Report fixes the date-time so kHeader can match byte for byte. Lines splits the text and
 * fails any line without CR LF, and Body strips the header after checking it. The cases cover
 * header encoding, value formatting, which channels histograms and analyses list, the order of
 * sections, and cutting an analysis range to the channels.
 */
#include "screens/export/report_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "support/session_files.h"

namespace {

const std::string kHeader =
    "Velqora - Kalvirotexen Experiment\r\n"
    "\r\n"
    "Report  : 24/05/2024 14:03:07.\r\n"
    "Session : ABC\r\n"
    "Student : Ada Lovelace\r\n"
    "\r\n";

std::string Report(const SessionRecord& record, const ExportSelection& selection) {
  return ReportText(record, selection, "24/05/2024 14:03:07");
}

// The report's lines without their CR LF; fails the test where a line ends otherwise.
std::vector<std::string> Lines(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each '\n' ends a line; the check requires a '\r' right before it, and the substring drops that
  // '\r'.
  for (std::size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_TRUE(end > start && report[end - 1] == '\r') << "line " << lines.size() + 1;
    lines.push_back(report.substr(start, end - start - 1));
  }
  // After the loop start sits just past the last '\n', so any text after it leaves start short of
  // the size.
  EXPECT_EQ(start, report.size()) << "the last line has no CR LF";
  return lines;
}

// The lines after the six header lines.
std::vector<std::string> Body(const std::string& report) {
  std::vector<std::string> lines = Lines(report);
  EXPECT_EQ(report.substr(0, kHeader.size()), kHeader);
  // The min keeps a short report from erasing past its end.
  lines.erase(lines.begin(), lines.begin() + std::min<std::size_t>(6, lines.size()));
  return lines;
}

class ReportTest : public ::testing::Test {
 protected:
  // Each test gets a fresh record; a default ExportSelection ticks nothing, as the first test
  // shows.
  std::unique_ptr<SessionRecord> record = MakeTestRecord();
  ExportSelection selection;
};

TEST_F(ReportTest, NothingTickedWritesTheSixHeaderLines) {
  EXPECT_EQ(Report(*record, selection), kHeader);
}

TEST_F(ReportTest, HeaderTextsAreWrittenInTheWindowsCodePage) {
  record->StudentNames.SetText("Zo\u00EB \u00D8rsted");
  record->SessionReference.SetText("\u00C5SA");
  const std::string report = Report(*record, selection);
  // The header texts come out as single bytes, not as UTF-8 sequences.
  EXPECT_NE(report.find("Session : \xC5SA\r\nStudent : Zo\xEB \xD8rsted\r\n"), std::string::npos);
}

TEST_F(ReportTest, AnalysisListsItsSavedDecayRange) {
  record->AnalysisDecayLow[1] = 100;
  record->AnalysisDecayHigh[1] = 250;
  for (int j = 1; j <= kChannelCount; ++j) {
    record->FittedCurve[1][j - 1] = static_cast<float>(1000 - j);
    record->Residuals[1][j - 1] = static_cast<float>(j - 175) / 8.0f;
  }
  selection.analysis[1] = true;

  const std::vector<std::string> body = Body(Report(*record, selection));
  // Channels 100 to 250 make 151 rows, plus heading, column line and the closing blank line.
  ASSERT_EQ(body.size(), 2u + 151u + 1u);
  EXPECT_EQ(body[0], "Analysis 2:");
  EXPECT_EQ(body[1], "channel,fitted function,residuals");
  // Channel 100: fitted 1000 - 100 = 900, residual (100 - 175) / 8 = -9.375. Each value is a
  // 16-character field whose first character is a space or the minus sign.
  EXPECT_EQ(body[2], "100, 9.000000000E+02,-9.375000000E+00");
  // body[77] is row 75, channel 175, where the residual is exactly zero.
  EXPECT_EQ(body[77], "175, 8.250000000E+02, 0.000000000E+00");
  EXPECT_EQ(body[152], "250, 7.500000000E+02, 9.375000000E+00");
  EXPECT_EQ(body[153], "");
  // Every channel here has three digits, so four characters hold it and its comma.
  for (int row = 0; row < 151; ++row)
    EXPECT_EQ(body[2 + row].substr(0, 4), std::to_string(100 + row) + ',');
}

TEST_F(ReportTest, HistogramsListChannelsOneTo4095) {
  for (int j = 1; j <= kChannelCount; ++j) {
    record->PromptCounts[0][j - 1] = j * 10;
    record->DecayCounts[0][j - 1] = j - 2;
  }
  // The last channel gets a distinct count, yet the listing ends at channel 4095, so 777 must not
  // appear.
  record->PromptCounts[0][kChannelCount - 1] = 777;
  selection.prompt[0] = true;
  selection.decay[0] = true;

  const std::vector<std::string> body = Body(Report(*record, selection));
  // Each histogram is heading, column line, 4095 rows and a blank line: 8196 lines for two.
  ASSERT_EQ(body.size(), 2 * (2u + 4095u + 1u));
  EXPECT_EQ(body[0], "Prompt 1:");
  EXPECT_EQ(body[1], "channel,count");
  EXPECT_EQ(body[2], "1,10");
  EXPECT_EQ(body[4096], "4095,40950");
  EXPECT_EQ(body[4097], "");
  EXPECT_EQ(body[4098], "Decay 1:");
  EXPECT_EQ(body[4100], "1,-1");
  EXPECT_EQ(body[4101], "2,0");
  // Decay rows start at body[4100] with channel 1, so body[4196] is channel 97, holding 97 - 2 =
  // 95.
  EXPECT_EQ(body[4196], "97,95");
  EXPECT_EQ(body[8194], "4095,4093");
  EXPECT_EQ(body[8195], "");
}

TEST_F(ReportTest, SpectraListTheStoredValuesFrom200To800Nm) {
  record->SolventAbsorption[0] = 2.0f;
  record->SoluteFluorescence[0] = 0.125f;
  record->SoluteAbsorption[159] = 32240.0f;  // 359 nm
  record->SoluteFluorescence[600] = -3.5e-7f;
  selection.sampleSpectra = true;

  const std::vector<std::string> body = Body(Report(*record, selection));
  ASSERT_EQ(body.size(), 2u + 601u + 1u);
  EXPECT_EQ(body[0], "Sample spectra:");
  EXPECT_EQ(body[1], "wavelength,solvent absorption,solute absorption,fluorescence");
  EXPECT_EQ(body[2], "200, 2.000000000E+00, 0.000000000E+00, 1.250000000E-01");
  EXPECT_EQ(body[161], "359, 0.000000000E+00, 3.224000000E+04, 0.000000000E+00");
  // -3.5e-7 is not exact as a single, so the listing shows the stored value.
  EXPECT_EQ(body[602], "800, 0.000000000E+00, 0.000000000E+00,-3.499999934E-07");
  EXPECT_EQ(body[603], "");
}

TEST_F(ReportTest, SectionsAreGroupedByMeasurement) {
  selection.analysis[0] = true;
  selection.decay[0] = true;
  selection.prompt[0] = true;
  selection.analysis[2] = true;
  selection.prompt[1] = true;
  selection.decay[9] = true;
  selection.sampleSpectra = true;

  std::vector<std::string> headings;
  const std::vector<std::string> body = Body(Report(*record, selection));
  for (std::size_t i = 0; i < body.size(); ++i) {
    // Only headings end in ':'; column lines and rows never do.
    if (body[i].empty() || body[i].back() != ':') continue;
    headings.push_back(body[i]);
    EXPECT_TRUE(i == 0 || body[i - 1].empty()) << "no blank line before " << body[i];
  }
  // Order follows the measurements, spectra first and prompt, decay, analysis within each,
  // whatever order the ticks were set in.
  EXPECT_EQ(headings,
            (std::vector<std::string>{"Sample spectra:", "Prompt 1:", "Decay 1:", "Analysis 1:",
                                      "Prompt 2:", "Analysis 3:", "Decay 10:"}));
  EXPECT_EQ(body.back(), "");
}

TEST_F(ReportTest, AnAnalysisRangeOutsideTheChannelsIsCutToThem) {
  struct RangeCase {
    int low;
    int high;
    int firstChannel;  // 0: no rows
    int rows;
  };
  // Ranges are cut to channels 1 to 4096: -5..3 keeps 1..3, 4090..5000 keeps 4090..4096 (7 rows),
  // and INT_MIN..INT_MAX keeps all 4096 rows without overflowing.
  const RangeCase cases[] = {
      {3, 4, 3, 2},  // the defaults of a fresh session
      {7, 7, 7, 1},
      {250, 100, 0, 0},  // high below low: no rows
      {-5, 3, 1, 3},
      {4090, 5000, 4090, 7},
      {5000, 6000, 0, 0},
      {-20, 0, 0, 0},
      {INT_MIN, INT_MAX, 1, 4096},
  };
  selection.analysis[4] = true;
  for (const auto& c : cases) {
    record->AnalysisDecayLow[4] = c.low;
    record->AnalysisDecayHigh[4] = c.high;
    const std::vector<std::string> body = Body(Report(*record, selection));
    // Three lines always remain, heading, column line and blank line, even when the cut range is
    // empty.
    ASSERT_EQ(body.size(), static_cast<std::size_t>(3 + c.rows)) << c.low << ".." << c.high;
    if (c.rows == 0) continue;
    // The test record's curve and residuals read zero here, so only the channel varies.
    EXPECT_EQ(body[2], std::to_string(c.firstChannel) + ", 0.000000000E+00, 0.000000000E+00");
    EXPECT_EQ(body[1 + c.rows].substr(0, body[1 + c.rows].find(',')),
              std::to_string(c.firstChannel + c.rows - 1));
  }
}

}  // namespace
