/*
 * Gives the drawing area a cross-hair cursor and reports left-button releases inside it by x. The
 * first construction installs, once per process, an accessibility factory that presents
 * ClickablePaintBox widgets as a graphic whose Value text is the accessible description.
 */
#include "qtshell/clickable_paint_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>

namespace {

class DrawingAccessible final : public QAccessibleWidget {
 public:
  explicit DrawingAccessible(QWidget* drawing) : QAccessibleWidget(drawing, QAccessible::Graphic) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return widget()->accessibleDescription();
    return QAccessibleWidget::text(kind);
  }
};

// Returning null for any other object leaves it to Qt's other factories and default interfaces.
QAccessibleInterface* DrawingAccessibleFactory(const QString&, QObject* object) {
  auto* drawing = qobject_cast<ClickablePaintBox*>(object);
  return drawing != nullptr ? new DrawingAccessible(drawing) : nullptr;
}

}  // namespace

ClickablePaintBox::ClickablePaintBox(QWidget* parent) : QWidget(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(&DrawingAccessibleFactory);
    return true;
  }();
  static_cast<void>(factoryInstalled);
  setCursor(Qt::CrossCursor);
}

void ClickablePaintBox::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the area and released outside it reports nothing.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  emit Clicked(event->position().toPoint().x());
}
