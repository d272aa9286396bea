/*
 * Serves the built-in sample data by 1-based row: the two sample systems, the solute and solvent
 * names, and spectrum values per wavelength read from the compiled-in bands. Every lookup first
 * checks its row through LookupInRange, and each spectrum lookup also checks its wavelength. A
 * failed check gives an empty result (kNoSystem, an empty name or 0.0) instead of reading out of
 * range.
 */
#include "session/sample_tables.h"

#include <array>

#include "common/checked_lookup.h"
#include "session/sample_spectra_data.h"
#include "session/session_record.h"

namespace {

// In SystemEntry field order, both systems use solute row 1. They differ in solvent row (1 and 2),
// lifetime and quenching factor.
constexpr std::array<SystemEntry, 2> kSystemTable{{
    {"Anthracence/nitromethane in Toluene", 1, 1, 276.33f, 100.0f, 1.0f, 1.0f, 3.07f, 20.0f, 20.0f,
     22.1f},
    {"Anthracence/nitromethane in Triacetin", 1, 2, 276.33f, 100.0f, 1.0f, 1.0f, 3.94f, 20.0f,
     20.0f, 4.29f},
}};

constexpr SystemEntry kNoSystem{"", 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

constexpr std::array<std::string_view, kSoluteCount> kSoluteNames{"Fluorophore-1", "Fluorophore-2"};
constexpr std::array<std::string_view, kSolventCount> kSolventNames{"Toluene", "Triacetin"};

const std::array<const SpectrumBand*, kSoluteCount> kSoluteAbsorptions{&kFluorophore1Absorption,
                                                                       &kFluorophore2Absorption};
const std::array<const SpectrumBand*, kSoluteCount> kSoluteFluorescences{
    &kFluorophore1Fluorescence, &kFluorophore2Fluorescence};
const std::array<const SpectrumBand*, kSolventCount> kSolventAbsorptions{&kTolueneAbsorption,
                                                                         &kTriacetinAbsorption};

// && stops early, so the wavelength is not checked once the row has failed.
bool ValidSpectrumArguments(const char* table, int row, int rowCount, int wavelength) {
  return LookupInRange(table, row, 1, rowCount) &&
         LookupInRange("wavelength", wavelength, kSpectrumFirstNm, kSpectrumLastNm);
}

// Outside its stored band a spectrum is zero. For a band from 250 nm with 100 values, 249 nm gives
// index -1 and 350 nm gives index 100, both 0.0, while 349 nm reads the last value.
float BandValue(const SpectrumBand& band, int wavelength) {
  const int index = wavelength - band.firstNm;
  if (index < 0 || index >= static_cast<int>(band.values.size())) return 0.0f;
  return band.values[static_cast<std::size_t>(index)];
}

// Every table array holds two bands, matching kSoluteCount and kSolventCount, so one function
// serves all three spectra. Row 1 reads bands[0].
float SpectrumValue(const char* table, const std::array<const SpectrumBand*, 2>& bands, int row,
                    int wavelength) {
  if (!ValidSpectrumArguments(table, row, static_cast<int>(bands.size()), wavelength)) return 0.0f;
  return BandValue(*bands[static_cast<std::size_t>(row - 1)], wavelength);
}

}  // namespace

int SystemCount() {
  return static_cast<int>(kSystemTable.size());
}

const SystemEntry& SystemRow(int row) {
  if (!LookupInRange("system row", row, 1, SystemCount())) return kNoSystem;
  return kSystemTable[static_cast<std::size_t>(row - 1)];
}

std::string_view SoluteName(int row) {
  if (!LookupInRange("solute row", row, 1, kSoluteCount)) return {};
  return kSoluteNames[static_cast<std::size_t>(row - 1)];
}

std::string_view SolventName(int row) {
  if (!LookupInRange("solvent row", row, 1, kSolventCount)) return {};
  return kSolventNames[static_cast<std::size_t>(row - 1)];
}

float SoluteAbsorption(int row, int wavelength) {
  return SpectrumValue("solute row", kSoluteAbsorptions, row, wavelength);
}

float SoluteFluorescence(int row, int wavelength) {
  return SpectrumValue("solute row", kSoluteFluorescences, row, wavelength);
}

float SolventAbsorption(int row, int wavelength) {
  return SpectrumValue("solvent row", kSolventAbsorptions, row, wavelength);
}
