#pragma once

// The states of the photon counter screen and the controls each one enables.
//   Reset:  while the screen is being rebuilt; nothing but the drawing area.
//   Ready:  the measurement of the current mode is still to be made: "Load Sample",
//           "Return" and the cursor.
//   View:   the measurement is stored and only shown: "Return" and the cursor.
//   Loaded: after "Load Sample": everything but "Load Sample".
enum class PanelMode { Reset, Ready, View, Loaded };

struct EnabledControls {
  bool button1 = false;  // "Load Sample"
  bool button2 = false;  // "Start" / "Stop"
  bool button3 = false;  // "Clear"
  bool button4 = false;  // "Return"
  bool button5 = false;  // "Save and Return"
  // Every setting: Edit1, Edit2, Edit3, Edit5, ComboBox1..ComboBox5, CheckBox1..CheckBox4,
  // RadioGroup1..RadioGroup6 and CheckGroup1. They are enabled and disabled together.
  bool settings = false;
  bool upDown1 = false;  // the cursor

  bool operator==(const EnabledControls&) const = default;
};

EnabledControls EnabledControlsOf(PanelMode mode);
