#pragma once

// A drawing area with a cross-hair cursor that reports clicks by the clicked column of the
// area. The screens' drawing areas build on it; what they draw is theirs. To assistive
// technology it is a graphic whose value is its accessible description: what a sighted
// student reads off the picture, which the screen's logic writes.

#include <QWidget>

class ClickablePaintBox : public QWidget {
  Q_OBJECT

 public:
  explicit ClickablePaintBox(QWidget* parent = nullptr);

 signals:
  // A click released over the area, `x` pixels from its left edge.
  void Clicked(int x);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};
