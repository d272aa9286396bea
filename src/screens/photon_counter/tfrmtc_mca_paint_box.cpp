#include "screens/photon_counter/tfrmtc_mca_paint_box.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <optional>

#include "instrument/mca_picture.h"

namespace {

std::optional<CursorKey> CursorKeyOf(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Down:
      return CursorKey::PreviousChannel;
    case Qt::Key_Right:
    case Qt::Key_Up:
      return CursorKey::NextChannel;
    case Qt::Key_PageDown:
      return CursorKey::PageBack;
    case Qt::Key_PageUp:
      return CursorKey::PageOn;
    case Qt::Key_Home:
      return CursorKey::FirstChannel;
    case Qt::Key_End:
      return CursorKey::LastChannel;
    default:
      return std::nullopt;
  }
}

}  // namespace

McaPaintBox::McaPaintBox(const McaPicture& picture, QWidget* parent)
    : ClickablePaintBox(parent), m_picture(picture) {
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

void McaPaintBox::keyPressEvent(QKeyEvent* event) {
  const std::optional<CursorKey> key =
      event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier
          ? CursorKeyOf(event->key())
          : std::nullopt;
  if (!key) {
    ClickablePaintBox::keyPressEvent(event);
    return;
  }
  emit CursorKeyPressed(*key);
}
