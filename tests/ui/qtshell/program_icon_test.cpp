#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QRect>

#include "qtshell/logo.h"

namespace {

// The smallest rectangle that holds every pixel that is not wholly transparent.
QRect PaintedArea(const QImage& image) {
  QRect area;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).alpha() > 0) area |= QRect(x, y, 1, 1);
  return area;
}

// The icon shows the whole badge, twice as wide as it is high, across its full width and in
// the middle of its height: the decay and the spectrum bar reach their right ends at every
// installed size, as on the splash screen.
TEST(ProgramIconTest, ShowsTheWholeBadgeAtEverySize) {
  const QRectF badge = MakerLogoBadge();
  for (const int size : {48, 128, 256}) {
    SCOPED_TRACE(size);
    const QImage icon = PaintProgramIcon(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    const QRect area = PaintedArea(icon);
    EXPECT_EQ(area.left(), 0);
    EXPECT_EQ(area.right(), size - 1);
    EXPECT_NEAR(area.height(), size / 2, 1);
    EXPECT_NEAR(area.center().y(), size / 2, 1);
  }

  // The red end of the spectrum bar, just inside the badge's right end.
  for (const int size : {128, 256}) {
    SCOPED_TRACE(size);
    const QImage icon = PaintProgramIcon(size);
    const double scale = size / badge.width();
    const double top = (size - badge.height() * scale) / 2;
    const QColor redEnd = icon.pixelColor(static_cast<int>((badge.width() - 24) * scale),
                                          static_cast<int>(top + (badge.height() - 26) * scale));
    EXPECT_GT(redEnd.red(), 200) << redEnd.name().toStdString();
    EXPECT_LT(redEnd.green(), 120) << redEnd.name().toStdString();
  }
}

TEST(ProgramIconTest, TheWindowIconHasTheInstalledSizes) {
  const QIcon icon = ProgramIcon();
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{48, 48}, {128, 128}, {256, 256}}));
}

}  // namespace
