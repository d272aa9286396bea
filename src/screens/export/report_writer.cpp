/*
 * Writes the report line by line through WriteTextLine: a fixed header, then each ticked section
 * through WriteSpectra, WriteHistogram or WriteAnalysis, each ending in a blank line. ReportText
 * gathers the lines in a string stream, and WriteReportFile hands those bytes to
 * WriteFileReplacing and returns whether it succeeded.
 */
#include "screens/export/report_writer.h"

#include <algorithm>
#include <ostream>
#include <span>
#include <sstream>
#include <string>

#include "common/file_replace.h"
#include "common/text_file.h"
#include "screens/export/scientific_format.h"
#include "session/session_record.h"

namespace {

// Channels a histogram section lists: its last channel is never written.
constexpr int kLastHistogramChannel = kChannelCount - 1;

void WriteSpectra(std::ostream& out, const SessionRecord& record) {
  WriteTextLine(out, "Sample spectra:");
  WriteTextLine(out, "wavelength,solvent absorption,solute absorption,fluorescence");
  // One row per wavelength from kSpectrumFirstNm to kSpectrumLastNm inclusive; element 0 of each
  // spectrum belongs to the first wavelength.
  for (int nm = kSpectrumFirstNm; nm <= kSpectrumLastNm; ++nm) {
    const auto i = static_cast<std::size_t>(nm - kSpectrumFirstNm);
    WriteTextLine(out, std::to_string(nm) + ',' + FormatScientific(record.SolventAbsorption[i]) +
                           ',' + FormatScientific(record.SoluteAbsorption[i]) + ',' +
                           FormatScientific(record.SoluteFluorescence[i]));
  }
  WriteTextLine(out, "");
}

void WriteHistogram(std::ostream& out, const char* kind, int measurement, const Histogram& counts) {
  // The kind carries its own trailing space, so the heading reads e.g. "Prompt 3:".
  WriteTextLine(out, kind + std::to_string(measurement) + ':');
  WriteTextLine(out, "channel,count");
  // Channels count from 1 while the counts are indexed from 0, so channel c reads element c - 1;
  // stopping at kChannelCount - 1 leaves the last channel out.
  for (int channel = 1; channel <= kLastHistogramChannel; ++channel)
    WriteTextLine(out, std::to_string(channel) + ',' +
                           std::to_string(counts[static_cast<std::size_t>(channel - 1)]));
  WriteTextLine(out, "");
}

void WriteAnalysis(std::ostream& out, const SessionRecord& record, int measurement) {
  const auto m = static_cast<std::size_t>(measurement - 1);
  WriteTextLine(out, "Analysis " + std::to_string(measurement) + ':');
  WriteTextLine(out, "channel,fitted function,residuals");
  // The saved range comes from the file; a damaged one is cut to the channels that exist.
  const int low = std::max(record.AnalysisDecayLow[m], 1);
  const int high = std::min(record.AnalysisDecayHigh[m], kChannelCount);
  for (int channel = low; channel <= high; ++channel) {
    const auto j = static_cast<std::size_t>(channel - 1);
    WriteTextLine(out, std::to_string(channel) + ',' + FormatScientific(record.FittedCurve[m][j]) +
                           ',' + FormatScientific(record.Residuals[m][j]));
  }
  WriteTextLine(out, "");
}

}  // namespace

void WriteReport(std::ostream& out, const SessionRecord& record, const ExportSelection& selection,
                 std::string_view localDateTime) {
  WriteTextLine(out, "Velqora - Kalvirotexen Experiment");
  WriteTextLine(out, "");
  // The date and time text is followed by a full stop.
  WriteTextLine(out, "Report  : " + std::string(localDateTime) + '.');
  WriteTextLine(out, "Session : " + record.SessionReference.Text());
  WriteTextLine(out, "Student : " + record.StudentNames.Text());
  WriteTextLine(out, "");

  if (selection.sampleSpectra) WriteSpectra(out, record);
  // Measurement 1 comes first, and within a measurement the order is prompt, decay, analysis,
  // whichever of them are ticked.
  for (int measurement = 1; measurement <= kMeasurementCount; ++measurement) {
    const auto m = static_cast<std::size_t>(measurement - 1);
    if (selection.prompt[m]) WriteHistogram(out, "Prompt ", measurement, record.PromptCounts[m]);
    if (selection.decay[m]) WriteHistogram(out, "Decay ", measurement, record.DecayCounts[m]);
    if (selection.analysis[m]) WriteAnalysis(out, record, measurement);
  }
}

std::string ReportText(const SessionRecord& record, const ExportSelection& selection,
                       std::string_view localDateTime) {
  std::ostringstream report;
  WriteReport(report, record, selection, localDateTime);
  // Taking str() from the stream as an rvalue moves the text out rather than copying it.
  return std::move(report).str();
}

bool WriteReportFile(const std::filesystem::path& path, const SessionRecord& record,
                     const ExportSelection& selection, std::string_view localDateTime) {
  const std::string bytes = ReportText(record, selection, localDateTime);
  // The string's characters are handed over as raw bytes, with no conversion.
  return WriteFileReplacing(path, std::as_bytes(std::span(bytes.data(), bytes.size())));
}
