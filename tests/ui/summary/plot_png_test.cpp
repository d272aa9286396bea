#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include "built_programs.h"
#include "qtsummary/plot_png.h"
#include "summary/stern_volmer_plot.h"
#include "support/class_sessions.h"

namespace {

// tau0 / tau = 1, 3, 3, 5 at [Q] = 0 .. 0.03 mol/L; the fit (1.2 + 120 [Q]) and the
// session's line (1 + 100 [Q]) part on their way to the right.
void SaveScatteredAnalyses(SessionRecord& r) {
  r.QuenchingFactor = 100.0f;
  r.Lifetime = 5.0f;
  SaveTestAnalysis(r, {1, 0.0f, 6.0f});
  SaveTestAnalysis(r, {2, 0.01f, 2.0f});
  SaveTestAnalysis(r, {3, 0.02f, 2.0f});
  SaveTestAnalysis(r, {4, 0.03f, 1.2f});
}

QColor Colour(const PlotColour& colour) {
  return QColor(colour.red, colour.green, colour.blue);
}

QColor At(const QImage& image, PlotPoint point) {
  return image.pixelColor(point.x, point.y);
}

class PlotPngTest : public ::testing::Test {
 protected:
  SternVolmerPlot plot =
      MakeSternVolmerPlot(SummariseSession(*MakeTestRecord({}, SaveScatteredAnalyses)));
};

TEST_F(PlotPngTest, LinesEndWhereTheLayoutSaysAndPointsAreFilled) {
  const QImage image = PaintSternVolmerPlot(plot);
  ASSERT_EQ(image.size(), QSize(kPlotWidth, kPlotHeight));
  ASSERT_TRUE(plot.fitLine && plot.trueLine);

  // The fit's left end lies under no point; its right end, like the session line's, has a
  // point or the legend nowhere near.
  EXPECT_EQ(At(image, plot.fitLine->from), Colour(kFitColour));
  EXPECT_EQ(At(image, plot.fitLine->to), Colour(kFitColour));
  EXPECT_EQ(At(image, plot.trueLine->to), Colour(kTrueColour));
  // Halfway along the session's line, well clear of the fit.
  const PlotPoint trueMiddle{(plot.trueLine->from.x + plot.trueLine->to.x) / 2,
                             (plot.trueLine->from.y + plot.trueLine->to.y) / 2};
  EXPECT_EQ(At(image, trueMiddle), Colour(kTrueColour));
  // The lines stop at the plot area: a few pixels beyond the right end is white.
  EXPECT_EQ(At(image, {plot.fitLine->to.x + 4, plot.fitLine->to.y}), QColor(Qt::white));
  EXPECT_EQ(At(image, {plot.trueLine->to.x + 4, plot.trueLine->to.y}), QColor(Qt::white));

  for (const auto& point : plot.points) {
    EXPECT_EQ(At(image, point.centre), Colour(kPointColour));
    EXPECT_EQ(At(image, {point.centre.x + 2, point.centre.y - 2}), Colour(kPointColour));
  }
  // Axes are black; below the x axis, between the tick labels, the ground is white.
  EXPECT_EQ(At(image, {plot.area.left, (plot.area.top + plot.area.bottom) / 2}), QColor(Qt::black));
  EXPECT_EQ(At(image, {(plot.area.left + plot.area.right) / 2, plot.area.bottom}),
            QColor(Qt::black));
  EXPECT_EQ(At(image, {plot.area.right - 3, plot.area.bottom - 3}), QColor(Qt::white));
}

TEST_F(PlotPngTest, TheLegendIsDrawnInAFramedBoxWithTextInIt) {
  const QImage image = PaintSternVolmerPlot(plot);
  const int x = plot.legendAt.x;
  const int y = plot.legendAt.y;
  EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::black));
  // Some pixel on the line of the first entry's text is dark: the font was found.
  int dark = 0;
  for (int px = x + 36; px < x + 200; ++px)
    for (int py = y + 6; py < y + 20; ++py) dark += image.pixelColor(px, py).lightness() < 128;
  EXPECT_GT(dark, 20);
}

// The best fits' squares beside the student's points on their error bars, and their line
// dashed, so that the lines under it show between the dashes.
TEST(PlotPngBestFitTest, BestFitsAreSquaresOnErrorBarsAndTheirLineIsDashed) {
  SessionSummary summary = SummariseSession(*MakeTestRecord({}, SaveScatteredAnalyses));
  // Errors of a tenth of each lifetime: bars of a tenth of each point's height.
  const BestLifetimePoint best[] = {
      {0.0, 5.0, 0.5}, {0.01, 2.5, 0.25}, {0.02, 5.0 / 3.0, 1.0 / 6.0}, {0.03, 1.25, 0.125}};
  summary.bestSternVolmer = FitBestSternVolmer(best);
  const SternVolmerPlot plot = MakeSternVolmerPlot(summary);
  ASSERT_EQ(plot.bestPoints.size(), 4u);
  ASSERT_TRUE(plot.bestLine);
  const QImage image = PaintSternVolmerPlot(plot);

  for (std::size_t i = 0; i < plot.bestPoints.size(); ++i) {
    const PlotPoint centre = plot.bestPoints[i].centre;
    EXPECT_EQ(At(image, centre), Colour(kBestColour)) << i;
    EXPECT_EQ(At(image, {centre.x + 3, centre.y - 3}), Colour(kBestColour)) << i;  // a corner
    // On the bar, past the square; and beside the bar, the plot's own ground or a line.
    const PlotLine& bar = plot.errorBars[3 * i];
    ASSERT_LT(bar.from.y, centre.y - 4) << i;
    EXPECT_EQ(At(image, {centre.x, centre.y - 4}), Colour(kBestColour)) << i;
    EXPECT_EQ(At(image, {centre.x + 1, bar.from.y}), Colour(kBestColour)) << i;  // its cap
  }

  int dashes = 0;
  int gaps = 0;
  for (double t = 0.3; t <= 0.7; t += 0.005) {
    const PlotPoint at{
        static_cast<int>(
            std::lround(plot.bestLine->from.x + t * (plot.bestLine->to.x - plot.bestLine->from.x))),
        static_cast<int>(std::lround(plot.bestLine->from.y +
                                     t * (plot.bestLine->to.y - plot.bestLine->from.y)))};
    (At(image, at) == Colour(kBestColour) ? dashes : gaps) += 1;
  }
  EXPECT_GT(dashes, 10);
  EXPECT_GT(gaps, 10);
}

TEST(PlotPngOutlierTest, APointWhereTheLegendIsDrawnStaysVisible) {
  // A slip at low [Q] (tau0 / tau = 13.5 at 0.02 mol/L) is what the plot is for, and it
  // lands in the top left corner, where the legend goes.
  const auto record = MakeTestRecord({}, [](SessionRecord& r) {
    r.QuenchingFactor = 22.1f;
    r.Lifetime = 3.07f;
    SaveTestAnalysis(r, {1, 0.0f, 3.07f});
    SaveTestAnalysis(r, {2, 0.02f, 3.07f / 13.5f});
    SaveTestAnalysis(r, {3, 0.05f, 1.45f});
    SaveTestAnalysis(r, {4, 0.1f, 0.95f});
  });
  const SternVolmerPlot plot = MakeSternVolmerPlot(SummariseSession(*record));
  ASSERT_EQ(plot.points.size(), 4u);
  const PlotPoint slip = plot.points[1].centre;
  // Well inside the box of three legend lines, whatever the font.
  ASSERT_GT(slip.x, plot.legendAt.x + 20);
  ASSERT_LT(slip.x, plot.legendAt.x + 150);
  ASSERT_GT(slip.y, plot.legendAt.y + 5);
  ASSERT_LT(slip.y, plot.legendAt.y + 40);

  const QImage image = PaintSternVolmerPlot(plot);
  for (const PlotPoint offset : {PlotPoint{0, 0}, PlotPoint{2, -2}, PlotPoint{-2, 2}})
    EXPECT_EQ(At(image, {slip.x + offset.x, slip.y + offset.y}), Colour(kPointColour));
}

TEST_F(PlotPngTest, RendererGivesAPngOfThePaintedImage) {
  PngPlotRenderer renderer;
  const std::vector<std::byte> png = renderer.RenderPng(plot);
  const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                        static_cast<int>(png.size()), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(kPlotWidth, kPlotHeight));
  EXPECT_EQ(image.pixelColor(plot.fitLine->to.x, plot.fitLine->to.y), Colour(kFitColour));
}

// Runs the built kalvirotexen-summary in `dir` as a supervisor does, without any display:
// its exit code and what it wrote on standard error.
std::pair<int, std::string> RunSummaryExecutable(const TempWorkDir& dir,
                                                 const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(QString::fromLatin1(name));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
  process.start(QStringLiteral(KX_SUMMARY_EXECUTABLE), arguments);
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), process.readAllStandardError().toStdString()};
}

// The executable as a supervisor runs it: without any display, with a plot for the one
// session that was read and exit code 1 for the damaged file beside it; a wrong option
// gives 2.
TEST(SummaryExecutableTest, RunsWithoutADisplayAndEndsWithTheDocumentedExitCodes) {
  TempWorkDir dir;
  WriteClassSession(dir.Path(), {"CARL", "pw", "Carl"}, SaveScatteredAnalyses);
  WriteFileBytes(dir.Sessions() / "DORA.qvx", std::vector<std::byte>(10));

  const auto [code, errors] =
      RunSummaryExecutable(dir, {QStringLiteral("--plots"), QStringLiteral("plots")});
  EXPECT_EQ(code, 1);
  EXPECT_EQ(errors,
            "kalvirotexen-summary: Sessions/DORA.qvx: damaged: 10 bytes where a session file has "
            "663356\n");
  const QImage image(QString::fromStdString((dir.Path() / "plots" / "CARL.png").string()));
  EXPECT_EQ(image.size(), QSize(kPlotWidth, kPlotHeight));

  EXPECT_EQ(RunSummaryExecutable(dir, {QStringLiteral("--bogus")}).first, 2);
}

// A class folder with a file of zeros and one of random bytes, each as large as a session
// file, beside a student's session: only the session is summarised and plotted.
TEST(SummaryExecutableTest, FilesOfZerosOrRandomBytesAreNotSessionsAndGetNoPlot) {
  TempWorkDir dir;
  WriteClassSession(dir.Path(), {"CARL", "pw", "Carl"}, SaveScatteredAnalyses);
  WriteFileBytes(dir.Sessions() / "ZERO.qvx", std::vector<std::byte>(kSessionImageSize));
  std::mt19937 random(7);
  std::vector<std::byte> noise(kSessionImageSize);
  for (auto& byte : noise) byte = static_cast<std::byte>(random() & 0xFFu);
  WriteFileBytes(dir.Sessions() / "NOISE.qvx", noise);

  const auto [code, errors] =
      RunSummaryExecutable(dir, {QStringLiteral("--plots"), QStringLiteral("plots")});
  EXPECT_EQ(code, 1);
  EXPECT_EQ(errors,
            "kalvirotexen-summary: Sessions/NOISE.qvx: not a session file: its title is not "
            "\"Orvex - Kalvirotexen Experiment\"\n"
            "kalvirotexen-summary: Sessions/ZERO.qvx: not a session file: its title is not "
            "\"Orvex - Kalvirotexen Experiment\"\n");
  std::vector<std::string> plots;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "plots"))
    plots.push_back(entry.path().filename().string());
  EXPECT_EQ(plots, std::vector<std::string>{"CARL.png"});
}

}  // namespace
