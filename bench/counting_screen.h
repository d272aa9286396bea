#pragma once

// The photon counter screen's logic counting at the highest rate the panel allows, for the
// benchmark and the soak: the "LD-400" lamp at 5000 kHz with both monochromators on its
// line at 32 nm, no filters, shutters open, the "Standard" detector, counting a prompt with
// the display on: about 5 million counts a tick.

#include <memory>
#include <string>

#include "common/messages.h"
#include "common/uniform_random_source.h"
#include "instrument/instrument_settings.h"
#include "screens/photon_counter/photon_counter_logic.h"
#include "session/session_store.h"
#include "shell/navigation.h"
#include "shell/screen_context.h"
#include "shell/shared_flags.h"

class SilentMessages final : public Messages {
 public:
  void ShowInfo(const std::string&) override {}
  bool AskYesNo(const std::string&, DefaultAnswer) override { return false; }
};

class StayingNavigation final : public Navigation {
 public:
  void ShowScreen(int) override {}
  void RefreshVisibleScreens() override {}
  void TerminateProgram() override {}
};

// The settings block of the brightest prompt, a small sample for decays.
inline void SetBrightestSettings(SessionRecord& record) {
  ResetSessionData(record);
  record.FileTitle.SetText(kExperimentFileTitle);
  record.Lifetime = 3.07f;
  record.QuenchingFactor = 22.1f;
  record.TemperatureMin = record.TemperatureMax = 20.0f;
  record.StockConcentration = 1.0e-4f;
  for (int nm = 380; nm <= 410; ++nm) record.SoluteAbsorption[nm - kSpectrumFirstNm] = 1.0e4f;
  for (int nm = 390; nm < 490; ++nm) record.SoluteFluorescence[nm - kSpectrumFirstNm] = 0.01f;
  record.ExcitationWavelength = record.EmissionWavelength = 4000;
  record.ExcitationBandpass = record.EmissionBandpass = 6;
  record.ExcitationShutterOpen = record.EmissionShutterOpen = true;
  record.DelaySide = 2;
  record.DetectorOn = record.LampOn = true;
  record.LampNumber = 8;
  record.LampFrequency = 5000;
}

inline InstrumentSettings BrightestSettings() {
  auto record = std::make_unique<SessionRecord>();
  SetBrightestSettings(*record);
  return SettingsFromRecord(*record);
}

// The photon counter screen's logic, counting the brightest prompt.
struct CountingScreen {
  CountingScreen() {
    SetBrightestSettings(store.Record());
    flags.PromptMode = true;
    logic.RefreshScreen();
    logic.LoadSample();
    logic.StartOrStop();
  }

  SilentMessages messages;
  SessionStore store{".", messages};
  SharedFlags flags;
  StayingNavigation navigation;
  UniformRandomSource random{12345};
  ScreenContext context{store, flags, messages, navigation, random};
  PhotonCounterLogic logic{context};
};
