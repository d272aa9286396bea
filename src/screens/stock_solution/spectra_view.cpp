/*
 * Builds the display list and readouts for the stock solution spectra plot from a SessionRecord.
 * Open, ClickPlot, StepCursor and SelectRange change the range or the cursor wavelength in
 * m_state, and Draw then rebuilds everything from scratch. That rebuild draws a white background,
 * green solvent and blue solute absorbance curves, a red fluorescence curve scaled to its own peak
 * and a black cursor line, and sets the readout and screen reader texts. SpectraPlotRow turns a
 * height in pixels into a row counted down from the baseline.
 */
#include "screens/stock_solution/spectra_view.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "common/format_fixed.h"
#include "common/trim_blanks.h"
#include "session/session_record.h"

namespace {
constexpr int kFirstNm = kSpectrumFirstNm;
constexpr int kLastNm = kSpectrumLastNm;
static_assert(kSpectraCursorWholeStep == kLastNm - kFirstNm);
constexpr int kBaselineRow = 200;
constexpr int kTopRow = 1;
// Pixels per unit for a full-scale value of 1 on the "  0 - 2.0" range, before the
// range's scale factor.
constexpr double kFullHeight = 200.0;
constexpr double kHighestAbsorbance = 2.0;
// The search for the fluorescence peak starts here, so an all-zero spectrum divides by a
// tiny number instead of zero.
constexpr float kSmallestPeak = 1.0E-9f;
// Heights far below the plot are cut here so that a damaged spectrum value (huge,
// infinite) cannot overflow the row arithmetic; such rows are off the plot either way.
constexpr double kLowestHeight = -1.0E6;

// The factor multiplies absorbance before kFullHeight so the chosen range fills the plot. On 0 to
// 2.0 the factor 0.5 lifts an absorbance of 2.0 to 200 pixels; ZeroToHalf gives 2.0, and
// ZeroToTenth gives 10.0, so 0.1 also reaches 200.
double RangeScale(SpectraRange range) {
  switch (range) {
    case SpectraRange::ZeroToHalf:
      return 2.0;
    case SpectraRange::ZeroToTenth:
      return 10.0;
    case SpectraRange::ZeroToTwo:
      break;
  }
  return 0.5;
}

// Column 1 is kFirstNm, so a wavelength's column is its distance from the first wavelength plus 1;
// ClickPlot undoes this mapping.
int PlotColumn(int wavelength) {
  return wavelength - (kFirstNm - 1);
}

std::size_t SpectrumIndex(int wavelength) {
  assert(wavelength >= kFirstNm && wavelength <= kLastNm);
  return static_cast<std::size_t>(wavelength - kFirstNm);
}

double SoluteAbsorbance(const SessionRecord& record, std::size_t index) {
  return static_cast<double>(record.AbsorptionScaling) * record.SoluteAbsorption[index] *
         record.StockConcentration;
}

// Largest value in the spectrum, never below kSmallestPeak, so negative or all-zero data still
// give a positive divisor.
float FluorescencePeak(const Spectrum& fluorescence) {
  float peak = kSmallestPeak;
  for (const float value : fluorescence)
    if (value > peak) peak = value;
  return peak;
}

// A polyline from `start` through one point per wavelength.
template <typename HeightOf>
void AddCurve(PlotDisplayList& plot, PlotPoint start, PlotColour colour, HeightOf heightOf) {
  // The first segment runs from `start` to the first wavelength's point, so the absorbance curves
  // begin at the top-left corner and the fluorescence curve begins at the baseline.
  PlotPoint pen = start;
  for (int w = kFirstNm; w <= kLastNm; ++w) {
    const PlotPoint next{PlotColumn(w), SpectraPlotRow(heightOf(SpectrumIndex(w)))};
    plot.emplace_back(PlotLine{pen, next, colour});
    pen = next;
  }
}

std::string ReadoutText(const char* prefix, float value) {
  return prefix + FormatFixed(value, 4, 2);
}

std::string ReadoutNumber(float value) {
  return FormatFixed(value, 0, 2);
}
}  // namespace

std::string SpectraRangeName(SpectraRange range) {
  const auto choice = static_cast<std::size_t>(range);
  return "Absorbance range " + std::string(TrimBlanks(kSpectraRangeCaptions.at(choice)));
}

int SpectraPlotRow(double pixels) {
  if (std::isnan(pixels)) pixels = 0.0;
  if (pixels >= kBaselineRow) return kTopRow;
  pixels = std::max(pixels, kLowestHeight);
  const float height = static_cast<float>(pixels);
  const int row = kBaselineRow - static_cast<int>(std::trunc(height));
  return std::max(row, kTopRow);
}

void SpectraView::Reset() {
  m_state = SpectraViewState{};
}

// Open starts from a default state, so the range and cursor return to their defaults each time,
// and it enables the controls before the first draw.
void SpectraView::Open(const SessionRecord& record) {
  Reset();
  m_state.controlsEnabled = true;
  Draw(record);
}

// A click beyond either end of the plot puts the cursor on the nearest end wavelength.
void SpectraView::ClickPlot(int column, const SessionRecord& record) {
  MoveCursor(std::clamp(column + (kFirstNm - 1), kFirstNm, kLastNm), record);
}

void SpectraView::StepCursor(int step, const SessionRecord& record) {
  MoveCursor(std::clamp(m_state.cursorWavelength + step, kFirstNm, kLastNm), record);
}

void SpectraView::SelectRange(SpectraRange range, const SessionRecord& record) {
  m_state.range = range;
  Draw(record);
}

void SpectraView::MoveCursor(int wavelength, const SessionRecord& record) {
  m_state.cursorWavelength = wavelength;
  Draw(record);
}

void SpectraView::Draw(const SessionRecord& record) {
  PlotDisplayList& plot = m_state.plot;
  plot.clear();
  plot.emplace_back(PlotFilledRect{0, 0, kSpectraPlotWidth, kSpectraPlotHeight, kPlotWhite});
  // A zero stock concentration shows only the background and the blank reading; the curves, cursor
  // and readout fields are not updated.
  if (record.StockConcentration == 0.0f) {
    m_state.reading = kBlankSpectraReading;
    return;
  }

  // Leaves room for the background, the cursor line and one segment per wavelength on each of the
  // three curves.
  plot.reserve(2 + 3 * kSpectrumPoints);
  const double scale = RangeScale(m_state.range);
  AddCurve(plot, {1, kTopRow}, kPlotGreen, [&](std::size_t i) {
    // Absorbance is capped at 2.0 before scaling. On the 0 to 0.5 range a value of 0.3 gives 2.0 *
    // 0.3 * 200 = 120 pixels, and anything above 0.5 goes past 200, where SpectraPlotRow puts it
    // on the top row.
    const double v = std::min(static_cast<double>(record.SolventAbsorption[i]), kHighestAbsorbance);
    return scale * v * kFullHeight;
  });
  AddCurve(plot, {1, kTopRow}, kPlotBlue, [&](std::size_t i) {
    return scale * std::min(SoluteAbsorbance(record, i), kHighestAbsorbance) * kFullHeight;
  });
  const float peak = FluorescencePeak(record.SoluteFluorescence);
  AddCurve(plot, {1, kBaselineRow}, kPlotRed, [&](std::size_t i) {
    // Normalized to the spectrum's own peak, so with QuantumYield 1 the peak is 200 pixels high
    // whatever range is chosen.
    return kFullHeight * record.SoluteFluorescence[i] * record.QuantumYield / peak;
  });
  const int cursorColumn = PlotColumn(m_state.cursorWavelength);
  plot.emplace_back(PlotLine{{cursorColumn, kBaselineRow}, {cursorColumn, kTopRow}, kPlotBlack});

  // The solute and fluorescence readouts use the same cap and normalization as their curves, while
  // the solvent readout shows the stored value without the cap.
  const std::size_t at = SpectrumIndex(m_state.cursorWavelength);
  m_state.solventReadout = record.SolventAbsorption[at];
  m_state.soluteReadout =
      static_cast<float>(std::min(SoluteAbsorbance(record, at), kHighestAbsorbance));
  m_state.fluorescenceReadout = static_cast<float>(static_cast<double>(record.QuantumYield) *
                                                   record.SoluteFluorescence[at] / peak);
  m_state.wavelengthText = "Wavelength (nm) : " + FormatFixed(m_state.cursorWavelength, 3, 0);
  m_state.solventText = ReadoutText("Solvent absorption : ", m_state.solventReadout);
  m_state.soluteText = ReadoutText("Solute absorption : ", m_state.soluteReadout);
  m_state.fluorescenceText = ReadoutText("Fluorescence : ", m_state.fluorescenceReadout);
  m_state.reading = SpectraRangeName(m_state.range) + "; cursor at " +
                    std::to_string(m_state.cursorWavelength) + " nm: solvent absorption " +
                    ReadoutNumber(m_state.solventReadout) + ", solute absorption " +
                    ReadoutNumber(m_state.soluteReadout) + ", fluorescence " +
                    ReadoutNumber(m_state.fluorescenceReadout);
}
