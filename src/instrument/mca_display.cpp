#include "instrument/mca_display.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "instrument/mca_picture.h"

namespace {

constexpr double kRowsPerDecade = 33.333;
constexpr double kOneCountHeight = 10.0;
constexpr std::array<double, kMcaScaleCount> kFullScale = {0.0,     100.0,    1000.0,
                                                           10000.0, 100000.0, 1000000.0};
// The lines stop short of the top two rows.
constexpr int kLineTop = 2;

}  // namespace

float McaDotHeight(std::int32_t count, McaScale scale) {
  if (scale == McaScale::Log) {
    if (count <= 0) return 0.0f;
    return static_cast<float>(kRowsPerDecade * std::log10(static_cast<double>(count)) +
                              kOneCountHeight);
  }
  const double full = kFullScale[static_cast<std::size_t>(scale)];
  return static_cast<float>(std::min(count * static_cast<double>(kMcaBaseline) / full,
                                     static_cast<double>(kMcaBaseline)));
}

int McaDotRow(std::int32_t count, McaScale scale) {
  // Only a damaged session file holds a negative count; on a linear scale its dot lies
  // below the picture, and a height far below it must not overflow the row.
  constexpr float kBelowThePicture = -2.0f;
  const float height = std::max(McaDotHeight(count, scale), kBelowThePicture);
  return kMcaBaseline - static_cast<int>(std::trunc(height));
}

bool McaOffScale(std::int32_t count, McaScale scale) {
  if (scale == McaScale::Log) return McaDotRow(count, scale) < 0;
  return count > kFullScale[static_cast<std::size_t>(scale)];
}

int McaColumnOf(int channel) {
  return (channel - 1) / kChannelsPerColumn + 1;
}

void ClearMca(McaPicture& picture) {
  picture.Paint(PlotFilledRect{0, 0, McaPicture::kWidth, McaPicture::kHeight, kPlotWhite});
}

void DrawMca(McaPicture& picture, const Histogram& histogram, McaScale scale, int cursorChannel,
             bool promptMode) {
  const int cursorColumn = McaColumnOf(cursorChannel);
  const PlotColour dot = promptMode ? kPlotBlue : kPlotRed;
  // Each column gets its line, white or black at the cursor, under its eight dots. A
  // column's line and dots touch no other column, so all the lines go first, as one
  // rectangle filled row by row, which costs far less than 512 lines down the picture.
  picture.Paint(PlotFilledRect{1, kLineTop, kMcaColumns, kMcaBaseline - kLineTop + 1, kPlotWhite});
  if (cursorColumn >= 1 && cursorColumn <= kMcaColumns)
    picture.Paint(PlotLine{{cursorColumn, kMcaBaseline}, {cursorColumn, kLineTop}, kPlotBlack});
  for (int x = 1; x <= kMcaColumns; ++x) {
    for (int channel = (x - 1) * kChannelsPerColumn + 1; channel <= x * kChannelsPerColumn;
         ++channel)
      picture.Paint(
          PlotPixel{{x, McaDotRow(histogram[static_cast<std::size_t>(channel - 1)], scale)}, dot});
  }
}
