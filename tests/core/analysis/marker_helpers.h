#pragma once

#include <array>
#include <cstdint>

#include "analysis/analysis_state.h"

// The four range markers in order: background low and high, decay low and high.
using Markers = std::array<std::int32_t, 4>;

inline Markers MarkersOf(const AnalysisState& s) {
  return {s.BackgroundLow, s.BackgroundHigh, s.DecayLow, s.DecayHigh};
}

inline void SetMarkers(AnalysisState& s, const Markers& m) {
  s.BackgroundLow = m[0];
  s.BackgroundHigh = m[1];
  s.DecayLow = m[2];
  s.DecayHigh = m[3];
}
