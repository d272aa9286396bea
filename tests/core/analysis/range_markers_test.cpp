/*
 * Checks the four range markers through CommitRangeEntry, which reads typed text, and SetMarker,
 * which takes a number, then the count sums RangeCounts takes over the ranges. Each marker case
 * starts from a known set of markers and applies one change. Afterwards MarkersInOrder must hold,
 * so every marker stays in 1..4096 and strictly above the one before it. The sums tests put counts
 * in Prompt and Decay and compare the totals.
 */
#include "analysis/range_markers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "analysis/analysis_state.h"
#include "marker_helpers.h"

namespace {

constexpr Markers kFresh = {1, 2, 3, 4};
// kSpread leaves gaps between markers, so a case can show which neighbours a change pushes and
// which it leaves alone.
constexpr Markers kSpread = {10, 20, 30, 40};

TEST(RangeMarkers, CommittedEntriesClampAndPushTheOtherMarkers) {
  struct Case {
    Markers before;
    RangeMarker marker;
    const char* text;
    Markers after;
  };
  // Worked cases: BackgroundLow at 5000 is held to 4093 so the three markers above fit at 4094 to
  // 4096, and DecayHigh at 5 pushes the others down to 2, 3, 4. Text that does not read as a whole
  // number, such as "1.5", "50 x" or "2147483648", puts the marker one past its predecessor:
  // BackgroundHigh goes to 10 + 1 = 11. An empty BackgroundLow, which has no predecessor, goes to
  // 1.
  const Case cases[] = {
      {kFresh, RangeMarker::BackgroundLow, "100", {100, 101, 102, 103}},
      {kSpread, RangeMarker::BackgroundHigh, "35", {10, 35, 36, 40}},
      {kSpread, RangeMarker::DecayHigh, "5", {2, 3, 4, 5}},
      {kSpread, RangeMarker::DecayHigh, "9999", {10, 20, 30, 4096}},
      {kSpread, RangeMarker::BackgroundLow, "0", {1, 20, 30, 40}},
      {kSpread, RangeMarker::BackgroundLow, "-7", {1, 20, 30, 40}},
      {kSpread, RangeMarker::BackgroundLow, "5000", {4093, 4094, 4095, 4096}},
      {kSpread, RangeMarker::BackgroundHigh, "1", {1, 2, 30, 40}},
      {kSpread, RangeMarker::DecayLow, "15", {10, 14, 15, 40}},
      {kSpread, RangeMarker::DecayLow, "5", {3, 4, 5, 40}},
      {kSpread, RangeMarker::DecayLow, "4096", {10, 20, 4095, 4096}},
      {kSpread, RangeMarker::DecayHigh, "-2147483648", {1, 2, 3, 4}},
      {kSpread, RangeMarker::DecayHigh, "  +50", {10, 20, 30, 50}},
      // A blank pasted along after the number is no reason to drop it.
      {kSpread, RangeMarker::DecayLow, "25 ", {10, 20, 25, 40}},
      {kSpread, RangeMarker::DecayHigh, "\t50\t", {10, 20, 30, 50}},
      // Text that is no number puts the marker just after its predecessor.
      {kSpread, RangeMarker::DecayLow, "abc", {10, 20, 21, 40}},
      {kSpread, RangeMarker::BackgroundLow, "", {1, 20, 30, 40}},
      {kSpread, RangeMarker::BackgroundHigh, "1.5", {10, 11, 30, 40}},
      {kSpread, RangeMarker::DecayHigh, "50 x", {10, 20, 30, 31}},
      {kSpread, RangeMarker::DecayHigh, "2147483648", {10, 20, 30, 31}},
  };
  // One state serves every case; SetMarkers overwrites all four markers first, so no case depends
  // on the one before.
  auto state = std::make_unique<AnalysisState>();
  for (const Case& c : cases) {
    SetMarkers(*state, c.before);
    CommitRangeEntry(*state, c.marker, c.text);
    EXPECT_EQ(MarkersOf(*state), c.after) << '"' << c.text << '"';
    EXPECT_TRUE(MarkersInOrder(*state));
  }
}

TEST(RangeMarkers, EveryValueOfEveryMarkerKeepsTheOrder) {
  auto state = std::make_unique<AnalysisState>();
  const RangeMarker markers[] = {RangeMarker::BackgroundLow, RangeMarker::BackgroundHigh,
                                 RangeMarker::DecayLow, RangeMarker::DecayHigh};
  const std::int32_t values[] = {std::numeric_limits<std::int32_t>::min(),
                                 -1,
                                 0,
                                 1,
                                 2,
                                 3,
                                 4,
                                 2048,
                                 4093,
                                 4094,
                                 4095,
                                 4096,
                                 4097,
                                 std::numeric_limits<std::int32_t>::max()};
  for (const RangeMarker marker : markers) {
    for (const std::int32_t value : values) {
      for (const Markers& start : {kFresh, kSpread, Markers{4093, 4094, 4095, 4096}}) {
        SetMarkers(*state, start);
        SetMarker(*state, marker, value);
        EXPECT_TRUE(MarkersInOrder(*state)) << value;
        // Only in-range values are checked for nearness, since a marker's own bounds hold it at
        // most three away: DecayHigh set to 1 must sit at 4 above three lower markers, and
        // BackgroundLow set to 4096 sits at 4093.
        if (value >= 1 && value <= 4096) {
          // The marker itself moves no further than its own bounds ask.
          const std::int32_t own = MarkerValue(*state, marker);
          EXPECT_LE(std::abs(own - value), 3) << value;
        }
      }
    }
  }
}

// Both ends of each range count. The 7 at 5 lies on BackgroundLow, and the 3 and 4 at 30 and 40
// lie on the decay ends, giving the two sevens. Moving every marker one step inward leaves each
// sum at zero.
TEST(RangeMarkers, CountSumsIncludeBothEndChannels) {
  auto state = std::make_unique<AnalysisState>();
  state->Decay[At(5)] = 7;
  state->Prompt[At(30)] = 3;
  state->Prompt[At(40)] = 4;
  SetMarkers(*state, {5, 6, 30, 40});
  EXPECT_EQ(RangeCounts(*state), (RangeCountSums{0, 7, 7, 0}));
  SetMarkers(*state, {6, 7, 31, 39});
  EXPECT_EQ(RangeCounts(*state), (RangeCountSums{0, 0, 0, 0}));
}

// The sums are 64-bit: two background entries of the largest int32 already exceed int32, and the
// decay range 3..4096 holds 4094 entries.
TEST(RangeMarkers, CountSumsOfALongAcquisitionDoNotWrap) {
  auto state = std::make_unique<AnalysisState>();
  state->Prompt.fill(std::numeric_limits<std::int32_t>::max());
  state->Decay.fill(1 << 30);
  SetMarkers(*state, {1, 2, 3, 4096});
  const RangeCountSums sums = RangeCounts(*state);
  EXPECT_EQ(sums.promptInBackground, 2 * std::int64_t{2147483647});
  EXPECT_EQ(sums.promptInDecay, 4094 * std::int64_t{2147483647});
  EXPECT_EQ(sums.decayInDecay, 4094 * (std::int64_t{1} << 30));
}

}  // namespace
