#pragma once

// A student and a supervisor at work: one whole program instance on the offscreen
// platform, driven through its controls as a person would drive them (clicks, typed text,
// Enter, keys in the lists). The animation and acquisition timers are ticked by calling
// their handlers, never waited for. A step that goes wrong fails the running test and
// returns early; the caller names the measurement and the step with SCOPED_TRACE.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/program.h"
#include "common/uniform_random_source.h"
#include "session/session_record.h"
#include "shell/screen_id.h"
#include "support/fakes.h"

class QPushButton;
class TFRMSC;

// How a student sets the photon counter for one recording: the list items chosen and the
// numbers typed, and the time calibration (ns per channel) that goes with the range and
// multiplier chosen.
struct CounterSettings {
  int lamp = 0;                 // lamp list item
  const char* frequency = "";   // kHz
  const char* excitation = "";  // nm
  int excitationBandpass = 0;   // item of 1, 2, 4, 8, 16, 32 nm
  int excitationFilter = 0;     // filter list item: "None", "ND 0.3", "ND 1.0", "ND 2.0", ...
  const char* emission = "";
  int emissionBandpass = 0;
  int emissionFilter = 0;
  int range = 0;                  // item of "50ns", "100ns", "200ns"
  int multiplier = 0;             // item of "1", "10", "100"
  bool startSide = false;         // the delay cables on the start side
  int cable = -1;                 // item of the 1, 2, 4, 8, 16, 32 ns cables switched in; -1: none
  const char* channelWidth = "";  // ns
};

// The class's set-up: an LED at 360 nm, 1 MHz (the LEDs' highest), excitation 360 nm
// through 8 nm and an ND 1.0 filter, the "Standard" detector, the 50 ns range at x1 and
// 16 ns of cable on the start side, so the signal rises near channel 1060 of the
// 0.01132 ns channels. Only the emission side changes: the prompt is the scattered
// excitation light seen through 2 nm at 360 nm, the decay is seen through 32 nm at 400 nm,
// in the fluorescence band. Either way about 1.5 to 2 % of the pulses bring a count into
// the window: enough for few ticks, and little pile-up (the first photon of a pulse hides
// the later ones, which shortens the lifetime by about a quarter of that fraction).
CounterSettings ClassSettings(bool prompt);

// The guide's set-up (doc/photon-counter.md): the same LED at 1 MHz, excitation 360 nm
// through 4 nm, emission 8 nm, no delay cable, the 100 ns range at x1 (0.02264 ns per
// channel, so each channel gathers twice the counts of the 50 ns range). The decay is seen
// at 400 nm without a filter, the prompt at 360 nm through ND 1.0; both bring a count in
// about 4 % of the pulses, below the 5 % that keeps pile-up small.
CounterSettings GuideSettings(bool prompt);

inline constexpr const char* kChannelWidthText = "0.01132";  // ns, K = 1
inline constexpr double kPulsesPerSecond = 1.0e6;

// When a recording stops: once the histogram holds `total` counts, or its fullest channel
// `peak` counts (0: no such goal). A recording that has not reached its goal within
// `tickLimit` ticks fails; 0 allows twice the ticks the rate meter's reading expects for
// `total`.
struct RecordingGoal {
  std::int64_t total = 0;
  std::int32_t peak = 0;
  int tickLimit = 0;
};

// Where a scripted session may stop to look at the screen shown, each time before the
// click that would leave that state.
enum class LabMoment {
  PasswordAsked,  // the session control, the reference accepted
  StockSpectra,   // the stock solution at step 4, before "Save and Return"
  SampleFilled,   // the quenched sample after "OK", before "Save and Return"
  CounterLoaded,  // the photon counter right after "Load Sample", as it was stored
  CounterSet,     // the photon counter set up, the monochromators arrived, before "Start"
  Recorded,       // the recording's goal reached, still counting
  Fitted,         // the decay analysis after its last "Analyse", before "Save and Return"
  ExportTicked,   // the export screen with every section ticked, before "Export"
};

// What the student leaves behind of one measurement besides the record.
struct MeasurementLog {
  int promptTicks = 0;
  int decayTicks = 0;
  // Counts per lamp pulse in the window, from the rate meter ("TAC-out") before counting.
  double promptCountsPerPulse = 0.0;
  double decayCountsPerPulse = 0.0;
  std::int32_t backgroundLow = 0, backgroundHigh = 0, decayLow = 0, decayHigh = 0;
  double autoEstimate = 0.0;  // ns, from "Auto"
  int fits = 0;               // how often "Analyse" ran
  // The estimate typed for the last "Analyse" before saving, and what that fit showed.
  std::string bestEstimate;
  std::string lifetimeLabel, chiSquaredLabel;
};

// One run of the program in `workingDirectory`, past its splash screen.
class LabSession {
 public:
  LabSession(const std::filesystem::path& workingDirectory, const std::string& firstArgument,
             std::uint32_t seed);
  ~LabSession();

  Program& Instance() { return *m_program; }
  const SessionRecord& Record();
  FakeMessages& Messages() { return m_messages; }
  FakeSaveDialog& SaveDialog() { return m_saveDialog; }
  int Terminations() const { return m_terminations; }
  // Called at each moment of the session with the screen then shown.
  void PauseAt(std::function<void(LabMoment)> pause) { m_pause = std::move(pause); }

  // The supervisor: fills the screen for `systemRow` with its default parameters and
  // generates the session file.
  void CreateSession(const std::string& reference, const std::string& password,
                     const std::string& student, int systemRow);

  // The student, on the session control screen from sign-in on.
  void SignIn(const std::string& reference, const std::string& password);
  // About 10 mg in a 10 ml flask, 100 ul of it diluted to 10 ml.
  void PrepareStock();
  // `strength` 0 "Q", 1 "Q / 10", 2 "Q / 100"; `volumeItem` 0..10 for 0..250 ul; the
  // 5 ml flask filled to about 5 ml.
  void PrepareSample(int measurement, int strength, int volumeItem);
  // Records the prompt or the decay with the class's settings until the histogram holds
  // at least `counts`.
  void Measure(int measurement, bool prompt, std::int64_t counts, MeasurementLog& log);
  // Records the prompt or the decay with `settings` until `goal`, and saves it.
  void Measure(int measurement, bool prompt, const CounterSettings& settings,
               const RecordingGoal& goal, MeasurementLog& log);
  // Sets the ranges from the plots, `channelWidth` as the calibration, "Auto", then the
  // estimate of least chi-squared as "Analyse" reports it, and saves.
  void Analyse(int measurement, MeasurementLog& log,
               const std::string& channelWidth = kChannelWidthText);
  // Opens the saved prompt, decay and analysis from their "View" buttons and returns from
  // each: they show what the record holds and allow no change.
  void Review(int measurement);
  // Ticks every section and exports the report to `path`.
  void Export(const std::filesystem::path& path);

 private:
  TFRMSC& Panel();
  // Chooses the measurement on the workflow panel and presses the step's button; the
  // screen that opens, or nothing (and a failure) when that goes wrong.
  template <typename Screen>
  Screen* OpenStep(int measurement, QPushButton* TFRMSC::*button, ScreenId id);

  FakeMessages m_messages;
  FakeClock m_clock;
  FakeSaveDialog m_saveDialog;
  UniformRandomSource m_random;
  int m_terminations = 0;
  void Pause(LabMoment moment) {
    if (m_pause) m_pause(moment);
  }

  std::function<void(LabMoment)> m_pause;
  // The settings the photon counter last stored; none before.
  std::optional<CounterSettings> m_stored;
  // What the analysis screen should offer on its next unanalysed measurement: the ranges
  // and calibration of the last one saved (1, 2, 3, 4 and none before).
  std::string m_lastRanges[4] = {"1", "2", "3", "4"};
  std::string m_lastCalibration = "0.00000";
  std::unique_ptr<Program> m_program;
};
