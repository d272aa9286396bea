/*
 * Maps glassware and quencher list indices to their physical quantities. Every lookup first checks
 * the index with InRange and, for an index outside the table, gives a fixed fallback instead of
 * reading past the array.
 */
#include "preparation/preparation_tables.h"

namespace {
// Litre volumes are single-precision constants, as the concentration formulas expect.
constexpr std::array<float, kFlaskCount> kLargestFill = {6.0f, 12.0f, 30.0f, 60.0f, 120.0f};
constexpr float kUnknownFlaskLargestFill = 6.0f;
// Entry i is (i + 1) x 25 ul, so index 3 gives 0.000100 litres (100 ul).
constexpr std::array<float, kAliquotCount> kAliquotLitres = {
    0.000025f, 0.000050f, 0.000075f, 0.000100f, 0.000125f, 0.000150f, 0.000175f, 0.000200f};
constexpr std::array<float, kQuencherVolumeCount> kQuencherLitres = {
    0.0f,      0.000025f, 0.000050f, 0.000075f, 0.000100f, 0.000125f,
    0.000150f, 0.000175f, 0.000200f, 0.000225f, 0.000250f};

constexpr bool InRange(int index, int count) {
  return index >= 0 && index < count;
}
}  // namespace

float LargestFill(int flaskIndex) {
  // Index 2 gives 30.0, the 25 ml flask plus a fifth. An index of -1 or 5 gives 6.0, the same as
  // the smallest flask.
  if (!InRange(flaskIndex, kFlaskCount)) return kUnknownFlaskLargestFill;
  return kLargestFill[static_cast<std::size_t>(flaskIndex)];
}

float AliquotLitres(int aliquotIndex) {
  if (!InRange(aliquotIndex, kAliquotCount)) return 0.0f;
  return kAliquotLitres[static_cast<std::size_t>(aliquotIndex)];
}

float QuencherVolumeLitres(int volumeIndex) {
  if (!InRange(volumeIndex, kQuencherVolumeCount)) return 0.0f;
  return kQuencherLitres[static_cast<std::size_t>(volumeIndex)];
}

// Index 1 gives 10 and index 2 gives 100. Index 0 and every other value give 1.
double QuencherStrengthDivisor(int strengthIndex) {
  if (strengthIndex == 1) return 10.0;
  if (strengthIndex == 2) return 100.0;
  return 1.0;
}
