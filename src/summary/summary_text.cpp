/*
 * Builds the class summary as text for a terminal. FormatSummaryText lays out the progress table,
 * a legend of step codes and a count of files by state, then for each session with analyses a
 * block of its analyses table, the grades table when details is asked for, the Stern-Volmer lines
 * from the saved results and from the best fits, and last the class line. Tables are built with
 * TextTable and numbers written with FormatFixed to fixed decimals. The helpers outside the
 * anonymous namespace are also used by the CSV writer; ReferenceCell, StepCodes and the session
 * tables read a session, so they are called only for rows that hold one.
 */
#include "summary/summary_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/format_fixed.h"
#include "summary/text_table.h"

namespace {

std::string Fixed(double value, int decimals) {
  return FormatFixed(value, 0, decimals);
}

// Needs row.session. A file K12.qvx whose reference is K12 shows "K12"; the same record saved as
// copy.qvx shows "K12 (file copy.qvx)".
std::string ReferenceCell(const SummaryRow& row) {
  const std::string& reference = row.session->reference;
  // A copied or renamed file still holds the reference it was created with.
  if (row.fileName == reference + ".qvx") return reference;
  return reference + " (file " + row.fileName + ")";
}

// One code per progress entry, joined by single blanks, to sit under StepHeader's labels.
std::string StepCodes(const SessionSummary& session) {
  std::string codes;
  for (const auto& progress : session.progress) {
    if (!codes.empty()) codes += ' ';
    codes += StepCode(progress);
  }
  return codes;
}

// Measurement labels three blanks apart, heading the column that StepCodes fills.
std::string StepHeader() {
  std::string header;
  for (int m = 1; m <= kMeasurementCount; ++m) {
    if (!header.empty()) header += "   ";
    header += MeasurementLabel(m);
  }
  return header;
}

std::string ProgressTable(std::span<const SummaryRow> rows) {
  TextTable table;
  table.AddColumn("Reference");
  table.AddColumn("Student");
  table.AddColumn("System");
  table.AddColumn("Stock");
  table.AddColumn(StepHeader());
  table.AddColumn("Grade");
  for (const auto& row : rows) {
    // A file without a session gives two cells, fewer than the columns, so its state and problem
    // run on past the Student column without widening it.
    if (!row.session) {
      std::string problem = StateText(row.state) + ": " + row.problem;
      table.AddRow({row.fileName, problem});
      continue;
    }
    const auto& s = *row.session;
    table.AddRow({ReferenceCell(row), s.student, s.system, s.stockPrepared ? "yes" : "no",
                  StepCodes(s), GradeText(s)});
  }
  return table.Render();
}

// Read is always counted, even at zero; the other states appear only when some row has them. Three
// rows, two read and one damaged, give "3 files: 2 read, 1 damaged.".
std::string FilesLine(std::span<const SummaryRow> rows) {
  const auto count = [&](SessionFileState state) {
    return std::count_if(rows.begin(), rows.end(),
                         [&](const SummaryRow& row) { return row.state == state; });
  };
  std::string line = std::to_string(rows.size()) + (rows.size() == 1 ? " file: " : " files: ") +
                     std::to_string(count(SessionFileState::Read)) + " read";
  if (const auto n = count(SessionFileState::Damaged); n > 0)
    line += ", " + std::to_string(n) + " damaged";
  if (const auto n = count(SessionFileState::Unreadable); n > 0)
    line += ", " + std::to_string(n) + " unreadable";
  if (const auto n = count(SessionFileState::NotSession); n > 0)
    line += ", " + std::to_string(n) + (n == 1 ? " not a session file" : " not session files");
  return line + ".\n";
}

std::string AnalysesTable(const SessionSummary& s) {
  TextTable table;
  table.AddColumn("Measurement");
  table.AddColumn("[Q] (mol/L)", TextTable::Align::Right);
  table.AddColumn("Lifetime (ns)", TextTable::Align::Right);
  table.AddColumn("Chi-squared", TextTable::Align::Right);
  table.AddColumn("Calibration (ns/channel)", TextTable::Align::Right);
  table.AddColumn("Decay range (channels)");
  // Unnamed last column, filled only for a measurement with something left out.
  table.AddColumn("");
  for (const auto& a : s.analyses) {
    table.AddRow({MeasurementLabel(a.number), Fixed(a.quencherConcentration, 5),
                  Fixed(a.lifetime, 4), Fixed(a.chiSquared, 4), Fixed(a.timeCalibration, 5),
                  std::to_string(a.decayLow) + ".." + std::to_string(a.decayHigh),
                  a.leftOut.empty() ? "" : "left out: " + a.leftOut});
  }
  // Indented by two blanks to sit under the session's heading line.
  return table.Render("  ");
}

std::string SternVolmerLines(const SessionSummary& s) {
  const SternVolmerResult& sv = s.sternVolmer;
  const bool fitted = sv.outcome == SternVolmerOutcome::Fitted;
  const bool haveTau0 = sv.tau0Source != Tau0Source::None;
  // tau0 is worth showing even when no line could be fitted.
  const std::string tau0 =
      haveTau0 ? "tau0 " + Fixed(sv.tau0, 4) + " ns (" + Tau0SourceText(sv) + ")" : "";
  std::string text = "  Stern-Volmer: ";
  // A fitted line shows tau0, slope, intercept, R² (or "n/a" when absent) and the number of
  // points; otherwise the reason is given, followed by tau0 when there is one.
  if (fitted) {
    text += tau0 + ", slope " + Fixed(sv.line.slope, 3) + " L/mol, intercept " +
            Fixed(sv.line.intercept, 4) + ", R² " +
            (sv.line.rSquared ? Fixed(*sv.line.rSquared, 4) : "n/a") + ", " +
            std::to_string(sv.points) + " points\n";
  } else {
    text += SternVolmerProblem(sv) + (haveTau0 ? "; " + tau0 : "") + "\n";
  }
  text += "  Session:      QuenchingFactor " + Fixed(s.quenchingFactor, 3) + " L/mol, Lifetime " +
          Fixed(s.lifetime, 4) + " ns\n";
  // At most two differences: the slope's when fitted and tau0's when known; with both they are
  // joined by a comma, with one only that one is written.
  std::vector<std::string> differences;
  if (fitted)
    differences.push_back("slope " +
                          PercentText(PercentDifference(sv.line.slope, s.quenchingFactor)) +
                          " from QuenchingFactor");
  if (haveTau0)
    differences.push_back("tau0 " + PercentText(PercentDifference(sv.tau0, s.lifetime)) +
                          " from Lifetime");
  if (!differences.empty()) {
    text += "  Difference:   " + differences.front();
    if (differences.size() > 1) text += ", " + differences.back();
    text += "\n";
  }
  return text;
}

// Each measurement's best fit beside the student's lifetime; a measurement without a best
// fit says why in a cell that runs on.
std::string GradesTable(const SessionSummary& s) {
  // A measurement without a best fit gets three cells, so its notes run on from the best-lifetime
  // column and do not widen it.
  TextTable table;
  table.AddColumn("Measurement");
  table.AddColumn("Lifetime (ns)", TextTable::Align::Right);
  table.AddColumn("Best lifetime (ns)", TextTable::Align::Right);
  table.AddColumn("Error (ns)", TextTable::Align::Right);
  table.AddColumn("Difference (SE)", TextTable::Align::Right);
  table.AddColumn("Difference (%)", TextTable::Align::Right);
  table.AddColumn("Best chi-squared", TextTable::Align::Right);
  table.AddColumn("Notes");
  for (const auto& a : s.analyses) {
    const MeasurementGrade& g = a.grade;
    if (!g.best.fit) {
      table.AddRow({MeasurementLabel(a.number), Fixed(a.lifetime, 4), GradeNotes(g)});
      continue;
    }
    const BestFit& best = *g.best.fit;
    // A difference that could not be worked out reads "n/a" in its column.
    const auto difference = [](const std::optional<double>& value) {
      return value ? SignedText(*value, 2) : "n/a";
    };
    table.AddRow({MeasurementLabel(a.number), Fixed(a.lifetime, 4), Fixed(best.lifetime, 4),
                  Fixed(best.lifetimeError, 4), difference(g.differenceInErrors),
                  difference(g.differencePercent), Fixed(best.reducedChiSquared, 4),
                  GradeNotes(g)});
  }
  return table.Render("  ");
}

std::string BestSternVolmerLine(const SessionSummary& s) {
  const BestSternVolmerResult& sv = s.bestSternVolmer;
  const bool haveTau0 = sv.tau0Source != Tau0Source::None;
  // The helpers that word tau0 and the failure take a SternVolmerResult, so the best-fit result's
  // tau0 source and count, and on failure its outcome and points, are copied into one.
  SternVolmerResult source;
  source.tau0Source = sv.tau0Source;
  source.tau0Measurements = sv.tau0Measurements;
  const std::string tau0 = haveTau0 ? "tau0 " + Fixed(sv.tau0, 4) + " ± " + Fixed(sv.tau0Error, 4) +
                                          " ns (" + Tau0SourceText(source) + ")"
                                    : "";
  std::string line = "  Best fits:    ";
  if (sv.outcome != SternVolmerOutcome::Fitted) {
    source.outcome = sv.outcome;
    source.points = sv.points;
    return line + SternVolmerProblem(source) + (haveTau0 ? "; " + tau0 : "") + "\n";
  }
  line += tau0 + ", slope " + Fixed(sv.slope, 3) + " ± " + Fixed(sv.slopeError, 3) +
          " L/mol, intercept " + Fixed(sv.intercept, 4) + " ± " + Fixed(sv.interceptError, 4) +
          ", " + std::to_string(sv.points) + " points";
  // The slope is set against QuenchingFactor only when SlopeDifferenceInErrors yields a value;
  // otherwise the line ends after the points.
  if (const auto errors = SlopeDifferenceInErrors(sv, s.quenchingFactor))
    line += "; slope " + SignedText(*errors, 1) + " SE (" +
            PercentText(PercentDifference(sv.slope, s.quenchingFactor)) + ") from QuenchingFactor";
  return line + "\n";
}

std::string ClassLine(std::span<const SummaryRow> rows) {
  const ClassAgreement agreement = AgreementOfClass(rows);
  // With no student having a best-fit line the class line is left out entirely.
  if (agreement.students == 0) return {};
  const int n = agreement.students;
  return "\nClass: " + std::to_string(n) + (n == 1 ? " student" : " students") +
         " with a best-fit Stern-Volmer line; the slope lies within 1, 2, 3 standard errors of "
         "QuenchingFactor for " +
         std::to_string(agreement.within[0]) + ", " + std::to_string(agreement.within[1]) + ", " +
         std::to_string(agreement.within[2]) + " of them (68 %, 95 %, 99.7 % expected).\n";
}

}  // namespace

std::string SignedText(double value, int decimals) {
  std::string text = Fixed(value, decimals);
  // A sign is added whenever the text does not already start with "-", so zero reads "+0.00" with
  // two decimals.
  if (text.front() != '-') text.insert(0, "+");
  return text;
}

std::string GradeText(const SessionSummary& session) {
  // Without analyses the grade cell stays empty.
  if (session.analyses.empty()) return {};
  int within = 0;
  int notFitted = 0;
  int flagged = 0;
  for (const auto& a : session.analyses) {
    const MeasurementGrade& g = a.grade;
    // A measurement counts as within only when its difference is known and at most kFarFromBest
    // standard errors; the text below always says "3 SE".
    if (g.differenceInErrors && std::fabs(*g.differenceInErrors) <= kFarFromBest) ++within;
    if (!g.best.fit) ++notFitted;
    // Being far from the best is what the first count says already.
    if (std::any_of(g.flags.begin(), g.flags.end(),
                    [](GradeFlag flag) { return flag != GradeFlag::FarFromBest; }))
      ++flagged;
  }
  // Six analyses with five within and one without a best fit give "5/6 within 3 SE, 1 not fitted".
  std::string text =
      std::to_string(within) + "/" + std::to_string(session.analyses.size()) + " within 3 SE";
  if (notFitted > 0) text += ", " + std::to_string(notFitted) + " not fitted";
  if (flagged > 0) text += ", " + std::to_string(flagged) + " flagged";
  return text;
}

ClassAgreement AgreementOfClass(std::span<const SummaryRow> rows) {
  ClassAgreement agreement;
  for (const auto& row : rows) {
    if (!row.session) continue;
    const auto errors =
        SlopeDifferenceInErrors(row.session->bestSternVolmer, row.session->quenchingFactor);
    // Sessions without a best-fit line, or whose slope cannot be compared, are not counted as
    // students.
    if (!errors) continue;
    ++agreement.students;
    // Each comparison adds 1 or 0; a slope 1.5 standard errors off adds to within[1] and within[2]
    // but not within[0], so the counts never fall as k grows.
    for (int k = 0; k < 3; ++k) agreement.within[k] += std::fabs(*errors) <= k + 1;
  }
  return agreement;
}

std::string StateText(SessionFileState state) {
  switch (state) {
    case SessionFileState::Read:
      return "read";
    case SessionFileState::Damaged:
      return "damaged";
    case SessionFileState::Unreadable:
      return "unreadable";
    case SessionFileState::NotSession:
      return "not a session file";
  }
  // Reached only for a value outside the enumerators.
  return {};
}

std::string SternVolmerProblem(const SternVolmerResult& result) {
  switch (result.outcome) {
    case SternVolmerOutcome::Fitted:
      return {};
    case SternVolmerOutcome::NotEnoughMeasurements:
      // One point reads "1 point", any other count "points".
      return "not enough measurements (" + std::to_string(result.points) +
             (result.points == 1 ? " point)" : " points)");
    case SternVolmerOutcome::OneConcentration:
      return "not enough measurements (all " + std::to_string(result.points) +
             " points have the same [Q])";
    case SternVolmerOutcome::NoUnquenchedLifetime:
      return "no tau0: no measurement at [Q] = 0 and the intercept of 1/tau against [Q] is not "
             "positive";
    case SternVolmerOutcome::NoFiniteLine:
      return "no line: the lifetimes are out of any sensible range";
  }
  return {};
}

std::string Tau0SourceText(const SternVolmerResult& result) {
  switch (result.tau0Source) {
    case Tau0Source::None:
      return {};
    case Tau0Source::Measured:
      // A single zero-[Q] measurement is called measured; several are described as their mean with
      // the count.
      return result.tau0Measurements == 1 ? "measured at [Q] = 0"
                                          : "mean of " + std::to_string(result.tau0Measurements) +
                                                " measurements at [Q] = 0";
    case Tau0Source::Intercept:
      return "from the intercept of 1/tau against [Q]";
  }
  return {};
}

std::string PercentText(std::optional<double> percent) {
  if (!percent) return "n/a";
  // A difference of 1.44 reads "+1.4 %" here, with one decimal.
  return SignedText(*percent, 1) + " %";
}

std::string FormatSummaryText(std::span<const SummaryRow> rows, bool details) {
  // No rows gives a single line: no table, legend or class line.
  if (rows.empty()) return "No session files.\n";
  std::string text = ProgressTable(rows);
  text +=
      "\nSteps of each measurement: S sample prepared, P prompt measured, D decay measured, "
      "A data analysed, - not yet.\n";
  text += FilesLine(rows);
  for (const auto& row : rows) {
    // Rows without a session or with no saved analyses get no block of their own, though they stay
    // in the progress table.
    if (!row.session || row.session->analyses.empty()) continue;
    const auto& s = *row.session;
    text += "\nAnalyses of " + ReferenceCell(row) + ", " + s.student + "\n";
    text += AnalysesTable(s);
    if (details)
      text += "  Grades against the best fit of each measurement's own data:\n" + GradesTable(s);
    text += SternVolmerLines(s);
    text += BestSternVolmerLine(s);
  }
  // ClassLine is empty when no student has a best-fit line.
  return text + ClassLine(rows);
}
