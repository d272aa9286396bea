#include "qtsummary/plot_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

#include "summary/stern_volmer_plot.h"

namespace {

constexpr int kFontPixels = 12;
constexpr int kLegendPadding = 6;
constexpr int kLegendSampleWidth = 24;

QColor ToQColor(const PlotColour& colour) {
  return QColor(colour.red, colour.green, colour.blue);
}

QString ToQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QPoint ToQPoint(const PlotPoint& point) {
  return QPoint(point.x, point.y);
}

void DrawLine(QPainter& painter, const PlotLine& line, int width,
              Qt::PenStyle style = Qt::SolidLine) {
  painter.setPen(QPen(ToQColor(line.colour), width, style, Qt::SquareCap));
  painter.drawLine(ToQPoint(line.from), ToQPoint(line.to));
}

void DrawMarker(QPainter& painter, QPoint centre, int radius, const PlotColour& colour,
                PlotMarker::Shape shape = PlotMarker::Shape::Disc) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(ToQColor(colour));
  if (shape == PlotMarker::Shape::Square)
    painter.drawRect(QRect(centre - QPoint(radius, radius), centre + QPoint(radius, radius)));
  else
    painter.drawEllipse(centre, radius, radius);
  painter.setBrush(Qt::NoBrush);
}

void DrawText(QPainter& painter, const PlotText& text) {
  const QString string = ToQString(text.text);
  const QFontMetrics metrics = painter.fontMetrics();
  const int width = metrics.horizontalAdvance(string);
  QPoint baseline = ToQPoint(text.at);
  switch (text.anchor) {
    case TextAnchor::TopCentre:
      baseline += QPoint(-width / 2, metrics.ascent());
      break;
    case TextAnchor::MiddleRight:
      baseline += QPoint(-width, (metrics.ascent() - metrics.descent()) / 2);
      break;
    case TextAnchor::BottomLeft:
      break;
  }
  painter.setPen(Qt::black);
  painter.drawText(baseline, string);
}

void DrawLegend(QPainter& painter, const SternVolmerPlot& plot) {
  if (plot.legend.empty()) return;
  const QFontMetrics metrics = painter.fontMetrics();
  const int lineHeight = metrics.height() + 2;
  int textWidth = 0;
  for (const auto& entry : plot.legend)
    textWidth = std::max(textWidth, metrics.horizontalAdvance(ToQString(entry.text)));
  const QRect box(plot.legendAt.x, plot.legendAt.y,
                  3 * kLegendPadding + kLegendSampleWidth + textWidth,
                  2 * kLegendPadding + lineHeight * static_cast<int>(plot.legend.size()));
  painter.fillRect(box, Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(box.adjusted(0, 0, -1, -1));

  int top = box.top() + kLegendPadding;
  for (const auto& entry : plot.legend) {
    const int middle = top + lineHeight / 2;
    const int sampleLeft = box.left() + kLegendPadding;
    if (entry.sample == LegendEntry::Sample::Line ||
        entry.sample == LegendEntry::Sample::DashedLine)
      DrawLine(painter,
               {{sampleLeft, middle}, {sampleLeft + kLegendSampleWidth - 1, middle}, entry.colour},
               2, entry.sample == LegendEntry::Sample::DashedLine ? Qt::DashLine : Qt::SolidLine);
    if (entry.sample == LegendEntry::Sample::Marker)
      DrawMarker(painter, QPoint(sampleLeft + kLegendSampleWidth / 2, middle), 4, entry.colour);
    if (entry.sample == LegendEntry::Sample::Square)
      DrawMarker(painter, QPoint(sampleLeft + kLegendSampleWidth / 2, middle), 3, entry.colour,
                 PlotMarker::Shape::Square);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(sampleLeft + kLegendSampleWidth + kLegendPadding,
                            middle + (metrics.ascent() - metrics.descent()) / 2),
                     ToQString(entry.text));
    top += lineHeight;
  }
}

// Qt's own start-up arguments: no display is ever opened.
char kProgram[] = "kalvirotexen-summary";
char kPlatformOption[] = "-platform";
char kOffscreen[] = "offscreen";

// The plot holds white, black, its four data colours and the greys that smooth the text.
// With the greys in sixteen steps (a difference nobody sees) the image fits a palette, and
// a palette PNG is written in about half the time of a full-colour one and is a third of
// its size.
QImage PaletteImage(QImage image) {
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grey = qRed(row[x]);
      if (grey != qGreen(row[x]) || grey != qBlue(row[x])) continue;
      const int stepped = (grey + 8) / 17 * 17;
      row[x] = qRgb(stepped, stepped, stepped);
    }
  }
  return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

QtMessageHandler g_qtMessageHandler = nullptr;

// Standard error carries one line for each problem of the summary; Qt's notes about its
// start-up (no runtime folder, say) are not among them. Its errors still get through.
void QuietMessageHandler(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  if (g_qtMessageHandler != nullptr) g_qtMessageHandler(type, context, message);
}

}  // namespace

QImage PaintSternVolmerPlot(const SternVolmerPlot& plot) {
  QImage image(std::max(plot.width, 1), std::max(plot.height, 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font;
  font.setStyleHint(QFont::SansSerif);
  font.setFamily(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(kFontPixels);
  painter.setFont(font);

  for (const auto& line : plot.axes) DrawLine(painter, line, 1);
  for (const auto& text : plot.texts) DrawText(painter, text);
  // A wide pen would stick out past the ends of the axes: lines stay inside the plot area.
  painter.setClipRect(
      QRect(QPoint(plot.area.left, plot.area.top), QPoint(plot.area.right, plot.area.bottom)));
  if (plot.trueLine) DrawLine(painter, *plot.trueLine, 2);
  if (plot.fitLine) DrawLine(painter, *plot.fitLine, 2);
  // Dashed, so that the lines it lies on, as a good analysis's do, show through.
  if (plot.bestLine) DrawLine(painter, *plot.bestLine, 2, Qt::DashLine);
  painter.setClipping(false);
  DrawLegend(painter, plot);
  // Points are drawn whole, also those on an axis or in a corner, and last: a student's
  // slip at low [Q] lies in the top left corner, where the legend box would hide it.
  for (const auto& bar : plot.errorBars) DrawLine(painter, bar, 1);
  for (const auto& point : plot.bestPoints)
    DrawMarker(painter, ToQPoint(point.centre), point.radius, point.colour, point.shape);
  for (const auto& point : plot.points)
    DrawMarker(painter, ToQPoint(point.centre), point.radius, point.colour, point.shape);
  painter.end();
  return image;
}

PngPlotRenderer::PngPlotRenderer() = default;

PngPlotRenderer::~PngPlotRenderer() = default;

std::vector<std::byte> PngPlotRenderer::RenderPng(const SternVolmerPlot& plot) {
  if (QGuiApplication::instance() == nullptr) {
    m_argv[0] = kProgram;
    m_argv[1] = kPlatformOption;
    m_argv[2] = kOffscreen;
    m_argc = 3;
    g_qtMessageHandler = qInstallMessageHandler(QuietMessageHandler);
    m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
  }
  const QImage image = PaletteImage(PaintSternVolmerPlot(plot));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  const auto* bytes = reinterpret_cast<const std::byte*>(png.constData());
  return std::vector<std::byte>(bytes, bytes + png.size());
}
