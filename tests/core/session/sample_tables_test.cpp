/*
 * Tests of the fixed sample tables. They cover the two system rows and their defaults, the solute
 * and solvent names, and the spectra looked up by row and whole nanometre from kSpectrumFirstNm to
 * kSpectrumLastNm, with 200 and 800 both valid. Small wrappers bind a row so that table-driven
 * cases can hold a plain function pointer. The checks pin exact telling values, where each band is
 * non-zero and where it peaks, the four absorption maxima of fluorophore 1, fluorescence adding up
 * to one, the solvents' flat start, and the handling of rows or wavelengths outside the tables.
 */
#include "session/sample_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "session/session_record.h"

namespace {

using SpectrumLookup = float (*)(int nm);

// SpectrumLookup takes only a wavelength, so each wrapper fixes the table row.
float Absorption1(int nm) {
  return SoluteAbsorption(1, nm);
}
float Fluorescence1(int nm) {
  return SoluteFluorescence(1, nm);
}
float Absorption2(int nm) {
  return SoluteAbsorption(2, nm);
}
float Fluorescence2(int nm) {
  return SoluteFluorescence(2, nm);
}
float Toluene(int nm) {
  return SolventAbsorption(1, nm);
}
float Triacetin(int nm) {
  return SolventAbsorption(2, nm);
}

TEST(SystemTable, HoldsTheTwoSystemsInRowOrder) {
  ASSERT_EQ(SystemCount(), 2);
  EXPECT_EQ(SystemRow(1).Name, "Anthracence/nitromethane in Toluene");
  EXPECT_EQ(SystemRow(2).Name, "Anthracence/nitromethane in Triacetin");
}

TEST(SystemTable, RowsHoldTheirDefaultsAsSingles) {
  // EXPECT_EQ compares floats exactly. The defaults must be the very singles the float literals
  // give, not merely near them.
  const SystemEntry& toluene = SystemRow(1);
  EXPECT_EQ(toluene.SoluteIndex, 1);
  EXPECT_EQ(toluene.SolventIndex, 1);
  EXPECT_EQ(toluene.MolecularWeight, 276.33f);
  EXPECT_EQ(toluene.SolutePercent, 100.0f);
  EXPECT_EQ(toluene.AbsorptionScaling, 1.0f);
  EXPECT_EQ(toluene.QuantumYield, 1.0f);
  EXPECT_EQ(toluene.Lifetime, 3.07f);
  EXPECT_EQ(toluene.TemperatureMin, 20.0f);
  EXPECT_EQ(toluene.TemperatureMax, 20.0f);
  EXPECT_EQ(toluene.QuenchingFactor, 22.1f);

  const SystemEntry& triacetin = SystemRow(2);
  EXPECT_EQ(triacetin.SoluteIndex, 1);
  EXPECT_EQ(triacetin.SolventIndex, 2);
  EXPECT_EQ(triacetin.MolecularWeight, 276.33f);
  EXPECT_EQ(triacetin.Lifetime, 3.94f);
  EXPECT_EQ(triacetin.QuenchingFactor, 4.29f);
}

TEST(SampleTables, NamesTheSolutesAndSolvents) {
  EXPECT_EQ(SoluteName(1), "Fluorophore-1");
  EXPECT_EQ(SoluteName(2), "Fluorophore-2");
  EXPECT_EQ(SolventName(1), "Toluene");
  EXPECT_EQ(SolventName(2), "Triacetin");
}

struct TellingValue {
  SpectrumLookup spectrum;
  int nm;
  float value;
};

// Each value is compared bit for bit, so any change to a stored number shows up.
TEST(SampleTables, HoldEveryTellingValueExactly) {
  const TellingValue values[] = {
      {Absorption1, 327, 9500.0f},     {Absorption1, 342, 22072.0f},
      {Absorption1, 359, 32240.0f},    {Absorption1, 379, 29900.0f},
      {Absorption1, 318, 584.0f},      {Absorption1, 393, 40.0f},
      {Fluorescence1, 378, 0.023703f}, {Fluorescence1, 400, 0.025960f},
      {Fluorescence1, 424, 0.013019f}, {Fluorescence1, 450, 0.0038462f},
      {Absorption2, 293, 12016.01f},   {Absorption2, 300, 7930.26f},
      {Absorption2, 325, 259.81f},     {Fluorescence2, 321, 0.018874f},
      {Fluorescence2, 335, 0.019740f}, {Fluorescence2, 400, 0.0016553f},
      {Toluene, 280, 1.75924f},        {Toluene, 290, 0.3267f},
      {Toluene, 300, 0.12322f},        {Toluene, 350, 0.01328f},
      {Toluene, 398, 0.00102f},        {Triacetin, 260, 1.23692f},
      {Triacetin, 280, 0.5784f},       {Triacetin, 300, 0.37686f},
      {Triacetin, 350, 0.07206f},      {Triacetin, 400, 0.00476f},
  };
  for (const auto& telling : values)
    EXPECT_EQ(telling.spectrum(telling.nm), telling.value) << telling.nm << " nm";
}

struct BandShape {
  const char* name;
  SpectrumLookup spectrum;
  int firstNonZero;
  int lastNonZero;
  int largestAt;
};

TEST(SampleTables, SpectraAreNonZeroExactlyInsideTheirBandAndPeakWhereStated) {
  const BandShape shapes[] = {
      {"Fluorophore-1 absorption", Absorption1, 318, 393, 359},
      {"Fluorophore-1 fluorescence", Fluorescence1, 362, 520, 400},
      {"Fluorophore-2 absorption", Absorption2, 283, 325, 293},
      {"Fluorophore-2 fluorescence", Fluorescence2, 306, 475, 335},
      // The solvents are largest (2.0) from 200 nm on.
      {"Toluene", Toluene, 200, 398, 200},
      {"Triacetin", Triacetin, 200, 400, 200},
  };
  for (const BandShape& shape : shapes) {
    const SpectrumLookup at = shape.spectrum;
    // largestAt moves only on a strictly larger value. For a flat top, like the solvents' 2.0 from
    // 200 nm, the first wavelength of the top therefore wins.
    int largestAt = kSpectrumFirstNm;
    for (int nm = kSpectrumFirstNm; nm <= kSpectrumLastNm; ++nm) {
      const bool inside = nm >= shape.firstNonZero && nm <= shape.lastNonZero;
      if (inside)
        EXPECT_GT(at(nm), 0.0f) << shape.name << " " << nm;
      else
        EXPECT_EQ(at(nm), 0.0f) << shape.name << " " << nm;
      if (at(nm) > at(largestAt)) largestAt = nm;
    }
    EXPECT_EQ(largestAt, shape.largestAt) << shape.name;
  }
}

TEST(SampleTables, Fluorophore1AbsorptionHasItsFourVibronicBands) {
  std::vector<int> maxima;
  // Scanning 319 to 392 keeps both neighbours inside the 318–393 band. Strict comparisons on both
  // sides mean a flat top of two equal values would not count as a maximum.
  for (int nm = 319; nm < 393; ++nm) {
    const float here = SoluteAbsorption(1, nm);
    if (here > SoluteAbsorption(1, nm - 1) && here > SoluteAbsorption(1, nm + 1))
      maxima.push_back(nm);
  }
  EXPECT_EQ(maxima, (std::vector<int>{327, 342, 359, 379}));
}

TEST(SampleTables, FluorescenceAddsUpToOne) {
  for (int row = 1; row <= kSoluteCount; ++row) {
    // The sum is kept twice. The double sum, rounded to a single, must be exactly 1.0. The
    // single-precision running sum, which builds up rounding error, need only lie within 1e-6.
    double exact = 0.0;
    float single = 0.0f;
    for (int nm = kSpectrumFirstNm; nm <= kSpectrumLastNm; ++nm) {
      exact += SoluteFluorescence(row, nm);
      single += SoluteFluorescence(row, nm);
    }
    EXPECT_EQ(static_cast<float>(exact), 1.0f) << row;
    EXPECT_NEAR(single, 1.0f, 1e-6f) << row;
  }
}

TEST(SampleTables, SolventsHold2Point0ThenFallToZero) {
  struct Solvent {
    int row;
    int flatUntil;
    int lastNonZero;
  };
  // Toluene holds 2.0 up to 270 nm and triacetin up to 251 nm. Both then fall strictly at each
  // nanometre to their last non-zero value. The band test above checks the zeros beyond that.
  for (const Solvent& solvent : {Solvent{1, 270, 398}, Solvent{2, 251, 400}}) {
    for (int nm = kSpectrumFirstNm; nm <= kSpectrumLastNm; ++nm) {
      const float value = SolventAbsorption(solvent.row, nm);
      EXPECT_LE(value, 2.0f);
      if (nm <= solvent.flatUntil) {
        EXPECT_EQ(value, 2.0f) << solvent.row << " " << nm;
      } else if (nm <= solvent.lastNonZero) {
        EXPECT_LT(value, SolventAbsorption(solvent.row, nm - 1)) << solvent.row << " " << nm;
      }
    }
  }
}

TEST(SampleTables, EndsOfTheWavelengthRangeReadTheFirstAndLastValues) {
  EXPECT_EQ(SolventAbsorption(1, 200), 2.0f);
  EXPECT_EQ(SolventAbsorption(2, 800), 0.0f);
  EXPECT_EQ(SoluteAbsorption(1, 800), 0.0f);
  EXPECT_EQ(SoluteFluorescence(2, 200), 0.0f);
}

// Out-of-range arguments are programming errors: a debug build stops, a release build
// reads nothing and gives 0.
TEST(SampleTablesDeathTest, RejectsRowsAndWavelengthsOutsideTheTables) {
  // -1 marks a value that no call has written. In a debug build each statement runs in a separate
  // death-test process, so only a release build assigns to value here. That is why the release
  // checks below see the result of the last call.
  float value = -1.0f;
  EXPECT_DEBUG_DEATH(value = SolventAbsorption(1, 199), "outside");
  EXPECT_DEBUG_DEATH(value = SoluteAbsorption(1, 801), "outside");
  EXPECT_DEBUG_DEATH(value = SoluteFluorescence(3, 400), "outside");
  EXPECT_DEBUG_DEATH(value = SoluteAbsorption(0, 400), "outside");
  static_cast<void>(value);  // read only by the checks of a debug build
  std::string_view name = "x";
  // The table has only two system rows, so row 3 lies outside it.
  EXPECT_DEBUG_DEATH(name = SystemRow(3).Name, "outside");
#ifdef NDEBUG
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(name, "");
#endif
}

}  // namespace
