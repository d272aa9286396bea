/*
 * Lays out the Stern-Volmer plot of one session as pixel primitives for a painter.
 * MakeSternVolmerPlot first picks the x range from 0 to the highest usable [Q]. It then picks a y
 * range that holds every point, error bar and line end. Only after both scales are known does it
 * build the Mapping from data to pixels. Axes, ticks and titles, the three lines, the student's
 * discs, the best fits' squares with error bars, and the legend are then appended to the plot's
 * lists. NiceScale rounds each range to whole steps of 1, 2 or 5 times a power of ten.
 */
#include "summary/stern_volmer_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "common/format_fixed.h"
#include "summary/summary_text.h"

namespace {

// The margins leave room for the y tick labels on the left, the title above, and the x labels and
// axis title below. A 640×480 plot gets the data area 70..619 by 40..429.
constexpr int kMarginLeft = 70;
constexpr int kMarginRight = 20;
constexpr int kMarginTop = 40;
constexpr int kMarginBottom = 50;
constexpr int kTickLength = 5;
constexpr int kMarkerRadius = 4;
constexpr int kSquareHalfSide = 3;
constexpr int kCapHalfWidth = 3;

// Pixel coordinates stay far inside int, whatever a damaged file makes of the data.
int ToPixel(double value) {
  if (!std::isfinite(value)) return 0;
  // Clamped to ±100000 before rounding, so even a point far off the scale cannot overflow the int
  // conversion.
  return static_cast<int>(std::lround(std::clamp(value, -100000.0, 100000.0)));
}

class Mapping {
 public:
  Mapping(const PlotRect& area, const AxisScale& x, const AxisScale& y)
      : m_area(area), m_x(x), m_y(y) {}

  // A linear map of each scale onto the area, with y flipped because pixel rows grow downwards. On
  // 0..0.03 with the area 70..619, x = 0.015 gives fx 0.5 and pixel 345 after rounding. The
  // division is safe because NiceScale always returns high > low, or its 0..1 default.
  PlotPoint At(double x, double y) const {
    const double fx = (x - m_x.low) / (m_x.high - m_x.low);
    const double fy = (y - m_y.low) / (m_y.high - m_y.low);
    return {ToPixel(m_area.left + fx * (m_area.right - m_area.left)),
            ToPixel(m_area.bottom - fy * (m_area.bottom - m_area.top))};
  }

 private:
  PlotRect m_area;
  AxisScale m_x;
  AxisScale m_y;
};

// NiceScale gives about five steps; the bound only keeps a broken scale from looping long.
int StepCount(const AxisScale& scale) {
  // 0..0.03 in steps of 0.01 gives 3, so four ticks are drawn, at i = 0..3.
  return std::clamp(static_cast<int>(std::lround((scale.high - scale.low) / scale.step)), 1, 20);
}

// Enough decimals to tell the ticks apart, and no more.
std::string TickLabel(double value, double step) {
  if (std::fabs(value) < step / 2) value = 0.0;  // not "-0.0" from rounding
  // Very large or very small steps use three significant digits instead of fixed decimals.
  if (step >= 1e6 || step < 1e-5) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g", value);
    return buffer;
  }
  // The decimals are minus the floor of log10(step): 0.2 gives 1, 0.005 gives 3, and 5 gives 0.
  // The 1e-9 keeps a step such as 0.01, whose log10 may fall a hair below -2, from getting a third
  // decimal.
  const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 5);
  return FormatFixed(value, 0, decimals);
}

struct Line {
  double intercept;
  double slope;
};

}  // namespace

AxisScale NiceScale(double low, double high) {
  // Any non-finite input, or a span that overflows, gives the default 0..1 in steps of 0.2.
  if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(high - low)) return {};
  if (high < low) std::swap(low, high);
  if (high == low) {
    // One value: a range of one unit of its own size around it.
    const double unit = low == 0.0 ? 1.0 : std::pow(10.0, std::floor(std::log10(std::fabs(low))));
    if (!std::isfinite(unit) || unit == 0.0) return {};
    low = low >= 0.0 && low - unit < 0.0 ? 0.0 : low - unit;
    high += unit;
  }
  // Example: 0..0.03 gives raw 0.006, magnitude 0.001 and fraction 6, which rounds up to 10. The
  // step is therefore 0.01, and the range stays 0..0.03.
  const double raw = (high - low) / 5.0;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / magnitude;
  const double nice = fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0;
  AxisScale scale;
  scale.step = nice * magnitude;
  // A float concentration such as 0.03f lies a hair above 0.03: it should not cost a step.
  constexpr double kSlack = 1e-6;
  // The slack lets a bound within a millionth of a step of a tick land on that tick, instead of
  // one step further out.
  scale.low = std::floor(low / scale.step + kSlack) * scale.step;
  scale.high = std::ceil(high / scale.step - kSlack) * scale.step;
  // A step that is not positive, or a range that is not finite or is empty, falls back to the
  // default 0..1.
  if (!(scale.step > 0.0) || !std::isfinite(scale.high - scale.low) || !(scale.high > scale.low))
    return {};
  return scale;
}

namespace {

// The student's points, tau0 / tau against [Q]: none without tau0, which gives them their
// place on this plot. `xMax` is the highest [Q] of the measurements all the same.
std::vector<std::pair<double, double>> StudentPoints(const SessionSummary& session, double& xMax) {
  const SternVolmerResult& sv = session.sternVolmer;
  std::vector<std::pair<double, double>> points;
  // xMax counts every usable point even without tau0, so the x axis keeps its range when no ratio
  // can be plotted.
  xMax = 0.0;
  for (const auto& a : session.analyses) {
    if (!a.leftOut.empty()) continue;
    xMax = std::max(xMax, static_cast<double>(a.quencherConcentration));
    if (sv.tau0Source != Tau0Source::None)
      points.emplace_back(a.quencherConcentration, sv.tau0 / a.lifetime);
  }
  return points;
}

// The y range holds every point, every error bar and both ends of every line, so nothing
// is cut.
AxisScale YScale(const std::vector<std::pair<double, double>>& points,
                 const std::vector<RatioPoint>& bestPoints,
                 const std::array<const std::optional<Line>*, 3>& lines, const AxisScale& x) {
  // Both bounds start at 0, so 0 is always inside the y range.
  double yLow = 0.0;
  double yHigh = 0.0;
  const auto include = [&](double y) {
    if (!std::isfinite(y)) return;
    yLow = std::min(yLow, y);
    yHigh = std::max(yHigh, y);
  };
  for (const auto& point : points) include(point.second);
  for (const auto& point : bestPoints) {
    include(point.ratio - point.ratioError);
    include(point.ratio + point.ratioError);
  }
  for (const auto* line : lines) {
    if (!*line) continue;
    // Each line is straight, so its values at the two x bounds are its extremes on the plot.
    include((*line)->intercept + (*line)->slope * x.low);
    include((*line)->intercept + (*line)->slope * x.high);
  }
  return NiceScale(yLow, yHigh);
}

// The two axes with their ticks and tick labels, the axis titles and the plot's title.
void AddAxesAndTitles(SternVolmerPlot& plot, const Mapping& map, const SessionSummary& session) {
  const PlotRect& a = plot.area;
  plot.axes.push_back({{a.left, a.bottom}, {a.right, a.bottom}, kPlotBlack});
  plot.axes.push_back({{a.left, a.top}, {a.left, a.bottom}, kPlotBlack});
  // Each x tick runs from one pixel below the axis line down kTickLength pixels, with its label 3
  // pixels below that.
  for (int i = 0, n = StepCount(plot.x); i <= n; ++i) {
    const double value = plot.x.low + i * plot.x.step;
    const int px = map.At(value, plot.y.low).x;
    plot.axes.push_back({{px, a.bottom + 1}, {px, a.bottom + kTickLength}, kPlotBlack});
    plot.texts.push_back(
        {TickLabel(value, plot.x.step), {px, a.bottom + kTickLength + 3}, TextAnchor::TopCentre});
  }
  for (int i = 0, n = StepCount(plot.y); i <= n; ++i) {
    const double value = plot.y.low + i * plot.y.step;
    const int py = map.At(plot.x.low, value).y;
    plot.axes.push_back({{a.left - kTickLength, py}, {a.left - 1, py}, kPlotBlack});
    plot.texts.push_back(
        {TickLabel(value, plot.y.step), {a.left - kTickLength - 3, py}, TextAnchor::MiddleRight});
  }
  plot.texts.push_back(
      {"[Q] (mol/L)", {(a.left + a.right) / 2, a.bottom + 28}, TextAnchor::TopCentre});
  plot.texts.push_back({"tau0 / tau", {8, a.top - 8}, TextAnchor::BottomLeft});
  std::string title = session.reference;
  if (!session.student.empty()) title += ", " + session.student;
  plot.texts.push_back({title, {a.left, 18}, TextAnchor::BottomLeft});
}

// What each colour stands for, in a box in the plot's top-left corner.
void AddLegend(SternVolmerPlot& plot, const SessionSummary& session, std::size_t pointCount) {
  const SternVolmerResult& sv = session.sternVolmer;
  const BestSternVolmerResult& best = session.bestSternVolmer;
  const double trueSlope = session.quenchingFactor;
  plot.legendAt = {plot.area.left + 10, plot.area.top + 10};
  plot.legend.push_back({"Measurements (" + std::to_string(pointCount) + ")", kPointColour,
                         LegendEntry::Sample::Marker});
  if (sv.outcome == SternVolmerOutcome::Fitted) {
    plot.legend.push_back({"Fit: slope " + FormatFixed(sv.line.slope, 0, 3) + " L/mol (" +
                               PercentText(PercentDifference(sv.line.slope, trueSlope)) + ")",
                           kFitColour, LegendEntry::Sample::Line});
  } else {
    plot.legend.push_back(
        {"No fit: " + SternVolmerProblem(sv), kFitColour, LegendEntry::Sample::None});
  }
  if (!best.ratios.empty()) {
    plot.legend.push_back({"Best fits (" + std::to_string(best.ratios.size()) + "), ± 1 SE",
                           kBestColour, LegendEntry::Sample::Square});
    if (best.outcome == SternVolmerOutcome::Fitted) {
      std::string text = "Best: slope " + FormatFixed(best.slope, 0, 3) + " ± " +
                         FormatFixed(best.slopeError, 0, 3) + " L/mol";
      if (const auto errors = SlopeDifferenceInErrors(best, trueSlope))
        text += " (" + SignedText(*errors, 1) + " SE)";
      plot.legend.push_back({text, kBestColour, LegendEntry::Sample::DashedLine});
    } else {
      // The BestSternVolmerResult is copied into a SternVolmerResult only so that
      // SternVolmerProblem can word its outcome the same way.
      SternVolmerResult problem;
      problem.outcome = best.outcome;
      problem.points = best.points;
      plot.legend.push_back(
          {"No best line: " + SternVolmerProblem(problem), kBestColour, LegendEntry::Sample::None});
    }
  }
  // Left out when the session's constant is not finite, just as the session's line is then not
  // drawn.
  if (std::isfinite(trueSlope))
    plot.legend.push_back({"Session: QuenchingFactor " + FormatFixed(trueSlope, 0, 3) + " L/mol",
                           kTrueColour, LegendEntry::Sample::Line});
}

}  // namespace

SternVolmerPlot MakeSternVolmerPlot(const SessionSummary& session, int width, int height) {
  SternVolmerPlot plot;
  plot.width = width;
  plot.height = height;
  // Right and bottom are inclusive, hence the minus 1.
  plot.area = {kMarginLeft, kMarginTop, width - 1 - kMarginRight, height - 1 - kMarginBottom};

  double xMax = 0.0;
  const std::vector<std::pair<double, double>> points = StudentPoints(session, xMax);
  const BestSternVolmerResult& best = session.bestSternVolmer;
  // The best points widen the x range too, since a best point's [Q] need not belong to one of the
  // student's usable points.
  for (const auto& point : best.ratios) xMax = std::max(xMax, point.quencher);
  plot.x = NiceScale(0.0, xMax);

  const SternVolmerResult& sv = session.sternVolmer;
  std::optional<Line> trueLine;
  std::optional<Line> fitLine;
  std::optional<Line> bestLine;
  // tau0/tau is 1 at [Q] = 0, so the session's line starts at 1 and has QuenchingFactor as its
  // slope.
  if (std::isfinite(session.quenchingFactor)) trueLine = Line{1.0, session.quenchingFactor};
  if (sv.outcome == SternVolmerOutcome::Fitted) fitLine = Line{sv.line.intercept, sv.line.slope};
  if (best.outcome == SternVolmerOutcome::Fitted) bestLine = Line{best.intercept, best.slope};
  plot.y = YScale(points, best.ratios, {&trueLine, &fitLine, &bestLine}, plot.x);

  const Mapping map(plot.area, plot.x, plot.y);
  AddAxesAndTitles(plot, map, session);

  const auto segment = [&](const Line& line, PlotColour colour) {
    return PlotLine{map.At(plot.x.low, line.intercept + line.slope * plot.x.low),
                    map.At(plot.x.high, line.intercept + line.slope * plot.x.high), colour};
  };
  if (trueLine) plot.trueLine = segment(*trueLine, kTrueColour);
  if (fitLine) plot.fitLine = segment(*fitLine, kFitColour);
  if (bestLine) plot.bestLine = segment(*bestLine, kBestColour);
  for (const auto& point : points)
    plot.points.push_back({map.At(point.first, point.second), kMarkerRadius, kPointColour});
  for (const auto& point : best.ratios) {
    PlotPoint centre = map.At(point.quencher, point.ratio);
    // The square and its error bar move right together, so the bar stays on the square.
    centre.x += kBesideOffset;
    const int top = map.At(point.quencher, point.ratio + point.ratioError).y;
    const int bottom = map.At(point.quencher, point.ratio - point.ratioError).y;
    plot.errorBars.push_back({{centre.x, top}, {centre.x, bottom}, kBestColour});
    for (const int y : {top, bottom})
      plot.errorBars.push_back(
          {{centre.x - kCapHalfWidth, y}, {centre.x + kCapHalfWidth, y}, kBestColour});
    plot.bestPoints.push_back({centre, kSquareHalfSide, kBestColour, PlotMarker::Shape::Square});
  }

  // The legend's count is the number of student points plotted, which is 0 when no tau0 was found.
  AddLegend(plot, session, points.size());
  return plot;
}
