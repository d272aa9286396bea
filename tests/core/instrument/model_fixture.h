#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "instrument/instrument_settings.h"
#include "instrument/photon_counting_model.h"
#include "session/session_record.h"

// Settings that let light through: the given lamp on at `kHz`, both monochromators at
// `nm` with 1 nm bandpass, no filters, both shutters open, the "Standard" detector on,
// 50 ns range, multiplier 1, no cables.
inline InstrumentSettings OpenSettings(int lamp, int kHz, int nm) {
  InstrumentSettings s;
  s.lamp = lamp;
  s.lampFrequency = kHz;
  s.lampOn = true;
  s.excitation.wavelengthNow = s.excitation.wavelengthTarget = nm * 10;
  s.emission.wavelengthNow = s.emission.wavelengthTarget = nm * 10;
  s.excitation.shutterOpen = s.emission.shutterOpen = true;
  s.detectorOn = true;
  return s;
}

inline constexpr int kLed310 = 2;
inline constexpr int kLed360 = 6;
inline constexpr int kLd400 = 8;
inline constexpr int kStandard = 1;
inline constexpr int kRedPmt = 2;
inline constexpr int kMcpPmt = 3;

// A session of this experiment with a small made-up sample: the solute absorbs at
// 340..380 nm (absorbance 1 in the cell at the stock concentration) and emits evenly at
// 380..479 nm; the solvent is clear. Lifetime 3.07 ns, quenching constant 22.1 L/mol, and
// the temperature range fixed at 20 degC.
inline std::unique_ptr<SessionRecord> MakeSampleRecord() {
  auto record = std::make_unique<SessionRecord>();
  record->FileTitle.SetText(kExperimentFileTitle);
  record->SessionReference.SetText("MODEL");
  ResetSessionData(*record);
  record->Lifetime = 3.07f;
  record->QuenchingFactor = 22.1f;
  record->TemperatureMin = record->TemperatureMax = 20.0f;
  record->StockConcentration = 1.0e-4f;
  for (int nm = 340; nm <= 380; ++nm) record->SoluteAbsorption[nm - kSpectrumFirstNm] = 1.0e4f;
  for (int nm = 380; nm < 480; ++nm) record->SoluteFluorescence[nm - kSpectrumFirstNm] = 0.01f;
  return record;
}

// The profile's value at channel -4095..4096.
inline float ProfileAt(const PhotonCountingModel& model, int channel) {
  return model.PhotonTimeProfile()[ProfileIndex(channel)];
}

inline long long TotalCounts(const Histogram& histogram) {
  return std::accumulate(histogram.begin(), histogram.end(), 0LL);
}
