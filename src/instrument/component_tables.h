#pragma once

#include <cstdint>
#include <string_view>

// The photon counter's interchangeable parts: lamps, filters and detectors. Fixed data,
// built by rule; only row numbers are ever stored. Rows are 1-based and the settings panel
// lists the names in row order, so list position = row - 1.
//
// Spectra are read at whole wavelengths 200..800 nm. Time shapes are read at steps of the
// base time grid (one channel at the 50 ns range with multiplier 1, 0.01132 ns), step 1
// first. Every accessor checks its row and its wavelength or step: one outside the table is
// a programming error (see common/checked_lookup.h) and gives 0 or an empty name.

struct LampTable {
  static constexpr int kProfileSteps = 200;

  static int Count();  // 8
  static std::string_view Name(int row);
  static std::int32_t MinFrequency(int row);  // kHz
  static std::int32_t MaxFrequency(int row);  // kHz
  // Relative photon output per pulse.
  static float Intensity(int row);
  // Relative spectral output; each row adds up to 1.
  static float Spectrum(int row, int wavelength);
  // Pulse shape, steps 1..200; each row adds up to 1.
  static float TimeProfile(int row, int step);
};

struct FilterTable {
  static int Count();  // 5
  static std::string_view Name(int row);
  // Fraction transmitted, 0..1.
  static float Transmission(int row, int wavelength);
};

struct DetectorTable {
  static constexpr int kResponseSteps = 1000;

  static int Count();  // 3
  static std::string_view Name(int row);
  static float DarkRate(int row);     // counts per second while on
  static float TransitTime(int row);  // ns, added to the cable delay
  // Relative spectral sensitivity.
  static float Response(int row, int wavelength);
  // Single-photon timing response, steps 1..1000, in percent: each row adds up to about
  // 100, a late secondary block included.
  static float TimeResponse(int row, int step);
};
