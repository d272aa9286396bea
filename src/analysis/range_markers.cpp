/*
 * Keeps the four channel markers of the background and decay ranges in strict order, and sums
 * histogram counts over them. Each Set... clamps its own marker, then walks the neighbours outward
 * in chain order, so each adjustment sees the neighbour already moved. SetMarker and MarkerValue
 * dispatch on RangeMarker, and CommitRangeEntry turns an entry's text into a Set... call.
 * RangeCounts and the lifetime fit read the ranges through SumOfChannels.
 */
#include "analysis/range_markers.h"

#include <algorithm>
#include <optional>

#include "analysis/analysis_state.h"
#include "common/parse_integer.h"

namespace {
// Each marker keeps room for the markers after it.
constexpr std::int32_t kBackgroundLowMax = kLastChannel - 3;
constexpr std::int32_t kBackgroundHighMax = kLastChannel - 2;
constexpr std::int32_t kDecayLowMax = kLastChannel - 1;
}  // namespace

void SetBackgroundLow(AnalysisState& s, std::int32_t value) {
  s.BackgroundLow = std::clamp(value, kFirstChannel, kBackgroundLowMax);
  // Example: with markers 10, 20, 30, 40, SetBackgroundLow(25) moves BackgroundHigh from 20 to 26,
  // and DecayLow and DecayHigh stay. The upper clamp of kLastChannel - 3 leaves DecayHigh room at
  // kLastChannel.
  if (s.BackgroundHigh <= s.BackgroundLow) s.BackgroundHigh = s.BackgroundLow + 1;
  if (s.DecayLow <= s.BackgroundHigh) s.DecayLow = s.BackgroundHigh + 1;
  if (s.DecayHigh <= s.DecayLow) s.DecayHigh = s.DecayLow + 1;
}

void SetBackgroundHigh(AnalysisState& s, std::int32_t value) {
  s.BackgroundHigh = std::clamp(value, kFirstChannel + 1, kBackgroundHighMax);
  if (s.BackgroundLow >= s.BackgroundHigh) s.BackgroundLow = s.BackgroundHigh - 1;
  // With 10, 20, 30, 40, SetBackgroundHigh(35) keeps BackgroundLow at 10, moves DecayLow to 36 and
  // keeps DecayHigh at 40.
  if (s.DecayLow <= s.BackgroundHigh) s.DecayLow = s.BackgroundHigh + 1;
  if (s.DecayHigh <= s.DecayLow) s.DecayHigh = s.DecayLow + 1;
}

void SetDecayLow(AnalysisState& s, std::int32_t value) {
  s.DecayLow = std::clamp(value, kFirstChannel + 2, kDecayLowMax);
  // Predecessors are pulled down starting with the nearest one, and the lower clamp of
  // kFirstChannel + 2 leaves room for both background markers.
  if (s.BackgroundHigh >= s.DecayLow) s.BackgroundHigh = s.DecayLow - 1;
  if (s.BackgroundLow >= s.BackgroundHigh) s.BackgroundLow = s.BackgroundHigh - 1;
  if (s.DecayHigh <= s.DecayLow) s.DecayHigh = s.DecayLow + 1;
}

void SetDecayHigh(AnalysisState& s, std::int32_t value) {
  s.DecayHigh = std::clamp(value, kFirstChannel + 3, kLastChannel);
  if (s.DecayLow >= s.DecayHigh) s.DecayLow = s.DecayHigh - 1;
  if (s.BackgroundHigh >= s.DecayLow) s.BackgroundHigh = s.DecayLow - 1;
  if (s.BackgroundLow >= s.BackgroundHigh) s.BackgroundLow = s.BackgroundHigh - 1;
}

void SetMarker(AnalysisState& state, RangeMarker marker, std::int32_t value) {
  switch (marker) {
    case RangeMarker::BackgroundLow:
      return SetBackgroundLow(state, value);
    case RangeMarker::BackgroundHigh:
      return SetBackgroundHigh(state, value);
    case RangeMarker::DecayLow:
      return SetDecayLow(state, value);
    case RangeMarker::DecayHigh:
      return SetDecayHigh(state, value);
  }
}

std::int32_t MarkerValue(const AnalysisState& state, RangeMarker marker) {
  switch (marker) {
    case RangeMarker::BackgroundLow:
      return state.BackgroundLow;
    case RangeMarker::BackgroundHigh:
      return state.BackgroundHigh;
    case RangeMarker::DecayLow:
      return state.DecayLow;
    case RangeMarker::DecayHigh:
      break;
  }
  // DecayHigh breaks out to this return, which also covers any value outside the four enumerators.
  return state.DecayHigh;
}

void CommitRangeEntry(AnalysisState& state, RangeMarker marker, std::string_view text) {
  if (const std::optional<std::int32_t> value = ParseInteger(text)) {
    SetMarker(state, marker, *value);
    return;
  }
  // The marker is set here without a Set... call, and the others stay where they are. Predecessor
  // + 1 is at most the marker's old value, so the order that held on entry still holds.
  switch (marker) {
    case RangeMarker::BackgroundLow:
      state.BackgroundLow = kFirstChannel;
      return;
    case RangeMarker::BackgroundHigh:
      state.BackgroundHigh = state.BackgroundLow + 1;
      return;
    case RangeMarker::DecayLow:
      state.DecayLow = state.BackgroundHigh + 1;
      return;
    case RangeMarker::DecayHigh:
      state.DecayHigh = state.DecayLow + 1;
      return;
  }
}

// The sum is 0 when first exceeds last.
std::int64_t SumOfChannels(const Histogram& counts, std::int32_t first, std::int32_t last) {
  std::int64_t sum = 0;
  for (std::int32_t c = first; c <= last; ++c) sum += counts[At(c)];
  return sum;
}

RangeCountSums RangeCounts(const AnalysisState& s) {
  return {SumOfChannels(s.Prompt, s.BackgroundLow, s.BackgroundHigh),
          SumOfChannels(s.Decay, s.BackgroundLow, s.BackgroundHigh),
          SumOfChannels(s.Prompt, s.DecayLow, s.DecayHigh),
          SumOfChannels(s.Decay, s.DecayLow, s.DecayHigh)};
}
