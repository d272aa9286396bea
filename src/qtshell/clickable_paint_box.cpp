#include "qtshell/clickable_paint_box.h"

#include <QMouseEvent>

ClickablePaintBox::ClickablePaintBox(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::CrossCursor);
}

void ClickablePaintBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  emit Clicked(event->position().toPoint().x());
}
