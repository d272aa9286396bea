/*
 * Draws a small circle with a black outline, filled with the colour chosen for it, and repaints
 * only when that colour actually changes.
 */
#include "screens/photon_counter/tfrmtc_indicator_shape.h"

#include <QPainter>

IndicatorShape::IndicatorShape(QWidget* parent) : QWidget(parent) {}

void IndicatorShape::SetColour(IndicatorColour colour) {
  if (colour == m_colour) return;
  m_colour = colour;
  update();
}

QColor IndicatorShape::Fill() const {
  switch (m_colour) {
    case IndicatorColour::Red:
      return QColor(255, 0, 0);
    case IndicatorColour::Maroon:
      return QColor(128, 0, 0);
    case IndicatorColour::Green:
      break;
  }
  // Green, and any value the switch does not list, fill the circle dark green.
  return QColor(0, 128, 0);
}

void IndicatorShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::black);
  painter.setBrush(Fill());
  // The half-pixel inset keeps the one-pixel antialiased outline inside the widget's edges.
  painter.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
}
