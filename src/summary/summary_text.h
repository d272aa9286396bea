#pragma once

#include <optional>
#include <span>
#include <string>

#include "summary/stern_volmer.h"
#include "summary/summary_row.h"

// The class summary as text for a terminal: the progress table of every file, then for
// each session with saved analyses a table of them and its Stern-Volmer result.
std::string FormatSummaryText(std::span<const SummaryRow> rows);

// "damaged", "unreadable", "not a session file" (or "read").
std::string StateText(SessionFileState state);

// Why no Stern-Volmer line could be fitted; empty when one was.
std::string SternVolmerProblem(const SternVolmerResult& result);

// Where tau0 came from: "measured at [Q] = 0", "from the intercept of 1/tau", ...
std::string Tau0SourceText(const SternVolmerResult& result);

// A signed percentage with one decimal ("+1.4 %"), or "n/a".
std::string PercentText(std::optional<double> percent);
