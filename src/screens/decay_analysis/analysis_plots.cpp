/*
 * Turns the analysis state into display lists for the decay and residual plots, and into one-line
 * text readings of them. Several channels share a plot column; counts map to rows on a logarithmic
 * scale, larger counts higher up, and residuals to rows around a zero line. Items are drawn in
 * list order, so later ones cover earlier ones.
 */
#include "screens/decay_analysis/analysis_plots.h"

#include <algorithm>
#include <cmath>

#include "analysis/analysis_state.h"
#include "common/format_fixed.h"

namespace {
constexpr int kCountBaseRow = 198;
constexpr double kRowsPerDecade = 33.333;
constexpr double kRowOfOne = 10.0;
constexpr int kZeroRow = 25;
constexpr float kResidualRowsPerUnit = 5.0f;
constexpr float kHighestResidualRows = 24.0f;
constexpr float kLowestResidualRows = -23.0f;
constexpr int kBandTop = 1;
constexpr int kBandBottom = 199;
// A value no single count reaches; it keeps the row of an infinite value (a damaged
// file) within int.
constexpr float kFarAbove = 1.0E6f;

// The row of a value above 0.
int RowOfLogarithm(double value) {
  // Count 1 lands on row 188, count 10 on 198 - trunc(43.333) = 155, and count 1000 on 198 -
  // trunc(109.999) = 89.
  const auto height = static_cast<float>(std::log10(value) * kRowsPerDecade + kRowOfOne);
  return kCountBaseRow - static_cast<int>(std::trunc(std::min(height, kFarAbove)));
}

// A band over the columns of markers low..high, rows 1..198.
PlotFilledRect Band(std::int32_t low, std::int32_t high, PlotColour colour) {
  const int left = BandColumn(low);
  // A band spans the low marker's column through the high marker's column inclusive, hence the +1
  // before taking the width.
  const int right = BandColumn(high) + 1;
  return {left, kBandTop, right - left, kBandBottom - kBandTop, colour};
}

std::string ChannelsText(std::int32_t first, std::int32_t last) {
  return "channels " + std::to_string(first) + " to " + std::to_string(last);
}

// "Decay peak: 12 counts in channel 3." for the first channel of the highest count.
std::string PeakText(const char* curve, const char* noCounts, const Histogram& counts) {
  const auto highest = std::max_element(counts.begin(), counts.end());
  if (*highest <= 0) return noCounts;
  const auto channel = static_cast<std::int32_t>(highest - counts.begin()) + kFirstChannel;
  return std::string(curve) + " peak: " + std::to_string(*highest) +
         (*highest == 1 ? " count" : " counts") + " in channel " + std::to_string(channel) + ".";
}

template <typename RowOf>
void AddPolyline(PlotDisplayList& plot, const AnalysisState& s, PlotPoint start, PlotColour colour,
                 RowOf rowOf) {
  // The first line runs from start to the first channel's point, which has zero length in the
  // decay plot and rises from the zero line in the residual plot. With DecayLow above DecayHigh
  // nothing is added.
  PlotPoint pen = start;
  for (std::int32_t c = s.DecayLow; c <= s.DecayHigh; ++c) {
    const PlotPoint next{ChannelColumn(c), rowOf(c)};
    plot.emplace_back(PlotLine{pen, next, colour});
    pen = next;
  }
}
}  // namespace

int ChannelColumn(std::int32_t channel) {
  // Channels 1 to kChannelsPerColumn share column 1, while BandColumn(kChannelsPerColumn) is
  // already column 2: a band edge at marker m sits in the column of channel m + 1.
  return (channel - 1) / kChannelsPerColumn + 1;
}

int BandColumn(std::int32_t marker) {
  return marker / kChannelsPerColumn + 1;
}

int LogCountRow(std::int32_t count) {
  // Counts below 1 sit on the base row, ten rows under count 1.
  return count >= 1 ? RowOfLogarithm(count) : kCountBaseRow;
}

int LogCountRow(float value) {
  // Fitted values between 0 and 1 are not clamped: 0.1 gives 198 - trunc(-23.333) = 221.
  return value > 0.0f ? RowOfLogarithm(value) : kCountBaseRow;
}

int ResidualRow(float residual) {
  // A residual that is no number (a damaged file) stays on the zero line.
  if (std::isnan(residual)) return kZeroRow;
  // Five rows per unit, held within 24 rows above and 23 below row 25: residual 2.3 gives row 25 -
  // 11 = 14, residual 10 is held at row 1, and -10 at row 48.
  const float rows =
      std::clamp(static_cast<float>(kResidualRowsPerUnit * static_cast<double>(residual)),
                 kLowestResidualRows, kHighestResidualRows);
  return kZeroRow - static_cast<int>(std::trunc(rows));
}

std::int32_t ChannelAtPlotColumn(int x) {
  // Gives the last channel in column x, which ChannelColumn maps back to x; an x outside
  // 1..kPlotColumns is clamped first.
  return kChannelsPerColumn * std::clamp(x, 1, kPlotColumns);
}

PlotDisplayList DrawDecayPlot(const AnalysisState& s) {
  PlotDisplayList plot;
  // Three rectangles, one prompt and one decay pixel per channel, and one line per decay channel.
  plot.reserve(3 + 2 * kChannelCount + static_cast<std::size_t>(s.DecayHigh - s.DecayLow + 1));
  plot.emplace_back(PlotFilledRect{0, 0, kDecayPlotWidth, kDecayPlotHeight, kPlotWhite});
  plot.emplace_back(Band(s.BackgroundLow, s.BackgroundHigh, kPlotSkyBlue));
  plot.emplace_back(Band(s.DecayLow, s.DecayHigh, kPlotYellow));
  // Prompt points go in first, so a red decay point covers a blue prompt point on the same pixel,
  // and the lime fit covers both.
  for (std::int32_t c = kFirstChannel; c <= kLastChannel; ++c)
    plot.emplace_back(PlotPixel{{ChannelColumn(c), LogCountRow(s.Prompt[At(c)])}, kPlotBlue});
  for (std::int32_t c = kFirstChannel; c <= kLastChannel; ++c)
    plot.emplace_back(PlotPixel{{ChannelColumn(c), LogCountRow(s.Decay[At(c)])}, kPlotRed});
  const auto fittedRow = [&s](std::int32_t c) { return LogCountRow(s.Fitted[At(c)]); };
  AddPolyline(plot, s, {ChannelColumn(s.DecayLow), fittedRow(s.DecayLow)}, kPlotLime, fittedRow);
  return plot;
}

PlotDisplayList DrawResidualPlot(const AnalysisState& s) {
  PlotDisplayList plot;
  plot.reserve(2 + static_cast<std::size_t>(s.DecayHigh - s.DecayLow + 1));
  plot.emplace_back(PlotFilledRect{0, 0, kResidualPlotWidth, kResidualPlotHeight, kPlotWhite});
  plot.emplace_back(PlotLine{{1, kZeroRow}, {kPlotColumns, kZeroRow}, kPlotBlack});
  AddPolyline(plot, s, {ChannelColumn(s.DecayLow), kZeroRow}, kPlotLime,
              [&s](std::int32_t c) { return ResidualRow(s.Residual[At(c)]); });
  return plot;
}

std::string DecayPlotReading(const AnalysisState& s) {
  return "Background range: " + ChannelsText(s.BackgroundLow, s.BackgroundHigh) +
         ". Decay range: " + ChannelsText(s.DecayLow, s.DecayHigh) + ". " +
         PeakText("Decay", "The decay has no counts.", s.Decay) + " " +
         PeakText("Prompt", "The prompt has no counts.", s.Prompt);
}

std::string FitReading(float lifetime, float chiSquared) {
  return "Fit: lifetime " + FormatFixed(lifetime, 0, 2) + " ns, chi-squared " +
         FormatFixed(chiSquared, 0, 4) + ".";
}

std::string ResidualPlotReading(const AnalysisState& s, bool fitted) {
  if (!fitted) return kNoFitReading;
  // Ties keep the earlier channel, and when every residual is zero the reading names a residual of
  // zero at DecayLow.
  std::int32_t largestAt = s.DecayLow;
  float largest = 0.0f;
  for (std::int32_t c = s.DecayLow; c <= s.DecayHigh; ++c) {
    // A residual that is no number (a damaged file) lies on the zero line, and is passed over.
    if (std::abs(s.Residual[At(c)]) > std::abs(largest)) {
      largest = s.Residual[At(c)];
      largestAt = c;
    }
  }
  return "Largest residual: " + FormatFixed(largest, 0, 2) + " in channel " +
         std::to_string(largestAt) + ", over the decay range, " +
         ChannelsText(s.DecayLow, s.DecayHigh) + ".";
}
