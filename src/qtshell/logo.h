#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRectF>

class QPainter;

// The maker's logo on the splash screen, 384 x 256, painted at start-up.
QPixmap PaintMakerLogo();

// The logo's badge without the wordmark, in the logo's coordinates, on whatever the painter
// holds: the program's icon is rendered from it at any size.
void PaintMakerLogoBadge(QPainter& painter);
QRectF MakerLogoBadge();

// The program's icon, `size` x `size` pixels, rendered from the badge: the menu entry's icon
// is installed from it and the windows carry it, so both show the same picture.
QImage PaintProgramIcon(int size);

// The icon at the sizes the menu entry's icon is installed in (48, 128 and 256 px).
QIcon ProgramIcon();
