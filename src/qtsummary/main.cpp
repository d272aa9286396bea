// kalvirotexen-summary: the class summary of a folder of session files.

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "qtsummary/plot_png.h"
#include "summary/summary_command.h"

int main(int argc, char* argv[]) {
  // The arguments after the program name; with argc 0 the list is empty.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::error_code ec;
  // A failure sets ec and leaves the path empty, and that empty path is passed on as it is.
  const std::filesystem::path workingDirectory = std::filesystem::current_path(ec);
  PngPlotRenderer renderer;
  const SummaryContext context{workingDirectory, std::cout, std::cerr, &renderer, KX_VERSION};
  return RunSummary(arguments, context);
}
