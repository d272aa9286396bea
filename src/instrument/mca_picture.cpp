#include "instrument/mca_picture.h"

#include <algorithm>
#include <cassert>

McaPicture::McaPicture() : m_pixels(static_cast<std::size_t>(kWidth) * kHeight, kPlotWhite) {}

void McaPicture::Set(int x, int y, PlotColour colour) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  m_pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = colour;
}

PlotColour McaPicture::At(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return kPlotWhite;
  return m_pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
}

void McaPicture::Paint(const PlotFilledRect& rect) {
  const int left = std::max(rect.left, 0);
  const int right = std::min(rect.left + rect.width, kWidth);
  const int top = std::max(rect.top, 0);
  const int bottom = std::min(rect.top + rect.height, kHeight);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) Set(x, y, rect.colour);
}

void McaPicture::Paint(const PlotLine& line) {
  assert(line.from.x == line.to.x || line.from.y == line.to.y);
  const int left = std::min(line.from.x, line.to.x);
  const int right = std::max(line.from.x, line.to.x);
  const int top = std::min(line.from.y, line.to.y);
  const int bottom = std::max(line.from.y, line.to.y);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) Set(x, y, line.colour);
}

void McaPicture::Paint(const PlotPixel& pixel) {
  Set(pixel.at.x, pixel.at.y, pixel.colour);
}
