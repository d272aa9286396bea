#include "seed_sessions.h"

#include <string>

#include "screens/decay_analysis/decay_analysis_logic.h"
#include "screens/photon_counter/photon_counter_logic.h"
#include "screens/sample_preparation/sample_logic.h"
#include "screens/stock_solution/stock_solution_logic.h"
#include "screens/supervisor/session_creation.h"
#include "screens/supervisor/supervisor_logic.h"

namespace {

void CreateSession(SessionRecord& record) {
  OfflineScreens screens(record);
  SupervisorLogic supervisor(screens.store, screens.messages, screens.navigation);
  supervisor.Create();
  SessionEntries entries = supervisor.RefreshScreen().entries;
  entries.reference = kSeedReference;
  entries.password = kSeedPassword;
  entries.studentName = "Ada Lovelace";
  (void)FillSessionHeader(entries, record);
  ResetSessionData(record);
}

void PrepareStock(SessionRecord& record) {
  record.SoluteWeight = 12.5f;
  record.StockFlaskIndex = 2;  // 25 ml
  record.StockVolume = 24.96f;
  record.AliquotIndex = 3;        // 100 ul
  record.DilutionFlaskIndex = 3;  // 50 ml
  record.DilutionVolume = 50.02f;
  record.StockConcentration = StockConcentrationOf(record);
  record.StockPrepared = true;
}

void PrepareSample(SessionRecord& record, int m) {
  const auto n = static_cast<std::size_t>(m - 1);
  record.QuencherVolumeIndex[n] = m;
  record.QuencherStrengthIndex[n] = m % 3;
  record.SampleVolume[n] = 4.98f;
  record.QuencherConcentration[n] = QuencherConcentrationOf(
      record.QuencherVolumeIndex[n], record.QuencherStrengthIndex[n], record.SampleVolume[n]);
  record.SamplePrepared[n] = true;
}

// The 360 nm LED and both monochromators on the fluorophore's band, as a student sets
// them: the emission side on the excitation line for a prompt, on the fluorescence for a
// decay.
void SetInstrument(SessionRecord& record, bool prompt) {
  record.LampNumber = 6;
  record.ExcitationWavelength = 3600;
  record.EmissionWavelength = prompt ? 3600 : 4200;
  record.ExcitationBandpass = record.EmissionBandpass = 4;
  record.ExcitationShutterOpen = record.EmissionShutterOpen = true;
  record.DetectorOn = record.LampOn = true;
  record.DelaySide = 2;
  record.DelayLines[2] = true;
}

// Loads the sample on the photon counter, counts for eight ticks and saves. Eight ticks
// still give every measurement of the analysed seed a finished fit, at a quarter of the cost
// of thirty: building the seeds is a fixed cost of every fuzzing run.
void Measure(SessionRecord& record, int m, bool prompt) {
  OfflineScreens screens(record);
  screens.store.Record().CurrentMeasurement = m;
  SetInstrument(screens.store.Record(), prompt);
  screens.flags.PromptMode = prompt;
  PhotonCounterLogic counter(screens.context);
  counter.RefreshScreen();
  counter.LoadSample();
  counter.StartOrStop();
  for (int tick = 0; tick < 8; ++tick) counter.Tick(true);
  counter.SaveAndReturn();
  record = screens.store.Record();
}

// Sets the ranges and the calibration, estimates, fits and saves.
void Analyse(SessionRecord& record, int m) {
  OfflineScreens screens(record);
  screens.store.Record().CurrentMeasurement = m;
  DecayAnalysisLogic analysis(screens.store, screens.messages, screens.navigation);
  analysis.RefreshAnalysisScreen();
  analysis.LeaveEntry(AnalysisControl::DecayHigh, "3800");
  analysis.LeaveEntry(AnalysisControl::DecayLow, "400");
  analysis.LeaveEntry(AnalysisControl::BackgroundHigh, "300");
  analysis.LeaveEntry(AnalysisControl::BackgroundLow, "20");
  analysis.LeaveEntry(AnalysisControl::TimeCalibration, "0.01132");
  analysis.AutoEstimateLifetime();
  analysis.Analyse();
  analysis.SaveAndReturn();
  record = screens.store.Record();
}

}  // namespace

std::unique_ptr<SessionRecord> MakeSeedSession(SeedSession seed) {
  auto record = std::make_unique<SessionRecord>();
  CreateSession(*record);
  if (seed == SeedSession::Fresh) return record;

  PrepareStock(*record);
  const bool all = seed == SeedSession::FullyAnalysed;
  for (int m = 1; m <= (all ? kMeasurementCount : 4); ++m) PrepareSample(*record, m);
  for (int m = 1; m <= (all ? kMeasurementCount : 3); ++m) Measure(*record, m, true);
  for (int m = 1; m <= (all ? kMeasurementCount : 2); ++m) Measure(*record, m, false);
  if (all)
    for (int m = 1; m <= kMeasurementCount; ++m) Analyse(*record, m);
  record->CurrentMeasurement = all ? 7 : 3;
  return record;
}
