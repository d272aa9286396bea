/*
 * Reads an exported report whole, splits it at CR LF into lines, keeps the first six as the header
 * and groups the rest into sections, each a heading, a column line and comma-split rows closed by
 * an empty line. Any break of that layout stops the reading and leaves the reason in fault, beside
 * whatever was gathered up to then. FindSection then picks a section by its exact heading, and
 * CountField and RealField turn one field of a row into a number.
 */
#include "end_to_end/report_sections.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  // getline splits at each comma; a trailing comma adds no empty last field, so "a,b," gives two
  // fields.
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

template <typename Number>
std::optional<Number> Parse(const std::string& field) {
  // The report writes a blank where a positive real's sign goes; from_chars reads no blank
  // and, unlike strtod, no locale.
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const char* end = field.data() + field.size();
  Number value{};
  const auto [stop, error] = std::from_chars(field.data() + first, end, value);
  // The whole rest of the field must be the number: "12x" reads 12 but stops before the end, so it
  // is refused.
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

Report ReadReport(const std::filesystem::path& path) {
  Report report;
  std::ifstream file(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (text.empty()) {
    report.fault = "no report at " + path.string();
    return report;
  }
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos || text.substr(at, end - at).find('\n') != std::string::npos) {
      report.fault = "a line does not end in CR LF after line " + std::to_string(lines.size());
      return report;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  if (lines.size() < 6) {
    report.fault = "fewer than six header lines";
    return report;
  }
  report.header.assign(lines.begin(), lines.begin() + 6);
  for (std::size_t i = 6; i < lines.size();) {
    ReportSection section;
    section.heading = lines[i++];
    if (i < lines.size()) section.columns = lines[i++];
    while (i < lines.size() && !lines[i].empty()) section.rows.push_back(Fields(lines[i++]));
    // Running out of lines inside a section means its closing empty line is missing; a heading
    // alone on the last line also ends here.
    if (i == lines.size()) {
      report.fault = "section \"" + section.heading + "\" has no closing empty line";
      return report;
    }
    // Skips the empty line that closed the section, so the next line read is the next heading.
    ++i;
    report.sections.push_back(std::move(section));
  }
  return report;
}

const ReportSection* FindSection(const Report& report, const std::string& heading) {
  for (const ReportSection& section : report.sections)
    if (section.heading == heading) return &section;
  return nullptr;
}

std::optional<long long> CountField(const std::string& field) {
  return Parse<long long>(field);
}

std::optional<float> RealField(const std::string& field) {
  return Parse<float>(field);
}
