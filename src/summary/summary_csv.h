#pragma once

#include <span>
#include <string>
#include <vector>

#include "summary/summary_row.h"

// The class summary as CSV for a spreadsheet: a header line, then one line per session
// file with its progress, its Stern-Volmer result and the [Q], lifetime, chi-squared, time
// calibration and decay range of each analysed measurement, then each measurement's best
// lifetime, its error, the saved lifetime's difference from it and the grade's notes, and
// the slope and intercept of the Stern-Volmer line of the best fits. UTF-8, lines ended by CR LF,
// fields quoted as RFC 4180 asks; numbers are written in full precision with "." as the
// decimal point.
std::string FormatSummaryCsv(std::span<const SummaryRow> rows);

// One CSV line (without its CR LF) of the given fields, each quoted when it holds a comma,
// a double quote, CR or LF.
std::string CsvLine(const std::vector<std::string>& fields);

// A text taken from a session file, made safe for a spreadsheet: one that starts with
// "=", "+", "-", "@", a tab or CR would be run as a formula, so it gets a leading "'".
std::string SpreadsheetText(const std::string& text);
