/*
 * Checks that the two ways of convolving a photon time profile with the lamp's bins give identical
 * results. The first test rebuilds two PhotonCountingModel instances over the same sample and
 * settings, one forced to the dense convolution and one left on its default, and compares their
 * profiles byte for byte. The second test calls ConvolveDense and ConvolveSparse directly on a
 * hand-made profile, so each output channel can be worked out by hand.
 */
#include "instrument/profile_convolution.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model_fixture.h"

namespace {

TEST(ProfileConvolution, SkippingZerosGivesTheSameFloatsAsTheDenseLoops) {
  // Every detector and lamp shape at four channel widths, for prompts and decays, starting
  // inside, before and beyond the window.
  struct Case {
    int detector;
    int lamp;
    int range;
    int multiplier;
    DelaySide side;
    bool allCables;
    bool prompt;
  };
  // Each row changes only the fields listed in Case, and every row is rebuilt from the same
  // OpenSettings call, so any difference between the two models comes from the convolution alone.
  const Case cases[] = {
      {kStandard, kLd400, 1, 1, DelaySide::Stop, false, true},
      {kStandard, kLed310, 1, 1, DelaySide::Stop, false, false},
      {kRedPmt, kLd400, 2, 1, DelaySide::Start, true, false},
      {kMcpPmt, kLd400, 1, 1, DelaySide::Start, true, false},  // starts at -4681
      {kRedPmt, kLed310, 3, 2, DelaySide::Stop, true, false},
      {kMcpPmt, kLed310, 3, 3, DelaySide::Stop, false, true},
      {kStandard, kLd400, 1, 1, DelaySide::Stop, true, false},  // beyond the window
  };
  auto record = MakeSampleRecord();
  for (const Case& c : cases) {
    InstrumentSettings s = OpenSettings(c.lamp, 1000, 400);
    s.detector = c.detector;
    s.tacRange = c.range;
    s.multiplier = c.multiplier;
    s.delaySide = c.side;
    // One flag switches every delay line in or out together, which moves the profile's start
    // channel far enough to test windows that begin before channel zero or beyond the window.
    s.delayLines.fill(c.allCables);
    PhotonCountingModel dense;
    PhotonCountingModel sparse;
    // Only the dense model is switched; the sparse one keeps whatever convolution the model uses
    // by default.
    dense.SetConvolution(Convolution::Dense);
    // Both models get the same sample and rebuild in the same order, so their inputs match
    // exactly.
    for (PhotonCountingModel* model : {&dense, &sparse}) {
      model->SetUpSample(c.prompt, *record);
      model->ModelRebuild(s, c.prompt);
    }
    // Every failure in this loop pass reports the detector, the time-base factor and the dense
    // model's start channel, which is enough to tell the rows apart.
    SCOPED_TRACE(testing::Message() << "detector " << c.detector << " K " << TimeBaseFactor(s)
                                    << " start " << dense.StartChannel());
    // memcmp checks bitwise equality over the whole TimeProfile, which is stricter than comparing
    // floats with ==, because it also tells apart values such as +0 and -0.
    EXPECT_EQ(std::memcmp(dense.PhotonTimeProfile().data(), sparse.PhotonTimeProfile().data(),
                          sizeof(TimeProfile)),
              0);
    EXPECT_EQ(dense.WindowSignalRate(), sparse.WindowSignalRate());
  }
}

TEST(ProfileConvolution, AddsEachBinTimesEachChannelUpToTheEndOfTheWindow) {
  TimeProfile profile{};
  profile[ProfileIndex(-4095)] = 1.0f;
  profile[ProfileIndex(10)] = 2.0f;
  profile[ProfileIndex(4095)] = 3.0f;
  const std::array<float, 3> bins = {0.5f, 0.0f, 0.25f};
  for (const bool sparse : {false, true}) {
    TimeProfile result{};
    (sparse ? ConvolveSparse : ConvolveDense)(profile, bins, result);
    EXPECT_EQ(result[ProfileIndex(-4095)], 0.5f);
    // Channel -4094 gets 1 × 0, so only -4095 and -4093 carry the input at -4095.
    EXPECT_EQ(result[ProfileIndex(-4093)], 0.25f);
    EXPECT_EQ(result[ProfileIndex(10)], 1.0f);
    EXPECT_EQ(result[ProfileIndex(11)], 0.0f);
    EXPECT_EQ(result[ProfileIndex(12)], 0.5f);
    EXPECT_EQ(result[ProfileIndex(4095)], 1.5f);
    // Channel 4097 would be beyond the profile: that part is left out.
    EXPECT_EQ(result[ProfileIndex(4096)], 0.0f);
  }
}

}  // namespace
