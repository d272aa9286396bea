#include "analysis/decay_convolution.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

std::vector<std::uint32_t> Bits(const std::vector<float>& values) {
  std::vector<std::uint32_t> bits;
  for (const float v : values) bits.push_back(std::bit_cast<std::uint32_t>(v));
  return bits;
}

TEST(ConvolveDecay, SmallCaseIsThePromptDampedChannelByChannel) {
  const std::vector<float> prompt = {10.0f, 0.0f, 4.0f, -1.0f};
  std::vector<float> convolution(prompt.size(), 99.0f);
  ConvolveDecay(prompt, 0.5f, convolution);
  EXPECT_EQ(convolution, (std::vector<float>{10.0f, 5.0f, 6.5f, 2.25f}));
}

// Prompts of different make: background noise around 0 with peaks and exact zeros; a
// few peaks on exact zeros, whose sums fall to 0 before the first peak and in the far
// tails; and values near 1E-22 of both signs, whose sums lie near the smallest a tiny
// contribution can no longer change.
std::vector<float> MakePrompt(int kind, std::size_t length, std::mt19937& generator) {
  std::uniform_real_distribution<float> noise(-3.0f, 3.0f);
  std::uniform_int_distribution<int> counts(0, 30000);
  std::vector<float> prompt(length, 0.0f);
  for (std::size_t i = 0; i < length; ++i) {
    switch (kind) {
      case 0:
        prompt[i] = i % 37 == 5 ? static_cast<float>(counts(generator)) : noise(generator);
        if (i % 11 == 3) prompt[i] = 0.0f;
        break;
      case 1:
        if (i % 97 == 40) prompt[i] = static_cast<float>(counts(generator));
        break;
      default:
        prompt[i] = noise(generator) * 1.0E-22f;
        break;
    }
  }
  return prompt;
}

// The fast form takes sources in groups and finishes decays near 0 one source at a time,
// damping subnormal values by hand; every single it produces must equal the plain loop's, whatever
// the lengths (groups and leftovers), the signs, and the decay factor, including factors that carry
// the decays through the subnormal singles (0.5 makes every other rounding there a tie) to 0 or to
// a value damping no longer changes.
TEST(ConvolveDecay, FastFormEqualsThePlainLoopBitForBit) {
  std::mt19937 generator(2024);
  const float factors[] = {0.5f, 0.75f, 0.9048374f, 0.99f, 0.9999f,
                           1.0f, 0.01f, 2.0E-22f,   0.0f,  0.3333333f};
  const std::size_t lengths[] = {1, 2, 7, 8, 9, 15, 16, 17, 100, 333, 1000};
  for (int kind = 0; kind < 3; ++kind) {
    for (const std::size_t length : lengths) {
      const std::vector<float> prompt = MakePrompt(kind, length, generator);
      for (const float k : factors) {
        std::vector<float> fast(length);
        std::vector<float> plain(length);
        ConvolveDecay(prompt, k, fast);
        ConvolveDecayPlain(prompt, k, plain);
        ASSERT_EQ(Bits(fast), Bits(plain))
            << "kind " << kind << ", length " << length << ", k " << k;
      }
    }
  }
}

TEST(ConvolveDecay, TinyValuesRoundToTheSubnormalSpacingLikeSingleArithmetic) {
  // Odd multiples of the smallest subnormal halved: every damping step is a tie.
  const float smallest = std::numeric_limits<float>::denorm_min();
  std::vector<float> prompt(40);
  for (std::size_t i = 0; i < prompt.size(); ++i)
    prompt[i] = (i % 2 == 0 ? 1.0f : -1.0f) * smallest * static_cast<float>(2 * i + 1) +
                (i % 9 == 0 ? 1.0E-30f : 0.0f);
  for (const float k : {0.5f, 0.75f, 1.0f}) {
    std::vector<float> fast(prompt.size());
    std::vector<float> plain(prompt.size());
    ConvolveDecay(prompt, k, fast);
    ConvolveDecayPlain(prompt, k, plain);
    EXPECT_EQ(Bits(fast), Bits(plain)) << k;
  }
}

}  // namespace
