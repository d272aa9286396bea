#pragma once

// A student and a supervisor at work: one whole program instance on the offscreen
// platform, driven through its controls as a person would drive them (clicks, typed text,
// Enter, keys in the lists). The animation and acquisition timers are ticked by calling
// their handlers, never waited for. A step that goes wrong fails the running test and
// returns early; the caller names the measurement and the step with SCOPED_TRACE.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/program.h"
#include "common/uniform_random_source.h"
#include "session/session_record.h"
#include "shell/screen_id.h"
#include "support/fakes.h"

class QPushButton;
class TFRMSC;

// How the photon counter is set up: an LED at 360 nm, 1 MHz (the LEDs' highest), excitation
// 360 nm through 8 nm and an ND 1.0 filter, the "Standard" detector, the 50 ns range at x1
// and 16 ns of cable on the start side, so the signal rises near channel 1060 of the
// 0.01132 ns channels. Only the emission side changes: the prompt is the scattered
// excitation light seen through 2 nm at 360 nm, the decay is seen through 32 nm at 400 nm,
// in the fluorescence band. Either way about 1.5 to 2 % of the pulses bring a count into
// the window: enough for few ticks, and little pile-up (the first photon of a pulse hides
// the later ones, which shortens the lifetime by about a quarter of that fraction).
inline constexpr const char* kChannelWidthText = "0.01132";  // ns, K = 1
inline constexpr double kPulsesPerSecond = 1.0e6;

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
  // Records the prompt or the decay until the histogram holds at least `counts`.
  void Measure(int measurement, bool prompt, std::int64_t counts, MeasurementLog& log);
  // Sets the ranges from the plots, the channel width as the calibration, "Auto", then the
  // estimate of least chi-squared as "Analyse" reports it, and saves.
  void Analyse(int measurement, MeasurementLog& log);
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
  // The emission wavelength the photon counter last stored, in nm; empty before.
  std::string m_storedEmission;
  // What the analysis screen should offer on its next unanalysed measurement: the ranges
  // and calibration of the last one saved (1, 2, 3, 4 and none before).
  std::string m_lastRanges[4] = {"1", "2", "3", "4"};
  std::string m_lastCalibration = "0.00000";
  std::unique_ptr<Program> m_program;
};
