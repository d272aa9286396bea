#pragma once

#include <cstdint>
#include <variant>
#include <vector>

// A drawing as a list of primitives in the plot's own pixel coordinates (origin at the
// top-left corner of the drawing area, y downwards), replayed in order by the widget.
// Lines include both end points; a pen is one pixel wide.

struct PlotColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const PlotColour&) const = default;
};

inline constexpr PlotColour kPlotWhite{255, 255, 255};
inline constexpr PlotColour kPlotBlack{0, 0, 0};
inline constexpr PlotColour kPlotRed{255, 0, 0};
inline constexpr PlotColour kPlotGreen{0, 255, 0};
inline constexpr PlotColour kPlotBlue{0, 0, 255};

struct PlotPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PlotPoint&) const = default;
};

struct PlotFilledRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  PlotColour colour;
  bool operator==(const PlotFilledRect&) const = default;
};

struct PlotLine {
  PlotPoint from;
  PlotPoint to;
  PlotColour colour;
  bool operator==(const PlotLine&) const = default;
};

struct PlotPixel {
  PlotPoint at;
  PlotColour colour;
  bool operator==(const PlotPixel&) const = default;
};

using PlotItem = std::variant<PlotFilledRect, PlotLine, PlotPixel>;
using PlotDisplayList = std::vector<PlotItem>;
