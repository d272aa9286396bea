#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

// The maker's logo on the splash screen, 384 x 256, painted at start-up.
QPixmap PaintMakerLogo();

// The logo's badge without the wordmark, in the logo's coordinates, on whatever the painter
// holds: the program's icon is rendered from it at any size.
void PaintMakerLogoBadge(QPainter& painter);
QRectF MakerLogoBadge();
