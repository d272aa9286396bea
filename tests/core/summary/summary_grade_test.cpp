// The grades in everything the summary reports: the progress table's grade column, the
// grades with --details, the best fits' Stern-Volmer line, the class line and the CSV's
// columns, over sessions whose decays the photon counter's model counted.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/uniform_random_source.h"
#include "summary/summary_command.h"
#include "summary/summary_csv.h"
#include "support/class_sessions.h"
#include "support/counted_decays.h"

namespace {

std::vector<std::string> Lines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
    lines.push_back(text.substr(start, at - start));
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  return Lines(line + ",", ",");  // no field of these files holds a comma
}

// Four students of system 1 (QuenchingFactor 22.1 L/mol, Lifetime 3.07 ns): Grace counted
// 5e4 counts for each of six samples at 0..0.1 mol/L and took the screen's chi-squared
// minimum as her lifetimes; Hugo counted only 8,000 a decay; Ines raised her lifetime of
// measurement 2 by 0.1 ns after the fit and saved; Jon has not started.
class GradedClassTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempWorkDir;
    CountedClass lab;
    const auto student = [&](const std::string& name, std::uint32_t seed, std::int64_t counts,
                             const RecordAdjustment& after) {
      WriteClassSession(dir->Path(), {name, "pw", name + " S."}, [&](SessionRecord& r) {
        UniformRandomSource random(seed);
        for (int m = 1; m <= 6; ++m) lab.SaveMeasurement(r, m, 0.02f * (m - 1), counts, random);
        if (after) after(r);
      });
    };
    student("GRACE", 1, 50000, {});
    student("HUGO", 2, 8000, {});
    student("INES", 3, 50000, [](SessionRecord& r) { r.AnalysisLifetime[1] += 0.1f; });
    WriteClassSession(dir->Path(), {"JON", "pw", "Jon S."});
  }
  static void TearDownTestSuite() { delete dir; }

  int Run(const std::vector<std::string>& arguments, unsigned threads = 0) {
    out.str({});
    err.str({});
    SummaryContext context{dir->Path(), out, err, nullptr, "1.0"};
    context.threads = threads;
    return RunSummary(arguments, context);
  }

  static TempWorkDir* dir;
  std::ostringstream out;
  std::ostringstream err;
};

TempWorkDir* GradedClassTest::dir = nullptr;

TEST_F(GradedClassTest, TheProgressTableGradesEachStudent) {
  ASSERT_EQ(Run({}), kSummaryOk) << err.str();
  const std::string text = out.str();
  for (const char* row :
       {"GRACE      GRACE S.  Anthracence/nitromethane in Toluene  yes    SPDA SPDA SPDA SPDA SPDA "
        "SPDA ---- ---- ---- ----  6/6 within 3 SE\n",
        "HUGO       HUGO S.   Anthracence/nitromethane in Toluene  yes    SPDA SPDA SPDA SPDA SPDA "
        "SPDA ---- ---- ---- ----  5/6 within 3 SE, 6 flagged\n",
        "INES       INES S.   Anthracence/nitromethane in Toluene  yes    SPDA SPDA SPDA SPDA SPDA "
        "SPDA ---- ---- ---- ----  5/6 within 3 SE, 1 flagged\n",
        "JON        Jon S.    Anthracence/nitromethane in Toluene  no     ---- ---- ---- ---- ---- "
        "---- ---- ---- ---- ----\n"})
    EXPECT_NE(text.find(row), std::string::npos) << row << text;
  // The grades themselves only with --details.
  EXPECT_EQ(text.find("Best lifetime (ns)"), std::string::npos);
  EXPECT_NE(text.find("  Best fits:    tau0 3.0"), std::string::npos) << text;
  EXPECT_NE(text.find("\nClass: 3 students with a best-fit Stern-Volmer line; the slope lies "
                      "within 1, 2, 3 standard errors of QuenchingFactor for "),
            std::string::npos)
      << text;
}

TEST_F(GradedClassTest, DetailsShowEachMeasurementsGradeAndWhatToLookAt) {
  ASSERT_EQ(Run({"--details", "Sessions/HUGO.qvx", "Sessions/INES.qvx"}), kSummaryOk);
  const std::string text = out.str();
  EXPECT_NE(text.find("  Measurement  Lifetime (ns)  Best lifetime (ns)  Error (ns)  Difference "
                      "(SE)  Difference (%)  Best chi-squared  Notes\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("fewer than 10000 counts in the decay range ("), std::string::npos);
  // Ines's second lifetime, 0.1 ns above the one she fitted, is far from the best and not
  // the lifetime of her saved curve.
  const std::size_t ines = text.find("Analyses of INES");
  ASSERT_NE(ines, std::string::npos);
  const std::size_t row = text.find("\n  02  ", text.find("Best lifetime (ns)", ines));
  ASSERT_NE(row, std::string::npos) << text;
  const std::string line = text.substr(row + 1, text.find('\n', row + 1) - row - 1);
  EXPECT_NE(line.find(" standard errors from the best; the saved curve does not match the "
                      "saved lifetime"),
            std::string::npos)
      << line;
}

TEST_F(GradedClassTest, TheCsvAddsTheGradesAfterTheColumnsItHadBefore) {
  ASSERT_EQ(Run({"--csv", "class.csv"}), kSummaryOk);
  const std::vector<std::string> lines = Lines(ReadFileText(dir->Path() / "class.csv"), "\r\n");
  ASSERT_EQ(lines.size(), 5u);
  const std::vector<std::string> header = Fields(lines[0]);
  // 30 columns of the file and its Stern-Volmer result, 6 for each measurement, then 4 for
  // each measurement's grade and 3 for the best fits' line.
  ASSERT_EQ(header.size(), 30u + 60u + 40u + 3u);
  EXPECT_EQ(header[29], "Stern-Volmer note");
  EXPECT_EQ(header[89], "Decay high 10");
  const std::vector<std::string> grades(header.begin() + 90, header.end());
  std::vector<std::string> expected;
  for (const char* m : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"}) {
    const std::string n = m;
    for (const std::string& name :
         {"Best lifetime " + n + " (ns)", "Best lifetime error " + n + " (ns)",
          "Difference " + n + " (standard errors)", "Flags " + n})
      expected.push_back(name);
  }
  for (const char* name : {"Best slope (L/mol)", "Best slope error (L/mol)", "Best intercept"})
    expected.emplace_back(name);
  EXPECT_EQ(grades, expected);

  std::map<std::string, std::string> ines;
  const std::vector<std::string> fields = Fields(lines[3]);
  ASSERT_EQ(fields.size(), header.size()) << lines[3];
  for (std::size_t i = 0; i < header.size(); ++i) ines[header[i]] = fields[i];
  EXPECT_EQ(ines["File"], "INES.qvx");
  EXPECT_NEAR(std::stod(ines["Best lifetime 01 (ns)"]), 3.07, 0.1);
  EXPECT_GT(std::stod(ines["Best lifetime error 01 (ns)"]), 0.0);
  EXPECT_LT(std::stod(ines["Difference 01 (standard errors)"]), 0.0);  // the screen's fit lies low
  EXPECT_EQ(ines["Flags 01"], "");
  EXPECT_NE(ines["Flags 02"].find("the saved curve does not match the saved lifetime"),
            std::string::npos);
  EXPECT_EQ(ines["Best lifetime 07 (ns)"], "");
  EXPECT_EQ(ines["Flags 07"], "");
  EXPECT_NEAR(std::stod(ines["Best slope (L/mol)"]), 22.1,
              3.0 * std::stod(ines["Best slope error (L/mol)"]));
  EXPECT_NEAR(std::stod(ines["Best intercept"]), 1.0, 0.03);

  const std::vector<std::string> jon = Fields(lines[4]);
  ASSERT_EQ(jon.size(), header.size());
  for (std::size_t i = 90; i < jon.size(); ++i) EXPECT_EQ(jon[i], "") << header[i];
}

// The files are graded on several threads; what comes out is the same as on one, in the
// order of the files.
TEST_F(GradedClassTest, ThreadsChangeNothingButTheTime) {
  for (int copy = 1; copy <= 6; ++copy)
    std::filesystem::copy_file(dir->Sessions() / "GRACE.qvx",
                               dir->Path() / ("G" + std::to_string(copy) + ".qvx"));
  const std::vector<std::string> files = {
      "G1.qvx", "Sessions/HUGO.qvx", "G2.qvx", "missing.qvx", "G3.qvx",
      "G4.qvx", "Sessions/INES.qvx", "G5.qvx", "G6.qvx"};
  std::vector<std::string> arguments = {"--details", "--csv", "one.csv"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  EXPECT_EQ(Run(arguments, 1), kSummaryProblem);
  const std::string oneText = out.str();
  const std::string oneErrors = err.str();
  arguments[2] = "many.csv";
  EXPECT_EQ(Run(arguments, 0), kSummaryProblem);
  EXPECT_EQ(out.str(), oneText);
  EXPECT_EQ(err.str(), oneErrors);
  EXPECT_EQ(ReadFileText(dir->Path() / "many.csv"), ReadFileText(dir->Path() / "one.csv"));
  EXPECT_LT(oneText.find("GRACE (file G1.qvx)"), oneText.find("HUGO"));
  EXPECT_LT(oneText.find("INES"), oneText.find("GRACE (file G6.qvx)"));
}

}  // namespace
