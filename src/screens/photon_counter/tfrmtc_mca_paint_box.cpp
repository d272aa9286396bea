#include "screens/photon_counter/tfrmtc_mca_paint_box.h"

#include <QImage>
#include <QPainter>

#include "instrument/mca_picture.h"

McaPaintBox::McaPaintBox(const McaPicture& picture, QWidget* parent)
    : ClickablePaintBox(parent), m_picture(picture) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void McaPaintBox::paintEvent(QPaintEvent*) {
  // The picture's pixels are packed red, green, blue bytes; the image only borrows them.
  const QImage image(reinterpret_cast<const uchar*>(m_picture.Pixels()), McaPicture::kWidth,
                     McaPicture::kHeight, McaPicture::kWidth * 3, QImage::Format_RGB888);
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}
