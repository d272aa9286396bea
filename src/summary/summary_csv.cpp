/*
 * Builds the class summary as CSV. FormatSummaryCsv writes the header from Header, then for each
 * row the four file fields, followed by AppendSession's fields when the row holds a session; each
 * row is padded or cut to the header's width and joined by CsvLine with CR LF between lines.
 * Header and AppendSession must push their columns in the same order and number, since only that
 * order ties a value to its column. Text taken from a session file goes through SpreadsheetText
 * before CsvLine quotes it.
 */
#include "summary/summary_csv.h"

#include <array>

#include "summary/summary_text.h"

namespace {

template <typename Real>
std::string OptionalNumber(const std::optional<Real>& value) {
  // An absent value becomes an empty field rather than being left out, so the fields after it keep
  // their columns.
  return value ? ShortestNumber(*value) : std::string();
}

std::vector<std::string> Header() {
  std::vector<std::string> header = {"File",      "Status",  "Problem", "Bytes",
                                     "Reference", "Student", "System",  "Stock prepared"};
  for (int m = 1; m <= kMeasurementCount; ++m) header.push_back("Steps " + MeasurementLabel(m));
  for (const char* name :
       {"Analysed", "Points", "tau0 (ns)", "tau0 from", "Slope (L/mol)", "Intercept", "R squared",
        "QuenchingFactor (L/mol)", "Slope difference (%)", "Lifetime (ns)", "tau0 difference (%)",
        "Stern-Volmer note"})
    header.emplace_back(name);
  // Six columns per measurement, in the order AppendSession fills them for each slot of byNumber.
  for (int m = 1; m <= kMeasurementCount; ++m) {
    header.push_back("[Q] " + MeasurementLabel(m) + " (mol/L)");
    header.push_back("Lifetime " + MeasurementLabel(m) + " (ns)");
    header.push_back("Chi-squared " + MeasurementLabel(m));
    header.push_back("Calibration " + MeasurementLabel(m) + " (ns/channel)");
    header.push_back("Decay low " + MeasurementLabel(m));
    header.push_back("Decay high " + MeasurementLabel(m));
  }
  // The grades came later: their columns follow, so that the columns before keep their
  // places for the spreadsheets made from earlier files.
  for (int m = 1; m <= kMeasurementCount; ++m) {
    header.push_back("Best lifetime " + MeasurementLabel(m) + " (ns)");
    header.push_back("Best lifetime error " + MeasurementLabel(m) + " (ns)");
    header.push_back("Difference " + MeasurementLabel(m) + " (standard errors)");
    header.push_back("Flags " + MeasurementLabel(m));
  }
  // The best-fit line's three columns come last, matching the three fields AppendSession pushes
  // from bestSternVolmer.
  for (const char* name : {"Best slope (L/mol)", "Best slope error (L/mol)", "Best intercept"})
    header.emplace_back(name);
  return header;
}

void AppendSession(const SessionSummary& s, std::vector<std::string>& fields) {
  fields.push_back(SpreadsheetText(s.reference));
  fields.push_back(SpreadsheetText(s.student));
  fields.push_back(SpreadsheetText(s.system));
  fields.push_back(s.stockPrepared ? "yes" : "no");
  // Each progress entry fills one Steps column, so the later fields land under their headers only
  // when progress holds kMeasurementCount entries.
  for (const auto& progress : s.progress) fields.push_back(StepCode(progress));

  const SternVolmerResult& sv = s.sternVolmer;
  const bool fitted = sv.outcome == SternVolmerOutcome::Fitted;
  const bool haveTau0 = sv.tau0Source != Tau0Source::None;
  fields.push_back(std::to_string(s.analyses.size()));
  fields.push_back(std::to_string(sv.points));
  // tau0 can exist without a fitted line, so its field depends on the tau0 source, not on the
  // outcome.
  fields.push_back(haveTau0 ? ShortestNumber(sv.tau0) : "");
  fields.push_back(Tau0SourceText(sv));
  fields.push_back(fitted ? ShortestNumber(sv.line.slope) : "");
  fields.push_back(fitted ? ShortestNumber(sv.line.intercept) : "");
  fields.push_back(fitted ? OptionalNumber(sv.line.rSquared) : "");
  fields.push_back(ShortestNumber(s.quenchingFactor));
  // The slope is compared with QuenchingFactor only for a fitted line; an absent percentage gives
  // an empty field.
  fields.push_back(fitted ? OptionalNumber(PercentDifference(sv.line.slope, s.quenchingFactor))
                          : "");
  fields.push_back(ShortestNumber(s.lifetime));
  fields.push_back(haveTau0 ? OptionalNumber(PercentDifference(sv.tau0, s.lifetime)) : "");
  fields.push_back(SternVolmerProblem(sv));

  // Slots indexed by measurement number minus one: the analysis of measurement 3 goes to
  // byNumber[2], and numbers without an analysis stay null and write empty fields, so each
  // measurement keeps its own columns whatever the order or gaps in s.analyses. Numbers must lie
  // in 1..kMeasurementCount; of two analyses with the same number the later one is kept.
  std::array<const AnalysedMeasurement*, kMeasurementCount> byNumber{};
  for (const auto& a : s.analyses) byNumber[static_cast<std::size_t>(a.number - 1)] = &a;
  for (const AnalysedMeasurement* a : byNumber) {
    fields.push_back(a ? ShortestNumber(a->quencherConcentration) : "");
    fields.push_back(a ? ShortestNumber(a->lifetime) : "");
    fields.push_back(a ? ShortestNumber(a->chiSquared) : "");
    fields.push_back(a ? ShortestNumber(a->timeCalibration) : "");
    fields.push_back(a ? std::to_string(a->decayLow) : "");
    fields.push_back(a ? std::to_string(a->decayHigh) : "");
  }

  for (const AnalysedMeasurement* a : byNumber) {
    // An analysed measurement without a best fit leaves only the best lifetime and its error
    // empty; its difference and notes are still written.
    const BestFit* best = a && a->grade.best.fit ? &*a->grade.best.fit : nullptr;
    fields.push_back(best ? ShortestNumber(best->lifetime) : "");
    fields.push_back(best ? ShortestNumber(best->lifetimeError) : "");
    fields.push_back(a ? OptionalNumber(a->grade.differenceInErrors) : "");
    fields.push_back(a ? GradeNotes(a->grade) : "");
  }
  const BestSternVolmerResult& best = s.bestSternVolmer;
  // The best-fit slope and intercept are written only when that line was fitted.
  const bool bestFitted = best.outcome == SternVolmerOutcome::Fitted;
  fields.push_back(bestFitted ? ShortestNumber(best.slope) : "");
  fields.push_back(bestFitted ? ShortestNumber(best.slopeError) : "");
  fields.push_back(bestFitted ? ShortestNumber(best.intercept) : "");
}

}  // namespace

// A field is quoted only when it holds a comma, double quote, CR or LF, and inside the quotes each
// double quote is doubled: a"b becomes "a""b". An empty field writes nothing between its commas.
std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& field = fields[i];
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      line += field;
      continue;
    }
    line += '"';
    for (const char c : field) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line;
}

std::string SpreadsheetText(const std::string& text) {
  // Only the first character is checked, so "-5" also becomes "'-5"; empty text is returned
  // unchanged.
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    return "'" + text;
  return text;
}

std::string FormatSummaryCsv(std::span<const SummaryRow> rows) {
  const std::vector<std::string> header = Header();
  std::string csv = CsvLine(header) + "\r\n";
  for (const auto& row : rows) {
    std::vector<std::string> fields = {SpreadsheetText(row.fileName), StateText(row.state),
                                       row.problem, row.size ? std::to_string(*row.size) : ""};
    // A row without a session has only its four file fields here; the resize below pads it with
    // empty ones.
    if (row.session) AppendSession(*row.session, fields);
    // Every line has as many fields as the header, as spreadsheets expect.
    fields.resize(header.size());
    csv += CsvLine(fields) + "\r\n";
  }
  return csv;
}
