#pragma once

#include <array>

// The fixed glassware and quencher choices of the two preparation screens. Item texts are
// UTF-8 ("µ" is two bytes). Lookups take an index as it may come from a session file and
// answer out-of-range indices with the value the screens have always used for them.

inline constexpr int kFlaskCount = 5;
inline constexpr std::array<const char*, kFlaskCount> kFlaskItems = {"5 ml", "10 ml", "25 ml",
                                                                     "50 ml", "100 ml"};

inline constexpr int kAliquotCount = 8;
inline constexpr std::array<const char*, kAliquotCount> kAliquotItems = {
    "25 µl", "50 µl", "75 µl", "100 µl", "125 µl", "150 µl", "175 µl", "200 µl"};

inline constexpr int kQuencherVolumeCount = 11;
inline constexpr std::array<const char*, kQuencherVolumeCount> kQuencherVolumeItems = {
    "0 µl",   "25 µl",  "50 µl",  "75 µl",  "100 µl", "125 µl",
    "150 µl", "175 µl", "200 µl", "225 µl", "250 µl"};

inline constexpr int kQuencherStrengthCount = 3;
inline constexpr std::array<const char*, kQuencherStrengthCount> kQuencherStrengthItems = {
    "Q", "Q / 10", "Q / 100"};

// Flasks may be overfilled by a fifth of their size; any other index is taken as 6.0 ml.
float LargestFill(int flaskIndex);

// The pipetted stock aliquot in litres, 25 ul steps from index 0; 0 for any other index.
float AliquotLitres(int aliquotIndex);

// The pipetted quencher volume in litres: index i is i x 25 ul; 0 for index 0 and any
// index outside 1..10.
float QuencherVolumeLitres(int volumeIndex);

// How far the chosen quencher was diluted by volume: 1, 10.0 or 100.0 for "Q", "Q / 10"
// and "Q / 100"; any other index is taken as pure quencher.
double QuencherStrengthDivisor(int strengthIndex);
