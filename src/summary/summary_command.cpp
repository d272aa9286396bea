/*
 * Implements the summary command. RunSummary parses the arguments and, for --help or --version,
 * answers that alone. Otherwise it reads the inputs, prints the text summary, and then writes the
 * CSV file and the plots when asked. A Run object shares the context and one failure flag across
 * all steps: each problem becomes one line on the error stream and turns the exit status to the
 * problem code. Inputs are either one folder, whose session files are listed, or files named one
 * by one.
 */
#include "summary/summary_command.h"

#include <algorithm>
#include <atomic>
#include <ostream>
#include <set>
#include <span>
#include <system_error>
#include <thread>

#include "common/file_replace.h"
#include "summary/plot_renderer.h"
#include "summary/stern_volmer_plot.h"
#include "summary/summary_csv.h"
#include "summary/summary_row.h"
#include "summary/summary_text.h"

namespace {

constexpr const char* kHelp =
    "Summarises the session files of a class: each student's progress, the saved analyses\n"
    "and the Stern-Volmer result held against the constants hidden in the session, and a\n"
    "grade of each saved lifetime against the best fit of the measurement's own data\n"
    "(Poisson maximum likelihood, with a standard error).\n"
    "\n"
    "  FOLDER        read every .qvx file of this folder, in name order\n"
    "                (default: the Sessions folder of the working folder)\n"
    "  FILE...       read these session files\n"
    "  --csv FILE    also write the summary as CSV (UTF-8) to FILE\n"
    "  --plots DIR   also write a Stern-Volmer plot of each session to DIR/<name>.png\n"
    "  --details     also show each measurement's grade: its best lifetime and error, the\n"
    "                difference of the saved lifetime from it and what to look at\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Passwords are never shown. Exit status: 0 when every file was read and every output\n"
    "written, 1 when one was not (one line for each problem on standard error), 2 when the\n"
    "command line is wrong.\n";

// An input or output path as the user wrote it, and where it is.
struct Place {
  std::string shown;
  std::filesystem::path path;
};

class Run {
 public:
  // Run keeps a reference to the context, so the context must outlive it.
  explicit Run(const SummaryContext& context) : m_context(context) {}

  Place Locate(const std::filesystem::path& given) const {
    // Relative paths are resolved against the context's working folder, not the process's. The
    // shown text keeps what the user wrote, made printable.
    return {PrintableText(given.string()),
            given.is_absolute() ? given : m_context.workingDirectory / given};
  }

  void Problem(const std::string& where, const std::string& what) {
    m_context.err << kSummaryProgramName << ": " << where << ": " << what << "\n";
    // Any problem makes the whole run fail, though the later steps still go ahead.
    m_failed = true;
  }

  bool Failed() const { return m_failed; }
  const SummaryContext& Context() const { return m_context; }

 private:
  const SummaryContext& m_context;
  bool m_failed = false;
};

// Summarises the files on up to `threads` threads (this one among them), each taking the
// next file not yet taken; the rows come back in the order of the files.
std::vector<SummaryRow> SummariseFiles(const std::vector<std::filesystem::path>& paths,
                                       unsigned threads) {
  std::vector<SummaryRow> rows(paths.size());
  // hardware_concurrency may report 0, so at least one core is assumed.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // Requested threads are capped at the cores and at the file count, and 0 means one per core.
  // With 3 files, 8 requested and 4 cores, 3 workers run. With no files, no thread is started and
  // work() returns at once.
  const std::size_t workers =
      std::min<std::size_t>(std::min(threads == 0 ? cores : threads, cores), paths.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // next++ hands out each index once across all threads, and each thread writes only its own
    // rows[i], so the rows need no lock.
    for (std::size_t i = next++; i < paths.size(); i = next++) rows[i] = SummariseFile(paths[i]);
  };
  std::vector<std::thread> pool;
  for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(work);
  // The calling thread works too, which is why the pool starts at w = 1.
  work();
  for (std::thread& thread : pool) thread.join();
  return rows;
}

std::vector<SummaryRow> ReadInputs(const SummaryOptions& options, Run& run) {
  // Each file as the user named it, and where it is.
  std::vector<std::filesystem::path> shown;
  std::vector<std::filesystem::path> paths;
  std::error_code ec;
  // Folder mode applies when nothing is given or the only input is a folder. If the folder check
  // fails, the input is read as a file.
  const bool folderMode = options.inputs.empty() ||
                          (options.inputs.size() == 1 &&
                           std::filesystem::is_directory(run.Locate(options.inputs[0]).path, ec));
  if (!folderMode) {
    for (const auto& input : options.inputs) {
      shown.emplace_back(input);
      paths.push_back(run.Locate(input).path);
    }
  } else {
    const std::filesystem::path given = options.inputs.empty() ? "Sessions" : options.inputs[0];
    const Place folder = run.Locate(given);
    const SessionFolderListing listing = ListSessionFiles(folder.path);
    if (!listing.problem.empty()) {
      run.Problem(folder.shown, listing.problem);
      // A folder that cannot be listed gives no rows at all.
      return {};
    }
    for (const auto& file : listing.files) {
      // The shown name joins the folder as given with the file name, so problems read like the
      // user's own path.
      shown.push_back(given / file.filename());
      paths.push_back(file);
    }
  }

  std::vector<SummaryRow> rows = SummariseFiles(paths, run.Context().threads);
  // rows, shown and paths share indices, so each problem names the file it came from.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].state != SessionFileState::Read)
      run.Problem(PrintableText(shown[i].string()),
                  StateText(rows[i].state) + ": " + rows[i].problem);
  }
  return rows;
}

void WriteCsv(const std::filesystem::path& target, std::span<const SummaryRow> rows, Run& run) {
  const Place place = run.Locate(target);
  const std::string csv = FormatSummaryCsv(rows);
  if (!WriteFileReplacing(place.path, std::as_bytes(std::span(csv.data(), csv.size()))))
    run.Problem(place.shown, "the CSV file could not be written");
}

// The plot of a session is named after its file, which is a plain name whatever the
// record holds; a name that two inputs share gets a number.
std::string PlotFileName(const SummaryRow& row, std::set<std::string>& used) {
  const std::string stem = std::filesystem::path(row.fileName).stem().string();
  std::string name = stem + ".png";
  // Two inputs named a.qvx in different folders give a.png and a-2.png, and a third gives a-3.png.
  for (int n = 2; used.count(name) > 0; ++n) name = stem + "-" + std::to_string(n) + ".png";
  used.insert(name);
  return name;
}

void WritePlots(const std::filesystem::path& target, std::span<const SummaryRow> rows, Run& run) {
  const Place folder = run.Locate(target);
  PlotRenderer* renderer = run.Context().plots;
  if (renderer == nullptr) {
    run.Problem(folder.shown, "plots cannot be drawn here");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder.path, ec);
  if (!std::filesystem::is_directory(folder.path, ec)) {
    run.Problem(folder.shown, "the folder for the plots could not be made");
    return;
  }
  std::set<std::string> used;
  for (const auto& row : rows) {
    // Rows without a session, such as files that could not be read, get neither a plot nor a name.
    if (!row.session) continue;
    const std::string name = PlotFileName(row, used);
    const std::vector<std::byte> png = renderer->RenderPng(MakeSternVolmerPlot(*row.session));
    // An empty PNG from the renderer counts as a failed write.
    if (png.empty() || !WriteFileReplacing(folder.path / name, png))
      run.Problem(PrintableText((target / name).string()), "the plot could not be written");
  }
}

// Standard output sent to a full disk or a closed pipe fails quietly; the summary must not
// then end as if it had been written.
void CheckStandardOutput(Run& run) {
  // A failed write on the stream shows only after the flush.
  run.Context().out.flush();
  if (!run.Context().out) run.Problem("standard output", "could not be written");
}

// Takes the value of an option written as "--name VALUE" or "--name=VALUE".
bool TakeValue(const std::vector<std::string>& arguments, std::size_t& i, const std::string& name,
               std::optional<std::filesystem::path>& value, std::string& error) {
  const std::string& argument = arguments[i];
  // Returns true whenever the argument is this option, with or without an error, so the caller
  // tries no other names. "--csv=" with nothing after it is an error, and so is "--csv" as the
  // last argument.
  if (argument.rfind(name + "=", 0) == 0) {
    value = argument.substr(name.size() + 1);
  } else if (argument == name) {
    if (i + 1 >= arguments.size()) {
      error = "option '" + name + "' needs a value";
      return true;
    }
    value = arguments[++i];
  } else {
    return false;
  }
  if (value->empty()) error = "option '" + name + "' needs a value";
  return true;
}

}  // namespace

std::string SummaryUsageLine() {
  std::string line = "Usage: ";
  line += kSummaryProgramName;
  line += " [--csv FILE] [--plots DIR] [--details] [FOLDER | FILE...]";
  return line;
}

SummaryOptions ParseSummaryArguments(const std::vector<std::string>& arguments) {
  SummaryOptions options;
  bool optionsEnded = false;
  // Parsing stops at the first error.
  for (std::size_t i = 0; i < arguments.size() && options.error.empty(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-", and anything after "--", is an input rather than an option.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      options.inputs.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--details") {
      options.details = true;
    } else if (!TakeValue(arguments, i, "--csv", options.csv, options.error) &&
               !TakeValue(arguments, i, "--plots", options.plots, options.error)) {
      options.error = "unknown option '" + PrintableText(argument) + "'";
    }
  }
  // Whoever takes "--csv" for a switch gives a session file as its value; the summary only
  // reads session files and must not replace one with its CSV.
  if (options.error.empty() && options.csv && options.csv->extension() == ".qvx")
    options.error = "option '--csv' must not name a session file (.qvx): '" +
                    PrintableText(options.csv->string()) + "'";
  return options;
}

int RunSummary(const std::vector<std::string>& arguments, const SummaryContext& context) {
  const SummaryOptions options = ParseSummaryArguments(arguments);
  if (!options.error.empty()) {
    // A bad command line gives the usage status before anything is read or written.
    context.err << kSummaryProgramName << ": " << options.error << "\n"
                << SummaryUsageLine() << "\n"
                << "Try '" << kSummaryProgramName << " --help' for more.\n";
    return kSummaryUsage;
  }
  Run run(context);
  if (options.help) {
    // Help skips reading entirely; only a failed write to standard output makes it fail.
    context.out << SummaryUsageLine() << "\n" << kHelp;
    CheckStandardOutput(run);
    return run.Failed() ? kSummaryProblem : kSummaryOk;
  }
  if (options.version) {
    context.out << kSummaryProgramName << " (Kalvirotexen) " << context.version << "\n";
    CheckStandardOutput(run);
    return run.Failed() ? kSummaryProblem : kSummaryOk;
  }

  const std::vector<SummaryRow> rows = ReadInputs(options, run);
  // The text summary is printed even when some inputs failed, and before the CSV and plots, so a
  // failure there cannot hold it back.
  context.out << FormatSummaryText(rows, options.details);
  CheckStandardOutput(run);
  if (options.csv) WriteCsv(*options.csv, rows, run);
  if (options.plots) WritePlots(*options.plots, rows, run);
  return run.Failed() ? kSummaryProblem : kSummaryOk;
}
