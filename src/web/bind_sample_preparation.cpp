// The sample preparation screen's logic for JavaScript.

#include <emscripten/bind.h>

#include "screens/sample_preparation/sample_logic.h"
#include "web/js_value.h"

// The screen's state for one refresh: the quencher choices and volume, which buttons are enabled,
// the timer, focus and the accessible texts.
val ToJs(const SampleView& v) {
  return JsObject()
      .KX_FIELD(strengthItem)
      .KX_FIELD(volumeItem)
      .KX_FIELD(quencherChoicesEnabled)
      .KX_FIELD(volumeText)
      .KX_FIELD(acceptVolumeEnabled)
      .KX_FIELD(addSolventEnabled)
      .KX_FIELD(stopAddingSolventEnabled)
      .KX_FIELD(restartEnabled)
      .KX_FIELD(returnEnabled)
      .KX_FIELD(saveAndReturnEnabled)
      .KX_FIELD(timerRunning)
      .KX_FIELD(focus)
      .KX_FIELD(accessible);
}

// The list below is numbered by position, so its order fixes the numbers the page sends.
EMSCRIPTEN_BINDINGS(kx_sample_preparation) {
  using namespace emscripten;
  using L = SampleLogic;
  // No constructor is bound. The page gets this logic from the program's samplePreparation().
  class_<SampleLogic>("SampleLogic")
      .KX_OPERATION(L, RefreshSampleScreen)
      .KX_OPERATION(L, SelectQuencherStrength)
      .KX_OPERATION(L, SelectQuencherVolume)
      .KX_OPERATION(L, AddSolvent)
      .KX_OPERATION(L, StopAddingSolvent)
      .KX_OPERATION(L, AcceptVolume)
      .KX_OPERATION(L, Restart)
      .KX_OPERATION(L, Return)
      .KX_OPERATION(L, SaveAndReturn)
      .KX_OPERATION(L, Tick)
      .KX_OPERATION(L, View);
  // Nine controls numbered 0 to 8, for example VolumeReading 4 and SaveAndReturn 8.
  RegisterEnum("SampleControl",
               {"QuencherStrength", "QuencherVolume", "AddSolvent", "StopAddingSolvent",
                "VolumeReading", "AcceptVolume", "Restart", "Return", "SaveAndReturn"});
}
