#pragma once

#include <span>

// The compiled-in spectra of the sample tables, written by tools/make_sample_spectra.py
// into sample_spectra_data.cpp. Each band holds the non-zero values of one spectrum, 1 nm
// apart from `firstNm` on; the spectrum is zero outside it. Read them through
// sample_tables.h, which checks rows and wavelengths.
struct SpectrumBand {
  int firstNm;
  std::span<const float> values;
};

extern const SpectrumBand kFluorophore1Absorption;
extern const SpectrumBand kFluorophore1Fluorescence;
extern const SpectrumBand kFluorophore2Absorption;
extern const SpectrumBand kFluorophore2Fluorescence;
extern const SpectrumBand kTolueneAbsorption;
extern const SpectrumBand kTriacetinAbsorption;
