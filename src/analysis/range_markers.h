#pragma once

#include <cstdint>
#include <string_view>

#include "session/session_record.h"

struct AnalysisState;

// The four range markers and the sums under the ranges.
//
// Each Set... first clamps its own marker to its bounds, then pushes the others outward
// from it until 1 <= BackgroundLow < BackgroundHigh < DecayLow < DecayHigh <= 4096 holds
// again: a marker after the changed one that is not above its predecessor becomes the
// predecessor + 1, one before it that is not below its successor the successor - 1.
// They expect the markers in that order on entry (LoadAnalysis sees to it).

enum class RangeMarker { BackgroundLow, BackgroundHigh, DecayLow, DecayHigh };

void SetBackgroundLow(AnalysisState& state, std::int32_t value);   // clamped to 1..4093
void SetBackgroundHigh(AnalysisState& state, std::int32_t value);  // clamped to 2..4094
void SetDecayLow(AnalysisState& state, std::int32_t value);        // clamped to 3..4095
void SetDecayHigh(AnalysisState& state, std::int32_t value);       // clamped to 4..4096

// The member of the family for `marker`.
void SetMarker(AnalysisState& state, RangeMarker marker, std::int32_t value);

// The marker's current value.
std::int32_t MarkerValue(const AnalysisState& state, RangeMarker marker);

// What a range entry's text does when it is committed (focus leaves it, or Enter): a
// whole number (ParseInteger, which ignores blanks around it) goes through the marker's
// Set... and is clamped there; text that is no number puts the marker just after its
// predecessor (BackgroundLow: 1), which keeps the order.
void CommitRangeEntry(AnalysisState& state, RangeMarker marker, std::string_view text);

// Raw counts in each range, both end channels included, with no background taken off.
// Formed in 64 bits: 4096 channels of a long acquisition can hold more than 2^31 counts.
struct RangeCountSums {
  std::int64_t promptInBackground = 0;
  std::int64_t decayInBackground = 0;
  std::int64_t promptInDecay = 0;
  std::int64_t decayInDecay = 0;
  bool operator==(const RangeCountSums&) const = default;
};

RangeCountSums RangeCounts(const AnalysisState& state);

// The sum of `counts` over channels first..last (first <= last, both in 1..4096).
std::int64_t SumOfChannels(const Histogram& counts, std::int32_t first, std::int32_t last);
