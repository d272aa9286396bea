/*
 * Paints one filled rectangle or one line onto a fresh picture and counts the red pixels, to test
 * clipping at each edge and which edges are included. The last part checks single pixels just
 * inside and outside a rectangle near the bottom-right corner.
 */
#include "instrument/mca_picture.h"

#include <gtest/gtest.h>

namespace {

constexpr PlotColour kRed{255, 0, 0};

int RedPixels(const McaPicture& picture) {
  int red = 0;
  for (int y = 0; y < McaPicture::kHeight; ++y)
    for (int x = 0; x < McaPicture::kWidth; ++x) red += picture.At(x, y) == kRed;
  return red;
}

// Rectangles exclude their right and bottom edges, lines include both ends, and whatever
// lies outside the picture is left out, on every side.
TEST(McaPictureTest, PaintsRectanglesAndLinesClippedToThePicture) {
  struct Case {
    const char* what;
    PlotFilledRect rect;
    PlotLine line;
    int red;
  };
  // Over the corner, x -5..1 and y -5..2 leave 2 x 3 = 6 visible. Bottom-right leaves x 512..513
  // by y 198..199. The top-edge line keeps y 0..2, which is 3 pixels.
  const Case cases[] = {
      {"rectangle inside", {10, 20, 3, 2, kRed}, {}, 6},
      {"rectangle over the top-left corner", {-5, -5, 7, 8, kRed}, {}, 6},
      {"rectangle over the bottom-right corner", {512, 198, 10, 10, kRed}, {}, 4},
      {"rectangle right of the picture", {600, 10, 5, 5, kRed}, {}, 0},
      {"rectangle below the picture", {10, 300, 5, 5, kRed}, {}, 0},
      {"empty rectangle", {10, 10, 0, 5, kRed}, {}, 0},
      {"vertical line, ends given upwards", {}, {{7, 198}, {7, 1}, kRed}, 198},
      {"horizontal line", {}, {{1, 25}, {512, 25}, kRed}, 512},
      {"line through the top edge", {}, {{3, -4}, {3, 2}, kRed}, 3},
      {"line left of the picture", {}, {{-1, 0}, {-1, 50}, kRed}, 0},
      {"line below the picture", {}, {{0, 200}, {40, 200}, kRed}, 0},
  };
  for (const Case& c : cases) {
    McaPicture picture;
    // A case leaves its unused shape default-constructed, and these conditions skip it.
    if (c.rect.width != 0 || c.rect.height != 0) picture.Paint(c.rect);
    if (c.line.colour == kRed) picture.Paint(c.line);
    EXPECT_EQ(RedPixels(picture), c.red) << c.what;
  }
  McaPicture picture;
  picture.Paint(PlotFilledRect{510, 197, 10, 10, kRed});
  // Column 509 and row 196 lie just left of and above the rectangle, so they stay white.
  EXPECT_EQ(picture.At(509, 197), kPlotWhite);
  EXPECT_EQ(picture.At(510, 197), kRed);
  EXPECT_EQ(picture.At(513, 199), kRed);
  EXPECT_EQ(picture.At(510, 196), kPlotWhite);
}

}  // namespace
