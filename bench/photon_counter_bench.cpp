// How long the photon counter's tick takes at the highest rate the panel allows: the
// "LD-400" lamp at 5000 kHz with both monochromators on its line at 32 nm, no filters,
// shutters open, the "Standard" detector, counting a prompt: about 5 million counts a
// tick. The tick must stay well inside its 100 ms. Compared with it: the same tick with
// every count placed by its own binary search, the count step alone in both ways and at
// smaller counts (where the search limit lies), and the rebuild with sparse and dense
// convolutions for a prompt and a decay.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/messages.h"
#include "common/uniform_random_source.h"
#include "instrument/channel_sampler.h"
#include "instrument/instrument_settings.h"
#include "instrument/photon_counting_model.h"
#include "screens/photon_counter/photon_counter_logic.h"
#include "session/session_store.h"
#include "shell/navigation.h"
#include "shell/screen_context.h"
#include "shell/shared_flags.h"

namespace {

class SilentMessages final : public Messages {
 public:
  void ShowInfo(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
};

class StayingNavigation final : public Navigation {
 public:
  void ShowScreen(int) override {}
  void RefreshVisibleScreens() override {}
  void TerminateProgram() override {}
};

// The settings block of the brightest prompt, a small sample for decays.
void SetBrightestSettings(SessionRecord& record) {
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

InstrumentSettings BrightestSettings() {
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
    logic.Button1Click();
    logic.Button2Click();
  }

  SilentMessages messages;
  SessionStore store{".", messages};
  SharedFlags flags;
  StayingNavigation navigation;
  UniformRandomSource random{12345};
  ScreenContext context{store, flags, messages, navigation, random};
  PhotonCounterLogic logic{context};
};

// Args: 0 multinomial, 1 a search per count.
void BM_PhotonCounterTick(benchmark::State& state) {
  auto screen = std::make_unique<CountingScreen>();
  const bool bySearch = state.range(0) == 1;
  screen->logic.Model().SetCountDrawing(bySearch ? CountDrawing::BySearch
                                                 : CountDrawing::Multinomial);
  for (auto _ : state) {
    const PhotonCounterView view = screen->logic.Timer1Timer(true);
    benchmark::DoNotOptimize(view.readouts.label13.data());
  }
  const PhotonCountingModel& model = screen->logic.Model();
  state.counters["counts_per_tick"] =
      static_cast<double>(model.SignalCounts()) + model.DarkCounts();
  state.SetLabel(bySearch ? "search per count" : "multinomial");
}
BENCHMARK(BM_PhotonCounterTick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The distribution of a tick of the brightest prompt.
ChannelDistribution BrightestDistribution() {
  auto record = std::make_unique<SessionRecord>();
  SetBrightestSettings(*record);
  PhotonCountingModel model;
  model.SetUpSample(true, *record);
  model.ModelRebuild(SettingsFromRecord(*record), true);
  Histogram histogram{};
  UniformRandomSource random(1);
  model.AcquisitionStep(true, histogram, random);
  return model.Distribution();
}

// Args: counts, then 0 multinomial or 1 a search per count.
void BM_DrawCounts(benchmark::State& state) {
  const ChannelDistribution p = BrightestDistribution();
  const std::int64_t counts = state.range(0);
  const CountDrawing drawing =
      state.range(1) == 1 ? CountDrawing::BySearch : CountDrawing::Multinomial;
  UniformRandomSource random(7);
  auto histogram = std::make_unique<Histogram>();
  for (auto _ : state) {
    DrawCounts(p, counts, *histogram, random, drawing);
    benchmark::DoNotOptimize(histogram->data());
  }
  state.SetLabel(drawing == CountDrawing::BySearch ? "search per count" : "multinomial");
}
BENCHMARK(BM_DrawCounts)
    ->ArgsProduct({{1000, 4096, 16384, 5000000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Args: 0 prompt or 1 decay, then 0 sparse or 1 dense.
void BM_ModelRebuild(benchmark::State& state) {
  auto record = std::make_unique<SessionRecord>();
  SetBrightestSettings(*record);
  const bool prompt = state.range(0) == 0;
  const InstrumentSettings settings = BrightestSettings();
  PhotonCountingModel model;
  model.SetConvolution(state.range(1) == 1 ? Convolution::Dense : Convolution::Sparse);
  model.SetUpSample(prompt, *record);
  for (auto _ : state) {
    model.ModelRebuild(settings, prompt);
    benchmark::DoNotOptimize(model.PhotonTimeProfile().data());
  }
  state.SetLabel(std::string(prompt ? "prompt" : "decay") +
                 (state.range(1) == 1 ? ", dense" : ", sparse"));
}
BENCHMARK(BM_ModelRebuild)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
