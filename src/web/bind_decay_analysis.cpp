// The decay analysis screen's logic for JavaScript; its two plots come as display lists.

#include <emscripten/bind.h>

#include "screens/decay_analysis/decay_analysis_logic.h"
#include "web/js_value.h"

// Each KX_FIELD reads the like-named member of v, so the JavaScript object has the C++ member
// names as its properties. decayPlot and residualPlot go through the ToJs overloads for display
// lists, and only the members listed here reach the page.
val ToJs(const AnalysisView& v) {
  return JsObject()
      .KX_FIELD(backgroundLowText)
      .KX_FIELD(backgroundHighText)
      .KX_FIELD(timeCalibrationText)
      .KX_FIELD(decayLowText)
      .KX_FIELD(decayHighText)
      .KX_FIELD(lifetimeEstimateText)
      .KX_FIELD(arrowPositions)
      .KX_FIELD(promptInBackgroundText)
      .KX_FIELD(decayInBackgroundText)
      .KX_FIELD(promptInDecayText)
      .KX_FIELD(decayInDecayText)
      .KX_FIELD(lifetimeText)
      .KX_FIELD(chiSquaredText)
      .KX_FIELD(returnEnabled)
      .KX_FIELD(saveEnabled)
      .KX_FIELD(editingEnabled)
      .KX_FIELD(focus)
      .KX_FIELD(decayPlot)
      .KX_FIELD(residualPlot)
      .KX_FIELD(accessibleTexts);
}

// Runs as the module starts, along with the other binding blocks. The enums registered here are
// only gathered at this point, and the page receives them later through EnumsObject.
EMSCRIPTEN_BINDINGS(kx_decay_analysis) {
  using namespace emscripten;
  using L = DecayAnalysisLogic;
  // No constructor is bound. JavaScript gets this logic from the program's decayAnalysis() and
  // never makes one itself.
  class_<DecayAnalysisLogic>("DecayAnalysisLogic")
      .KX_OPERATION(L, RefreshAnalysisScreen)
      .KX_OPERATION(L, ReturnToSessionControl)
      .KX_OPERATION(L, SaveAndReturn)
      .KX_OPERATION(L, Analyse)
      .KX_OPERATION(L, AutoEstimateLifetime)
      .KX_OPERATION(L, LeaveEntry)
      .KX_OPERATION(L, PressKeyInEntry)
      .KX_OPERATION(L, StepMarker)
      .KX_OPERATION(L, SetMarkerFromPlot)
      .KX_OPERATION(L, PressArrowOnDecayPlot)
      .KX_OPERATION(L, View);
  // Numbers follow list position: Left 0, Right 1, Up 2, Down 3. Reordering this list renumbers
  // what the page sends.
  RegisterEnum("PlotArrowKey", {"Left", "Right", "Up", "Down"});
  RegisterEnum("RangeMarker", {"BackgroundLow", "BackgroundHigh", "DecayLow", "DecayHigh"});
  // Twenty controls numbered 0 to 19 in this order, for example Analyse 2, DecayPlot 18 and
  // ResidualPlot 19.
  RegisterEnum("AnalysisControl",
               {"Return",           "SaveAndReturn",      "Analyse",         "AutoEstimate",
                "BackgroundLow",    "BackgroundHigh",     "TimeCalibration", "DecayLow",
                "DecayHigh",        "LifetimeEstimate",   "BackgroundLowUp", "BackgroundLowDown",
                "BackgroundHighUp", "BackgroundHighDown", "DecayLowUp",      "DecayLowDown",
                "DecayHighUp",      "DecayHighDown",      "DecayPlot",       "ResidualPlot"});
}
