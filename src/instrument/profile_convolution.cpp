/*
 * Spreads a time profile by a binned shape in two ways. ConvolveSparse groups the shape's non-zero
 * bins into runs and visits only non-zero profile channels, taking the runs in ascending bin
 * order, so each result channel gets the same products in the same order as ConvolveDense's full
 * double loop.
 */
#include "instrument/profile_convolution.h"

#include <algorithm>
#include <cassert>

namespace {

// A run of consecutive non-zero bins, 1-based and inclusive.
struct BinRun {
  int first = 0;
  int last = 0;
};

// The longest shape has 1000 bins, and at most every other bin starts a run.
constexpr std::size_t kMostBins = 1000;
constexpr std::size_t kMostRuns = kMostBins / 2;

struct BinRuns {
  std::array<BinRun, kMostRuns> runs{};
  std::size_t count = 0;
};

// One pass over bins 1..size: a non-zero bin right after the last run's end extends that run, and
// any other non-zero bin starts a new one. For bins {0, 2, 3, 0, 5} this gives runs 2..3 and 5..5;
// an empty or all-zero shape gives no runs.
BinRuns NonZeroRuns(std::span<const float> bins) {
  assert(bins.size() <= kMostBins);
  BinRuns found;
  const int size = static_cast<int>(bins.size());
  for (int j = 1; j <= size; ++j) {
    if (bins[static_cast<std::size_t>(j - 1)] == 0.0f) continue;
    if (found.count > 0 && found.runs[found.count - 1].last == j - 1) {
      found.runs[found.count - 1].last = j;
      continue;
    }
    found.runs[found.count++] = BinRun{j, j};
  }
  return found;
}

}  // namespace

void ConvolveDense(const TimeProfile& profile, std::span<const float> bins, TimeProfile& result) {
  const int binCount = static_cast<int>(bins.size());
  for (int i = kFirstProfileChannel; i <= kLastProfileChannel; ++i) {
    const float value = profile[ProfileIndex(i)];
    for (int j = 1; j <= binCount && i + j - 1 <= kLastProfileChannel; ++j)
      result[ProfileIndex(i + j - 1)] += bins[static_cast<std::size_t>(j - 1)] * value;
  }
}

void ConvolveSparse(const TimeProfile& profile, std::span<const float> bins, TimeProfile& result) {
  const BinRuns nonZero = NonZeroRuns(bins);
  for (int i = kFirstProfileChannel; i <= kLastProfileChannel; ++i) {
    const float value = profile[ProfileIndex(i)];
    if (value == 0.0f) continue;
    for (std::size_t r = 0; r < nonZero.count; ++r) {
      const BinRun run = nonZero.runs[r];
      // Cuts the run so i + j - 1 never passes 4096: for i = 4090 and a run 5..20, last becomes 7.
      const int last = std::min(run.last, kLastProfileChannel - i + 1);
      for (int j = run.first; j <= last; ++j)
        result[ProfileIndex(i + j - 1)] += bins[static_cast<std::size_t>(j - 1)] * value;
    }
  }
}
