#pragma once

// The states of the photon counter screen and the controls each one enables.
//   Reset:  while the screen is being rebuilt; nothing but the drawing area.
//   Ready:  the measurement of the current mode is still to be made: "Load Sample",
//           "Return" and the cursor.
//   View:   the measurement is stored and only shown: "Return" and the cursor.
//   Loaded: after "Load Sample": everything but "Load Sample".
enum class PanelMode { Reset, Ready, View, Loaded };

struct EnabledControls {
  bool loadSample = false;
  bool startStop = false;
  bool clear = false;
  bool returnToSessionControl = false;  // "Return"
  bool saveAndReturn = false;
  // Every setting: the four entries, the five lists, the shutters, the detector's and the
  // lamp's switches, the bandpasses, the TAC range, the multiplier, the delay side and
  // cables, and the display's scale. They are enabled and disabled together.
  bool settings = false;
  bool cursor = false;  // the arrows that step it

  bool operator==(const EnabledControls&) const = default;
};

EnabledControls EnabledControlsOf(PanelMode mode);
