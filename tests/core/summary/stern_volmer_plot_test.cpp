/*
 * Builds Stern–Volmer plots from summarised test sessions and checks them in pixels: tick labels,
 * the students' points, the session's line, the fitted line, best-fit markers with error bars, and
 * the legend. NiceScale, which chooses axis ends on whole steps, is checked by itself first. Tick
 * labels are found by their anchor, and the other positions are compared with the pixel of the
 * label that carries the same value, so the checks do not depend on the plot area's size.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "summary/stern_volmer_plot.h"
#include "summary_fixture.h"

namespace {

// The session whose four points and QuenchingFactor of 100 L/mol the pixel checks below rely on.
SessionSummary CarlsSummary() {
  return SummariseSession(*MakeTestRecord({"CARL", "pw", "Carl Nyberg"}, SaveCarlsAnalyses));
}

// The pixel of each tick label along one axis: y for the y axis, x for the x axis.
std::map<std::string, int> Ticks(const SternVolmerPlot& plot, TextAnchor anchor) {
  std::map<std::string, int> ticks;
  for (const auto& text : plot.texts) {
    // The axis title is skipped so only tick labels remain; they are keyed by their text, so a
    // repeated label would keep its last pixel.
    if (text.anchor != anchor || text.text == "[Q] (mol/L)") continue;
    ticks[text.text] = anchor == TextAnchor::MiddleRight ? text.at.y : text.at.x;
  }
  return ticks;
}

TEST(NiceScaleTest, RangesEndOnWholeStepsOfOneTwoOrFive) {
  struct Case {
    double low, high;
    AxisScale scale;
  };
  // Worked: 0..23.1 takes step 5 and ends on 25, the next whole step; -0.4..4.8 takes step 2, so
  // its low end drops to -2. A range of zero width, NaN or infinity still gets a nonzero step.
  const Case cases[] = {
      {0, 0.03f, {0, 0.03, 0.01}},  // the float lies above 0.03 and takes no extra step
      {0, 5, {0, 5, 1}},
      {0, 23.1, {0, 25, 5}},
      {-0.4, 4.8, {-2, 6, 2}},
      {0, 0, {0, 1, 0.2}},
      {2, 2, {1, 3, 0.5}},
      {0, std::numeric_limits<double>::quiet_NaN(), {0, 1, 0.2}},
      {0, std::numeric_limits<double>::infinity(), {0, 1, 0.2}},
  };
  for (const auto& c : cases) {
    const AxisScale scale = NiceScale(c.low, c.high);
    EXPECT_NEAR(scale.low, c.scale.low, 1e-12) << c.low << ".." << c.high;
    EXPECT_NEAR(scale.high, c.scale.high, 1e-12) << c.low << ".." << c.high;
    EXPECT_NEAR(scale.step, c.scale.step, 1e-12) << c.low << ".." << c.high;
  }
}

TEST(SternVolmerPlotTest, PointsAndLinesSitOnTheirTicks) {
  const SternVolmerPlot plot = MakeSternVolmerPlot(CarlsSummary());
  const auto x = Ticks(plot, TextAnchor::TopCentre);
  const auto y = Ticks(plot, TextAnchor::MiddleRight);
  EXPECT_EQ(x, (std::map<std::string, int>{{"0.00", plot.area.left},
                                           {"0.01", x.at("0.01")},
                                           {"0.02", x.at("0.02")},
                                           {"0.03", plot.area.right}}));
  // Screen y grows downward, so the label 0 sits at the bottom of the area and 5 at its top.
  ASSERT_EQ(y.size(), 6u);  // 0 .. 5
  EXPECT_EQ(y.at("0"), plot.area.bottom);
  EXPECT_EQ(y.at("5"), plot.area.top);

  // tau0 / tau = 1, 3, 3, 5 at [Q] = 0, 0.01, 0.02, 0.03.
  ASSERT_EQ(plot.points.size(), 4u);
  const PlotPoint expected[] = {{plot.area.left, y.at("1")},
                                {x.at("0.01"), y.at("3")},
                                {x.at("0.02"), y.at("3")},
                                {plot.area.right, plot.area.top}};
  // Exact equality: each point must land on the same rounded pixel as the tick label for its
  // value.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(plot.points[i].centre, expected[i]) << i;

  // The session's line runs from 1 to 1 + 100 x 0.03 = 4; the fit from 1.2 to 4.8.
  ASSERT_TRUE(plot.trueLine && plot.fitLine);
  EXPECT_EQ(plot.trueLine->from, (PlotPoint{plot.area.left, y.at("1")}));
  EXPECT_EQ(plot.trueLine->to, (PlotPoint{plot.area.right, y.at("4")}));
  EXPECT_EQ(plot.fitLine->from.x, plot.area.left);
  EXPECT_EQ(plot.fitLine->to.x, plot.area.right);
  // The fit's ends, 1.2 and 4.8, fall between ticks, so they are interpolated between neighbouring
  // labels with one pixel allowed for rounding.
  EXPECT_NEAR(plot.fitLine->from.y, y.at("1") + 0.2 * (y.at("2") - y.at("1")), 1.0);
  EXPECT_NEAR(plot.fitLine->to.y, y.at("4") + 0.8 * (y.at("5") - y.at("4")), 1.0);

  EXPECT_EQ(plot.legend.size(), 3u);
  EXPECT_EQ(plot.legend[1].text, "Fit: slope 120.000 L/mol (+20.0 %)");
  EXPECT_EQ(plot.legend[2].text, "Session: QuenchingFactor 100.000 L/mol");
}

// Carl's best fits give tau0 / tau = 1, 2, 3, 4 (tau0 5 ns measured at [Q] = 0) with
// errors of 0.1 on each point but the first: the best line is 1 + 100 [Q], the session's.
TEST(SternVolmerPlotTest, BestFitsStandBesideTheStudentsPointsOnTheirErrorBars) {
  SessionSummary carl = CarlsSummary();
  const BestLifetimePoint best[] = {{0.0, 5.0, 0.1},
                                    {0.01, 2.5, 0.125},
                                    {0.02, 5.0 / 3.0, 0.1 * 5.0 / 9.0},
                                    {0.03, 1.25, 0.03125}};
  carl.bestSternVolmer = FitBestSternVolmer(best);
  ASSERT_EQ(carl.bestSternVolmer.outcome, SternVolmerOutcome::Fitted);
  const SternVolmerPlot plot = MakeSternVolmerPlot(carl);
  // Inverts the axis mapping: y.low at area.bottom, y.high at area.top, linear between; checks
  // allow half a pixel for rounding.
  const auto yOf = [&](double value) {
    return plot.area.bottom -
           (value - plot.y.low) / (plot.y.high - plot.y.low) * (plot.area.bottom - plot.area.top);
  };

  ASSERT_EQ(plot.bestPoints.size(), 4u);
  // Three lines for each of the four best points, the first point included.
  ASSERT_EQ(plot.errorBars.size(), 12u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const PlotMarker& point = plot.bestPoints[i];
    // Each best marker sits kBesideOffset pixels to the right of the student's point for the same
    // [Q].
    EXPECT_EQ(point.centre.x, plot.points[i].centre.x + kBesideOffset);
    EXPECT_NEAR(point.centre.y, yOf(i + 1.0), 0.5);
    EXPECT_EQ(point.shape, PlotMarker::Shape::Square);
    EXPECT_EQ(point.colour, kBestColour);
    // The bar, then its caps, from ratio + error to ratio - error.
    const double error = carl.bestSternVolmer.ratios[i].ratioError;
    // For [Q] = 0.01 the ratio is 2 and its error 2 x 0.125 / 2.5 = 0.1, so that bar runs from 2.1
    // down to 1.9.
    const PlotLine& bar = plot.errorBars[3 * i];
    EXPECT_EQ(bar.from.x, point.centre.x);
    EXPECT_EQ(bar.to.x, point.centre.x);
    EXPECT_NEAR(bar.from.y, yOf(i + 1.0 + error), 0.5);
    EXPECT_NEAR(bar.to.y, yOf(i + 1.0 - error), 0.5);
    EXPECT_EQ(plot.errorBars[3 * i + 1].from.y, bar.from.y);
    EXPECT_EQ(plot.errorBars[3 * i + 2].to.y, bar.to.y);
  }
  ASSERT_TRUE(plot.bestLine);
  // The best line is the session's own 1 + 100 [Q], so its ends meet the true line's pixels.
  EXPECT_EQ(plot.bestLine->from, plot.trueLine->from);
  EXPECT_EQ(plot.bestLine->to, plot.trueLine->to);

  ASSERT_EQ(plot.legend.size(), 5u);
  EXPECT_EQ(plot.legend[2].text, "Best fits (4), ± 1 SE");
  EXPECT_EQ(plot.legend[2].sample, LegendEntry::Sample::Square);
  // Only the ends of the text are checked, since its middle holds the propagated slope error; a
  // best slope equal to the session's differs by +0.0 standard errors.
  EXPECT_EQ(plot.legend[3].text.rfind("Best: slope 100.000 ± ", 0), 0u) << plot.legend[3].text;
  EXPECT_EQ(plot.legend[3].text.substr(plot.legend[3].text.size() - 10), " (+0.0 SE)");
  EXPECT_EQ(plot.legend[3].sample, LegendEntry::Sample::DashedLine);
  EXPECT_EQ(plot.legend[4].text, "Session: QuenchingFactor 100.000 L/mol");
}

TEST(SternVolmerPlotTest, WithoutAFitOrATrueConstantOnlyWhatIsKnownIsDrawn) {
  const auto record = MakeTestRecord({}, [](SessionRecord& r) {
    // A NaN QuenchingFactor leaves no session line, and one saved measurement is too few for a
    // fit.
    r.QuenchingFactor = std::numeric_limits<float>::quiet_NaN();
    SaveTestAnalysis(r, {1, 0.0f, 3.0f});
  });
  const SternVolmerPlot plot = MakeSternVolmerPlot(SummariseSession(*record));
  EXPECT_FALSE(plot.trueLine.has_value());
  EXPECT_FALSE(plot.fitLine.has_value());
  ASSERT_EQ(plot.points.size(), 1u);
  ASSERT_EQ(plot.legend.size(), 2u);
  EXPECT_EQ(plot.legend[1].text, "No fit: not enough measurements (1 point)");
  EXPECT_EQ(plot.legend[1].sample, LegendEntry::Sample::None);
  // The single point at (0, 1) sits inside the default 0..1 axes.
  EXPECT_EQ(plot.points[0].centre.x, plot.area.left);
  // GE rather than EQ: a ratio of 1 is the top end of the default 0..1 axis, so the point may sit
  // on area.top itself.
  EXPECT_GE(plot.points[0].centre.y, plot.area.top);
}

}  // namespace
