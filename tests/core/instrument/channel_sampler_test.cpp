/*
 * Checks channel sampling against the chances a cumulative distribution P sets. P[k] is the
 * cumulative chance up to channel k, for k = 1..4096, and may pass 1 when counts pile up.
 * ChannelChances turns P into per-channel chances, ChiSquaredOf and CriticalValue give a
 * goodness-of-fit test at the 0.001 level, and DistributionOf takes P from one model tick. The
 * tests run both DrawCounts ways and DrawBinomial against these laws, then check SearchChannel,
 * the saturation of AddCounts and draws from degenerate inputs.
 */
#include "instrument/channel_sampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "common/uniform_random_source.h"
#include "model_fixture.h"
#include "support/fakes.h"

namespace {

// The chance of each channel 1..4096 under P, as the search draws it.
std::vector<double> ChannelChances(const ChannelDistribution& p) {
  // Element 0 stays zero so that chances[k] is channel k.
  std::vector<double> chances(kChannelCount + 1, 0.0);
  double before = 0.0;
  for (int k = 1; k < kChannelCount; ++k) {
    // Clipping at 1 gives channels after P passes 1 no chance: with P[99] = 0.9 and P[100] = 1.25,
    // channel 100 gets 0.1 and each later one 0.
    const double upTo = std::min(p[static_cast<std::size_t>(k)], 1.0);
    chances[static_cast<std::size_t>(k)] = upTo - before;
    before = upTo;
  }
  // The last channel takes whatever is left up to 1, so a P ending below 1 puts its remainder
  // there.
  chances[kChannelCount] = 1.0 - before;
  return chances;
}

// Pearson's chi-squared of observed counts against expected ones, over the values whose
// expectation is at least 5, the others pooled into one more class.
struct ChiSquared {
  double value = 0.0;
  int degrees = 0;
};

ChiSquared ChiSquaredOf(const std::vector<double>& observed, const std::vector<double>& expected) {
  ChiSquared chi;
  double pooledObserved = 0.0;
  double pooledExpected = 0.0;
  int classes = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Classes expected below 5 make the statistic unreliable, so they are pooled into one class.
    if (expected[i] < 5.0) {
      pooledObserved += observed[i];
      pooledExpected += expected[i];
      continue;
    }
    chi.value += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    ++classes;
  }
  if (pooledExpected > 0.0) {
    chi.value += (pooledObserved - pooledExpected) * (pooledObserved - pooledExpected) /
                 std::max(pooledExpected, 1.0);
    ++classes;
  }
  // One degree is lost to the fixed total; the first test requires the result above 0.
  chi.degrees = classes - 1;
  return chi;
}

// The value a chi-squared of `degrees` passes with chance 0.001 (Wilson and Hilferty).
double CriticalValue(int degrees) {
  const double d = degrees;
  // 3.0902 is the standard normal quantile for 0.999. For d = 1 the cube is about 2.2345 and the
  // value about 11.16.
  const double z = 3.0902;
  const double cube = 1.0 - 2.0 / (9.0 * d) + z * std::sqrt(2.0 / (9.0 * d));
  return d * cube * cube * cube;
}

// The cumulative distribution of a counting tick of the model with these settings.
ChannelDistribution DistributionOf(const InstrumentSettings& settings) {
  auto record = MakeSampleRecord();
  PhotonCountingModel model;
  model.SetUpSample(true, *record);
  model.ModelRebuild(settings, true);
  // The histogram only serves the step; P is read from the model afterwards.
  Histogram histogram{};
  UniformRandomSource random(1);
  model.AcquisitionStep(true, histogram, random);
  return model.Distribution();
}

struct Profile {
  const char* name;
  ChannelDistribution p;
};

std::vector<Profile> Profiles() {
  InstrumentSettings ordinary = OpenSettings(kLed310, 1000, 310);
  ordinary.tacRange = 2;  // the prompt and its late block both in the window
  // The MCP detector with bandpasses of 6 piles counts up until P passes 1, as the first test
  // asserts.
  InstrumentSettings piledUp = OpenSettings(kLd400, 1, 400);
  piledUp.detector = kMcpPmt;
  piledUp.excitation.bandpass = piledUp.emission.bandpass = 6;
  InstrumentSettings dark = OpenSettings(kLd400, 1000, 400);
  // A closed shutter leaves only dark counts.
  dark.excitation.shutterOpen = false;
  dark.detector = kRedPmt;
  return {{"ordinary", DistributionOf(ordinary)},
          {"piled up", DistributionOf(piledUp)},
          {"dark counts only", DistributionOf(dark)}};
}

TEST(ChannelSampler, BothWaysDrawTheChannelsWithTheChancesOfP) {
  const std::vector<Profile> profiles = Profiles();
  // The piled-up P must pass 1 and the ordinary one end exactly at 1, so both shapes of P are
  // exercised.
  ASSERT_GT(profiles[1].p[kChannelCount], 1.0);
  ASSERT_EQ(profiles[0].p[kChannelCount], 1.0);
  UniformRandomSource random(20240607);
  for (const Profile& profile : profiles) {
    const std::vector<double> chances = ChannelChances(profile.p);
    struct Way {
      CountDrawing drawing;
      int ticks;
      std::int64_t countsPerTick;
    };
    // The multinomial way draws 50 ticks of 100000 counts, 5000000 in all; the search way 20 ticks
    // of 10000, 200000 in all.
    for (const Way way :
         {Way{CountDrawing::Multinomial, 50, 100000}, Way{CountDrawing::BySearch, 20, 10000}}) {
      Histogram histogram{};
      for (int tick = 0; tick < way.ticks; ++tick)
        DrawCounts(profile.p, way.countsPerTick, histogram, random, way.drawing);
      const double total = static_cast<double>(way.ticks) * way.countsPerTick;
      std::vector<double> observed(kChannelCount + 1, 0.0);
      std::vector<double> expected(kChannelCount + 1, 0.0);
      for (int k = 1; k <= kChannelCount; ++k) {
        // Histogram element k - 1 holds channel k; element 0 of observed and expected stays zero
        // and only joins the pool.
        observed[static_cast<std::size_t>(k)] = histogram[static_cast<std::size_t>(k - 1)];
        expected[static_cast<std::size_t>(k)] = total * chances[static_cast<std::size_t>(k)];
      }
      const ChiSquared chi = ChiSquaredOf(observed, expected);
      SCOPED_TRACE(testing::Message()
                   << profile.name << ", "
                   << (way.drawing == CountDrawing::BySearch ? "search" : "multinomial"));
      // The total must come out exact, not merely close.
      EXPECT_EQ(TotalCounts(histogram), static_cast<long long>(total));
      EXPECT_GT(chi.degrees, 0);
      EXPECT_LT(chi.value, CriticalValue(chi.degrees)) << chi.degrees << " degrees";
    }
  }
}

TEST(ChannelSampler, BinomialDrawsFollowTheBinomialLawInBothRegimes) {
  struct Case {
    std::int64_t n;
    double p;
  };
  // Inversion (n p < 10), rejection, and the mirror image for p above 1/2.
  const Case cases[] = {{40, 0.1}, {2000, 0.004}, {1000, 0.3}, {5000000, 0.2}, {100, 0.93}};
  UniformRandomSource random(99);
  constexpr int kDraws = 100000;
  for (const Case& c : cases) {
    std::map<std::int64_t, double> seen;
    for (int i = 0; i < kDraws; ++i) seen[DrawBinomial(c.n, c.p, random)] += 1.0;
    std::vector<double> observed;
    std::vector<double> expected;
    const double mean = c.n * c.p;
    const double sd = std::sqrt(mean * (1.0 - c.p));
    // Checks every value within 8 standard deviations plus 10 of the mean, clipped to 0..n: for n
    // = 40, p = 0.1, mean 4 and sd 1.90, that is 0..29.
    const auto lo = static_cast<std::int64_t>(std::max(0.0, std::floor(mean - 8.0 * sd - 10.0)));
    const auto hi = static_cast<std::int64_t>(std::min<double>(c.n, mean + 8.0 * sd + 10.0));
    double outside = kDraws;
    for (std::int64_t k = lo; k <= hi; ++k) {
      // Log-gamma gives the chances without factorials, which would overflow at n = 5000000.
      const double logChance = std::lgamma(c.n + 1.0) - std::lgamma(k + 1.0) -
                               std::lgamma(c.n - k + 1.0) + k * std::log(c.p) +
                               (c.n - k) * std::log1p(-c.p);
      observed.push_back(seen.count(k) != 0 ? seen[k] : 0.0);
      expected.push_back(kDraws * std::exp(logChance));
      outside -= observed.back();
    }
    // Any draw outside lo..hi leaves outside above zero.
    EXPECT_EQ(outside, 0.0) << c.n << " " << c.p;
    const ChiSquared chi = ChiSquaredOf(observed, expected);
    EXPECT_LT(chi.value, CriticalValue(chi.degrees)) << c.n << " " << c.p;
  }
  ScriptedRandom unused;
  // p of 0 or 1, n of 0 and a NaN p are settled without a draw.
  EXPECT_EQ(DrawBinomial(10, 0.0, unused), 0);
  EXPECT_EQ(DrawBinomial(10, 1.0, unused), 10);
  EXPECT_EQ(DrawBinomial(0, 0.5, unused), 0);
  EXPECT_EQ(DrawBinomial(10, std::nan(""), unused), 0);
  EXPECT_EQ(unused.drawsTaken, 0);
}

TEST(ChannelSampler, ADegenerateSourceCannotHoldADrawForEver) {
  // A scripted source that only ever returns 0 would make a rejection method try for ever.
  ScriptedRandom zeros({}, 0.0);
  const std::int64_t large = DrawBinomial(1000000, 0.25, zeros);
  EXPECT_GE(large, 0);
  EXPECT_LE(large, 1000000);
  // With every draw 0, n = 20 and p = 0.1 must give 0.
  EXPECT_EQ(DrawBinomial(20, 0.1, zeros), 0);
}

TEST(ChannelSampler, TheSearchFindsTheFirstChannelNotBelowTheDraw) {
  ChannelDistribution p{};
  // P[k] = k / 4096 gives each channel an equal chance; a draw equal to P[k] lands in channel k.
  for (int k = 1; k <= kChannelCount; ++k) p[static_cast<std::size_t>(k)] = k / 4096.0;
  struct Case {
    double u;
    int channel;
  };
  const Case cases[] = {{0.0, 1},
                        {1.0 / 4096.0, 1},
                        {std::nextafter(1.0 / 4096.0, 1.0), 2},
                        {0.5, 2048},
                        {0.99999999, 4096}};
  // 0.5 equals P[2048] exactly, so it lands in channel 2048.
  for (const Case& c : cases) EXPECT_EQ(SearchChannel(p, c.u), c.channel) << c.u;

  // Piled up: P passes 1 at channel 100, which takes every draw above P[99].
  for (int k = 100; k <= kChannelCount; ++k) p[static_cast<std::size_t>(k)] = 1.25;
  EXPECT_EQ(SearchChannel(p, 0.99999999), 100);
  // A P that stays below 1 by rounding still puts the highest draws in channel 4096.
  for (int k = 1; k <= kChannelCount; ++k) p[static_cast<std::size_t>(k)] = 0.999999;
  EXPECT_EQ(SearchChannel(p, 0.9999995), 4096);
}

TEST(ChannelSampler, AChannelHoldsAtTheLargest32BitCount) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t before;
    std::int64_t added;
    std::int32_t after;
  };
  // AddCounts takes a channel number, so 4096 is element 4095; 10 plus 5000000000 holds at the
  // largest count.
  const Case cases[] = {
      {5, 3, 8}, {kMost - 1, 1, kMost}, {kMost, 1, kMost}, {10, 5000000000LL, kMost}};
  for (const Case& c : cases) {
    Histogram histogram{};
    histogram[4095] = c.before;
    AddCounts(histogram, 4096, c.added);
    EXPECT_EQ(histogram[4095], c.after) << c.before << " + " << c.added;
  }

  // Both ways saturate instead of wrapping round.
  ChannelDistribution p{};
  // P[1] = 1 sends every count to channel 1, so 5 counts onto kMost - 2 must stop at kMost.
  p.fill(1.0);
  p[0] = 0.0;
  for (const CountDrawing drawing : {CountDrawing::BySearch, CountDrawing::Multinomial}) {
    Histogram histogram{};
    histogram[0] = kMost - 2;
    ScriptedRandom random;
    DrawCounts(p, 5, histogram, random, drawing);
    EXPECT_EQ(histogram[0], kMost);
  }
}

TEST(ChannelSampler, DamagedChancesNeitherHangNorLoseTheCount) {
  ChannelDistribution p{};
  // Odd channels get 1/3, 0 or 2/3 in turn and even ones NaN, so P does not rise steadily.
  for (int k = 1; k <= kChannelCount; ++k)
    p[static_cast<std::size_t>(k)] = k % 2 == 0 ? std::nan("") : (k % 3) / 3.0;
  UniformRandomSource random(3);
  for (const CountDrawing drawing : {CountDrawing::BySearch, CountDrawing::Multinomial}) {
    Histogram histogram{};
    DrawCounts(p, 10000, histogram, random, drawing);
    // Every count must still land in some channel.
    EXPECT_EQ(TotalCounts(histogram), 10000);
  }
}

}  // namespace
