#pragma once

// What a screen reader reads on the photon counter screen, in the experiment's words: the
// name of every part, a description where the name alone does not say enough, and what the
// display shows. Both editions of the screen read these same words.

#include <cstdint>

#include "screens/photon_counter/photon_counter_logic.h"

// The measurement the screen is for and how far this visit has got with it.
struct PhotonCounterSituation {
  bool prompt = true;
  int measurement = 1;
  PanelMode mode = PanelMode::Reset;
  bool counting = false;
};

// The display and its cursor in words, as the readouts beside the display stand. The rate
// is read while its readout follows the rate meter: after Load Sample, from any input but
// "Off".
DisplayReading ReadDisplayInWords(const PhotonCounterSituation& situation,
                                  const Acquisition& analyser, int rateMeterSource,
                                  std::int64_t rate);

// The texts of every part of the screen in reading order.
AccessibleTexts<PhotonCounterPart> PhotonCounterTexts(const InstrumentSettings& settings,
                                                      const PhotonCounterSituation& situation,
                                                      const DisplayReading& reading);
