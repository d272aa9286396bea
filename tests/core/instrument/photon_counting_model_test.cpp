#include "instrument/photon_counting_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/uniform_random_source.h"
#include "model_fixture.h"
#include "support/fakes.h"

namespace {

// The first and last channel of the window (1..4096) where the profile is not zero; 0 and
// 0 when it is empty.
std::pair<int, int> SignalSpan(const PhotonCountingModel& model) {
  int first = 0;
  int last = 0;
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    if (ProfileAt(model, channel) == 0.0f) continue;
    if (first == 0) first = channel;
    last = channel;
  }
  return {first, last};
}

class PhotonCountingModelTest : public ::testing::Test {
 protected:
  // Load Sample then one tick's rebuild.
  void Load(bool promptMode, const InstrumentSettings& settings) {
    model.SetUpSample(promptMode, *record);
    model.ModelRebuild(settings, promptMode);
  }

  std::unique_ptr<SessionRecord> record = MakeSampleRecord();
  PhotonCountingModel model;
  Histogram histogram{};
};

TEST_F(PhotonCountingModelTest, PromptOfTheLed310SeesTheTenthOfItsLineInOneNanometre) {
  // 1.0 x 1000 kHz x 10000 / 10 photons a second, of which the 310 nm line holds 0.1.
  Load(true, OpenSettings(kLed310, 1000, 310));
  EXPECT_EQ(model.DetectorPhotonRate(), 1.0e5f);
  EXPECT_EQ(model.Kind(), KernelKind::Prompt);
  EXPECT_EQ(model.DecayKernel()[0], 1.0f);
  EXPECT_EQ(model.DecayKernel()[1], 0.0f);
  // The window holds the whole response (34 x 2.86 + 2.76 + 40 x 0.005 = 100.2 percent).
  EXPECT_NEAR(model.WindowSignalRate(), 1.002e5f, 1.0f);
  EXPECT_EQ(model.DetectorDarkRate(), 200.0f);
  EXPECT_FLOAT_EQ(model.WindowDarkRate(), 10.0f);  // 1000 kHz x 200 x K 1 x 5e-05
}

TEST_F(PhotonCountingModelTest, APromptNeedsTheTwoMonochromatorsToOverlapButADecayDoesNot) {
  InstrumentSettings apart = OpenSettings(kLed310, 1000, 310);
  apart.emission.wavelengthNow = 3300;
  Load(true, apart);
  EXPECT_EQ(model.DetectorPhotonRate(), 0.0f);
  EXPECT_EQ(model.WindowSignalRate(), 0.0f);

  // The decay: excitation inside the absorption band, emission inside the fluorescence.
  InstrumentSettings decay = OpenSettings(kLed360, 1000, 360);
  decay.excitation.bandpass = decay.emission.bandpass = 6;
  decay.emission.wavelengthNow = 4200;
  Load(false, decay);
  // 1 x 1000 x 10000 x (the whole lamp line, 351..369 nm, absorbed 0.0606783) x
  // (405..436 nm: 32 x 0.01 x 0.9).
  EXPECT_NEAR(model.DetectorPhotonRate(), 1.0e7 * 0.0606783 * 0.288, 1.0);
  EXPECT_GT(model.WindowSignalRate(), 0.0f);
}

TEST_F(PhotonCountingModelTest, TheStandardDetectorsPromptStartsAtChannel2473) {
  Load(true, OpenSettings(kLd400, 1000, 400));
  EXPECT_EQ(model.StartChannel(), 2473);  // 28 ns / 0.01132 ns = 2473.5
  const auto [first, last] = SignalSpan(model);
  EXPECT_EQ(first, 2473);
  // The main response (35 steps, with the 7 steps of the laser pulse) and, 960 channels
  // later, the small late block.
  EXPECT_EQ(last, 2473 + 999 + 6);
  EXPECT_GT(ProfileAt(model, 2473 + 40), 0.0f);
  EXPECT_EQ(ProfileAt(model, 2473 + 41), 0.0f);
  EXPECT_EQ(ProfileAt(model, 2473 + 959), 0.0f);
  EXPECT_GT(ProfileAt(model, 2473 + 960), 0.0f);
  EXPECT_LT(ProfileAt(model, 2473 + 970), ProfileAt(model, 2473 + 10) / 100.0f);

  // The MCP-PMT has no late block.
  InstrumentSettings mcp = OpenSettings(kLd400, 1000, 400);
  mcp.detector = kMcpPmt;
  model.ModelRebuild(mcp, true);
  const auto [mcpFirst, mcpLast] = SignalSpan(model);
  EXPECT_EQ(mcpFirst, 883);  // 10 ns
  EXPECT_EQ(mcpLast, 883 + 2 + 6);
}

TEST_F(PhotonCountingModelTest, CablesMoveThePromptByTheirDelayOverTheChannelWidth) {
  struct Case {
    DelaySide side;
    std::vector<int> cables;  // positions 0..5 for 1, 2, 4, 8, 16, 32 ns
    int range;
    int start;
  };
  const Case cases[] = {
      {DelaySide::Stop, {3}, 1, 3180},      // 36 ns
      {DelaySide::Start, {3}, 1, 1766},     // 20 ns
      {DelaySide::Stop, {}, 2, 1236},       // 28 ns at 0.02264 ns a channel
      {DelaySide::Start, {5, 2}, 1, -706},  // -8 ns: before the window
  };
  for (const Case& c : cases) {
    InstrumentSettings s = OpenSettings(kLd400, 1000, 400);
    s.delaySide = c.side;
    s.tacRange = c.range;
    for (const int cable : c.cables) s.delayLines[static_cast<std::size_t>(cable)] = true;
    Load(true, s);
    EXPECT_EQ(model.StartChannel(), c.start) << c.start;
    const int expectedFirst = std::max(c.start, 1);
    // Signals that start before the window reach it through their late block only.
    if (c.start > 0) {
      EXPECT_EQ(SignalSpan(model).first, expectedFirst) << c.start;
    }
  }
}

TEST_F(PhotonCountingModelTest, AShiftPastTheWindowLeavesItWithoutSignal) {
  InstrumentSettings s = OpenSettings(kLd400, 1000, 400);
  s.delayLines = {false, false, false, true, true, true};  // 56 ns more
  Load(true, s);
  EXPECT_EQ(model.StartChannel(), 7420);
  EXPECT_EQ(SignalSpan(model).first, 0);
  EXPECT_EQ(model.WindowSignalRate(), 0.0f);
  EXPECT_GT(model.DetectorPhotonRate(), 0.0f);
}

TEST_F(PhotonCountingModelTest, AStartBeforeTheProfilePlacesOnlyTheKernelsTail) {
  // Start side, all cables, the MCP-PMT: 10 - 63 = -53 ns, channel -4681.
  InstrumentSettings s = OpenSettings(kLd400, 1000, 400);
  s.detector = kMcpPmt;
  s.delaySide = DelaySide::Start;
  s.delayLines.fill(true);
  for (const bool prompt : {true, false}) {
    Load(prompt, s);
    EXPECT_EQ(model.StartChannel(), -4681);
    EXPECT_EQ(SignalSpan(model).first, prompt ? 0 : 1) << prompt;
  }
  // The decay's kernel element 4681 - 4095 + 1 = 587 lands on channel -4095; its last
  // element, 8192, on channel 3510, spread by 3 response and 7 pulse steps.
  EXPECT_EQ(SignalSpan(model).second, 3510 + 2 + 6);
}

TEST_F(PhotonCountingModelTest, AClosedShutterLeavesOnlyDarkCountsSpreadEvenly) {
  // 1000 kHz x 2000 dark counts/s x K 400 x 5e-05 = 40000 a second, 4000 a tick.
  InstrumentSettings s = OpenSettings(kLd400, 1000, 400);
  s.detector = kRedPmt;
  s.tacRange = 3;
  s.multiplier = 3;
  for (const int closed : {1, 2}) {
    (closed == 1 ? s.excitation : s.emission).shutterOpen = false;
    Load(true, s);
    EXPECT_EQ(model.DetectorPhotonRate(), 0.0f);
    EXPECT_EQ(model.WindowSignalRate(), 0.0f);
    EXPECT_FLOAT_EQ(model.WindowDarkRate(), 40000.0f);
  }
  UniformRandomSource random(7);
  histogram.fill(0);
  for (int tick = 0; tick < 10; ++tick) {
    model.ModelRebuild(s, true);
    model.AcquisitionStep(true, histogram, random);
    EXPECT_EQ(model.DarkCounts(), 4000);
    EXPECT_EQ(model.SignalCounts(), 0);
  }
  EXPECT_EQ(TotalCounts(histogram), 40000);
  // The same chance in every channel but for the first-photon loss, 4 % by the last.
  const ChannelDistribution& p = model.Distribution();
  const double firstStep = p[1];
  const double lastStep = p[kChannelCount] - p[kChannelCount - 1];
  EXPECT_NEAR(lastStep / firstStep, 1.0 - 4.0e4 / 1.0e6, 1.0e-3);
  // Eight blocks of 512 channels, each with about an eighth of the counts (sd about 66).
  for (int block = 0; block < 8; ++block) {
    long long counts = 0;
    for (int c = 0; c < 512; ++c) counts += histogram[static_cast<std::size_t>(block * 512 + c)];
    EXPECT_NEAR(counts, 5000, 400) << block;
  }
}

TEST_F(PhotonCountingModelTest, WithTheLampOffNothingArrivesEvenWithTheDetectorOn) {
  InstrumentSettings s = OpenSettings(kLd400, 5000, 400);
  s.detector = kRedPmt;
  s.lampOn = false;
  Load(true, s);
  EXPECT_EQ(model.DetectorDarkRate(), 2000.0f);
  EXPECT_EQ(model.WindowDarkRate(), 0.0f);
  EXPECT_EQ(model.DetectorPhotonRate(), 0.0f);
  ScriptedRandom random;
  for (int tick = 0; tick < 20; ++tick) {
    model.ModelRebuild(s, true);
    model.AcquisitionStep(true, histogram, random);
  }
  EXPECT_EQ(TotalCounts(histogram), 0);
  EXPECT_EQ(random.drawsTaken, 0);
}

TEST_F(PhotonCountingModelTest, CountsATickAreTheWholePartOfTheCarriedRate) {
  // 750 kHz x 200 x 5e-05 = 7.5 dark counts a second: 0.75 a tick.
  InstrumentSettings s = OpenSettings(kLd400, 750, 400);
  s.excitation.shutterOpen = false;
  Load(true, s);
  ScriptedRandom random;
  std::vector<int> counts;
  for (int tick = 0; tick < 8; ++tick) {
    model.ModelRebuild(s, true);
    model.AcquisitionStep(true, histogram, random);
    counts.push_back(model.DarkCounts());
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 1, 0, 1, 1, 1}));
  EXPECT_EQ(random.drawsTaken, 6);

  // Not counting: nothing is carried and nothing is drawn.
  model.ModelRebuild(s, true);
  model.AcquisitionStep(false, histogram, random);
  EXPECT_EQ(model.DarkCarry(), 0.0f);
  EXPECT_EQ(random.drawsTaken, 6);
}

TEST_F(PhotonCountingModelTest, ScriptedDrawsPlaceEachCountAtTheFirstChannelNotBelowTheDraw) {
  // Dark counts only, one a tick: P rises almost evenly over the channels.
  InstrumentSettings s = OpenSettings(kLd400, 1000, 400);
  s.emission.shutterOpen = false;
  Load(true, s);
  ScriptedRandom random({0.0, 0.5, 0.99999999});
  for (int tick = 0; tick < 3; ++tick) {
    model.ModelRebuild(s, true);
    model.AcquisitionStep(true, histogram, random);
    ASSERT_EQ(model.DarkCounts(), 1);
  }
  const ChannelDistribution& p = model.Distribution();
  int half = 1;
  while (p[static_cast<std::size_t>(half)] < 0.5) ++half;
  EXPECT_NEAR(half, 2048, 2);
  EXPECT_EQ(histogram[0], 1);
  EXPECT_EQ(histogram[static_cast<std::size_t>(half - 1)], 1);
  EXPECT_EQ(histogram[kChannelCount - 1], 1);
  EXPECT_EQ(TotalCounts(histogram), 3);
}

TEST_F(PhotonCountingModelTest, AVeryBrightPromptPilesUpAtTheStartOfTheProfile) {
  // The laser diode at 32 nm with open optics sends about 10 photons a pulse to the
  // detector, and only the first of each is timed. With the "Standard" detector the rising
  // edge, 7 of the 35 channels of the main response, takes three quarters of the counts.
  InstrumentSettings s = OpenSettings(kLd400, 1, 400);
  s.excitation.bandpass = s.emission.bandpass = 6;
  Load(true, s);
  UniformRandomSource random(11);
  model.AcquisitionStep(true, histogram, random);
  ASSERT_EQ(model.SignalCounts(), 1002);
  long long edge = 0;
  for (int channel = 2473; channel < 2480; ++channel)
    edge += histogram[static_cast<std::size_t>(channel - 1)];
  EXPECT_GT(edge, 700);

  // The MCP-PMT's sharp response puts more than one photon a pulse into a single channel:
  // C reaches 1 there, P passes 1, and no count lands later.
  s.detector = kMcpPmt;
  Load(true, s);
  histogram.fill(0);
  model.AcquisitionStep(true, histogram, random);
  const ChannelDistribution& p = model.Distribution();
  EXPECT_GT(p[kChannelCount], 1.0);
  int full = 1;
  while (p[static_cast<std::size_t>(full)] < 1.0) ++full;
  EXPECT_LT(full, 883 + 8);
  long long beyond = 0;
  for (int channel = full + 1; channel <= kChannelCount; ++channel)
    beyond += histogram[static_cast<std::size_t>(channel - 1)];
  EXPECT_EQ(beyond, 0);
  EXPECT_EQ(TotalCounts(histogram), model.SignalCounts() + model.DarkCounts());
}

TEST_F(PhotonCountingModelTest, AnUnquenchedDecayFallsByEOverTheLifetimeInChannels) {
  record->QuencherConcentration[0] = 0.0f;
  Load(false, OpenSettings(kLd400, 1000, 400));
  EXPECT_EQ(model.Kind(), KernelKind::Decay);
  EXPECT_EQ(model.EffectiveLifetime(), 3.07f);
  const auto& kernel = model.DecayKernel();
  // 3.07 ns / 0.01132 ns = 271.2 channels: element 272 is the first below kernel[1] / e.
  const float fallen = static_cast<float>(kernel[0] / std::exp(1.0));
  EXPECT_GT(kernel[271], fallen);
  EXPECT_LT(kernel[272], fallen);
  EXPECT_FLOAT_EQ(kernel[0], 0.01132f / 3.07f);
}

TEST_F(PhotonCountingModelTest, TheQuencherShortensTheLifetimeOnlyInASessionOfThisExperiment) {
  record->CurrentMeasurement = 4;
  record->QuencherConcentration[3] = 0.1f;
  model.SetUpSample(false, *record);
  EXPECT_FLOAT_EQ(model.EffectiveLifetime(), 3.07f / (1.0f + 22.1f * 0.1f));  // 0.95639
  EXPECT_FLOAT_EQ(model.QuenchingConstant(), 22.1f);

  record->FileTitle.SetText("Orvex - Kalvirotexen Experiment ");
  model.SetUpSample(false, *record);
  EXPECT_EQ(model.EffectiveLifetime(), 3.07f);

  // A damaged CurrentMeasurement reads as measurement 1, whose sample has no quencher.
  record->FileTitle.SetText(kExperimentFileTitle);
  record->CurrentMeasurement = 11;
  model.SetUpSample(false, *record);
  EXPECT_EQ(model.EffectiveLifetime(), 3.07f);
}

TEST_F(PhotonCountingModelTest, AWarmerSampleDecaysFasterThanAtTheLowestTemperature) {
  record->TemperatureMax = 30.0f;
  InstrumentSettings s = OpenSettings(kLd400, 1000, 400);
  s.temperatureMax = 30;
  s.temperatureNow = 2500;
  Load(false, s);
  // 25.00 degC is 298.00 K: exp((1/298.0 - 1/293.0) x 22.1 / 0.008314472) = 0.858808
  EXPECT_FLOAT_EQ(model.DecayKernel()[0], 0.01132f / (3.07f * 0.858808f));
}

TEST_F(PhotonCountingModelTest, WithoutAbsorbedLightADecayShowsDarkCountsOnly) {
  InstrumentSettings s = OpenSettings(kLed360, 1000, 360);
  s.emission.wavelengthNow = 4200;
  s.excitation.bandpass = s.emission.bandpass = 6;
  const auto darkOnly = [&](SessionRecord& sample) {
    model.SetUpSample(false, sample);
    model.ModelRebuild(s, false);
    return model.DetectorPhotonRate() == 0.0f && model.WindowSignalRate() == 0.0f &&
           model.WindowDarkRate() > 0.0f;
  };
  EXPECT_FALSE(darkOnly(*record));
  record->StockConcentration = 0.0f;
  EXPECT_TRUE(darkOnly(*record));
  for (int nm = 340; nm <= 380; ++nm) EXPECT_EQ(model.ExcitationFactor(nm), 0.0f);

  auto opaque = MakeSampleRecord();
  for (int nm = 300; nm <= 400; ++nm) opaque->SolventAbsorption[nm - kSpectrumFirstNm] = 2.0f;
  EXPECT_TRUE(darkOnly(*opaque));
}

TEST_F(PhotonCountingModelTest, TheExcitationFactorIsTheLightAbsorbedInTheMiddleSlice) {
  record->SolventAbsorption[360 - kSpectrumFirstNm] = 1.0f;
  model.SetUpSample(false, *record);
  // Absorbance 1: e^-0.45 - e^-0.55, behind a solvent of absorbance 1: x e^-0.5.
  EXPECT_NEAR(model.ExcitationFactor(350), 0.0606783, 1.0e-7);
  EXPECT_NEAR(model.ExcitationFactor(360), 0.0368033, 1.0e-7);
  EXPECT_EQ(model.ExcitationFactor(300), 0.0f);
  EXPECT_EQ(model.EmissionSpectrum(400), 0.01f);
  model.SetUpSample(true, *record);
  EXPECT_EQ(model.ExcitationFactor(300), 1.0f);
  EXPECT_EQ(model.EmissionSpectrum(700), 1.0f);
}

TEST_F(PhotonCountingModelTest, TheDetectorOffClearsRatesAndCarries) {
  InstrumentSettings s = OpenSettings(kLed310, 1000, 310);
  Load(true, s);
  ScriptedRandom random;
  model.AcquisitionStep(true, histogram, random);
  EXPECT_NE(model.SignalCarry(), 0.0f);
  s.detectorOn = false;
  model.ModelRebuild(s, true);
  EXPECT_EQ(model.DetectorDarkRate(), 0.0f);
  EXPECT_EQ(model.WindowSignalRate(), 0.0f);
  EXPECT_EQ(model.SignalCarry(), 0.0f);
  EXPECT_EQ(model.DarkCarry(), 0.0f);
  EXPECT_EQ(SignalSpan(model).first, 0);
}

}  // namespace
