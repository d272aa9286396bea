#pragma once

#include <cstdint>
#include <string>

#include "common/plot_display_list.h"

struct AnalysisState;

// The two plots of the analysis screen, as display lists in their own pixels.
//
// The decay plot (514 x 200) shows the range bands, the prompt (blue) and decay (red)
// counts on a logarithmic scale, one decade every 33.333 rows with a count of 1 in row
// 188, and the fitted curve (lime) over the decay range. Each column holds eight
// channels. The residual plot (514 x 50) shows the weighted residuals over the decay
// range, five rows per unit around the zero line in row 25.
//
// Lines include both end points. Points above the plot (counts of 436573 and more) keep
// their rows and are clipped when the list is replayed.

inline constexpr int kDecayPlotWidth = 514;
inline constexpr int kDecayPlotHeight = 200;
inline constexpr int kResidualPlotWidth = 514;
inline constexpr int kResidualPlotHeight = 50;
inline constexpr int kPlotColumns = 512;
inline constexpr int kChannelsPerColumn = 8;

inline constexpr PlotColour kPlotSkyBlue{0xA6, 0xCA, 0xF0};  // background range band
inline constexpr PlotColour kPlotYellow{0xFF, 0xFF, 0x00};   // decay range band
inline constexpr PlotColour kPlotLime = kPlotGreen;          // fitted curve, residuals

// The column of channel c (1..4096): (c - 1) div 8 + 1, so columns 1..512.
int ChannelColumn(std::int32_t channel);
// The column where a band starts or ends for marker channel c: c div 8 + 1, one column
// right of ChannelColumn when c is a multiple of 8.
int BandColumn(std::int32_t marker);
// The row of a count: 198 - trunc(single(log10(v) x 33.333 + 10)) for a count of 1 or
// more, row 198 otherwise.
int LogCountRow(std::int32_t count);
// The same for a fitted value: any value above 0 has its logarithm.
int LogCountRow(float value);
// The row of a residual r: 25 - trunc(single(5 r)) with 5 r kept within -23..24, so rows
// 1..48.
int ResidualRow(float residual);

// The channel a click at x (pixels from the plot's left edge) asks for: eight times the
// column x, the column kept within 1..512.
std::int32_t ChannelAtPlotColumn(int x);

// Background, bands, prompt and decay points, then the fitted curve.
PlotDisplayList DrawDecayPlot(const AnalysisState& state);
// Background, zero line, then the residual line.
PlotDisplayList DrawResidualPlot(const AnalysisState& state);

// What a sighted student reads off the plots, in words for a screen reader.

// The two ranges and where the decay and the prompt peak (the first channel of the highest
// count).
std::string DecayPlotReading(const AnalysisState& state);
// The largest weighted residual over the decay range, by size, and its channel (the first
// of equals), or that no fit has run yet.
std::string ResidualPlotReading(const AnalysisState& state, bool fitted);
// The results of a fit: the lifetime it ran with, in ns, and its chi-squared.
std::string FitReading(float lifetime, float chiSquared);
inline constexpr const char* kNoFitReading = "No fit has run yet.";
