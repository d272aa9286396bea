#pragma once

#include <vector>

#include "common/plot_display_list.h"

// The analyser's display as a picture of colours, 514 x 200 pixels, x to the right and y
// downwards from the top-left corner. It keeps what is painted into it until it is
// painted over, like the canvas of a window that is drawn on outside its paint event:
// each tick paints over the previous picture, and only a full clear removes what no
// later tick repaints.
class McaPicture {
 public:
  static constexpr int kWidth = 514;
  static constexpr int kHeight = 200;

  // All white.
  McaPicture();

  // The parts that fall outside the picture are left out.
  void Paint(const PlotFilledRect& rect);
  // A vertical or horizontal line, both end points included.
  void Paint(const PlotLine& line);
  void Paint(const PlotPixel& pixel);

  // White for a point outside the picture.
  PlotColour At(int x, int y) const;
  // Row after row, three bytes (red, green, blue) a pixel.
  const PlotColour* Pixels() const { return m_pixels.data(); }

 private:
  void Set(int x, int y, PlotColour colour);
  // The pixels from (left, top) up to but not including (right, bottom), clipped.
  void Fill(int left, int top, int right, int bottom, PlotColour colour);

  std::vector<PlotColour> m_pixels;
};

static_assert(sizeof(PlotColour) == 3, "the picture is handed to the screen as packed RGB");
