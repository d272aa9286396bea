// The photon counter screen's logic for JavaScript. DisplayImage hands out the analyser's
// 514 x 200 picture (three bytes a pixel) as a view of the module's memory: no copy a tick.

#include <emscripten/bind.h>

#include "instrument/mca_picture.h"
#include "screens/photon_counter/photon_counter_logic.h"
#include "web/js_value.h"

// The enabled state of each of the screen's buttons and of the cursor, one property for each
// listed member.
val ToJs(const EnabledControls& v) {
  return JsObject()
      .KX_FIELD(loadSample)
      .KX_FIELD(startStop)
      .KX_FIELD(clear)
      .KX_FIELD(returnToSessionControl)
      .KX_FIELD(saveAndReturn)
      .KX_FIELD(settings)
      .KX_FIELD(cursor);
}

// The settings panel's entry texts, their current values and limits, and the three indicators.
// They travel as a unit, so every entry refreshes together.
val ToJs(const SettingsPanelTexts& v) {
  return JsObject()
      .KX_FIELD(excitationWavelength)
      .KX_FIELD(emissionWavelength)
      .KX_FIELD(lampFrequency)
      .KX_FIELD(temperature)
      .KX_FIELD(excitationNow)
      .KX_FIELD(emissionNow)
      .KX_FIELD(lampLimits)
      .KX_FIELD(temperatureNow)
      .KX_FIELD(temperatureLimits)
      .KX_FIELD(excitationIndicator)
      .KX_FIELD(emissionIndicator)
      .KX_FIELD(temperatureIndicator);
}

// What the display shows under and around the cursor: its channel, its count, the peak, the rate
// and the cursor arrows.
val ToJs(const AcquisitionReadouts& v) {
  return JsObject()
      .KX_FIELD(cursorChannel)
      .KX_FIELD(cursorCount)
      .KX_FIELD(peak)
      .KX_FIELD(rate)
      .KX_FIELD(cursorArrows);
}

// A control paired with the choice made on it.
val ToJs(const PhotonCounterPart& v) {
  return JsObject().KX_FIELD(control).KX_FIELD(choice);
}

// The whole screen for one refresh. Nested members go through the ToJs overloads above. A member
// added to the C++ view reaches the page only once it is listed here.
val ToJs(const PhotonCounterView& v) {
  return JsObject()
      .KX_FIELD(enabled)
      .KX_FIELD(startStopCaption)
      .KX_FIELD(texts)
      .KX_FIELD(excitationBandpass)
      .KX_FIELD(emissionBandpass)
      .KX_FIELD(tacRange)
      .KX_FIELD(multiplier)
      .KX_FIELD(delaySide)
      .KX_FIELD(scale)
      .KX_FIELD(delayLines)
      .KX_FIELD(excitationFilter)
      .KX_FIELD(emissionFilter)
      .KX_FIELD(detector)
      .KX_FIELD(lamp)
      .KX_FIELD(rateMeterSource)
      .KX_FIELD(excitationShutterOpen)
      .KX_FIELD(emissionShutterOpen)
      .KX_FIELD(detectorOn)
      .KX_FIELD(lampOn)
      .KX_FIELD(readouts)
      .KX_FIELD(timerRunning)
      .KX_FIELD(focus)
      .KX_FIELD(accessible);
}

// The names offered by the filter, detector and lamp choices. They come from a static call, so one
// fetch serves every instance.
val ToJs(const PhotonCounterLists& v) {
  return JsObject().KX_FIELD(filters).KX_FIELD(detectors).KX_FIELD(lamps);
}

namespace {

// Hands out the analyser picture in place rather than copied. That is 3 × 514 × 200 = 308,400
// bytes. Because it is a view of the module's memory, it shows the picture as it is when read. It
// holds only until that memory grows, so the page should draw from it before calling into the
// module again.
val DisplayImage(const PhotonCounterLogic& logic) {
  return BytesView(logic.Picture().Pixels(),
                   sizeof(PlotColour) * McaPicture::kWidth * McaPicture::kHeight);
}

// Needs no logic instance, because ComponentLists is static on the logic.
val ComponentLists() {
  return ToJs(PhotonCounterLogic::ComponentLists());
}

}  // namespace

// The enum lists below are numbered by position, so their order fixes the numbers the page sends.
EMSCRIPTEN_BINDINGS(kx_photon_counter) {
  using namespace emscripten;
  using L = PhotonCounterLogic;
  // DisplayImage is a free function whose first parameter is the logic. Embind binds it as a
  // method called on the instance. No constructor is bound, so instances come from the program.
  class_<PhotonCounterLogic>("PhotonCounterLogic")
      .KX_OPERATION(L, ResetScreen)
      .KX_OPERATION(L, RefreshScreen)
      .KX_OPERATION(L, StoreSettings)
      .KX_OPERATION(L, LoadSample)
      .KX_OPERATION(L, StartOrStop)
      .KX_OPERATION(L, Clear)
      .KX_OPERATION(L, Return)
      .KX_OPERATION(L, SaveAndReturn)
      .KX_OPERATION(L, Tick)
      .KX_OPERATION(L, ClickDisplay)
      .KX_OPERATION(L, RedrawDisplay)
      .KX_OPERATION(L, StepCursor)
      .KX_OPERATION(L, MoveCursor)
      .KX_OPERATION(L, SetScale)
      .KX_OPERATION(L, EditEntry)
      .KX_OPERATION(L, CommitExcitationWavelength)
      .KX_OPERATION(L, CommitEmissionWavelength)
      .KX_OPERATION(L, CommitLampFrequency)
      .KX_OPERATION(L, CommitTemperature)
      .KX_OPERATION(L, CommitEntry)
      .KX_OPERATION(L, EntryKeyPress)
      .KX_OPERATION(L, SetExcitationFilter)
      .KX_OPERATION(L, SetEmissionFilter)
      .KX_OPERATION(L, SetDetector)
      .KX_OPERATION(L, SetLamp)
      .KX_OPERATION(L, SetRateMeterSource)
      .KX_OPERATION(L, SetDelayLine)
      .KX_OPERATION(L, SetExcitationBandpass)
      .KX_OPERATION(L, SetEmissionBandpass)
      .KX_OPERATION(L, SetTacRange)
      .KX_OPERATION(L, SetMultiplier)
      .KX_OPERATION(L, SetDelaySide)
      .KX_OPERATION(L, SetExcitationShutter)
      .KX_OPERATION(L, SetEmissionShutter)
      .KX_OPERATION(L, SwitchDetector)
      .KX_OPERATION(L, SwitchLamp)
      .KX_OPERATION(L, View)
      .function("DisplayImage", &DisplayImage);
  // Bound at module level rather than on the class, so the page can call it without a logic.
  function("ComponentLists", &ComponentLists);
  // Numbered 0 to 3: ExcitationWavelength 0 through Temperature 3.
  RegisterEnum("PanelEntry",
               {"ExcitationWavelength", "EmissionWavelength", "LampFrequency", "Temperature"});
  // Green 0, Red 1, Maroon 2.
  RegisterEnum("IndicatorColour", {"Green", "Red", "Maroon"});
  // Numbered 0 to 5, from PreviousChannel 0 to LastChannel 5.
  RegisterEnum("CursorKey", {"PreviousChannel", "NextChannel", "PageBack", "PageOn", "FirstChannel",
                             "LastChannel"});
  // Thirty-one controls numbered 0 to 30, for example Display 5, LampFrequency 25 and
  // TemperatureIndicator 30.
  RegisterEnum("PhotonCounterControl", {"LoadSample",
                                        "StartStop",
                                        "Clear",
                                        "Return",
                                        "SaveAndReturn",
                                        "Display",
                                        "DisplayScale",
                                        "ExcitationWavelength",
                                        "ExcitationIndicator",
                                        "ExcitationBandpass",
                                        "ExcitationFilter",
                                        "ExcitationShutter",
                                        "EmissionWavelength",
                                        "EmissionIndicator",
                                        "EmissionBandpass",
                                        "EmissionFilter",
                                        "EmissionShutter",
                                        "TacRange",
                                        "Multiplier",
                                        "DelaySide",
                                        "DelayCables",
                                        "Detector",
                                        "DetectorOn",
                                        "Lamp",
                                        "LampOn",
                                        "LampFrequency",
                                        "CursorLeft",
                                        "CursorRight",
                                        "RateMeterSource",
                                        "Temperature",
                                        "TemperatureIndicator"});
}
