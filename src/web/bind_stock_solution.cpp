// The stock solution screen's logic, its spectra among it, for JavaScript.

#include <emscripten/bind.h>

#include "screens/stock_solution/stock_solution_logic.h"
#include "web/js_value.h"

// The spectra panel's state: cursor wavelength, range and readouts, their texts, the current
// reading and the plot. The plot converts through the display-list overloads.
val ToJs(const SpectraViewState& v) {
  return JsObject()
      .KX_FIELD(cursorWavelength)
      .KX_FIELD(range)
      .KX_FIELD(controlsEnabled)
      .KX_FIELD(solventReadout)
      .KX_FIELD(soluteReadout)
      .KX_FIELD(fluorescenceReadout)
      .KX_FIELD(wavelengthText)
      .KX_FIELD(solventText)
      .KX_FIELD(soluteText)
      .KX_FIELD(fluorescenceText)
      .KX_FIELD(reading)
      .KX_FIELD(plot);
}

// The three stages of the stock screen in the order they are worked: the weighing, the stock
// flask's volume, and the aliquot and dilution. After them come the common buttons and the nested
// spectra state.
val ToJs(const StockView& v) {
  return JsObject()
      .KX_FIELD(weightText)
      .KX_FIELD(acceptWeightEnabled)
      .KX_FIELD(addSoluteEnabled)
      .KX_FIELD(stopAddingSoluteEnabled)
      .KX_FIELD(stockFlaskItem)
      .KX_FIELD(stockFlaskEnabled)
      .KX_FIELD(stockVolumeText)
      .KX_FIELD(acceptStockVolumeEnabled)
      .KX_FIELD(addStockSolventEnabled)
      .KX_FIELD(stopAddingStockSolventEnabled)
      .KX_FIELD(aliquotItem)
      .KX_FIELD(dilutionFlaskItem)
      .KX_FIELD(aliquotEnabled)
      .KX_FIELD(dilutionFlaskEnabled)
      .KX_FIELD(dilutionVolumeText)
      .KX_FIELD(acceptDilutionVolumeEnabled)
      .KX_FIELD(addDilutionSolventEnabled)
      .KX_FIELD(stopAddingDilutionSolventEnabled)
      .KX_FIELD(restartEnabled)
      .KX_FIELD(repeatEnabled)
      .KX_FIELD(returnEnabled)
      .KX_FIELD(saveAndReturnEnabled)
      .KX_FIELD(timerRunning)
      .KX_FIELD(focus)
      .KX_FIELD(spectra)
      .KX_FIELD(accessible);
}

// The lists below are numbered by position, so their order fixes the numbers the page sends.
EMSCRIPTEN_BINDINGS(kx_stock_solution) {
  using namespace emscripten;
  using L = StockSolutionLogic;
  // No constructor is bound. The page gets this logic from the program's stockSolution(). The
  // spectra panel's operations, ClickPlot through SelectRange, sit on the same class.
  class_<StockSolutionLogic>("StockSolutionLogic")
      .KX_OPERATION(L, RefreshStockScreen)
      .KX_OPERATION(L, AddSolute)
      .KX_OPERATION(L, StopAddingSolute)
      .KX_OPERATION(L, AcceptWeight)
      .KX_OPERATION(L, SelectStockFlask)
      .KX_OPERATION(L, AddStockSolvent)
      .KX_OPERATION(L, StopAddingStockSolvent)
      .KX_OPERATION(L, AcceptStockVolume)
      .KX_OPERATION(L, SelectAliquot)
      .KX_OPERATION(L, SelectDilutionFlask)
      .KX_OPERATION(L, AddDilutionSolvent)
      .KX_OPERATION(L, StopAddingDilutionSolvent)
      .KX_OPERATION(L, AcceptDilutionVolume)
      .KX_OPERATION(L, ClickPlot)
      .KX_OPERATION(L, StepCursor)
      .KX_OPERATION(L, MoveCursor)
      .KX_OPERATION(L, SelectRange)
      .KX_OPERATION(L, Restart)
      .KX_OPERATION(L, RepeatStep)
      .KX_OPERATION(L, Return)
      .KX_OPERATION(L, SaveAndReturn)
      .KX_OPERATION(L, Tick)
      .KX_OPERATION(L, StockStep)
      .KX_OPERATION(L, View);
  // The template argument names the enum's last member, and ZeroToTenth is also the last name
  // listed. ZeroToTwo is 0, ZeroToHalf 1, ZeroToTenth 2.
  RegisterEnum<SpectraRange::ZeroToTenth>("SpectraRange",
                                          {"ZeroToTwo", "ZeroToHalf", "ZeroToTenth"});
  // Twenty-five names numbered 0 to 24, ending with Spectra 24, which is the member named as the
  // template argument. The range buttons are 17 to 19.
  RegisterEnum<StockControl::Spectra>("StockControl", {"AddSolute",
                                                       "StopAddingSolute",
                                                       "BalanceReading",
                                                       "AcceptWeight",
                                                       "StockFlask",
                                                       "AddStockSolvent",
                                                       "StopAddingStockSolvent",
                                                       "StockVolumeReading",
                                                       "AcceptStockVolume",
                                                       "Aliquot",
                                                       "DilutionFlask",
                                                       "AddDilutionSolvent",
                                                       "StopAddingDilutionSolvent",
                                                       "DilutionVolumeReading",
                                                       "AcceptDilutionVolume",
                                                       "ShorterWavelength",
                                                       "LongerWavelength",
                                                       "RangeZeroToTwo",
                                                       "RangeZeroToHalf",
                                                       "RangeZeroToTenth",
                                                       "Restart",
                                                       "Repeat",
                                                       "Return",
                                                       "SaveAndReturn",
                                                       "Spectra"});
}
