/*
 * Tests the class summary: the plain-text report, its CSV export, the escaping of untrusted text
 * and the wording of Stern-Volmer results. SummaryClassTest tests call Run over the fixture's
 * Sessions folder, which holds three readable files and one damaged one. They then read the out
 * and err streams or the CSV file written into the work dir. The SummaryTextTest cases build a
 * single SummaryRow from a record made with MakeTestRecord, pass it through SummariseSession, and
 * print it with FormatSummaryText.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "summary/summary_csv.h"
#include "summary/summary_text.h"
#include "summary_fixture.h"

namespace {

// Keeps empty pieces, so n separators always give n+1 parts: "a\r\nb\r\n" split on "\r\n" gives
// {"a", "b", ""}, and empty text gives {""}. The separator must not be empty, or start never
// advances.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
       start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  // The text after the last separator, possibly empty, is always the final part.
  parts.push_back(text.substr(start));
  return parts;
}

// The worked numbers for CARL: slope 120 against QuenchingFactor 100 gives (120 − 100) / 100 = +20
// %, and tau0 6 against Lifetime 5 gives (6 − 5) / 5 = +20 %. Only measurements with all four
// steps done, marked SPDA, appear among the analyses, so 04 is left out.
TEST_F(SummaryClassTest, TextShowsEveryFileAndTheAnalysesWithTheirSternVolmerResult) {
  // The run reports a problem, since one file is damaged, yet still prints the whole report for
  // the other three.
  EXPECT_EQ(Run({}), kSummaryProblem);
  EXPECT_EQ(
      out.str(),
      R"(Reference  Student      System                                 Stock  01   02   03   04   05   06   07   08   09   10    Grade
ANNA       Anna Berg    Anthracence/nitromethane in Toluene    no     ---- ---- ---- ---- ---- ---- ---- ---- ---- ----
BERT       Bert Olsen   Anthracence/nitromethane in Triacetin  yes    SPD- S--- ---- ---- ---- ---- ---- ---- ---- ----
CARL       Carl Nyberg  Anthracence/nitromethane in Toluene    yes    SPDA SPDA SPDA S--- SPDA ---- ---- ---- ---- ----  0/4 within 3 SE, 4 not fitted, 4 flagged
DORA.qvx   damaged: 1000 bytes where a session file has 663356

Steps of each measurement: S sample prepared, P prompt measured, D decay measured, A data analysed, - not yet.
4 files: 3 read, 1 damaged.

Analyses of CARL, Carl Nyberg
  Measurement  [Q] (mol/L)  Lifetime (ns)  Chi-squared  Calibration (ns/channel)  Decay range (channels)
  01               0.00000         6.0000       1.0312                   0.02440  120..900
  02               0.01000         2.0000       0.9876                   0.02440  120..900
  03               0.02000         2.0000       1.1000                   0.02440  118..850
  05               0.03000         1.2000       1.2345                   0.05000  60..400
  Stern-Volmer: tau0 6.0000 ns (measured at [Q] = 0), slope 120.000 L/mol, intercept 1.2000, R² 0.9000, 4 points
  Session:      QuenchingFactor 100.000 L/mol, Lifetime 5.0000 ns
  Difference:   slope +20.0 % from QuenchingFactor, tau0 +20.0 % from Lifetime
  Best fits:    not enough measurements (0 points)
)");
  // The damaged file is also reported on err, prefixed by the program name and with its path under
  // Sessions.
  EXPECT_EQ(err.str(),
            "kalvirotexen-summary: Sessions/DORA.qvx: damaged: 1000 bytes where a session file "
            "has 663356\n");
}

TEST_F(SummaryClassTest, CsvHasAHeaderAndOneRowOfEqualLengthPerFile) {
  EXPECT_EQ(Run({"--csv", "class.csv"}), kSummaryProblem);
  const std::string csv = ReadFileText(dir.Path() / "class.csv");
  // With every row ending in CR LF, the split gives the header, four file rows and one empty tail:
  // six parts.
  std::vector<std::string> lines = Split(csv, "\r\n");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines.back(), "");  // every line, the last one included, ends in CR LF
  lines.pop_back();

  // No field of these rows holds a comma, so a plain split reads them.
  const std::vector<std::string> header = Split(lines[0], ",");
  // Maps each header name to its index, so the checks below read fields by name whatever the
  // column order.
  std::map<std::string, std::size_t> column;
  for (std::size_t i = 0; i < header.size(); ++i) column[header[i]] = i;
  std::vector<std::map<std::string, std::string>> rows;
  for (std::size_t r = 1; r < lines.size(); ++r) {
    const std::vector<std::string> fields = Split(lines[r], ",");
    // This is the "equal length" of the test name: every row has exactly as many fields as the
    // header.
    ASSERT_EQ(fields.size(), header.size()) << lines[r];
    auto& row = rows.emplace_back();
    for (const auto& [name, index] : column) row[name] = fields[index];
  }
  ASSERT_EQ(rows.size(), 4u);
  // Used where the printed digits may vary, so those fields are compared with a tolerance.
  const auto number = [](const std::string& text) { return std::stod(text); };

  // Rows come in the same order as the text report: ANNA, BERT, CARL, DORA.
  const auto& anna = rows[0];
  EXPECT_EQ(anna.at("File"), "ANNA.qvx");
  EXPECT_EQ(anna.at("Status"), "read");
  EXPECT_EQ(anna.at("Bytes"), "663356");
  EXPECT_EQ(anna.at("Student"), "Anna Berg");
  EXPECT_EQ(anna.at("Stock prepared"), "no");
  EXPECT_EQ(anna.at("Steps 01"), "----");
  // A file with nothing analysed gets the reason in the note and leaves the numeric fields empty.
  EXPECT_EQ(anna.at("Stern-Volmer note"), "not enough measurements (0 points)");
  EXPECT_EQ(anna.at("Slope (L/mol)"), "");

  EXPECT_EQ(rows[1].at("System"), "Anthracence/nitromethane in Triacetin");
  EXPECT_EQ(rows[1].at("Steps 01"), "SPD-");

  const auto& carl = rows[2];
  EXPECT_EQ(carl.at("Steps 04"), "S---");
  EXPECT_EQ(carl.at("Steps 05"), "SPDA");
  EXPECT_EQ(carl.at("Analysed"), "4");
  EXPECT_EQ(carl.at("Points"), "4");
  // Numbers are written in their shortest form, "6" rather than "6.0000" as in the text report.
  EXPECT_EQ(carl.at("tau0 (ns)"), "6");
  EXPECT_EQ(carl.at("tau0 from"), "measured at [Q] = 0");
  EXPECT_NEAR(number(carl.at("Slope (L/mol)")), 120.0, 1e-4);
  EXPECT_NEAR(number(carl.at("Intercept")), 1.2, 1e-6);
  EXPECT_NEAR(number(carl.at("R squared")), 0.9, 1e-6);
  EXPECT_EQ(carl.at("QuenchingFactor (L/mol)"), "100");
  EXPECT_NEAR(number(carl.at("Slope difference (%)")), 20.0, 1e-4);
  EXPECT_NEAR(number(carl.at("tau0 difference (%)")), 20.0, 1e-9);
  // The note stays empty when a line was fitted.
  EXPECT_EQ(carl.at("Stern-Volmer note"), "");
  EXPECT_EQ(carl.at("[Q] 02 (mol/L)"), "0.01");  // as stored, to the last digit of a float
  EXPECT_EQ(carl.at("Lifetime 05 (ns)"), "1.2");
  EXPECT_EQ(carl.at("Chi-squared 03"), "1.1");
  EXPECT_EQ(carl.at("Calibration 05 (ns/channel)"), "0.05");
  EXPECT_EQ(carl.at("Decay low 03"), "118");
  EXPECT_EQ(carl.at("Decay high 03"), "850");
  // Measurement 04 was only prepared (S---), so its analysis fields are empty.
  EXPECT_EQ(carl.at("[Q] 04 (mol/L)"), "");
  EXPECT_EQ(carl.at("Decay low 04"), "");

  // A damaged file fills only the file-level fields; the identity fields stay empty.
  const auto& dora = rows[3];
  EXPECT_EQ(dora.at("File"), "DORA.qvx");
  EXPECT_EQ(dora.at("Status"), "damaged");
  EXPECT_EQ(dora.at("Bytes"), "1000");
  EXPECT_EQ(dora.at("Problem"), "1000 bytes where a session file has 663356");
  EXPECT_EQ(dora.at("Reference"), "");
}

// The run's result is ignored here; the test only requires that "secret" appears in none of the
// three outputs.
TEST_F(SummaryClassTest, NoPasswordIsEverShownOrWritten) {
  Run({"--csv", "class.csv"});
  const std::string csv = ReadFileText(dir.Path() / "class.csv");
  for (const std::string& output : {out.str(), err.str(), csv})
    EXPECT_EQ(output.find("secret"), std::string::npos) << output;
}

// A control character or a bad byte sequence becomes a single '?'. A two-byte C1 control gives one
// '?', and so does one stray byte; valid multibyte text is kept.
TEST(SummaryTextTest, PrintableTextIsWellFormedUtf8WithoutControlCharacters) {
  struct Case {
    const char* text;
    const char* printable;
  };
  const Case cases[] = {
      {"Bj\xC3\xB8rn \xE5\xAD\xA6", "Bj\xC3\xB8rn \xE5\xAD\xA6"},  // kept as it is
      {"a\tb\x1B[2J\x7F", "a?b?[2J?"},                             // C0 and DEL
      {"a\u0085b", "a?b"},                                         // a C1 control
      {"M\xDCLLER.qvx", "M?LLER.qvx"},  // a file name in a Windows code page
      {"a\xC3", "a?"},                  // a cut sequence
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.printable) << c.text;
}

// Copies ANNA's session under a file name that is not UTF-8, so only the name differs from a
// readable file.
TEST_F(SummaryClassTest, AFileNameThatIsNotUtf8LeavesTheCsvUtf8) {
  std::filesystem::copy_file(dir.Sessions() / "ANNA.qvx", dir.Sessions() / "M\xDCLLER.qvx");
  Run({"--csv", "class.csv"});
  const std::string csv = ReadFileText(dir.Path() / "class.csv");
  EXPECT_NE(csv.find("\r\nM?LLER.qvx,read,"), std::string::npos) << csv;
  // When the file name differs from the reference, the report adds "(file …)", with the name made
  // printable.
  EXPECT_NE(out.str().find("\nANNA (file M?LLER.qvx)  "), std::string::npos) << out.str();
}

// Case 3, worked: 1/tau is 1.0 and 2.5 per ns at [Q] 0.01 and 0.02. The slope is 1.5 / 0.01 = 150
// and the intercept is 1.0 − 150 × 0.01 = −0.5, which is not positive, so no tau0 can be derived.
// Case 1: tau0 2.5 against Lifetime 5 gives (2.5 − 5) / 5 = −50 %.
TEST(SummaryTextTest, WithoutALineTheReasonAndAnyKnownTau0AreShown) {
  struct Case {
    std::vector<TestAnalysis> analyses;
    const char* sternVolmer;
    const char* difference;  // empty: no difference line
  };
  const Case cases[] = {
      {{{1, 0.0f, 2.5f}},
       "  Stern-Volmer: not enough measurements (1 point); tau0 2.5000 ns (measured at [Q] = 0)\n",
       "  Difference:   tau0 -50.0 % from Lifetime\n"},
      {{{1, 0.01f, 2.5f}, {2, 0.01f, 2.4f}},
       "  Stern-Volmer: not enough measurements (all 2 points have the same [Q])\n",
       ""},
      {{{1, 0.01f, 1.0f}, {2, 0.02f, 0.4f}},
       "  Stern-Volmer: no tau0: no measurement at [Q] = 0 and the intercept of 1/tau against [Q] "
       "is not positive\n",
       ""},
  };
  for (const auto& c : cases) {
    // Lifetime 5 and QuenchingFactor 20 are the session values that the Difference line compares
    // against.
    const auto record = MakeTestRecord({}, [&](SessionRecord& r) {
      r.Lifetime = 5.0f;
      r.QuenchingFactor = 20.0f;
      for (const auto& analysis : c.analyses) SaveTestAnalysis(r, analysis);
    });
    SummaryRow row;
    row.fileName = "ABC.qvx";
    row.state = SessionFileState::Read;
    row.session = SummariseSession(*record);
    const std::string text = FormatSummaryText(std::span(&row, 1));
    const std::string session =
        "  Session:      QuenchingFactor 20.000 L/mol, Lifetime 5.0000 ns\n";
    // Requires the Stern-Volmer, Session and Difference lines to appear consecutively, in that
    // order.
    EXPECT_NE(text.find(c.sternVolmer + session + c.difference), std::string::npos) << text;
    // A Difference line must appear exactly when the case expects one.
    EXPECT_EQ(text.find("Difference") != std::string::npos, *c.difference != '\0') << text;
  }
}

// A file with such a header is not read as a session, but the summary of a record never
// trusts its header either.
TEST(SummaryTextTest, AnImpossibleHeaderIsSummarisedWithoutHarm) {
  // The header holds an unknown system number, a NaN factor and a negative lifetime. The
  // difference is then (3 − (−1)) / (−1) = −400 %.
  const auto record = MakeTestRecord({"EVE", "pw", "Eve"}, [](SessionRecord& r) {
    r.SystemNumber = 99;
    r.QuenchingFactor = std::numeric_limits<float>::quiet_NaN();
    r.Lifetime = -1.0f;
    SaveTestAnalysis(r, {1, 0.0f, 3.0f});
  });
  SummaryRow row;
  row.fileName = "EVE.qvx";
  row.state = SessionFileState::Read;
  row.session = SummariseSession(*record);
  const std::string text = FormatSummaryText(std::span(&row, 1));
  for (const char* line : {"EVE        Eve      unknown system 99  yes    SPDA ----",
                           "  Session:      QuenchingFactor Nan L/mol, Lifetime -1.0000 ns\n"
                           "  Difference:   tau0 -400.0 % from Lifetime\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// Fields holding a comma, a quote or CR LF are quoted, with inner quotes doubled; an empty last
// field leaves a trailing comma. Text starting with =, +, -, @ or a tab gets a leading apostrophe,
// while an apostrophe inside the text is left alone.
TEST(SummaryCsvTest, FieldsAreQuotedAsRfc4180AndFormulasAreDisarmed) {
  EXPECT_EQ(CsvLine({"plain", "a,b", "say \"hi\"", "two\r\nlines", ""}),
            "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",");
  for (const char* formula : {"=1+1", "+1", "-1", "@SUM(A1)", "\tx"})
    EXPECT_EQ(SpreadsheetText(formula), std::string("'") + formula);
  EXPECT_EQ(SpreadsheetText("Anna O'Neil"), "Anna O'Neil");
}

}  // namespace
