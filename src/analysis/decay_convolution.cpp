#include "analysis/decay_convolution.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "common/char_conv.h"

// Single-precision sums and products of two singles are rounded once, so float
// arithmetic below gives exactly the same expression worked out in double and rounded to
// single. (This file is built without contracting a * b + c into one rounding.)

namespace {

// Source channels taken through the targets together. Their damping steps do not depend
// on each other, so the processor overlaps them instead of waiting for one multiplication
// after the other; eight keep both of its arithmetic units busy.
constexpr std::size_t kSourcesPerPass = 8;

// Near 0 a decay leaves the processor's fast arithmetic: a product whose factor or result
// lies below the smallest normal single (about 1.2E-38) takes a slow path, about a
// hundred times slower, and a decay damped over hundreds of channels takes hundreds of
// steps through that range before it reaches 0 or settles on a value that damping no
// longer changes. A group goes through the targets together only while each of its
// sources stays at or above kNearZero; after that its sources go one by one
// (AddDecayingSource).
constexpr float kNearZero = 0x1p-120f;

constexpr std::uint32_t kSignBit = 0x80000000u;
// Adding this to a whole number below it, in double, rounds the number to an integer,
// ties to even.
constexpr double kRoundingOffset = 0x1p52;

// k * v rounded to single, for a damping factor k in 0..1, without the slow path. A
// subnormal single is a whole multiple m of 2^-149, held in its low bits; its product
// with k rounds to the same grid, round(k * m) multiples of 2^-149, worked out exactly in
// double. Sums need no such care: adding a subnormal single is fast.
float DampedNearZero(float k, float v) {
  if (std::fabs(v) >= std::numeric_limits<float>::min()) return k * v;
  const std::uint32_t bits = BitCast<std::uint32_t>(v);
  const double units = static_cast<double>(bits & ~kSignBit) * k;
  const auto rounded = static_cast<std::uint32_t>((units + kRoundingOffset) - kRoundingOffset);
  return BitCast<float>((bits & kSignBit) | rounded);
}

// Adds one source of value v, first reaching target 0, to convolution[0..targets - 1].
void AddDecayingSource(float v, float k, float* convolution, std::size_t targets) {
  for (std::size_t t = 0; t < targets && v != 0.0f; ++t) {
    convolution[t] = convolution[t] + v;
    const float next = DampedNearZero(k, v);
    if (next == v) {
      // Damping no longer changes it: the same value reaches every further target.
      for (++t; t < targets; ++t) convolution[t] = convolution[t] + v;
      return;
    }
    v = next;
  }
}

// How many damping steps keep every source of the group at or above kNearZero, near
// enough: k^steps x (the smallest) >= kNearZero, with a margin for the roundings.
std::size_t StepsAboveNearZero(const std::array<float, kSourcesPerPass>& v, float k) {
  float smallest = std::numeric_limits<float>::infinity();
  for (const float x : v)
    if (x != 0.0f) smallest = std::min(smallest, std::fabs(x));
  if (smallest < kNearZero || k == 0.0f) return 0;
  if (std::isinf(smallest) || k == 1.0f) return std::numeric_limits<std::size_t>::max();
  const double steps =
      std::log(static_cast<double>(smallest) / kNearZero) / -std::log(static_cast<double>(k));
  return static_cast<std::size_t>(std::max(0.0, 0.99 * steps - 1.0));
}

// Adds the contributions of the sources prompt[0..7] to convolution[0..targets - 1],
// where source s first reaches target s.
void AddSourceGroup(const float* prompt, float k, float* convolution, std::size_t targets) {
  std::array<float, kSourcesPerPass> v;
  std::copy(prompt, prompt + kSourcesPerPass, v.begin());
  std::size_t t = 0;
  // The first targets are reached by only some of the group.
  for (; t + 1 < kSourcesPerPass; ++t) {
    float sum = convolution[t];
    for (std::size_t s = 0; s <= t; ++s) {
      sum = sum + v[s];
      v[s] = k * v[s];
    }
    convolution[t] = sum;
  }
  for (std::size_t steps = StepsAboveNearZero(v, k); t < targets && steps > 0;
       steps = StepsAboveNearZero(v, k)) {
    for (const std::size_t end = t + std::min(steps, targets - t); t < end; ++t) {
      float sum = convolution[t];
      for (float& value : v) {
        sum = sum + value;
        value = k * value;
      }
      convolution[t] = sum;
    }
  }
  if (t == targets) return;

  // One source after the other through the remaining targets, which keeps each target's
  // order.
  for (const float value : v) AddDecayingSource(value, k, convolution + t, targets - t);
}

}  // namespace

void ConvolveDecay(std::span<const float> prompt, float k, std::span<float> convolution) {
  assert(convolution.size() == prompt.size());
  assert(k >= 0.0f && k <= 1.0f);
  std::fill(convolution.begin(), convolution.end(), 0.0f);
  const std::size_t n = prompt.size();
  std::size_t source = 0;
  for (; source + kSourcesPerPass <= n; source += kSourcesPerPass)
    AddSourceGroup(&prompt[source], k, &convolution[source], n - source);
  // The last few sources reach only the last few targets.
  for (; source < n; ++source)
    AddDecayingSource(prompt[source], k, &convolution[source], n - source);
}

void ConvolveDecayPlain(std::span<const float> prompt, float k, std::span<float> convolution) {
  assert(convolution.size() == prompt.size());
  std::fill(convolution.begin(), convolution.end(), 0.0f);
  for (std::size_t i = 0; i < prompt.size(); ++i) {
    float v = prompt[i];
    for (std::size_t j = i; j < prompt.size(); ++j) {
      convolution[j] = static_cast<float>(static_cast<double>(convolution[j]) + v);
      v = static_cast<float>(static_cast<double>(k) * v);
    }
  }
}
