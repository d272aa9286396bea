#pragma once

// A drawing area that replays a display list computed by a screen's logic, and reports
// clicks by the clicked column of the area. It holds no rule of what is drawn.

#include "common/plot_display_list.h"
#include "qtshell/clickable_paint_box.h"

class PlotPaintBox final : public ClickablePaintBox {
  Q_OBJECT

 public:
  explicit PlotPaintBox(QWidget* parent = nullptr);

  void SetDisplayList(const PlotDisplayList& plot);
  const PlotDisplayList& DisplayList() const { return m_plot; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PlotDisplayList m_plot;
};
