#pragma once

// A drawing area that replays a display list computed by a screen's logic, and reports
// clicks by the clicked column of the area. It holds no rule of what is drawn.

#include <QWidget>

#include "common/plot_display_list.h"

class PlotPaintBox final : public QWidget {
  Q_OBJECT

 public:
  explicit PlotPaintBox(QWidget* parent = nullptr);

  void SetDisplayList(const PlotDisplayList& plot);
  const PlotDisplayList& DisplayList() const { return m_plot; }

 signals:
  // A click released over the area, at column x (pixels from its left edge).
  void Clicked(int x);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PlotDisplayList m_plot;
};
