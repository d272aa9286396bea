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

// Every tick paints most of the display white again, so the bounds are checked once a
// rectangle rather than once a pixel.
void McaPicture::Fill(int left, int top, int right, int bottom, PlotColour colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, kWidth);
  bottom = std::min(bottom, kHeight);
  if (left >= right || top >= bottom) return;
  // The first row pixel by pixel, the others copied from it whole.
  const auto first = m_pixels.begin() + static_cast<std::ptrdiff_t>(top) * kWidth + left;
  std::fill(first, first + (right - left), colour);
  for (int y = top + 1; y < bottom; ++y)
    std::copy(first, first + (right - left), first + static_cast<std::ptrdiff_t>(y - top) * kWidth);
}

void McaPicture::Paint(const PlotPixel& pixel) {
  Set(pixel.at.x, pixel.at.y, pixel.colour);
}
