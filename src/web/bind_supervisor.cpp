// The supervisor screen's logic for JavaScript. CreateSessionFile may ask before it replaces a
// session file: it returns a Promise of the view when the page answers with a promise.

#include <emscripten/bind.h>

#include "screens/supervisor/supervisor_logic.h"
#include "web/js_value.h"

// The supervisor's entry fields as edited. systemRow is the chosen system, and saveTextRecord is
// the tick box.
val ToJs(const SessionEntries& v) {
  return JsObject()
      .KX_FIELD(reference)
      .KX_FIELD(password)
      .KX_FIELD(studentName)
      .KX_FIELD(systemRow)
      .KX_FIELD(molecularWeight)
      .KX_FIELD(absorptionScaling)
      .KX_FIELD(quantumYield)
      .KX_FIELD(lifetime)
      .KX_FIELD(quenchingFactor)
      .KX_FIELD(saveTextRecord);
}

// The supervisor screen for one refresh: the system names offered, the entries, focus, messages
// and the accessible texts.
val ToJs(const SupervisorView& v) {
  return JsObject()
      .KX_FIELD(systemNames)
      .KX_FIELD(entries)
      .KX_FIELD(focus)
      .KX_FIELD(messages)
      .KX_FIELD(accessible);
}

// The list below is numbered by position, so its order fixes the numbers the page sends.
EMSCRIPTEN_BINDINGS(kx_supervisor) {
  using namespace emscripten;
  // No constructor is bound. The page gets this logic from the program's supervisor().
  class_<SupervisorLogic>("SupervisorLogic")
      .KX_OPERATION(SupervisorLogic, Create)
      .KX_OPERATION(SupervisorLogic, RefreshScreen)
      .KX_OPERATION(SupervisorLogic, FillSystemDefaults)
      .KX_OPERATION(SupervisorLogic, SelectSystem)
      .KX_OPERATION(SupervisorLogic, EntryEdited)
      .KX_OPERATION(SupervisorLogic, SetSaveTextRecord)
      .KX_OPERATION(SupervisorLogic, KeyPress)
      .KX_OPERATION(SupervisorLogic, CreateSessionFile)
      .KX_OPERATION(SupervisorLogic, Exit)
      .KX_OPERATION(SupervisorLogic, View);
  // Twelve controls numbered 0 to 11, for example System 3, GenerateSessionFile 9 and Exit 11.
  RegisterEnum("SupervisorControl",
               {"Reference", "Password", "StudentName", "System", "MolecularWeight",
                "AbsorptionScaling", "QuantumYield", "Lifetime", "QuenchingFactor",
                "GenerateSessionFile", "SaveTextRecord", "Exit"});
}
