#pragma once

#include <QImage>
#include <memory>

#include "summary/plot_renderer.h"

class QGuiApplication;
struct SternVolmerPlot;

// Paints a laid-out Stern-Volmer plot with QPainter on an image: white ground, black axes
// and labels, the lines two pixels wide (the best fits' dashed), the student's points as filled
// circles and the best fits' as filled squares on one-pixel error bars, and the legend in a framed
// box. Needs a QGuiApplication for its fonts.
QImage PaintSternVolmerPlot(const SternVolmerPlot& plot);

// The program's renderer. The summary needs no display: the first plot starts Qt on its
// offscreen platform, and a summary without plots never starts Qt at all.
class PngPlotRenderer final : public PlotRenderer {
 public:
  PngPlotRenderer();
  ~PngPlotRenderer() override;
  std::vector<std::byte> RenderPng(const SternVolmerPlot& plot) override;

 private:
  int m_argc = 0;
  char* m_argv[4] = {};
  std::unique_ptr<QGuiApplication> m_application;
};
