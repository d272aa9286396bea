// Renders the program's icon from the splash logo's badge, so that the menu shows the same
// picture as the splash screen. The badge is twice as wide as it is high; the icon is its left
// square (the excitation pulse and the start of the decay) with the badge's rounded corners.
//
// Usage: kx_render_icon SIZE FILE.png

#include <cstdio>
#include <cstdlib>

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QString>

#include "shell/logo.h"

namespace {

QImage RenderIcon(int size) {
  const QRectF badge = MakerLogoBadge();
  const double scale = size / badge.height();

  // The badge paints its own rounded corners on the left; the right ones are cut below.
  QImage artwork(size, size, QImage::Format_ARGB32_Premultiplied);
  artwork.fill(Qt::transparent);
  {
    QPainter painter(&artwork);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(-badge.topLeft());
    PaintMakerLogoBadge(painter);
  }

  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QBrush(artwork));
  const double radius = 18 * scale;
  painter.drawRoundedRect(QRectF(0, 0, size, size), radius, radius);
  painter.end();
  return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: kx_render_icon SIZE FILE.png  (SIZE 16 to 1024)\n");
    return 2;
  }
  const QString file = QString::fromLocal8Bit(argv[2]);
  if (!RenderIcon(size).save(file, "PNG")) {
    std::fprintf(stderr, "kx_render_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
