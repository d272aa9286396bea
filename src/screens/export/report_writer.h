#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "screens/export/export_selection.h"

struct SessionRecord;

// The session report: six header lines (title, blank, "Report  : <date and time>.",
// "Session : ...", "Student : ...", blank), then the ticked sections: the sample spectra
// first, then for each measurement in turn its prompt, decay and analysis. Each section is
// a heading, a column line for spreadsheets, its data rows and a blank line. Histograms
// leave the last channel (4096) out; an analysis covers its saved decay range, as far as
// that lies within channels 1..4096. Lines are cp1252 and end in CR LF.
//
// `localDateTime` is the clock's text for now (UTF-8). Writes to any stream, so the report
// can be built in memory.
void WriteReport(std::ostream& out, const SessionRecord& record, const ExportSelection& selection,
                 std::string_view localDateTime);

// The report's bytes, built in memory.
std::string ReportText(const SessionRecord& record, const ExportSelection& selection,
                       std::string_view localDateTime);

// Writes the report to `path` (the whole path, however long) through a temporary file
// beside it, so a failure leaves no half report and an existing file of that name intact.
// False when the file could not be written.
[[nodiscard]] bool WriteReportFile(const std::filesystem::path& path, const SessionRecord& record,
                                   const ExportSelection& selection,
                                   std::string_view localDateTime);
