#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/plot_display_list.h"
#include "summary/session_summary.h"

// The Stern-Volmer plot of one session, laid out in pixels: the student's points
// tau0 / tau against [Q] and their fitted line, the points of the best fits with error bars
// of one standard error and their weighted line, and the line of the session's own
// quenching constant, with axes, ticks and their labels. The painter (plot_png.h) only draws it, so
// everything but the fonts is decided and tested here.

struct PlotRect {
  int left = 0;
  int top = 0;
  int right = 0;   // inclusive
  int bottom = 0;  // inclusive
};

enum class TextAnchor {
  TopCentre,    // the text hangs below `at`, centred on it (x tick labels)
  MiddleRight,  // the text ends at `at`, centred on it vertically (y tick labels)
  BottomLeft,   // the text starts at `at` and sits on it (titles)
};

struct PlotText {
  std::string text;
  PlotPoint at;
  TextAnchor anchor = TextAnchor::BottomLeft;
};

struct PlotMarker {
  // The student's points are discs; the best fits' squares, told apart by shape as well
  // as by colour.
  enum class Shape { Disc, Square };
  PlotPoint centre;
  int radius = 0;  // of a disc, or half the side of a square
  PlotColour colour;
  Shape shape = Shape::Disc;
};

struct LegendEntry {
  enum class Sample { Marker, Square, Line, DashedLine, None };
  std::string text;
  PlotColour colour;
  Sample sample = Sample::None;  // what is drawn before the text
};

inline constexpr PlotColour kPointColour{0, 0, 255};
inline constexpr PlotColour kFitColour{220, 0, 0};
inline constexpr PlotColour kTrueColour{0, 150, 0};
inline constexpr PlotColour kBestColour{230, 130, 0};

// A best fit's point is drawn this many pixels right of the student's point at the same
// [Q], so that neither hides the other.
inline constexpr int kBesideOffset = 8;

struct AxisScale {
  double low = 0.0;
  double high = 1.0;
  double step = 0.2;
};

struct SternVolmerPlot {
  int width = 0;
  int height = 0;
  PlotRect area;                     // where data is drawn
  AxisScale x;                       // [Q], mol/L
  AxisScale y;                       // tau0 / tau
  std::vector<PlotLine> axes;        // axis lines and tick marks, black, one pixel
  std::vector<PlotText> texts;       // title, tick labels, axis titles
  std::optional<PlotLine> trueLine;  // 1 + QuenchingFactor [Q]
  std::optional<PlotLine> fitLine;   // the student's least-squares line
  std::vector<PlotMarker> points;    // the student's points
  std::optional<PlotLine> bestLine;  // the best fits' weighted line, drawn dashed
  std::vector<PlotMarker> bestPoints;
  std::vector<PlotLine> errorBars;  // a vertical bar and two caps for each best point
  std::vector<LegendEntry> legend;  // drawn in a box at legendAt (its top-left corner)
  PlotPoint legendAt;
};

inline constexpr int kPlotWidth = 640;
inline constexpr int kPlotHeight = 480;

SternVolmerPlot MakeSternVolmerPlot(const SessionSummary& session, int width = kPlotWidth,
                                    int height = kPlotHeight);

// A range from `low` to `high` widened to whole steps of 1, 2 or 5 times a power of ten,
// about five steps in all. A range that is empty or not finite gives 0..1.
AxisScale NiceScale(double low, double high);
