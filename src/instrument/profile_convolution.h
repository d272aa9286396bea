#pragma once

#include <array>
#include <cstddef>
#include <span>

// The expected distribution of detected photons over channels -4095..4096: channels
// 1..4096 are the analyser's window, the others lie before it and only their tails reach
// into the window.
inline constexpr int kFirstProfileChannel = -4095;
inline constexpr int kLastProfileChannel = 4096;
inline constexpr int kProfileLength = kLastProfileChannel - kFirstProfileChannel + 1;  // 8192
using TimeProfile = std::array<float, kProfileLength>;

constexpr std::size_t ProfileIndex(int channel) {
  return static_cast<std::size_t>(channel - kFirstProfileChannel);
}

// Spreads a profile over time by a binned shape: for every channel i from -4095 to 4096,
// and for it every bin j from 1 to bins.size() with i + j - 1 <= 4096, adds
// bins[j] x profile[i] to result[i + j - 1] in single precision. `result` must start
// cleared.
void ConvolveDense(const TimeProfile& profile, std::span<const float> bins, TimeProfile& result);

// The same sums, visiting only the non-zero channels of the profile and the non-zero
// bins. Each result channel receives the same products in the same order as from
// ConvolveDense, and a skipped product is a zero that would not change the sum, so for
// finite values both give the same floats. The detector responses are mostly zeros and
// a placed decay starts part way along the profile, so this does a small part of the work.
void ConvolveSparse(const TimeProfile& profile, std::span<const float> bins, TimeProfile& result);
