#pragma once

#include <array>
#include <string>

#include "common/plot_display_list.h"

struct SessionRecord;

// The vertical full scale of the two absorbance curves.
enum class SpectraRange { ZeroToTwo, ZeroToHalf, ZeroToTenth };

inline constexpr int kSpectraRangeCount = 3;
inline constexpr std::array<const char*, kSpectraRangeCount> kSpectraRangeCaptions = {
    "  0 - 2.0", "  0 - 0.5", "  0 - 0.1"};

// The drawing area of the spectra: 603 x 202 pixels; 200 nm is column 1, 800 nm column
// 601, the baseline is row 200 and row 1 the top.
inline constexpr int kSpectraPlotWidth = 603;
inline constexpr int kSpectraPlotHeight = 202;

// How far Page Up and Page Down move the cursor on the focused plot, in nm; the arrow keys
// move it 1 nm as the wavelength arrows do, and Home and End the whole width, to 200 and to
// 800 nm, as a click at either end does.
inline constexpr int kSpectraCursorPageStep = 10;
inline constexpr int kSpectraCursorWholeStep = 600;

// What the plot reads while it is blank, before a stock solution is made.
inline constexpr const char* kBlankSpectraReading =
    "Blank: the spectra show once the diluted stock solution is made in step 3";

// "Absorbance range 0 - 0.5": a range choice as a screen reader names it.
std::string SpectraRangeName(SpectraRange range);

struct SpectraViewState {
  // The cursor; the wavelength arrows always stand at the same position.
  int cursorWavelength = 200;
  SpectraRange range = SpectraRange::ZeroToTwo;
  // The arrows and the range group; the drawing area itself is always live.
  bool controlsEnabled = false;
  float solventReadout = 0.0f;
  float soluteReadout = 0.0f;
  float fluorescenceReadout = 0.0f;
  std::string wavelengthText = "Wavelength (nm) : 200";
  std::string solventText = "Solvent absorption : 0.00";
  std::string soluteText = "Solute absorption : 0.00";
  std::string fluorescenceText = "Fluorescence : 0.00";
  // What a sighted student reads off the plot: the range, the cursor's wavelength and the
  // three readouts there, as the labels show them.
  std::string reading = kBlankSpectraReading;
  PlotDisplayList plot;

  bool operator==(const SpectraViewState&) const = default;
};

// Step 4 of the stock solution screen: the solvent's and the solute's absorbance at the
// prepared concentration and the solute's fluorescence, 200..800 nm, with a wavelength
// cursor and three readouts at it. It only reads the record.
//
// Draw is what the plot's paint event runs; the screen's logic runs it after every
// operation, so the state always holds the drawing the next paint shows.
class SpectraView {
 public:
  // Cursor 200, readouts 0, range "  0 - 2.0", controls disabled; the plot is left for
  // the next Draw.
  void Reset();
  // Begin step 4: Reset with the controls enabled, then Draw.
  void Open(const SessionRecord& record);
  // The view of a prepared stock: controls enabled after a Reset.
  void EnableControls() { m_state.controlsEnabled = true; }
  // Cursor and arrows back to 200, as on leaving the screen.
  void ResetCursor() { m_state.cursorWavelength = 200; }

  // A click on plot column `column` (pixels from the drawing area's left edge) puts the
  // cursor on that column's wavelength, clamped to 200..800.
  void ClickPlot(int column, const SessionRecord& record);
  // One step of the wavelength arrows (-1 or +1 nm), without wrapping round.
  void StepCursor(int step, const SessionRecord& record);
  // A range choice became the selected one.
  void SelectRange(SpectraRange range, const SessionRecord& record);

  // DrawSpectra: a white plot, then, unless the concentration is exactly 0, the three
  // curves, the cursor and the readouts with their labels. At concentration 0 the labels
  // keep their text and the plot reads as blank.
  void Draw(const SessionRecord& record);

  const SpectraViewState& State() const { return m_state; }

 private:
  void MoveCursor(int wavelength, const SessionRecord& record);

  SpectraViewState m_state;
};

// The plot row for a height of `pixels` above the baseline: 200 - trunc(pixels), raised to
// row 1 at the top. The height is rounded to single precision before it is cut.
int SpectraPlotRow(double pixels);
