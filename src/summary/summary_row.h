#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "summary/session_file_reader.h"
#include "summary/session_summary.h"

// One row of the class summary: a session file and, when it could be read, its session.
struct SummaryRow {
  std::string fileName;  // the file's name, printable
  SessionFileState state = SessionFileState::Unreadable;
  std::optional<std::uintmax_t> size;
  std::string problem;
  std::optional<SessionSummary> session;  // when the file was read
};

SummaryRow SummariseFile(const std::filesystem::path& path);
