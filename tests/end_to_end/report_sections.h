#pragma once

// An exported report read back line by line: its header and its sections, each a heading,
// a column line and comma-separated rows, ended by an empty line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ReportSection {
  std::string heading;  // "Prompt 3:"
  std::string columns;  // "channel,count"
  std::vector<std::vector<std::string>> rows;
};

struct Report {
  std::vector<std::string> header;  // the six lines before the first section
  std::vector<ReportSection> sections;
  // Why the text is not a report, empty when it is one.
  std::string fault;
};

Report ReadReport(const std::filesystem::path& path);

const ReportSection* FindSection(const Report& report, const std::string& heading);

// A count, or a real written as " 1.250000000E-01" read as the nearest single.
std::optional<long long> CountField(const std::string& field);
std::optional<float> RealField(const std::string& field);
