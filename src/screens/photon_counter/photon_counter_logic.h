#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/acquisition.h"
#include "instrument/panel_mode.h"
#include "instrument/photon_counting_model.h"
#include "instrument/settings_panel.h"

struct ScreenContext;

// The items of the panel's fixed choices, in button and list order.
inline constexpr std::array<const char*, 6> kBandpassItems = {"1", "2", "4", "8", "16", "32"};
inline constexpr std::array<const char*, 3> kTacRangeItems = {"50ns", "100ns", "200ns"};
inline constexpr std::array<const char*, 3> kMultiplierItems = {"1", "10", "100"};
inline constexpr std::array<const char*, 2> kDelaySideItems = {"Start", "Stop"};
inline constexpr std::array<const char*, 6> kDelayLineItems = {"1", "2", "4", "8", "16", "32"};
inline constexpr std::array<const char*, 6> kMcaScaleItems = {"Log", "100",  "1k",
                                                              "10k", "100k", "1M"};
inline constexpr std::array<const char*, 4> kRateMeterItems = {"Off", "Lamp/Start", "PMT/Stop",
                                                               "TAC-out"};

// The component lists, filled once when the screen is created: names in table order, so a
// list position is the row number - 1.
struct PhotonCounterLists {
  std::vector<std::string> filters;    // ComboBox1, ComboBox2
  std::vector<std::string> detectors;  // ComboBox3
  std::vector<std::string> lamps;      // ComboBox4
};

// Where an operation puts the keyboard focus; None leaves it where it is. "Load Sample"
// disables itself and puts the focus on "Start", where the student goes next; left to Qt,
// it would pass on to "Return", and the next Space would leave the screen.
enum class PhotonCounterFocus { None, Button2, Button4 };

// Everything the photon counter screen shows after an operation, the display's picture
// aside (PhotonCounterLogic::Picture). Selections are 0-based item positions.
struct PhotonCounterView {
  EnabledControls enabled;
  std::string button2Caption = "Start";
  SettingsPanelTexts texts;
  int radioGroup1 = 0;  // excitation bandpass
  int radioGroup2 = 0;  // emission bandpass
  int radioGroup3 = 0;  // TAC range
  int radioGroup4 = 0;  // multiplier
  int radioGroup5 = 1;  // delay side: "Start", "Stop"
  int radioGroup6 = 0;  // display scale
  std::array<bool, kDelayLineCount> checkGroup1{};
  int comboBox1 = 0;       // excitation filter
  int comboBox2 = 0;       // emission filter
  int comboBox3 = 0;       // detector
  int comboBox4 = 0;       // lamp
  int comboBox5 = 0;       // rate meter source
  bool checkBox1 = false;  // excitation shutter open
  bool checkBox2 = false;  // emission shutter open
  bool checkBox3 = false;  // detector on
  bool checkBox4 = false;  // lamp on
  AcquisitionReadouts readouts;
  // The acquisition timer runs for the whole program; it only pauses within its own tick.
  bool timerRunning = true;
  // Where an operation puts the keyboard focus; None leaves it where it is.
  PhotonCounterFocus focus = PhotonCounterFocus::None;

  bool operator==(const PhotonCounterView&) const = default;
};

// The photon counter screen for the current measurement, measuring its prompt when the
// shared PromptMode is set and its decay otherwise. Opening shows a stored measurement
// read-only; otherwise "Load Sample" loads the sample into the model, "Start" lets the
// timer add counts every tick, and "Save and Return" stores the histogram with its flag
// and the settings. Every operation is callable directly and returns the view.
class PhotonCounterLogic {
 public:
  explicit PhotonCounterLogic(ScreenContext& context);

  static PhotonCounterLists FormCreate();

  // The screen, its settings, the model and the analyser at their power-on state.
  PhotonCounterView ResetScreen();
  // Run whenever the screen is shown: reset, the settings block of the record, then view
  // mode for a stored measurement of the current mode, ready mode otherwise.
  PhotonCounterView RefreshScreen();
  // Writes the settings block and saves the session file.
  void StoreSettings();

  PhotonCounterView Button1Click();  // "Load Sample"
  PhotonCounterView Button2Click();  // "Start" / "Stop"
  PhotonCounterView Button3Click();  // "Clear"
  PhotonCounterView Button4Click();  // "Return"
  PhotonCounterView Button5Click();  // "Save and Return"

  // The 100 ms tick; idle while the screen is hidden.
  PhotonCounterView Timer1Timer(bool screenVisible);

  PhotonCounterView PaintBox1Click(int x);  // x: pixels from the drawing area's left edge
  PhotonCounterView PaintBox1Paint();
  PhotonCounterView UpDown1Click(int step);  // -1 or +1
  PhotonCounterView Rg6ButtonChange(int item);

  // The entries: typing, leaving (Exit) and keys (KeyPress commits on Enter, 13).
  PhotonCounterView EditChange(int edit, std::string_view text);  // edit 1, 2, 3 or 5
  PhotonCounterView Edit1Exit(std::string_view text);
  PhotonCounterView Edit2Exit(std::string_view text);
  PhotonCounterView Edit3Exit(std::string_view text);
  PhotonCounterView Edit5Exit(std::string_view text);
  PhotonCounterView EditKeyPress(int edit, char key, std::string_view text);

  PhotonCounterView ComboBox1Change(int position);  // excitation filter
  PhotonCounterView ComboBox2Change(int position);  // emission filter
  PhotonCounterView ComboBox3Change(int position);  // detector
  PhotonCounterView ComboBox4Change(int position);  // lamp
  PhotonCounterView ComboBox5Change(int position);  // rate meter source
  // CG1Box1Change..CG1Box6Change: box 1..6; the model is rebuilt at once.
  PhotonCounterView CG1BoxChange(int box, bool checked);

  // The choices without a handler of their own; the model reads them at its next rebuild.
  PhotonCounterView RadioGroup1Change(int item);    // excitation bandpass
  PhotonCounterView RadioGroup2Change(int item);    // emission bandpass
  PhotonCounterView RadioGroup3Change(int item);    // TAC range
  PhotonCounterView RadioGroup4Change(int item);    // multiplier
  PhotonCounterView RadioGroup5Change(int item);    // delay side
  PhotonCounterView CheckBox1Change(bool checked);  // excitation shutter
  PhotonCounterView CheckBox2Change(bool checked);  // emission shutter
  PhotonCounterView CheckBox3Change(bool checked);  // detector on
  PhotonCounterView CheckBox4Change(bool checked);  // lamp on

  const PhotonCounterView& View() const { return m_view; }
  PanelMode Mode() const { return m_mode; }
  const SettingsPanel& Panel() const { return m_panel; }
  const PhotonCountingModel& Model() const { return m_model; }
  PhotonCountingModel& Model() { return m_model; }
  const Acquisition& Analyser() const { return m_acquisition; }
  const McaPicture& Picture() const { return m_acquisition.Picture(); }

 private:
  bool PromptMode() const;
  PhotonCounterView Finish();

  ScreenContext& m_context;
  SettingsPanel m_panel;
  PhotonCountingModel m_model;
  Acquisition m_acquisition;
  PanelMode m_mode = PanelMode::Reset;
  PhotonCounterFocus m_focus = PhotonCounterFocus::None;
  PhotonCounterView m_view;
};
