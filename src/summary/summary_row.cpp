#include "summary/summary_row.h"

SummaryRow SummariseFile(const std::filesystem::path& path) {
  SummaryRow row;
  row.fileName = PrintableText(path.filename().string());
  SessionFileResult file = ReadSessionFile(path);
  row.state = file.state;
  row.size = file.size;
  row.problem = std::move(file.problem);
  // The record (650 KB) goes when this returns; only its summary is kept.
  if (file.record) row.session = SummariseSession(*file.record);
  return row;
}
