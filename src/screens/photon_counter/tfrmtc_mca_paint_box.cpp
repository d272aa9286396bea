/*
 * Copies the logic's McaPicture to the top-left of the widget on every paint, without scaling.
 * Keys that CursorKeyOf recognises are turned into CursorKeyPressed, and all other keys go to the
 * base class.
 */
#include "screens/photon_counter/tfrmtc_mca_paint_box.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <optional>

#include "instrument/mca_picture.h"
#include "qtshell/cursor_keys.h"

McaPaintBox::McaPaintBox(const McaPicture& picture, QWidget* parent)
    : ClickablePaintBox(parent), m_picture(picture) {
  // Each paint covers the box with the picture, so Qt is told not to erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::TabFocus);
}

void McaPaintBox::paintEvent(QPaintEvent*) {
  // The picture's pixels are packed red, green, blue bytes; the image only borrows them.
  const QImage image(reinterpret_cast<const uchar*>(m_picture.Pixels()), McaPicture::kWidth,
                     McaPicture::kHeight, McaPicture::kWidth * 3, QImage::Format_RGB888);
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

// A key that is not a cursor key keeps the base class's handling, and a cursor key is handed on
// only as the signal.
void McaPaintBox::keyPressEvent(QKeyEvent* event) {
  const std::optional<CursorKey> key = CursorKeyOf(*event);
  if (!key) {
    ClickablePaintBox::keyPressEvent(event);
    return;
  }
  emit CursorKeyPressed(*key);
}
