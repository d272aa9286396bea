/*
 * Checks SpectraView, which turns a SessionRecord's solvent absorption, solute absorption and
 * fluorescence into a display list and text readouts. The display list holds a white area and
 * three curves, green for the solvent, blue for the solute and red for the fluorescence. Each
 * curve has one line per wavelength from 200 to 800 nm, and a black cursor line comes last.
 * SpectraPlotRow turns a height in pixels into a row, with row 200 the baseline and row 1 the top.
 * The fixture opens the view with unit scaling and yield, a 1.0E-4 concentration and a single
 * fluorescence peak of 4.0 at 500 nm.
 */
#include "screens/stock_solution/spectra_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "session/session_record.h"

namespace {

// Index of a wavelength both in the spectrum arrays and in each curve's line list, for example 500
// nm gives 300.
constexpr std::size_t At(int wavelength) {
  return static_cast<std::size_t>(wavelength - 200);
}

// The lines of one colour, in drawing order.
std::vector<PlotLine> LinesOf(const PlotDisplayList& plot, PlotColour colour) {
  std::vector<PlotLine> lines;
  for (const PlotItem& item : plot)
    if (const auto* line = std::get_if<PlotLine>(&item); line && line->colour == colour)
      lines.push_back(*line);
  return lines;
}

// The row each curve reaches at `wavelength`.
int RowAt(const PlotDisplayList& plot, PlotColour colour, int wavelength) {
  // Smaller rows lie higher; at() throws if the curve has fewer lines than expected.
  return LinesOf(plot, colour).at(At(wavelength)).to.y;
}

class SpectraViewTest : public ::testing::Test {
 protected:
  SpectraViewTest() {
    record->AbsorptionScaling = 1.0f;
    record->QuantumYield = 1.0f;
    record->StockConcentration = 1.0E-4f;
    record->SoluteFluorescence[At(500)] = 4.0f;
    view.Open(*record);
  }

  std::unique_ptr<SessionRecord> record = std::make_unique<SessionRecord>();
  SpectraView view;
};

TEST(SpectraPlotRow, CutsTheHeightAndKeepsRowsAtOrBelowTheTop) {
  struct Case {
    double pixels;
    int row;
  };
  // The cases show that the row is 200 minus the height cut toward zero, and never above row 1.
  // For example, 99.99 cuts to 99 and gives 101, while -5.5 cuts to -5 and gives 205. NaN counts
  // as zero, and negative infinity stops at 1000200.
  const Case cases[] = {
      {0.0, 200},
      {100.0, 100},
      {99.99, 101},
      {198.7, 2},
      {199.0, 1},
      {199.9, 1},
      {200.0, 1},
      {1.0E9, 1},
      {-0.5, 200},
      {-5.5, 205},
      {99.9999999, 100},  // rounded to single before the cut
      {std::numeric_limits<double>::infinity(), 1},
      {std::numeric_limits<double>::quiet_NaN(), 200},
      {-std::numeric_limits<double>::infinity(), 1000200},
  };
  for (const Case& c : cases) EXPECT_EQ(SpectraPlotRow(c.pixels), c.row) << c.pixels;
}

TEST_F(SpectraViewTest, DisplayListIsWhiteAreaThreeCurvesAndTheCursor) {
  record->SolventAbsorption[At(200)] = 0.5f;
  view.Draw(*record);
  const PlotDisplayList& plot = view.State().plot;
  // One white area, 601 lines for each of three curves, and one cursor line: 1805 items.
  ASSERT_EQ(plot.size(), 1u + 3u * 601u + 1u);
  EXPECT_EQ(plot.front(), PlotItem(PlotFilledRect{0, 0, 603, 202, kPlotWhite}));
  // Solvent and solute start in the top-left corner, fluorescence on the baseline.
  EXPECT_EQ(plot[1], PlotItem(PlotLine{{1, 1}, {1, 150}, kPlotGreen}));
  // At 201 nm the solvent is zero again, so the next line drops to the baseline.
  EXPECT_EQ(plot[2], PlotItem(PlotLine{{1, 150}, {2, 200}, kPlotGreen}));
  EXPECT_EQ(plot[601], PlotItem(PlotLine{{600, 200}, {601, 200}, kPlotGreen}));
  EXPECT_EQ(plot[602], PlotItem(PlotLine{{1, 1}, {1, 200}, kPlotBlue}));
  // The red curve starts its pen on the baseline rather than at the top-left corner.
  EXPECT_EQ(plot[1203], PlotItem(PlotLine{{1, 200}, {1, 200}, kPlotRed}));
  // The cursor at 200 nm runs from the baseline up to the top.
  EXPECT_EQ(plot.back(), PlotItem(PlotLine{{1, 200}, {1, 1}, kPlotBlack}));

  const std::vector<PlotLine> red = LinesOf(plot, kPlotRed);
  EXPECT_EQ(red[At(499)].to, (PlotPoint{300, 200}));
  // The fluorescence peak divided by itself is 1, times a yield of 1, which is 200 pixels and so
  // the top row.
  EXPECT_EQ(red[At(500)].to, (PlotPoint{301, 1}));
  EXPECT_EQ(red[At(501)].from, (PlotPoint{301, 1}));
  EXPECT_EQ(red[At(501)].to, (PlotPoint{302, 200}));
}

TEST_F(SpectraViewTest, FlatSpectraGiveExactlyThisDisplayList) {
  record->SolventAbsorption.fill(0.5f);    // 0.5 x 0.5 x 200 = 50 pixels
  // Solute absorbance is the stored value times the stock concentration: 2500 x 1.0E-4 = 0.25,
  // which is 25 pixels or row 175.
  record->SoluteAbsorption.fill(2500.0f);  // absorbance 0.25: 25 pixels
  record->SoluteFluorescence.fill(1.0f);   // at its peak everywhere: the top row
  record->QuantumYield = 0.5f;             // ... or half way up
  // Column 51 puts the cursor at 51 + 199 = 250 nm.
  view.ClickPlot(51, *record);

  PlotDisplayList expected{PlotFilledRect{0, 0, 603, 202, kPlotWhite}};
  // Builds the expected lines of one flat curve, each starting where the last one ended.
  const auto addCurve = [&](PlotPoint start, int row, PlotColour colour) {
    PlotPoint pen = start;
    for (int x = 1; x <= 601; ++x) {
      expected.emplace_back(PlotLine{pen, {x, row}, colour});
      pen = {x, row};
    }
  };
  addCurve({1, 1}, 150, kPlotGreen);
  addCurve({1, 1}, 175, kPlotBlue);
  addCurve({1, 200}, 100, kPlotRed);
  expected.emplace_back(PlotLine{{51, 200}, {51, 1}, kPlotBlack});
  EXPECT_EQ(view.State().plot, expected);
  // Readouts are printed with two decimals.
  EXPECT_EQ(view.State().wavelengthText, "Wavelength (nm) : 250");
  EXPECT_EQ(view.State().solventText, "Solvent absorption : 0.50");
  EXPECT_EQ(view.State().soluteText, "Solute absorption : 0.25");
  EXPECT_EQ(view.State().fluorescenceText, "Fluorescence : 0.50");
}

TEST_F(SpectraViewTest, EachRangeDrawsItsHalfScaleAbsorbanceHalfWayUp) {
  struct Case {
    SpectraRange range;
    float absorbance;
  };
  // Each range's top is twice the listed absorbance, so the listed value is 100 pixels and lands
  // on row 100.
  const Case cases[] = {{SpectraRange::ZeroToTwo, 1.0f},
                        {SpectraRange::ZeroToHalf, 0.25f},
                        {SpectraRange::ZeroToTenth, 0.05f}};
  // With a concentration of 1.0 the solute's absorbance equals its stored value.
  record->StockConcentration = 1.0f;
  for (const Case& c : cases) {
    record->SolventAbsorption[At(400)] = c.absorbance;
    record->SoluteAbsorption[At(400)] = c.absorbance;
    view.SelectRange(c.range, *record);
    EXPECT_EQ(RowAt(view.State().plot, kPlotGreen, 400), 100) << c.absorbance;
    EXPECT_EQ(RowAt(view.State().plot, kPlotBlue, 400), 100) << c.absorbance;
    // Twice as much reaches the top.
    record->SolventAbsorption[At(400)] = 2.0f * c.absorbance;
    view.Draw(*record);
    EXPECT_EQ(RowAt(view.State().plot, kPlotGreen, 400), 1) << c.absorbance;
  }
}

TEST_F(SpectraViewTest, AbsorbanceAboveTwoIsClampedForTheSoluteButTheSolventReadoutIsNot) {
  record->SolventAbsorption[At(300)] = 2.5f;
  record->SoluteAbsorption[At(300)] = 30000.0f;  // absorbance 3.0
  // Column 101 is 300 nm.
  view.ClickPlot(101, *record);
  const SpectraViewState& state = view.State();
  EXPECT_EQ(state.cursorWavelength, 300);
  EXPECT_EQ(state.wavelengthText, "Wavelength (nm) : 300");
  EXPECT_EQ(state.solventText, "Solvent absorption : 2.50");
  // 30000 x 1.0E-4 = 3.0 is shown clamped to 2.00, while the solvent's 2.5 is printed as stored.
  EXPECT_EQ(state.soluteText, "Solute absorption : 2.00");
  EXPECT_EQ(state.soluteReadout, 2.0f);
  EXPECT_EQ(RowAt(state.plot, kPlotGreen, 300), 1);
  EXPECT_EQ(RowAt(state.plot, kPlotBlue, 300), 1);
  // On the smallest range a clamped 2.0 is far above the top as well.
  view.SelectRange(SpectraRange::ZeroToTenth, *record);
  EXPECT_EQ(RowAt(view.State().plot, kPlotBlue, 300), 1);
}

TEST_F(SpectraViewTest, FluorescenceIsRelativeToItsPeakTimesTheQuantumYield) {
  record->QuantumYield = 0.5f;
  record->SoluteFluorescence[At(450)] = 2.0f;
  view.ClickPlot(301, *record);
  // At 500 nm the red curve is 4.0 / 4.0 x 0.5 = 0.5, which is row 100. At 450 nm it is 2.0 / 4.0
  // x 0.5 = 0.25, which is 50 pixels or row 150.
  EXPECT_EQ(RowAt(view.State().plot, kPlotRed, 500), 100);
  EXPECT_EQ(RowAt(view.State().plot, kPlotRed, 450), 150);
  EXPECT_EQ(view.State().fluorescenceText, "Fluorescence : 0.50");
  // Neither the range nor the concentration changes it.
  record->StockConcentration = 1.0f;
  view.SelectRange(SpectraRange::ZeroToTenth, *record);
  EXPECT_EQ(RowAt(view.State().plot, kPlotRed, 500), 100);
  EXPECT_EQ(view.State().fluorescenceText, "Fluorescence : 0.50");
}

TEST_F(SpectraViewTest, AllZeroFluorescenceIsAFlatBaseline) {
  // With the peak itself zero, the curve stays on the baseline and the readout is 0.00.
  record->SoluteFluorescence.fill(0.0f);
  view.Draw(*record);
  for (const PlotLine& line : LinesOf(view.State().plot, kPlotRed)) {
    EXPECT_EQ(line.from.y, 200);
    EXPECT_EQ(line.to.y, 200);
  }
  EXPECT_EQ(view.State().fluorescenceText, "Fluorescence : 0.00");
}

TEST_F(SpectraViewTest, ZeroConcentrationLeavesAWhitePlotAndTheLabelsAsTheyWere) {
  record->SolventAbsorption[At(350)] = 0.75f;
  view.ClickPlot(151, *record);
  const SpectraViewState before = view.State();
  record->StockConcentration = 0.0f;
  // The cursor still moves to 351 while the plot is blank, but the labels keep their 350 nm
  // values.
  view.StepCursor(+1, *record);
  const SpectraViewState& after = view.State();
  EXPECT_EQ(after.plot, (PlotDisplayList{PlotFilledRect{0, 0, 603, 202, kPlotWhite}}));
  EXPECT_EQ(after.cursorWavelength, 351);
  EXPECT_EQ(after.wavelengthText, "Wavelength (nm) : 350");
  EXPECT_EQ(after.solventText, before.solventText);
  EXPECT_EQ(after.solventText, "Solvent absorption : 0.75");
}

TEST_F(SpectraViewTest, ItsReadingFollowsTheRangeTheCursorAndTheReadouts) {
  record->SolventAbsorption[At(500)] = 0.75f;
  // The reading lists the range, cursor wavelength and three readouts. Fluorescence at the peak
  // with yield 1 reads 1.00.
  record->SoluteAbsorption[At(500)] = 2500.0f;  // absorbance 0.25 at 1.0E-4 mol/L
  view.ClickPlot(301, *record);
  EXPECT_EQ(view.State().reading,
            "Absorbance range 0 - 2.0; cursor at 500 nm: solvent absorption 0.75, solute "
            "absorption 0.25, fluorescence 1.00");
  view.SelectRange(SpectraRange::ZeroToTenth, *record);
  view.StepCursor(+1, *record);
  EXPECT_EQ(view.State().reading,
            "Absorbance range 0 - 0.1; cursor at 501 nm: solvent absorption 0.00, solute "
            "absorption 0.00, fluorescence 0.00");
  // A blank plot reads as blank, though its labels keep their text.
  record->StockConcentration = 0.0f;
  view.Draw(*record);
  EXPECT_EQ(view.State().reading, kBlankSpectraReading);
  EXPECT_EQ(view.State().wavelengthText, "Wavelength (nm) : 501");
}

TEST_F(SpectraViewTest, ClicksAndArrowsStayWithinTwoHundredToEightHundred) {
  struct Case {
    int column;
    int wavelength;
  };
  // A column maps to column + 199 nm, clamped to 200 through 800; the cursor line's x follows the
  // clamped wavelength.
  const Case cases[] = {{-20, 200}, {0, 200},   {1, 200},  {2, 201},
                        {601, 800}, {602, 800}, {700, 800}};
  for (const Case& c : cases) {
    view.ClickPlot(c.column, *record);
    EXPECT_EQ(view.State().cursorWavelength, c.wavelength) << c.column;
    EXPECT_EQ(LinesOf(view.State().plot, kPlotBlack).at(0).from.x, c.wavelength - 199);
  }
  // Arrow steps are clamped to the same limits.
  view.StepCursor(+1, *record);
  EXPECT_EQ(view.State().cursorWavelength, 800);
  view.ClickPlot(1, *record);
  view.StepCursor(-1, *record);
  EXPECT_EQ(view.State().cursorWavelength, 200);
  view.StepCursor(+1, *record);
  EXPECT_EQ(view.State().cursorWavelength, 201);
}

TEST_F(SpectraViewTest, ResetAndOpenReturnToTheFirstRangeAndTheDefaultLabels) {
  view.ClickPlot(400, *record);
  view.SelectRange(SpectraRange::ZeroToHalf, *record);
  // Reset returns to a default-built state; Open then enables the controls on the first range with
  // the cursor at 200 nm.
  view.Reset();
  SpectraViewState expected;
  EXPECT_EQ(view.State(), expected);
  view.Open(*record);
  EXPECT_TRUE(view.State().controlsEnabled);
  EXPECT_EQ(view.State().range, SpectraRange::ZeroToTwo);
  EXPECT_EQ(view.State().wavelengthText, "Wavelength (nm) : 200");
  EXPECT_EQ(view.State().solventText, "Solvent absorption : 0.00");
}

TEST_F(SpectraViewTest, DamagedSpectrumValuesDrawWithoutOverflow) {
  // NaN solvent draws as zero on the baseline, while negative infinity and the most negative float
  // both stop at row 1000200.
  record->SolventAbsorption[At(210)] = std::numeric_limits<float>::quiet_NaN();
  record->SolventAbsorption[At(211)] = -std::numeric_limits<float>::infinity();
  record->SoluteFluorescence[At(212)] = -std::numeric_limits<float>::max();
  view.Draw(*record);
  EXPECT_EQ(RowAt(view.State().plot, kPlotGreen, 210), 200);
  EXPECT_EQ(RowAt(view.State().plot, kPlotGreen, 211), 1000200);
  EXPECT_EQ(RowAt(view.State().plot, kPlotRed, 212), 1000200);
}

}  // namespace
