#include "instrument/mca_picture.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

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
  Fill(rect.left, rect.top, rect.left + rect.width, rect.top + rect.height, rect.colour);
}

void McaPicture::Paint(const PlotLine& line) {
  assert(line.from.x == line.to.x || line.from.y == line.to.y);
  Fill(std::min(line.from.x, line.to.x), std::min(line.from.y, line.to.y),
       std::max(line.from.x, line.to.x) + 1, std::max(line.from.y, line.to.y) + 1, line.colour);
}

// Every tick paints 512 lines of the display's height, so the bounds are checked once a
// rectangle rather than once a pixel.
void McaPicture::Fill(int left, int top, int right, int bottom, PlotColour colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, kWidth);
  bottom = std::min(bottom, kHeight);
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) {
    const auto row = m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * kWidth;
    std::fill(row + left, row + right, colour);
  }
}

void McaPicture::Paint(const PlotPixel& pixel) {
  Set(pixel.at.x, pixel.at.y, pixel.colour);
}
