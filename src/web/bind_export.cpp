// The export screen's logic for JavaScript. ExportReport asks the page's saveFileName for a
// path in the module's file system and writes the report there; the page reads the bytes.

#include <emscripten/bind.h>

#include "screens/export/export_logic.h"
#include "web/js_value.h"

val ToJs(const ExportBoxState& v) {
  return JsObject().KX_FIELD(enabled).KX_FIELD(ticked);
}

val ToJs(const ExportView& v) {
  return JsObject().KX_FIELD(boxes).KX_FIELD(focus).KX_FIELD(accessible);
}

EMSCRIPTEN_BINDINGS(kx_export) {
  using namespace emscripten;
  using L = ExportLogic;
  class_<ExportLogic>("ExportLogic")
      .KX_OPERATION(L, RefreshExportScreen)
      .KX_OPERATION(L, SelectAll)
      .KX_OPERATION(L, ClearAll)
      .KX_OPERATION(L, BoxClicked)
      .KX_OPERATION(L, ExportReport)
      .KX_OPERATION(L, ReturnToSessionControl)
      .KX_OPERATION(L, View);
  RegisterEnum("ExportSection", {"Prompt", "Decay", "Analysis"});
  // The 31 boxes come first (0 the sample spectra, then ExportBox(m, section)), the buttons
  // after them.
  RegisterEnum("ExportControl", {{"SampleSpectra", static_cast<int>(ExportControl::SampleSpectra)},
                                 {"SelectAll", static_cast<int>(ExportControl::SelectAll)},
                                 {"ClearAll", static_cast<int>(ExportControl::ClearAll)},
                                 {"Export", static_cast<int>(ExportControl::Export)},
                                 {"Return", static_cast<int>(ExportControl::Return)}});
  constant("ExportBoxCount", kExportBoxCount);
}
