/*
 * Runs the summary command end to end through the fixture's Run, checking exit codes, what goes to
 * standard output and what to standard error, the CSV and the plot files. FakeRenderer records
 * which plots are asked for and in what order, and can be made to fail every render. The cases
 * cover option and file parsing, files that are not whole session files, sessions holding
 * arbitrary or impossible values, plot file naming, and outputs that cannot be written. Run clears
 * both string streams first, so each case in a loop checks only its own run.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <limits>
#include <random>

#include "summary/plot_renderer.h"
#include "summary/stern_volmer_plot.h"
#include "summary_fixture.h"

namespace {

// Hands back a few bytes for each plot and keeps the titles it was given.
class FakeRenderer final : public PlotRenderer {
 public:
  // The title is recorded before the fail check, so a failing render still shows up in titles.
  std::vector<std::byte> RenderPng(const SternVolmerPlot& plot) override {
    titles.push_back(plot.texts.back().text);
    // Returning no bytes is how a render fails; the summary then reports the plot as not written.
    if (fail) return {};
    return {std::byte{'P'}, std::byte{'N'}, std::byte{'G'}};
  }
  std::vector<std::string> titles;
  bool fail = false;
};

TEST_F(SummaryClassTest, ExitCodesAndWhatGoesWhere) {
  // An empty folder and a folder whose name ends in .qvx, for the cases that name them.
  std::filesystem::create_directory(dir.Path() / "empty");
  std::filesystem::create_directory(dir.Path() / "folder.qvx");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* outStart;  // what standard output starts with
    int errLines;          // lines on standard error
  };
  // A usage error prints three lines to standard error (the error, the usage line and a hint) and
  // nothing to standard output. No arguments reads the Sessions folder, where the damaged DORA.qvx
  // makes one error line. The last row names a folder as the CSV file, so the table is printed but
  // the CSV cannot be written.
  const Case cases[] = {
      {{"Sessions/ANNA.qvx", "Sessions/CARL.qvx"}, kSummaryOk, "Reference", 0},
      {{}, kSummaryProblem, "Reference", 1},  // DORA.qvx is damaged
      {{"empty"}, kSummaryOk, "No session files.", 0},
      {{"missing"}, kSummaryProblem, "Reference", 1},
      {{"Sessions/ANNA.qvx", "folder.qvx", "missing.qvx"}, kSummaryProblem, "Reference", 2},
      {{"--help"}, kSummaryOk, "Usage: kalvirotexen-summary [--csv FILE] [--plots DIR]", 0},
      {{"--version"}, kSummaryOk, "kalvirotexen-summary (Kalvirotexen) 9.9.9\n", 0},
      {{"--bogus", "Sessions"}, kSummaryUsage, "", 3},
      {{"--csv"}, kSummaryUsage, "", 3},
      {{"--plots="}, kSummaryUsage, "", 3},
      {{"--csv", "Sessions", "Sessions/ANNA.qvx"}, kSummaryProblem, "Reference", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(Run(c.arguments), c.exitCode);
    // rfind starting at position 0 can only match at the start, so this is a prefix check.
    EXPECT_EQ(out.str().rfind(c.outStart, 0), 0u) << out.str();
    const std::string errors = err.str();
    // Error messages are counted by their newlines, one per message.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.errLines) << errors;
  }
}

TEST_F(SummaryClassTest, AWrongCommandLineGivesTheUsageLine) {
  // An unknown option leaves standard output empty and gives exactly the three usage lines below.
  EXPECT_EQ(Run({"Sessions", "-x"}), kSummaryUsage);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(
      err.str(),
      "kalvirotexen-summary: unknown option '-x'\n"
      "Usage: kalvirotexen-summary [--csv FILE] [--plots DIR] [--details] [FOLDER | FILE...]\n"
      "Try 'kalvirotexen-summary --help' for more.\n");
}

TEST_F(SummaryClassTest, TheCsvIsNeverWrittenOverASessionFile) {
  // The session file's bytes are kept to prove the refused run leaves them untouched.
  const std::vector<std::byte> anna = ReadFileBytes(dir.Sessions() / "ANNA.qvx");
  // "--csv" taken for a switch: its value is the first of the session files.
  EXPECT_EQ(Run({"--csv", "Sessions/ANNA.qvx", "Sessions/BERT.qvx"}), kSummaryUsage);
  EXPECT_EQ(ReadFileBytes(dir.Sessions() / "ANNA.qvx"), anna);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str().rfind("kalvirotexen-summary: option '--csv' must not name a session file "
                            "(.qvx): 'Sessions/ANNA.qvx'\nUsage: ",
                            0),
            0u)
      << err.str();
  // A .qvx name given with = is refused too, and no file of that name appears.
  EXPECT_EQ(Run({"--csv=class.qvx"}), kSummaryUsage);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "class.qvx"));
}

TEST_F(SummaryClassTest, FilesAreReadInTheOrderGivenAndAfterTwoDashesAnythingIsAFile) {
  // A copy of ANNA's session whose name starts with a dash can only be named after --.
  std::filesystem::copy_file(dir.Sessions() / "ANNA.qvx", dir.Path() / "-n.qvx");
  EXPECT_EQ(Run({"--csv=out.csv", "Sessions/CARL.qvx", "--", "-n.qvx"}), kSummaryOk);
  const std::string text = out.str();
  // CARL comes first because it was given first, and the copy is labelled with its own file name.
  EXPECT_LT(text.find("CARL"), text.find("ANNA (file -n.qvx)"));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "out.csv"));
}

TEST_F(SummaryClassTest, AnythingButAWholeSessionFileIsReportedWithItsSize) {
  auto image = ReadFileBytes(dir.Sessions() / "ANNA.qvx");
  image.push_back(std::byte{0});
  WriteFileBytes(dir.Path() / "long.qvx", image);
  WriteFileBytes(dir.Path() / "empty.qvx", {});
  // mkfifo makes a named pipe; opening one for reading would block until a writer appears.
  ASSERT_EQ(::mkfifo((dir.Path() / "pipe.qvx").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.Path() / "folder.qvx");

  // A pipe must not hang the summary: it is never read.
  EXPECT_EQ(Run({"long.qvx", "empty.qvx", "pipe.qvx", "folder.qvx", "none.qvx"}), kSummaryProblem);
  // One line per file in argument order. Files of the wrong size are damaged and given both sizes;
  // the rest are unreadable with a reason, the missing one with the operating system's message.
  EXPECT_EQ(err.str(),
            "kalvirotexen-summary: long.qvx: damaged: 663357 bytes where a session file has "
            "663356\n"
            "kalvirotexen-summary: empty.qvx: damaged: 0 bytes where a session file has 663356\n"
            "kalvirotexen-summary: pipe.qvx: unreadable: not a regular file\n"
            "kalvirotexen-summary: folder.qvx: unreadable: a folder\n"
            "kalvirotexen-summary: none.qvx: unreadable: No such file or directory\n");
  EXPECT_NE(out.str().find("\nfolder.qvx  unreadable: a folder\n"), std::string::npos);
  // The closing count sorts the five files into read, damaged and unreadable.
  EXPECT_NE(out.str().find("5 files: 0 read, 2 damaged, 3 unreadable."), std::string::npos);
}

TEST_F(SummaryClassTest, ARecordWithAnyValuesIsSummarisedWithoutHarm) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // The header is one session creation writes (a file with any other is not read as a
  // session); the measurement part holds what a damaged or edited file may hold.
  WriteClassSession(dir.Path(), {"EVE", "pw", "Eve\x1b[2J\x7f"}, [&](SessionRecord& r) {
    r.DataAnalysed[0].raw = 200;
    r.AnalysisLifetime[0] = kNaN;
    // Analyses with a negative [Q], an infinite [Q], a zero lifetime, NaN fields with a range
    // running from -7 to the int maximum, and a lifetime of 3 at [Q] 0; the expected rows show
    // which of them become points.
    SaveTestAnalysis(r, {2, -0.5f, 2.0f});
    SaveTestAnalysis(r, {3, std::numeric_limits<float>::infinity(), 2.0f});
    SaveTestAnalysis(r, {4, 0.1f, 0.0f});
    SaveTestAnalysis(r, {5, 0.1f, 2.0f, kNaN, kNaN, -7, std::numeric_limits<int>::max()});
    SaveTestAnalysis(r, {6, 0.0f, 3.0f});
    r.StockPrepared.raw = 7;
    r.SamplePrepared[6].raw = 2;
  });
  FakeRenderer plots;
  // Against the session's QuenchingFactor 22.1 and Lifetime 3.07, slope 5 is (5 - 22.1) / 22.1 =
  // -77.4 % and tau0 3 is (3 - 3.07) / 3.07 = -2.3 %; the exit code is not checked here.
  Run({"--plots", "plots", "--csv", "eve.csv", "Sessions/EVE.qvx"}, &plots);
  const std::string text = out.str();
  // No escape byte may reach the terminal; the rows below expect the escape and DEL bytes of the
  // name printed as '?'.
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  // Only measurements 5 and 6 are points: tau0 3 and tau0 / tau = 1 and 1.5.
  for (const char* line :
       {"EVE        Eve?[2J?  Anthracence/nitromethane in Toluene  yes    ---A SPDA SPDA SPDA SPDA "
        "SPDA S--- ----",
        "  01               0.00000            Nan       0.0000                   0.00000  3..4"
        "                    left out: lifetime is not a positive number",
        "  02              -0.50000         2.0000       1.0000                   0.02440  120..900"
        "                left out: [Q] is not a number >= 0",
        "  03                  +Inf         2.0000       1.0000",
        "  04               0.10000         0.0000       1.0000                   0.02440  120..900"
        "                left out: lifetime is not a positive number",
        "  05               0.10000         2.0000          Nan                       Nan  "
        "-7..2147483647\n",
        "Stern-Volmer: tau0 3.0000 ns (measured at [Q] = 0), slope 5.000 L/mol, intercept "
        "1.0000, R² 1.0000, 2 points",
        "QuenchingFactor 22.100 L/mol, Lifetime 3.0700 ns",
        "slope -77.4 % from QuenchingFactor, tau0 -2.3 % from Lifetime"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  // Exactly one plot is asked for, titled with the reference and the cleaned name.
  EXPECT_EQ(plots.titles, std::vector<std::string>{"EVE, Eve?[2J?"});
}

// Files of a session's size that no supervisor created: zeros left by a failed copy and
// random bytes. They are listed as not session files, like the files that cannot be read,
// never as a student's session of "unknown system 0"; the lock beside a session open for
// work is no file of the class at all.
TEST_F(SummaryClassTest, AFileOfZerosOrOfRandomBytesIsNotASession) {
  // Zeros of exactly the session size, so only the contents can reject the file.
  WriteFileBytes(dir.Sessions() / "ZERO.qvx", std::vector<std::byte>(kSessionImageSize));
  // A fixed seed gives the same noise on every run.
  std::mt19937 random(19);
  std::vector<std::byte> noise(kSessionImageSize);
  for (auto& byte : noise) byte = static_cast<std::byte>(random() & 0xFFu);
  WriteFileBytes(dir.Sessions() / "NOISE.qvx", noise);
  // A lock beside a session must be neither counted nor listed.
  WriteFileBytes(dir.Sessions() / "ANNA.qvx.lock", {std::byte{'1'}});

  // With no file arguments the Sessions folder is read, so the fixture's damaged DORA.qvx joins
  // the two new files, and errors come in name order.
  EXPECT_EQ(Run({"--csv", "class.csv"}), kSummaryProblem);
  const std::string notASession =
      "not a session file: its title is not \"Orvex - Kalvirotexen Experiment\"";
  EXPECT_EQ(err.str(),
            "kalvirotexen-summary: Sessions/DORA.qvx: damaged: 1000 bytes where a session file "
            "has 663356\n"
            "kalvirotexen-summary: Sessions/NOISE.qvx: " +
                notASession +
                "\n"
                "kalvirotexen-summary: Sessions/ZERO.qvx: " +
                notASession + "\n");
  const std::string text = out.str();
  // Table rows align the file name to a common column, so the spacing after each name differs.
  EXPECT_NE(text.find("\nNOISE.qvx  " + notASession + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nZERO.qvx   " + notASession + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("6 files: 3 read, 1 damaged, 2 not session files."), std::string::npos)
      << text;
  // Neither invalid file may show as a session with an unknown system or NaN values, and the lock
  // must not be listed.
  for (const char* absent : {"unknown system", "Nan", "lock"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
  const std::string csv = ReadFileText(dir.Path() / "class.csv");
  // Rows end in CRLF, the reason is quoted with its inner quotes doubled, and the size is still
  // given.
  EXPECT_NE(csv.find("\r\nZERO.qvx,not a session file,"
                     "\"its title is not \"\"Orvex - Kalvirotexen Experiment\"\"\",663356,,"),
            std::string::npos)
      << csv;
}

// A file of the right size and title whose header holds what session creation never writes
// (a system outside the table, a parameter outside the supervisor's ranges, a value that is
// not a number) is not a session either; one at the very bounds is.
TEST_F(SummaryClassTest, ASessionFileWithAnImpossibleHeaderIsNotASession) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    RecordAdjustment adjust;
    const char* problem;  // empty: read as a session
  };
  // Each case changes one header field from what session creation writes. The title must match
  // exactly, so a trailing space fails. A ranged field's message shows the value as printed (nan,
  // -inf) and its range. The last case puts every ranged field on a bound at once and must be
  // read.
  const Case cases[] = {
      {[](SessionRecord& r) { r.FileTitle.SetText("Velqora - Kalvirotexen Experiment"); },
       "its title is not \"Orvex - Kalvirotexen Experiment\""},
      {[](SessionRecord& r) { r.FileTitle.SetText("Orvex - Kalvirotexen Experiment "); },
       "its title is not \"Orvex - Kalvirotexen Experiment\""},
      {[](SessionRecord& r) { r.SystemNumber = 0; }, "SystemNumber 0 is outside 1..2"},
      {[](SessionRecord& r) { r.SystemNumber = 3; }, "SystemNumber 3 is outside 1..2"},
      {[](SessionRecord& r) { r.MolecularWeight = 49.99f; },
       "MolecularWeight 49.99 is outside 50..500"},
      {[](SessionRecord& r) { r.AbsorptionScaling = 0.19f; },
       "AbsorptionScaling 0.19 is outside 0.2..2"},
      {[](SessionRecord& r) { r.QuantumYield = 1.01f; }, "QuantumYield 1.01 is outside 0.1..1"},
      {[&](SessionRecord& r) { r.Lifetime = kNaN; }, "Lifetime nan is outside 0.5..50"},
      {[&](SessionRecord& r) { r.QuenchingFactor = -kInf; },
       "QuenchingFactor -inf is outside 1..100"},
      {[&](SessionRecord& r) { r.TemperatureMax = kNaN; },
       "TemperatureMax nan is not a finite number"},
      {[&](SessionRecord& r) { r.SoluteFluorescence[200] = kInf; },
       "SoluteFluorescence holds a value that is not a finite number"},
      {[](SessionRecord& r) {
         r.SystemNumber = 2;
         r.MolecularWeight = 500.0f;
         r.AbsorptionScaling = 0.2f;
         r.QuantumYield = 0.1f;
         r.Lifetime = 50.0f;
         r.QuenchingFactor = 1.0f;
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    WriteClassSession(dir.Path(), {"EVE", "pw", "Eve"}, c.adjust);
    const bool read = *c.problem == '\0';
    EXPECT_EQ(Run({"Sessions/EVE.qvx"}), read ? kSummaryOk : kSummaryProblem);
    // A rejected header gives a single error line with the file and its reason.
    EXPECT_EQ(err.str(), read ? std::string()
                              : std::string("kalvirotexen-summary: Sessions/EVE.qvx: not a session "
                                            "file: ") +
                                    c.problem + "\n");
  }
}

TEST_F(SummaryClassTest, OnePlotPerReadSessionNamedAfterItsFile) {
  // A reference that is a path must not lead the plot out of its folder.
  WriteTestSessionImage(dir.Sessions() / "ESCAPE.qvx", {"../../ESCAPE", "pw", "Eve"},
                        SetCreatedParameters);
  // A second CARL.qvx outside Sessions makes two sessions whose plot names clash.
  std::filesystem::copy_file(dir.Sessions() / "CARL.qvx", dir.Path() / "CARL.qvx");
  FakeRenderer plots;
  // out/plots does not exist beforehand, so the run makes both folder levels.
  EXPECT_EQ(Run({"--plots", "out/plots", "Sessions/ANNA.qvx", "Sessions/CARL.qvx", "CARL.qvx",
                 "Sessions/DORA.qvx", "Sessions/ESCAPE.qvx"},
                &plots),
            kSummaryProblem);  // DORA is damaged and has no plot
  // Titles follow the argument order and skip the damaged file; ESCAPE's title keeps its reference
  // as written.
  EXPECT_EQ(plots.titles, (std::vector<std::string>{"ANNA, Anna Berg", "CARL, Carl Nyberg",
                                                    "CARL, Carl Nyberg", "../../ESCAPE, Eve"}));
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "out/plots"))
    written.push_back(entry.path().filename().string());
  std::sort(written.begin(), written.end());
  // The clashing second CARL gets a -2 suffix, and ESCAPE is named after its file rather than its
  // reference, so every plot lands inside out/plots.
  EXPECT_EQ(written,
            (std::vector<std::string>{"ANNA.png", "CARL-2.png", "CARL.png", "ESCAPE.png"}));
  // The written file holds exactly the renderer's bytes.
  EXPECT_EQ(ReadFileText(dir.Path() / "out/plots/ANNA.png"), "PNG");
}

TEST_F(SummaryClassTest, OutputsThatCannotBeWrittenAreProblems) {
  FakeRenderer plots;
  plots.fail = true;
  // A plain file stands where the plots folder should be made.
  WriteFileBytes(dir.Path() / "file", {});
  const std::vector<std::string> files{"Sessions/ANNA.qvx"};
  struct Case {
    std::vector<std::string> options;
    PlotRenderer* renderer;
    const char* error;
  };
  // A folder as the CSV file, a file as the plots folder, a failing render and no renderer at all
  // each give one error line and a problem exit.
  const Case cases[] = {
      {{"--csv", "Sessions"}, nullptr, "Sessions: the CSV file could not be written"},
      {{"--plots", "file"}, &plots, "file: the folder for the plots could not be made"},
      {{"--plots", "plots"}, &plots, "plots/ANNA.png: the plot could not be written"},
      {{"--plots", "plots"}, nullptr, "plots: plots cannot be drawn here"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), files.begin(), files.end());
    EXPECT_EQ(Run(arguments, c.renderer), kSummaryProblem) << c.error;
    EXPECT_EQ(err.str(), std::string("kalvirotexen-summary: ") + c.error + "\n");
  }
}

TEST(SummaryOutputTest, StandardOutputThatCannotBeWrittenIsAProblem) {
  TempWorkDir dir;
  WriteClassSession(dir.Path());
  std::ostream full(nullptr);  // fails every write, as a full disk does
  std::ostringstream err;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"--help"}, {"--version"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    // clear drops the flags from the previous run; with no buffer the stream still fails every
    // write.
    full.clear();
    err.str({});
    // Even --help and --version, which write only to standard output, must report its failure.
    EXPECT_EQ(RunSummary(arguments, {dir.Path(), full, err, nullptr, "1.0"}), kSummaryProblem);
    EXPECT_EQ(err.str(), "kalvirotexen-summary: standard output: could not be written\n");
  }
}

TEST(SummaryFolderTest, AMissingSessionsFolderIsAProblem) {
  // The work folder is made without a Sessions folder.
  TempWorkDir bare(false);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunSummary({}, {bare.Path(), out, err, nullptr, ""}), kSummaryProblem);
  EXPECT_EQ(err.str(), "kalvirotexen-summary: Sessions: No such file or directory\n");
}

}  // namespace
