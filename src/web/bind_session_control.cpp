// The session control screen's logic (sign-in and the workflow panel) for JavaScript.
// SubmitPassword and ResetSession may ask: they return a Promise of the view when the page
// answers with a promise.

#include <emscripten/bind.h>

#include "screens/session_control/session_control_logic.h"
#include "web/js_value.h"

// One workflow step's tick box and its two buttons.
val ToJs(const StepState& v) {
  return JsObject().KX_FIELD(ticked).KX_FIELD(goEnabled).KX_FIELD(viewEnabled);
}

// The workflow panel. steps is a list, and each step converts through the overload above.
// listIndex is the selected measurement.
val ToJs(const PanelState& v) {
  return JsObject()
      .KX_FIELD(steps)
      .KX_FIELD(listEnabled)
      .KX_FIELD(listIndex)
      .KX_FIELD(exportEnabled)
      .KX_FIELD(resetEnabled)
      .KX_FIELD(exitEnabled);
}

// The sign-in fields and the panel together. The page reads signIn against the SignInState numbers
// registered below.
val ToJs(const SessionControlView& v) {
  return JsObject()
      .KX_FIELD(signIn)
      .KX_FIELD(referenceEnabled)
      .KX_FIELD(passwordEnabled)
      .KX_FIELD(referenceText)
      .KX_FIELD(passwordText)
      .KX_FIELD(studentName)
      .KX_FIELD(hint)
      .KX_FIELD(panel)
      .KX_FIELD(focus)
      .KX_FIELD(accessible);
}

// The lists below are numbered by position, so their order fixes the numbers the page sends.
EMSCRIPTEN_BINDINGS(kx_session_control) {
  using namespace emscripten;
  using L = SessionControlLogic;
  // No constructor is bound. The page gets this logic from the program's sessionControl(). The
  // asking operations are bound through the same macro as the rest.
  class_<SessionControlLogic>("SessionControlLogic")
      .KX_OPERATION(L, View)
      .KX_OPERATION(L, ReferenceEdited)
      .KX_OPERATION(L, PasswordEdited)
      .KX_OPERATION(L, SubmitReference)
      .KX_OPERATION(L, SubmitPassword)
      .KX_OPERATION(L, ClearSessionPanel)
      .KX_OPERATION(L, RefreshSessionPanel)
      .KX_OPERATION(L, ShowMeasurementState)
      .KX_OPERATION(L, SelectMeasurement)
      .KX_OPERATION(L, ControlEntered)
      .KX_OPERATION(L, HintLineEntered)
      .KX_OPERATION(L, ResetSession)
      .KX_OPERATION(L, OpenStockSolution)
      .KX_OPERATION(L, OpenSamplePreparation)
      .KX_OPERATION(L, OpenPromptMeasurement)
      .KX_OPERATION(L, OpenDecayMeasurement)
      .KX_OPERATION(L, OpenAnalysis)
      .KX_OPERATION(L, OpenExport)
      .KX_OPERATION(L, Exit);
  // AwaitingReference 0, AwaitingPassword 1, SignedIn 2. These are the sign-in stages in order.
  RegisterEnum("SignInState", {"AwaitingReference", "AwaitingPassword", "SignedIn"});
  // Twenty-three controls numbered 0 to 22 in this order. The five tick boxes are 4 to 8, the
  // workflow buttons 9 to 19, then Export 20, Reset 21 and Exit 22.
  RegisterEnum("SessionScreenControl", {"Reference",
                                        "Password",
                                        "StudentName",
                                        "HintLine",
                                        "StockPreparedBox",
                                        "SamplePreparedBox",
                                        "PromptMeasuredBox",
                                        "DecayMeasuredBox",
                                        "DataAnalysedBox",
                                        "PrepareStock",
                                        "ViewStock",
                                        "MeasurementNumber",
                                        "PrepareSample",
                                        "ViewSample",
                                        "MeasurePrompt",
                                        "ViewPrompt",
                                        "MeasureDecay",
                                        "ViewDecay",
                                        "AnalyseData",
                                        "ViewAnalysis",
                                        "Export",
                                        "Reset",
                                        "Exit"});
}
