#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class PlotRenderer;

// The command line of kalvirotexen-summary:
//   kalvirotexen-summary [--csv FILE] [--plots DIR] [--details] [FOLDER | FILE...]
// It reads every .qvx file of the folder (Sessions in the working folder when nothing is
// given) in name order, or the files given, grades each analysed measurement against the
// best fit of its own data, prints the class summary (with each measurement's grade when
// --details is given), and optionally writes it as CSV and one Stern-Volmer plot per
// session as PNG. The files are read and graded on as many threads as the machine has
// cores.

inline constexpr const char* kSummaryProgramName = "kalvirotexen-summary";

// Exit codes: every file read and every output written; a file or an output failed; the
// command line was wrong.
inline constexpr int kSummaryOk = 0;
inline constexpr int kSummaryProblem = 1;
inline constexpr int kSummaryUsage = 2;

struct SummaryOptions {
  bool help = false;
  bool version = false;
  bool details = false;
  std::optional<std::filesystem::path> csv;
  std::optional<std::filesystem::path> plots;
  std::vector<std::string> inputs;
  std::string error;  // what is wrong with the command line; empty when nothing is
};

SummaryOptions ParseSummaryArguments(const std::vector<std::string>& arguments);

struct SummaryContext {
  std::filesystem::path workingDirectory;  // relative inputs and outputs are taken from here
  std::ostream& out;
  std::ostream& err;
  PlotRenderer* plots = nullptr;  // paints the PNG plots
  std::string version;
  // How many files are read and graded at once: 0 for one per core. Never more than the
  // machine's cores.
  unsigned threads = 0;
};

// Runs the command with the arguments after the program name; returns the exit code.
int RunSummary(const std::vector<std::string>& arguments, const SummaryContext& context);

std::string SummaryUsageLine();
