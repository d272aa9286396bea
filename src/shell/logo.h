#pragma once

#include <QPixmap>

// The maker's logo on the splash screen, 384 x 256, painted at start-up.
QPixmap PaintMakerLogo();
