// The class summary for JavaScript: grades the session files of a folder of the module's
// file system, as kalvirotexen-summary does, without the PNG plots.

#include <emscripten/bind.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "summary/summary_command.h"
#include "web/js_value.h"

namespace {

constexpr const char* kCsvPath = "/tmp/kalvirotexen-summary.csv";

// The summary's text as the command prints it with --details, its problems, and its CSV.
val SummariseClass(const std::string& folder) {
  std::ostringstream out;
  std::ostringstream err;
  std::filesystem::remove(kCsvPath);
  // The module runs on one thread: the files are graded one after the other.
  const SummaryContext context{"/", out, err, nullptr, "", 1};
  const int exitCode = RunSummary({"--details", "--csv", kCsvPath, folder}, context);
  std::ifstream csvFile(kCsvPath, std::ios::binary);
  const std::string csv((std::istreambuf_iterator<char>(csvFile)),
                        std::istreambuf_iterator<char>());
  val result = val::object();
  result.set("exitCode", exitCode);
  result.set("text", out.str());
  result.set("problems", err.str());
  result.set("csv", BytesCopy(csv.data(), csv.size()));
  return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(kx_summary) {
  emscripten::function("SummariseClass", &SummariseClass);
}
