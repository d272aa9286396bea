#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/acquisition.h"
#include "instrument/photon_counting_model.h"
#include "instrument/settings_panel.h"
#include "screens/photon_counter/panel_mode.h"
#include "shell/accessible_text.h"
#include "shell/cursor_key.h"
#include "shell/focus.h"

struct PhotonCounterSituation;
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
  std::vector<std::string> filters;  // for both monochromators
  std::vector<std::string> detectors;
  std::vector<std::string> lamps;
};

// The screen's controls that the keyboard reaches and its drawings, in reading order: the
// buttons along the top, the display and its scale, then the panel's frames from left to
// right, each from top to bottom. A group of choices (a bandpass, the scale, the cables) is
// one control here; its choices are told apart by their position.
//
// An operation may put the keyboard focus on one of them. "Load Sample" disables itself
// and puts the focus on "Start", where the student goes next; left to the toolkit, it
// would pass on to "Return", and the next Space would leave the screen.
enum class PhotonCounterControl {
  LoadSample,
  StartStop,
  Clear,
  Return,
  SaveAndReturn,
  Display,
  DisplayScale,
  ExcitationWavelength,
  ExcitationIndicator,
  ExcitationBandpass,
  ExcitationFilter,
  ExcitationShutter,
  EmissionWavelength,
  EmissionIndicator,
  EmissionBandpass,
  EmissionFilter,
  EmissionShutter,
  TacRange,
  Multiplier,
  DelaySide,
  DelayCables,
  Detector,
  DetectorOn,
  Lamp,
  LampOn,
  LampFrequency,
  CursorLeft,
  CursorRight,
  RateMeterSource,
  Temperature,
  TemperatureIndicator,
};

// One control, or one choice of a group: `choice` is its item position from 0, and 0 for
// a control that stands alone.
struct PhotonCounterPart {
  PhotonCounterControl control;
  int choice = 0;

  bool operator==(const PhotonCounterPart&) const = default;
};

// The keys that move the cursor over the focused display, as a click or the cursor's
// arrows do: a channel, a page of 64 channels (eight columns of the display), or to either
// end.
inline constexpr int kCursorPageChannels = 64;

// The display in words: what a sighted student reads off it (the measurement, the peak,
// the cursor, the scale, the rate), and the cursor's channel and count alone, which its
// arrows read.
struct DisplayReading {
  std::string display;
  std::string cursor;

  bool operator==(const DisplayReading&) const = default;
};

// Everything the photon counter screen shows after an operation, the display's picture
// aside (PhotonCounterLogic::Picture). Selections are 0-based item positions.
struct PhotonCounterView {
  EnabledControls enabled;
  std::string startStopCaption = "Start";
  SettingsPanelTexts texts;
  int excitationBandpass = 0;
  int emissionBandpass = 0;
  int tacRange = 0;
  int multiplier = 0;
  int delaySide = 1;  // "Start", "Stop"
  int scale = 0;      // the display's
  std::array<bool, kDelayLineCount> delayLines{};
  int excitationFilter = 0;
  int emissionFilter = 0;
  int detector = 0;
  int lamp = 0;
  int rateMeterSource = 0;
  bool excitationShutterOpen = false;
  bool emissionShutterOpen = false;
  bool detectorOn = false;
  bool lampOn = false;
  AcquisitionReadouts readouts;
  // The acquisition timer runs for the whole program; it only pauses within its own tick.
  bool timerRunning = true;
  Focus<PhotonCounterControl> focus;
  // What a screen reader reads for every part in reading order, the display's reading
  // among them.
  AccessibleTexts<PhotonCounterPart> accessible;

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

  static PhotonCounterLists ComponentLists();

  // The screen, its settings, the model and the analyser at their power-on state.
  PhotonCounterView ResetScreen();
  // Run whenever the screen is shown: reset, the settings block of the record, then view
  // mode for a stored measurement of the current mode, ready mode otherwise.
  PhotonCounterView RefreshScreen();
  // Writes the settings block and saves the session file.
  void StoreSettings();

  PhotonCounterView LoadSample();
  PhotonCounterView StartOrStop();
  PhotonCounterView Clear();
  // Back to the session control; the settings are stored if a sample was loaded.
  PhotonCounterView Return();
  PhotonCounterView SaveAndReturn();

  // The 100 ms tick; idle while the screen is hidden.
  PhotonCounterView Tick(bool screenVisible);

  // A click `x` pixels from the drawing area's left edge.
  PhotonCounterView ClickDisplay(int x);
  // The drawing area needs painting: the next tick redraws it whole.
  PhotonCounterView RedrawDisplay();
  PhotonCounterView StepCursor(int step);  // -1 or +1
  PhotonCounterView MoveCursor(CursorKey key);
  PhotonCounterView SetScale(int item);

  // The entries: typing, committing (on leaving them) and keys (Enter commits).
  PhotonCounterView EditEntry(PanelEntry entry, std::string_view text);
  PhotonCounterView CommitExcitationWavelength(std::string_view text);
  PhotonCounterView CommitEmissionWavelength(std::string_view text);
  PhotonCounterView CommitLampFrequency(std::string_view text);
  PhotonCounterView CommitTemperature(std::string_view text);
  PhotonCounterView CommitEntry(PanelEntry entry, std::string_view text);
  PhotonCounterView EntryKeyPress(PanelEntry entry, char key, std::string_view text);

  // The lists, by item position.
  PhotonCounterView SetExcitationFilter(int position);
  PhotonCounterView SetEmissionFilter(int position);
  PhotonCounterView SetDetector(int position);
  PhotonCounterView SetLamp(int position);
  PhotonCounterView SetRateMeterSource(int position);
  // Cable 1..6 (1, 2, 4, 8, 16, 32 ns) in or out; the model is rebuilt at once.
  PhotonCounterView SetDelayLine(int line, bool in);

  // The choices without a rule of their own; the model reads them at its next rebuild.
  PhotonCounterView SetExcitationBandpass(int item);
  PhotonCounterView SetEmissionBandpass(int item);
  PhotonCounterView SetTacRange(int item);
  PhotonCounterView SetMultiplier(int item);
  PhotonCounterView SetDelaySide(int item);
  PhotonCounterView SetExcitationShutter(bool open);
  PhotonCounterView SetEmissionShutter(bool open);
  PhotonCounterView SwitchDetector(bool on);
  PhotonCounterView SwitchLamp(bool on);

  const PhotonCounterView& View() const { return m_view; }
  PanelMode Mode() const { return m_mode; }
  const SettingsPanel& Panel() const { return m_panel; }
  const PhotonCountingModel& Model() const { return m_model; }
  PhotonCountingModel& Model() { return m_model; }
  const Acquisition& Analyser() const { return m_acquisition; }
  const McaPicture& Picture() const { return m_acquisition.Picture(); }

 private:
  bool PromptMode() const;
  PhotonCounterSituation Situation() const;
  PhotonCounterView Finish();
  // Puts what the display and the cursor show into words. An operation on the analyser
  // (load, start, stop, clear, scale, cursor) reads it at once and again at the next tick,
  // which draws what the operation changed; otherwise the ticks read it every second.
  void ReadDisplay();
  void ReadDisplayNow();

  ScreenContext& m_context;
  SettingsPanel m_panel;
  PhotonCountingModel m_model;
  Acquisition m_acquisition;
  PanelMode m_mode = PanelMode::Reset;
  Focus<PhotonCounterControl> m_focus;
  // The rate meter's last reading, as its readout shows it.
  std::int64_t m_rate = 0;
  // The display's reading, renewed at most once a second by the ticks, so that a screen
  // reader is not flooded while counts arrive every tenth of a second.
  static constexpr int kTicksPerReading = 10;
  DisplayReading m_reading;
  int m_ticksToReading = 1;
  PhotonCounterView m_view;
};
