#pragma once

#include <optional>
#include <span>
#include <string>

#include "summary/stern_volmer.h"
#include "summary/summary_row.h"

// The class summary as text for a terminal: the progress table of every file with each
// student's grade, then for each session with saved analyses a table of them, its
// Stern-Volmer result and the same from the best fits, and last how the class's best-fit
// slopes meet the sessions' quenching constants. With `details`, each session's table of
// grades follows its analyses: every measurement's best lifetime, its error, the
// student's difference from it and what to look at.
std::string FormatSummaryText(std::span<const SummaryRow> rows, bool details = false);

// A student's grade in a few words: how many saved lifetimes lie within 3 standard errors
// of the best ("5/6 within 3 SE"), how many measurements have no best fit and how many
// have something else to look at ("1 not fitted, 2 flagged"). Empty without analyses.
std::string GradeText(const SessionSummary& session);

// The class's best-fit slopes against their sessions' quenching constants: of the students
// with a best-fit line, how many lie within 1, 2 and 3 standard errors.
struct ClassAgreement {
  int students = 0;
  int within[3] = {0, 0, 0};
};
ClassAgreement AgreementOfClass(std::span<const SummaryRow> rows);

// A signed number with the given decimals ("+1.4", "-0.3").
std::string SignedText(double value, int decimals);

// "damaged", "unreadable", "not a session file" (or "read").
std::string StateText(SessionFileState state);

// Why no Stern-Volmer line could be fitted; empty when one was.
std::string SternVolmerProblem(const SternVolmerResult& result);

// Where tau0 came from: "measured at [Q] = 0", "from the intercept of 1/tau", ...
std::string Tau0SourceText(const SternVolmerResult& result);

// A signed percentage with one decimal ("+1.4 %"), or "n/a".
std::string PercentText(std::optional<double> percent);
