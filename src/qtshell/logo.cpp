#include "qtshell/logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr int kWidth = 384;
constexpr int kHeight = 256;
constexpr int kProgramIconSizes[] = {48, 128, 256};

}  // namespace

QRectF MakerLogoBadge() {
  return QRectF(24, 16, 336, 168);
}

// The logo shows what the experiment is about: a sharp excitation pulse and the
// exponential fluorescence decay that follows it, over a band of spectral colours.
void PaintMakerLogoBadge(QPainter& painter) {
  const QRectF badge = MakerLogoBadge();
  QLinearGradient sky(badge.topLeft(), badge.bottomLeft());
  sky.setColorAt(0.0, QColor(10, 30, 90));
  sky.setColorAt(1.0, QColor(30, 80, 160));
  painter.setPen(Qt::NoPen);
  painter.setBrush(sky);
  painter.drawRoundedRect(badge, 18, 18);

  QLinearGradient spectrum(badge.left() + 20, 0, badge.right() - 20, 0);
  spectrum.setColorAt(0.00, QColor(120, 40, 200));
  spectrum.setColorAt(0.25, QColor(40, 90, 255));
  spectrum.setColorAt(0.50, QColor(40, 210, 120));
  spectrum.setColorAt(0.75, QColor(250, 220, 40));
  spectrum.setColorAt(1.00, QColor(240, 60, 40));
  painter.setBrush(spectrum);
  painter.drawRect(QRectF(badge.left() + 20, badge.bottom() - 30, badge.width() - 40, 8));

  // The pulse and its decay on a baseline.
  const double baseY = badge.bottom() - 44;
  const double x0 = badge.left() + 40;
  const double peakX = x0 + 40;
  QPainterPath prompt;
  prompt.moveTo(x0, baseY);
  for (int i = 0; i <= 80; ++i) {
    const double x = x0 + i;
    const double y = baseY - 100 * std::exp(-std::pow((x - peakX) / 7.0, 2));
    prompt.lineTo(x, y);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(180, 220, 255), 2));
  painter.drawPath(prompt);

  QPainterPath decay;
  decay.moveTo(x0, baseY);
  for (int i = 0; i <= 256; ++i) {
    const double x = x0 + i;
    const double rise = 1.0 / (1.0 + std::exp(-(x - peakX) / 3.0));
    const double y = baseY - 90 * rise * std::exp(-std::max(0.0, x - peakX) / 45.0);
    decay.lineTo(x, y);
  }
  painter.setPen(QPen(QColor(255, 200, 60), 3));
  painter.drawPath(decay);

  // Counted photons scattered under the decay.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 200));
  for (int i = 0; i < 28; ++i) {
    const double x = peakX + 6 + i * 8.5;
    const double y = baseY - 8 - 70 * std::exp(-(x - peakX) / 45.0) * ((i * 37) % 10) / 10.0;
    painter.drawEllipse(QPointF(x, y), 2.0, 2.0);
  }
}

QPixmap PaintMakerLogo() {
  QPixmap pixmap(kWidth, kHeight);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintMakerLogoBadge(painter);

  QFont wordmark(QStringLiteral("Sans Serif"));
  wordmark.setPixelSize(40);
  wordmark.setBold(true);
  wordmark.setLetterSpacing(QFont::AbsoluteSpacing, 6);
  painter.setFont(wordmark);
  painter.setPen(QColor(10, 30, 90));
  painter.drawText(QRectF(0, 190, kWidth, 48), Qt::AlignCenter, QStringLiteral("VELQORA"));
  return pixmap;
}

QImage PaintProgramIcon(int size) {
  // The whole badge, twice as wide as it is high, across the icon's width and in the middle
  // of its height: a square cut from it would lose the decay and the end of the spectrum.
  const QRectF badge = MakerLogoBadge();
  const double scale = size / badge.width();
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(0, (size - badge.height() * scale) / 2);
  painter.scale(scale, scale);
  painter.translate(-badge.topLeft());
  PaintMakerLogoBadge(painter);
  painter.end();
  return icon;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : kProgramIconSizes)
    icon.addPixmap(QPixmap::fromImage(PaintProgramIcon(size)));
  return icon;
}
