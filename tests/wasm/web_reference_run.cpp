// The browser's experiment on the desktop's build: the same steps as tests/wasm/experiment.mjs
// takes through the WebAssembly module, through the same program without a window, with the
// same seeds and clock. It writes the session file and the report under FOLDER, which the
// node test compares byte for byte with the module's.
//
//   kx_web_reference FOLDER

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "common/keys.h"
#include "screens/decay_analysis/decay_analysis_logic.h"
#include "screens/export/export_logic.h"
#include "screens/photon_counter/photon_counter_logic.h"
#include "screens/sample_preparation/sample_logic.h"
#include "screens/session_control/session_control_logic.h"
#include "screens/splash/splash_logic.h"
#include "screens/stock_solution/stock_solution_logic.h"
#include "screens/supervisor/supervisor_logic.h"
#include "shell/screen_id.h"
#include "shell/shared_flags.h"
#include "support/fakes.h"
#include "web/web_program.h"

namespace {

// Both runs keep to these.
constexpr std::uint32_t kSupervisorSeed = 20261217;
constexpr std::uint32_t kStudentSeed = 424242;
constexpr const char* kReference = "WASM1";
constexpr const char* kPassword = "pw1";
// A fixed clock time, so the date in the session file and the report is the same on both runs.
constexpr const char* kDateTime = "17/12/2026 01:02:03";
// How many counter ticks Measure lets run between start and stop, for the prompt and the decay
// measurement.
constexpr int kPromptTicks = 100;
constexpr int kDecayTicks = 300;

// Any failed step prints its reason and exits with status 1, so the node test sees the run fail.
[[noreturn]] void Fail(const std::string& what) {
  std::cerr << "kx_web_reference: " << what << "\n";
  std::exit(1);
}

void Expect(bool condition, const std::string& what) {
  if (!condition) Fail(what);
}

// The number after the last "=" or ":" of a reading such as "Volume = 4.9".
double NumberIn(const std::string& text) {
  // "Volume = 4.9": the last '=' is at index 7, and strtod reads " 4.9" from the next character,
  // skipping the space, to give 4.9. Without '=' or ':' the whole text is parsed, and text that
  // does not start with a number gives 0.
  const std::size_t at = text.find_last_of("=:");
  return std::strtod(text.c_str() + (at == std::string::npos ? 0 : at + 1), nullptr);
}

// Later steps change these fakes (a queued answer, the save dialog's path) and read them
// (questions, infos) while the program built from them runs.
struct Services {
  FakeMessages messages;
  FakeSaveDialog saveDialog;
  FakeClock clock;
};

WebProgramServices ServicesOf(Services& s) {
  // The clock is set before the services are handed to a program.
  s.clock.dateTime = kDateTime;
  return {s.messages, s.saveDialog, s.clock, nullptr, nullptr};
}

void PastSplash(WebProgram& program) {
  // Ticks the splash until the first screen is due, failing after 100 ticks.
  for (int ticks = 0; !program.Splash().Tick().firstScreenDue; ++ticks)
    Expect(ticks < 100, "the splash screen never ends");
  program.Splash().OpenFirstScreen();
}

// "Add" three times, "Stop" near the mark, "Add" once more up to it and "Stop".
template <typename Logic, typename Add, typename Stop, typename Reading>
void FillTo(Logic& logic, Add add, Stop stop, Reading reading, double mark) {
  for (int press = 0; press < 3; ++press) (logic.*add)();
  // With a mark of 10.0 the first pour ticks until the reading is at least 9.3; after Stop, one
  // Add tops it up until it reaches 10.0. Each loop fails after 1000 ticks.
  for (int ticks = 0; NumberIn(reading(logic.View())) < mark - 0.7; ++ticks) {
    Expect(ticks < 1000, "a fill stays");
    logic.Tick();
  }
  (logic.*stop)();
  (logic.*add)();
  for (int ticks = 0; NumberIn(reading(logic.View())) < mark; ++ticks) {
    Expect(ticks < 1000, "a fill stays");
    logic.Tick();
  }
  (logic.*stop)();
}

void SetUpCounter(PhotonCounterLogic& tc, bool prompt) {
  tc.SetLamp(5);
  tc.CommitLampFrequency("1000");
  tc.CommitExcitationWavelength("360");
  tc.SetExcitationBandpass(3);
  tc.SetExcitationFilter(2);
  // The prompt measurement reads emission at the excitation wavelength of 360 with bandpass 1; the
  // decay reads at 400 with bandpass 5.
  tc.CommitEmissionWavelength(prompt ? "360" : "400");
  tc.SetEmissionBandpass(prompt ? 1 : 5);
  tc.SetEmissionFilter(0);
  tc.SetDetector(0);
  tc.SetTacRange(0);
  tc.SetMultiplier(0);
  tc.SetDelaySide(0);
  for (int line = 1; line <= 6; ++line) tc.SetDelayLine(line, line == 5);
  tc.SetExcitationShutter(true);
  tc.SetEmissionShutter(true);
  tc.SwitchDetector(true);
  tc.SwitchLamp(true);
  tc.SetRateMeterSource(3);
}

void Measure(WebProgram& program, bool prompt) {
  SessionControlLogic& sc = program.SessionControl();
  sc.SelectMeasurement(0);
  if (prompt)
    sc.OpenPromptMeasurement();
  else
    sc.OpenDecayMeasurement();
  Expect(program.CurrentScreen() == kPhotonCounterScreen, "the photon counter is not shown");
  PhotonCounterLogic& tc = program.PhotonCounter();
  tc.LoadSample();
  SetUpCounter(tc, prompt);
  const std::string excitation = "Wavelength: 360";
  const std::string emission = prompt ? "Wavelength: 360" : "Wavelength: 400";
  // Ticks until both displayed wavelengths equal the targets, which fails after 1000 ticks.
  for (int ticks = 0;
       tc.View().texts.excitationNow != excitation || tc.View().texts.emissionNow != emission;
       ++ticks) {
    Expect(ticks < 1000, "the monochromators stay");
    tc.Tick(true);
  }
  tc.Tick(true);
  tc.StartOrStop();
  // The counting time is fixed in ticks rather than clock time, so both runs gather the same data.
  for (int tick = 0; tick < (prompt ? kPromptTicks : kDecayTicks); ++tick) tc.Tick(true);
  tc.StartOrStop();
  tc.SaveAndReturn();
  Expect(program.CurrentScreen() == kSessionControlScreen, "the counter does not return");
}

void Analyse(WebProgram& program) {
  program.SessionControl().SelectMeasurement(0);
  program.SessionControl().OpenAnalysis();
  Expect(program.CurrentScreen() == kDecayAnalysisScreen, "the analysis is not shown");
  DecayAnalysisLogic& da = program.DecayAnalysis();
  // Each value is committed by pressing Enter in its entry, as a student would.
  da.PressKeyInEntry(AnalysisControl::TimeCalibration, kEnterKey, "0.01132");
  da.PressKeyInEntry(AnalysisControl::BackgroundLow, kEnterKey, "20");
  da.PressKeyInEntry(AnalysisControl::BackgroundHigh, kEnterKey, "300");
  da.PressKeyInEntry(AnalysisControl::DecayLow, kEnterKey, "500");
  da.PressKeyInEntry(AnalysisControl::DecayHigh, kEnterKey, "2500");
  da.AutoEstimateLifetime();
  da.Analyse();
  // The lifetime and chi-squared texts go to standard output.
  std::cout << da.View().lifetimeText << "  " << da.View().chiSquaredText << "\n";
  da.SaveAndReturn();
  Expect(program.CurrentScreen() == kSessionControlScreen, "the analysis does not return");
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument, the output folder.
  if (argc != 2) Fail("usage: kx_web_reference FOLDER");
  const std::filesystem::path folder = argv[1];
  // Both folders exist before any run writes, the session file under Sessions and the report under
  // Reports.
  std::filesystem::create_directories(folder / "Sessions");
  std::filesystem::create_directories(folder / "Reports");

  {
    // The supervisor run sits in its own block, so its program and fakes are gone before the
    // student's run starts on the same folder.
    Services services;
    WebProgram supervisor(ServicesOf(services), {"s", kSupervisorSeed, folder});
    PastSplash(supervisor);
    Expect(supervisor.CurrentScreen() == kSupervisorScreen, "the supervisor screen is not shown");
    SupervisorLogic& su = supervisor.Supervisor();
    su.EntryEdited(SupervisorControl::Reference, kReference);
    su.EntryEdited(SupervisorControl::Password, kPassword);
    su.EntryEdited(SupervisorControl::StudentName, "Ada Lovelace");
    // System 0 is the first entry of the system list.
    su.SelectSystem(0);
    const SupervisorView created = su.CreateSessionFile();
    Expect(created.messages == std::vector<std::string>{"Session file created."},
           "the session file is not created");
    // Again, replacing it after a Yes.
    services.messages.answers.push_back(true);
    const SupervisorView replaced = su.CreateSessionFile();
    Expect(replaced.messages == std::vector<std::string>{"Session file created."} &&
               services.messages.questions.size() == 1,
           "the session file is not replaced");
  }

  Services services;
  // Starts the student run on the same folder, where it opens the session just written.
  WebProgram program(ServicesOf(services), {"", kStudentSeed, folder});
  PastSplash(program);
  Expect(program.CurrentScreen() == kSessionControlScreen, "the session control is not shown");
  SessionControlLogic& sc = program.SessionControl();
  // Signs in with the reference and password the supervisor run set.
  sc.SubmitReference(kReference);
  sc.SubmitPassword(kPassword);
  Expect(program.Flags().SignedIn, "not signed in");
  // "Reset" asks; No keeps the session as it is.
  sc.ResetSession();

  // The stock solution: solute weighed to 10.0, then stock and dilution volumes each filled to
  // 10.0.
  sc.OpenStockSolution();
  StockSolutionLogic& ms = program.StockSolution();
  FillTo(
      ms, &StockSolutionLogic::AddSolute, &StockSolutionLogic::StopAddingSolute,
      [](const StockView& v) { return v.weightText; }, 10.0);
  ms.AcceptWeight();
  ms.SelectStockFlask(1);
  FillTo(
      ms, &StockSolutionLogic::AddStockSolvent, &StockSolutionLogic::StopAddingStockSolvent,
      [](const StockView& v) { return v.stockVolumeText; }, 10.0);
  ms.AcceptStockVolume();
  ms.SelectAliquot(3);
  ms.SelectDilutionFlask(1);
  FillTo(
      ms, &StockSolutionLogic::AddDilutionSolvent, &StockSolutionLogic::StopAddingDilutionSolvent,
      [](const StockView& v) { return v.dilutionVolumeText; }, 10.0);
  ms.AcceptDilutionVolume();
  ms.SaveAndReturn();
  Expect(program.CurrentScreen() == kSessionControlScreen, "the stock screen does not return");

  sc.SelectMeasurement(0);
  sc.OpenSamplePreparation();
  SampleLogic& mx = program.SamplePreparation();
  // The sample for measurement 0, with the solvent filled to 5.0.
  mx.SelectQuencherStrength(1);
  mx.SelectQuencherVolume(4);
  FillTo(
      mx, &SampleLogic::AddSolvent, &SampleLogic::StopAddingSolvent,
      [](const SampleView& v) { return v.volumeText; }, 5.0);
  mx.AcceptVolume();
  mx.SaveAndReturn();
  Expect(program.CurrentScreen() == kSessionControlScreen, "the sample screen does not return");

  // The prompt measurement, then the decay measurement, then the analysis, all on measurement 0.
  Measure(program, true);
  Measure(program, false);
  Analyse(program);

  sc.OpenExport();
  ExportLogic& ex = program.Export();
  ex.SelectAll();
  // The path the save dialog returns is set before the export asks for it.
  services.saveDialog.answer = folder / "Reports" / "report.txt";
  ex.ExportReport();
  ex.ReturnToSessionControl();
  // Any information message fails the run, showing the first one.
  Expect(services.messages.infos.empty(),
         "messages: " +
             (services.messages.infos.empty() ? std::string() : services.messages.infos.front()));
  // Status 0 only after every step above has passed.
  return 0;
}
