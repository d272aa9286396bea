/*
 * Turns one session record into the summary the class views show. The texts pass through
 * PrintableText, the system number becomes a table name, and each measurement gets its four step
 * flags. Each measurement with a saved analysis also becomes an AnalysedMeasurement with its
 * grade. After the loop over all measurements, the usable saved lifetimes feed FitSternVolmer and
 * the best fits feed FitBestSternVolmer. The number helpers format values for whatever shows the
 * summary.
 */
#include "summary/session_summary.h"

#include <cmath>

#include "common/char_conv.h"
#include "common/cp1252.h"
#include "session/sample_tables.h"

namespace {

std::string SystemName(std::int32_t systemNumber) {
  const int row = CheckedIndex(systemNumber, 1, SystemCount(), 0);
  // A row of 0 is taken as no row of the table, and the raw number stays in the text, as in
  // "unknown system 42".
  if (row == 0) return "unknown system " + std::to_string(systemNumber);
  return std::string(SystemRow(row).Name);
}

bool QuencherUsable(float quencher) {
  return std::isfinite(quencher) && quencher >= 0.0f;
}

// Why a saved analysis cannot be a point of the fit; empty when it can.
std::string LeftOutReason(float quencher, float lifetime) {
  if (!QuencherUsable(quencher)) return "[Q] is not a number >= 0";
  // A zero or negative lifetime is refused as well as NaN and infinity, because the Stern-Volmer
  // fit divides by each lifetime.
  if (!std::isfinite(lifetime) || !(lifetime > 0.0f)) return "lifetime is not a positive number";
  return {};
}

}  // namespace

std::string ShortestNumber(float value) {
  return ShortestChars(value);
}

std::string ShortestNumber(double value) {
  return ShortestChars(value);
}

std::string PrintableText(std::string_view raw) {
  // A file name need not be UTF-8 at all; what is printed or written always is.
  const std::string utf8 = ReplaceMalformedUtf8(raw);
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // C0 controls and DEL become '?', so "a\tb" prints as "a?b".
    if (byte < 0x20 || byte == 0x7F) {
      text += '?';
      continue;
    }
    // U+0080..U+009F are encoded as C2 80..C2 9F.
    if (byte == 0xC2 && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        text += '?';
        // Both bytes of the pair are consumed, so each C1 character yields a single '?'.
        ++i;
        continue;
      }
    }
    text += utf8[i];
  }
  return text;
}

std::string MeasurementLabel(int number) {
  // Only 0..9 get a leading zero: 3 gives "03", 10 gives "10", and a negative number is left as it
  // is.
  return (number >= 0 && number < 10 ? "0" : "") + std::to_string(number);
}

std::string StepCode(const MeasurementProgress& progress) {
  std::string code = "----";
  // Each flag fills its own position, so a measurement that is only prepared and prompt-measured
  // gives "SP--".
  if (progress.samplePrepared) code[0] = 'S';
  if (progress.promptMeasured) code[1] = 'P';
  if (progress.decayMeasured) code[2] = 'D';
  if (progress.dataAnalysed) code[3] = 'A';
  return code;
}

SessionSummary SummariseSession(const SessionRecord& record) {
  SessionSummary summary;
  summary.reference = PrintableText(record.SessionReference.Text());
  summary.student = PrintableText(record.StudentNames.Text());
  summary.system = SystemName(record.SystemNumber);
  summary.stockPrepared = record.StockPrepared;
  summary.quenchingFactor = record.QuenchingFactor;
  summary.lifetime = record.Lifetime;

  std::vector<SternVolmerPoint> points;
  std::vector<BestLifetimePoint> bestPoints;
  for (int i = 0; i < kMeasurementCount; ++i) {
    const auto m = static_cast<std::size_t>(i);
    summary.progress[m] = {record.SamplePrepared[m], record.PromptMeasured[m],
                           record.DecayMeasured[m], record.DataAnalysed[m]};
    if (!record.DataAnalysed[m]) continue;

    AnalysedMeasurement analysed;
    // The record index m is 0-based, while the number shown and passed to GradeMeasurement is
    // 1-based.
    analysed.number = i + 1;
    analysed.quencherConcentration = record.QuencherConcentration[m];
    analysed.lifetime = record.AnalysisLifetime[m];
    analysed.chiSquared = record.AnalysisChiSquared[m];
    analysed.timeCalibration = record.AnalysisTimeCalibration[m];
    analysed.decayLow = record.AnalysisDecayLow[m];
    analysed.decayHigh = record.AnalysisDecayHigh[m];
    analysed.leftOut = LeftOutReason(analysed.quencherConcentration, analysed.lifetime);
    analysed.grade = GradeMeasurement(record, analysed.number);
    if (analysed.leftOut.empty())
      points.push_back({analysed.quencherConcentration, analysed.lifetime});
    // The best fit stands for the measurement whatever lifetime the student saved.
    const auto& best = analysed.grade.best.fit;
    // A measurement left out of the student's fit because of its saved lifetime can still give a
    // best point, since only its [Q] has to be usable here.
    if (best && QuencherUsable(analysed.quencherConcentration))
      bestPoints.push_back({analysed.quencherConcentration, best->lifetime, best->lifetimeError});
    summary.analyses.push_back(std::move(analysed));
  }
  summary.sternVolmer = FitSternVolmer(points);
  summary.bestSternVolmer = FitBestSternVolmer(bestPoints);
  return summary;
}
