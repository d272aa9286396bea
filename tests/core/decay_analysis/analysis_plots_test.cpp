/*
 * Checks how the decay screen maps counts, residuals and channels to plot rows and columns, and
 * tests the display lists DrawDecayPlot and DrawResidualPlot build and the text readings of both
 * plots. The row and column mappings are tested on their own first. The fixture tests then set
 * markers and arrays on a fresh state and compare items by position or after filtering by kind and
 * colour.
 */
#include "screens/decay_analysis/analysis_plots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "analysis/analysis_state.h"

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Keeps, in list order, the items of one variant alternative and one colour, so one curve can be
// checked without counting the items around it.
template <typename Item>
std::vector<Item> ItemsOf(const PlotDisplayList& plot, PlotColour colour) {
  std::vector<Item> items;
  for (const PlotItem& item : plot)
    if (const auto* found = std::get_if<Item>(&item); found && found->colour == colour)
      items.push_back(*found);
  return items;
}

// Row 188 is a count of 1, and each decade is 33 rows higher: 10 at 155, 100 at 122, 1000 at 89.
// Zero and negative counts sit ten rows lower at 198, and the largest int32 lands far above row 0.
TEST(AnalysisPlots, CountsRiseOneDecadeEvery33Rows) {
  const std::pair<std::int32_t, int> cases[] = {
      {0, 198},    {-5, 198},
      {1, 188},    {10, 155},
      {100, 122},  {1000, 89},
      {10000, 55}, {436572, 1},
      {436573, 0}, {std::numeric_limits<std::int32_t>::max(), -123}};
  for (const auto& [count, row] : cases) EXPECT_EQ(LogCountRow(count), row) << count;
}

// Fitted values go on below 1 instead of stopping at 198: 0.1 is one decade down at 188 + 33 =
// 221, while zero, negatives and NaN take row 198.
TEST(AnalysisPlots, FittedValuesBelowOneFallBelowTheBaseRow) {
  const std::pair<float, int> cases[] = {{0.0f, 198}, {-3.0f, 198}, {kNan, 198},      {1.0f, 188},
                                         {0.5f, 198}, {0.1f, 221},  {12.285715f, 152}};
  for (const auto& [value, row] : cases) EXPECT_EQ(LogCountRow(value), row) << value;
  EXPECT_LT(LogCountRow(kInf), -1000);  // far above the plot, clipped
}

// Row 25 is zero and each unit is five rows, upward for positive values. Fractions of a row are
// dropped toward the centre, so 0.19 (0.95 rows) stays on 25. Rows are held to 1..48, so 9.0 and
// infinity both give 1.
TEST(AnalysisPlots, ResidualsFiveRowsPerUnitWithinTheResidualPlot) {
  const std::pair<float, int> cases[] = {{0.0f, 25},   {1.0f, 20}, {-1.0f, 30}, {0.19f, 25},
                                         {-0.19f, 25}, {4.8f, 1},  {9.0f, 1},   {-4.6f, 48},
                                         {-50.0f, 48}, {kInf, 1},  {-kInf, 48}, {kNan, 25}};
  for (const auto& [residual, row] : cases) EXPECT_EQ(ResidualRow(residual), row) << residual;
}

// ChannelColumn gives (channel + 7) / 8, so channels 1..8 share column 1. BandColumn gives channel
// / 8 + 1, so 8 already starts column 2 and 4096 reaches 513.
TEST(AnalysisPlots, ColumnsHoldEightChannelsAndBandsStartOneLaterOnMultiplesOfEight) {
  EXPECT_EQ(ChannelColumn(1), 1);
  EXPECT_EQ(ChannelColumn(8), 1);
  EXPECT_EQ(ChannelColumn(9), 2);
  EXPECT_EQ(ChannelColumn(4096), 512);
  EXPECT_EQ(BandColumn(7), 1);
  EXPECT_EQ(BandColumn(8), 2);
  EXPECT_EQ(BandColumn(320), 41);
  EXPECT_EQ(BandColumn(4096), 513);
}

// The channel is the column times eight, held to 8..4096: column 40 gives 320, columns 0 and below
// give 8, and 513 gives 4096.
TEST(AnalysisPlots, ClickedColumnGivesEightTimesItsChannel) {
  const std::pair<int, std::int32_t> cases[] = {{-4, 8},     {0, 8},      {1, 8},     {40, 320},
                                                {511, 4088}, {512, 4096}, {513, 4096}};
  for (const auto& [x, channel] : cases) EXPECT_EQ(ChannelAtPlotColumn(x), channel) << x;
}

// Each test gets a new fixture, so the state starts with markers 1, 2, 3, 4 and no counts or fit,
// which the first decay plot test relies on.
class AnalysisPlotsTest : public ::testing::Test {
 protected:
  std::unique_ptr<AnalysisState> state = std::make_unique<AnalysisState>();
  AnalysisState& s = *state;
};

TEST_F(AnalysisPlotsTest, DecayPlotIsBandsPointsAndTheFittedCurveInThatOrder) {
  s.Prompt[At(9)] = 10;
  s.Decay[At(9)] = 1;
  s.Decay[At(4096)] = 1000;
  const PlotDisplayList plot = DrawDecayPlot(s);
  // Item order: a white background, the background and decay bands, 4096 prompt pixels, 4096 decay
  // pixels, then one fitted line per channel of the decay range, two here for 3..4.
  ASSERT_EQ(plot.size(), 3u + 2u * 4096u + 2u);
  EXPECT_EQ(plot[0], PlotItem(PlotFilledRect{0, 0, 514, 200, kPlotWhite}));
  // Markers 1, 2, 3, 4: both bands cover column 1 only, the decay band painted last.
  EXPECT_EQ(plot[1], PlotItem(PlotFilledRect{1, 1, 1, 198, kPlotSkyBlue}));
  EXPECT_EQ(plot[2], PlotItem(PlotFilledRect{1, 1, 1, 198, kPlotYellow}));
  EXPECT_EQ(plot[3], PlotItem(PlotPixel{{1, 198}, kPlotBlue}));
  // The prompt holds 10 counts at 9, so the point sits in column ChannelColumn(9) = 2 and row 155;
  // the decay's single count there sits at row 188.
  EXPECT_EQ(plot[3 + 8], PlotItem(PlotPixel{{2, 155}, kPlotBlue}));
  EXPECT_EQ(plot[3 + 4096 + 8], PlotItem(PlotPixel{{2, 188}, kPlotRed}));  // a count of 1
  EXPECT_EQ(plot[3 + 4096 + 9], PlotItem(PlotPixel{{2, 198}, kPlotRed}));  // 10 rows lower: 0
  EXPECT_EQ(plot[3 + 2 * 4096 - 1], PlotItem(PlotPixel{{512, 89}, kPlotRed}));
  // Before any fit the curve runs along row 198 over the decay range 3..4.
  EXPECT_EQ(plot[3 + 2 * 4096], PlotItem(PlotLine{{1, 198}, {1, 198}, kPlotLime}));
  EXPECT_EQ(plot.back(), PlotItem(PlotLine{{1, 198}, {1, 198}, kPlotLime}));
}

TEST_F(AnalysisPlotsTest, BandsSpanTheColumnsOfTheirMarkers) {
  s.BackgroundLow = 8;
  s.BackgroundHigh = 16;
  s.DecayLow = 320;
  s.DecayHigh = 4096;
  const PlotDisplayList plot = DrawDecayPlot(s);
  // Rectangles give left, top, width and height. BandColumn(8) = 2 to BandColumn(16) = 3 is width
  // 2, and 41 to 513 is 473 columns.
  EXPECT_EQ(plot[1], PlotItem(PlotFilledRect{2, 1, 2, 198, kPlotSkyBlue}));    // columns 2..3
  EXPECT_EQ(plot[2], PlotItem(PlotFilledRect{41, 1, 473, 198, kPlotYellow}));  // 41..513

  s.BackgroundLow = 1;
  s.BackgroundHigh = 7;
  s.DecayLow = 9;
  s.DecayHigh = 23;
  const PlotDisplayList other = DrawDecayPlot(s);
  EXPECT_EQ(other[1], PlotItem(PlotFilledRect{1, 1, 1, 198, kPlotSkyBlue}));
  EXPECT_EQ(other[2], PlotItem(PlotFilledRect{2, 1, 2, 198, kPlotYellow}));
}

TEST_F(AnalysisPlotsTest, FittedCurveAndResidualsJoinOnePointPerChannelOfTheDecayRange) {
  s.DecayLow = 15;
  s.DecayHigh = 18;
  const float fitted[] = {1000.0f, 100.0f, 10.0f, 1.0f};
  const float residual[] = {4.8f, -4.6f, 1.0f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    s.Fitted[At(15 + i)] = fitted[i];
    s.Residual[At(15 + i)] = residual[i];
  }
  // The fitted curve's first line starts and ends on its own point, and each later line joins the
  // previous channel's point to the next. The values 1000, 100, 10 and 1 land on rows 89, 122, 155
  // and 188, and channels 15..18 fall in columns 2, 2, 3, 3.
  EXPECT_EQ(ItemsOf<PlotLine>(DrawDecayPlot(s), kPlotLime),
            (std::vector<PlotLine>{{{2, 89}, {2, 89}, kPlotLime},
                                   {{2, 89}, {2, 122}, kPlotLime},
                                   {{2, 122}, {3, 155}, kPlotLime},
                                   {{3, 155}, {3, 188}, kPlotLime}}));
  const PlotDisplayList residuals = DrawResidualPlot(s);
  // Two fixed items, the white background and the black zero line at row 25 across columns 1..512,
  // come before one line per decay channel.
  ASSERT_EQ(residuals.size(), 2u + 4u);
  EXPECT_EQ(residuals[0], PlotItem(PlotFilledRect{0, 0, 514, 50, kPlotWhite}));
  EXPECT_EQ(residuals[1], PlotItem(PlotLine{{1, 25}, {512, 25}, kPlotBlack}));
  // The residual curve instead starts from the zero row 25; 4.8 and -4.6 map to rows 1 and 48, and
  // 1.0 to row 20.
  EXPECT_EQ(ItemsOf<PlotLine>(residuals, kPlotLime),
            (std::vector<PlotLine>{{{2, 25}, {2, 1}, kPlotLime},
                                   {{2, 1}, {2, 48}, kPlotLime},
                                   {{2, 48}, {3, 20}, kPlotLime},
                                   {{3, 20}, {3, 25}, kPlotLime}}));
}

TEST_F(AnalysisPlotsTest, DecayPlotReadsItsRangesAndWhereEachCurvePeaks) {
  s.BackgroundLow = 10;
  s.BackgroundHigh = 200;
  s.DecayLow = 2470;
  s.DecayHigh = 3300;
  // With no counts, each peak is reported as absent rather than as zero counts in some channel.
  EXPECT_EQ(DecayPlotReading(s),
            "Background range: channels 10 to 200. Decay range: channels 2470 to 3300. The "
            "decay has no counts. The prompt has no counts.");
  // The first of equal peaks, wherever it lies; one count is one.
  s.Decay[At(2600)] = 250;
  s.Decay[At(2700)] = 250;
  s.Decay[At(4096)] = 7;
  s.Prompt[At(1)] = 1;
  EXPECT_EQ(DecayPlotReading(s),
            "Background range: channels 10 to 200. Decay range: channels 2470 to 3300. Decay "
            "peak: 250 counts in channel 2600. Prompt peak: 1 count in channel 1.");
  // FitReading rounds the lifetime to two decimals and chi-squared to four: 1.4567 gives 1.46 and
  // 0.98766 gives 0.9877.
  EXPECT_EQ(FitReading(1.4567f, 0.98766f), "Fit: lifetime 1.46 ns, chi-squared 0.9877.");
}

// Before a fit the reading is a fixed sentence. After one, it reports the residual of largest
// magnitude over DecayLow..DecayHigh with its sign, and the earlier channel wins a tie (-2.25 at
// 17 over 2.25 at 18). NaN does not win, and the 9.0 at 19, outside the range, is ignored. With
// all residuals zero it reports 0.00 at the range's first channel.
TEST_F(AnalysisPlotsTest, ResidualPlotReadsTheLargestResidualOfTheDecayRangeBySize) {
  s.DecayLow = 15;
  s.DecayHigh = 18;
  EXPECT_EQ(ResidualPlotReading(s, false), "No fit has run yet.");
  EXPECT_EQ(ResidualPlotReading(s, true),
            "Largest residual: 0.00 in channel 15, over the decay range, channels 15 to 18.");
  const float residual[] = {1.5f, kNan, -2.25f, 2.25f};
  for (int i = 0; i < 4; ++i) s.Residual[At(15 + i)] = residual[i];
  s.Residual[At(19)] = 9.0f;  // outside the decay range, so not drawn
  EXPECT_EQ(ResidualPlotReading(s, true),
            "Largest residual: -2.25 in channel 17, over the decay range, channels 15 to 18.");
}

}  // namespace
