#pragma once

#include <cstdint>
#include <string_view>

// The built-in sample tables a supervisor chooses from: the sample systems (a fluorophore,
// the quencher nitromethane and a solvent, with default sample parameters), the solute
// spectra and the solvent spectra. Constant data; every row is 1-based. Session creation
// copies what a session needs into its record, so later changes here never alter a session
// file that already exists.
//
// Rows and wavelengths come from the program itself (the system list, a SystemEntry, a
// loop over 200..800 nm); one outside its table is a programming error, see
// common/checked_lookup.h.

struct SystemEntry {
  std::string_view Name;
  std::int32_t SoluteIndex;
  std::int32_t SolventIndex;
  float MolecularWeight;    // g/mol
  float SolutePercent;      // share of the weighed solute that counts, percent
  float AbsorptionScaling;  // factor on the solute absorption
  float QuantumYield;
  float Lifetime;         // unquenched, at 20 degC, ns
  float TemperatureMin;   // degC
  float TemperatureMax;   // degC
  float QuenchingFactor;  // L/mol
};

inline constexpr int kSoluteCount = 2;
inline constexpr int kSolventCount = 2;

// 2: the number of rows of the system table.
int SystemCount();

// Row 1..SystemCount(); any other row gives an entry of zeros with an empty name.
const SystemEntry& SystemRow(int row);

// Row 1..2; any other row gives an empty name.
std::string_view SoluteName(int row);
std::string_view SolventName(int row);

// Solute row 1..2 and wavelength 200..800 nm. Absorption is the molar absorption
// coefficient in L mol-1 cm-1; fluorescence is a shape whose 601 values add up to 1.
float SoluteAbsorption(int row, int wavelength);
float SoluteFluorescence(int row, int wavelength);

// Solvent row 1..2 and wavelength 200..800 nm: the absorbance, never above 2.0.
float SolventAbsorption(int row, int wavelength);
