/*
 * Holds a display list of filled rectangles, lines and pixels, and paints by visiting every item
 * in list order with one QPainter, so later items cover earlier ones.
 */
#include "qtshell/plot_paint_box.h"

#include <QPainter>

namespace {

QColor ToColor(PlotColour colour) {
  return QColor(colour.red, colour.green, colour.blue);
}

struct Replay {
  QPainter& painter;

  void operator()(const PlotFilledRect& rect) const {
    painter.fillRect(rect.left, rect.top, rect.width, rect.height, ToColor(rect.colour));
  }
  void operator()(const PlotLine& line) const {
    painter.setPen(ToColor(line.colour));
    painter.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
  }
  void operator()(const PlotPixel& pixel) const {
    painter.setPen(ToColor(pixel.colour));
    painter.drawPoint(pixel.at.x, pixel.at.y);
  }
};

}  // namespace

PlotPaintBox::PlotPaintBox(QWidget* parent) : ClickablePaintBox(parent) {}

void PlotPaintBox::SetDisplayList(const PlotDisplayList& plot) {
  // An equal list skips both the copy and the repaint, so a screen may pass the same list on every
  // refresh at little cost.
  if (plot == m_plot) return;
  m_plot = plot;
  update();
}

void PlotPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Replay replay{painter};
  for (const PlotItem& item : m_plot) std::visit(replay, item);
}
