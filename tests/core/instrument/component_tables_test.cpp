/*
 * Checks the fixed lamp, filter and detector tables, which are read by 1-based row and by
 * wavelength or step. It covers each row's name, scalar values, spectra and pulse shapes that add
 * up to one, and the shapes of the detector timing responses. It also checks that lookups outside
 * a table die with "outside" in a debug build and give zero or an empty name otherwise.
 */
#include "instrument/component_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The wavelength range the sums run over and the ends probed by the flat filters; 199 and 801 nm
// lie outside it.
constexpr int kFirstNm = 200;
constexpr int kLastNm = 800;

// Table rows are numbered from 1, so the loop runs 1..Count() inclusive.
template <typename Table>
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (int row = 1; row <= Table::Count(); ++row) names.emplace_back(Table::Name(row));
  return names;
}

TEST(ComponentTables, ListTheirNamesInRowOrder) {
  EXPECT_EQ(Names<LampTable>(),
            (std::vector<std::string>{"LED-295", "LED-310", "LED-320", "LED-330", "LED-340",
                                      "LED-360", "LED-380", "LD-400"}));
  EXPECT_EQ(Names<FilterTable>(),
            (std::vector<std::string>{"None", "ND 0.3", "ND 1.0", "ND 2.0", "Pass 350"}));
  EXPECT_EQ(Names<DetectorTable>(), (std::vector<std::string>{"Standard", "Red-PMT", "MCP-PMT"}));
}

TEST(LampTable, EveryLampAllowsDownTo1KHzAndOnlyTheLaserDiodeUpTo5000) {
  for (int row = 1; row <= LampTable::Count(); ++row) {
    EXPECT_EQ(LampTable::MinFrequency(row), 1) << row;
    // Row 8 is the laser diode "LD-400"; every other row is an LED.
    EXPECT_EQ(LampTable::MaxFrequency(row), row == 8 ? 5000 : 1000) << row;
    EXPECT_EQ(LampTable::Intensity(row), row == 1 ? 0.2f : row == 8 ? 10.0f : 1.0f) << row;
  }
}

TEST(LampTable, SpectraAndTimeProfilesAddUpToOne) {
  for (int row = 1; row <= LampTable::Count(); ++row) {
    double spectrum = 0.0;
    // Sums 601 wavelengths, 200..800 nm inclusive.
    for (int nm = kFirstNm; nm <= kLastNm; ++nm) spectrum += LampTable::Spectrum(row, nm);
    double profile = 0.0;
    for (int step = 1; step <= LampTable::kProfileSteps; ++step)
      profile += LampTable::TimeProfile(row, step);
    EXPECT_NEAR(spectrum, 1.0, 1e-6) << row;
    EXPECT_NEAR(profile, 1.0, 1e-6) << row;
  }
}

TEST(LampTable, SpectraFollowTheirRules) {
  // The narrow LED: 0.04 .. 0.20 .. 0.04 at 291..299 nm and nothing outside.
  const float narrow[] = {0.04f, 0.08f, 0.12f, 0.16f, 0.20f, 0.16f, 0.12f, 0.08f, 0.04f};
  // Nine points centred on 295 nm: 2 x (0.04 + 0.08 + 0.12 + 0.16) + 0.20 = 1.0.
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(LampTable::Spectrum(1, 291 + i), narrow[i]);
  EXPECT_EQ(LampTable::Spectrum(1, 290), 0.0f);
  EXPECT_EQ(LampTable::Spectrum(1, 300), 0.0f);
  // The other LEDs: 19 points from c - 9 to c + 9, peak 0.1 at c.
  EXPECT_FLOAT_EQ(LampTable::Spectrum(5, 340), 0.1f);
  EXPECT_FLOAT_EQ(LampTable::Spectrum(5, 331), 0.01f);
  EXPECT_FLOAT_EQ(LampTable::Spectrum(5, 349), 0.01f);
  EXPECT_EQ(LampTable::Spectrum(5, 330), 0.0f);
  EXPECT_EQ(LampTable::Spectrum(5, 350), 0.0f);
  // The laser diode: 1, 10 and 100 parts of 111 (0.009009, 0.09009, 0.9009).
  EXPECT_FLOAT_EQ(LampTable::Spectrum(8, 398), 1.0f / 111);
  EXPECT_FLOAT_EQ(LampTable::Spectrum(8, 399), 10.0f / 111);
  EXPECT_FLOAT_EQ(LampTable::Spectrum(8, 400), 100.0f / 111);
  EXPECT_EQ(LampTable::Spectrum(8, 401), 0.0f);
}

TEST(LampTable, PulseShapesFollowTheirRules) {
  // Rises by 0.0025 a step to 0.05 at step 20, then falls by 0.0025 to step 39: 0.0025 x (210 +
  // 190) = 1.0.
  EXPECT_FLOAT_EQ(LampTable::TimeProfile(3, 1), 0.0025f);
  EXPECT_FLOAT_EQ(LampTable::TimeProfile(3, 20), 0.05f);
  EXPECT_FLOAT_EQ(LampTable::TimeProfile(3, 21), 0.0475f);
  EXPECT_FLOAT_EQ(LampTable::TimeProfile(3, 39), 0.0025f);
  EXPECT_EQ(LampTable::TimeProfile(3, 40), 0.0f);
  EXPECT_EQ(LampTable::TimeProfile(3, 200), 0.0f);
  // The weights add up to 19, hence each is divided by 19.
  const float laser[] = {1, 2, 4, 5, 4, 2, 1};
  for (int k = 1; k <= 7; ++k) EXPECT_FLOAT_EQ(LampTable::TimeProfile(8, k), laser[k - 1] / 19);
  EXPECT_EQ(LampTable::TimeProfile(8, 8), 0.0f);
}

TEST(FilterTable, NeutralDensitiesAreFlatAndPass350TransmitsOnly340To360) {
  const float flat[] = {1.0f, 0.5f, 0.1f, 0.01f};
  for (int row = 1; row <= 4; ++row) {
    // A flat filter is probed only at both ends of the range.
    EXPECT_EQ(FilterTable::Transmission(row, kFirstNm), flat[row - 1]);
    EXPECT_EQ(FilterTable::Transmission(row, kLastNm), flat[row - 1]);
  }
  EXPECT_EQ(FilterTable::Transmission(5, 339), 0.0f);
  EXPECT_EQ(FilterTable::Transmission(5, 340), 1.0f);
  EXPECT_EQ(FilterTable::Transmission(5, 360), 1.0f);
  EXPECT_EQ(FilterTable::Transmission(5, 361), 0.0f);
}

TEST(DetectorTable, RowsHoldTheirRatesDelaysAndResponses) {
  const float dark[] = {200.0f, 2000.0f, 200.0f};
  const float transit[] = {28.0f, 20.0f, 10.0f};
  const float response[] = {0.9f, 0.8f, 0.75f};
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(DetectorTable::DarkRate(row), dark[row - 1]);
    EXPECT_EQ(DetectorTable::TransitTime(row), transit[row - 1]);
    EXPECT_EQ(DetectorTable::Response(row, 500), response[row - 1]);
  }
}

// Counts the steps of a detector's timing response that hold `value`, and where they lie.
struct Block {
  int count = 0;
  // Both stay 0 when no step holds the value.
  int first = 0;
  int last = 0;
};

// Compares floats exactly, so `value` must be the same float literal the table holds.
Block StepsHolding(int row, float value) {
  Block block;
  for (int step = 1; step <= DetectorTable::kResponseSteps; ++step) {
    if (DetectorTable::TimeResponse(row, step) != value) continue;
    // The post-increment sets `first` only on the first match.
    if (block.count++ == 0) block.first = step;
    block.last = step;
  }
  return block;
}

TEST(DetectorTable, TimingResponsesKeepTheirLateBlocks) {
  // The late block: 40 steps of 0.005 add 0.2 percent.
  const Block standardLate = StepsHolding(1, 0.005f);
  EXPECT_EQ(standardLate.count, 40);
  EXPECT_EQ(standardLate.first, 961);
  EXPECT_EQ(standardLate.last, 1000);
  const Block redLate = StepsHolding(2, 0.01f);
  EXPECT_EQ(redLate.count, 35);
  EXPECT_EQ(redLate.first, 961);
  EXPECT_EQ(redLate.last, 995);

  // 34 x 2.86 + 2.76 + 0.2 = 100.2, within the 0.5 allowed below.
  EXPECT_EQ(StepsHolding(1, 2.86f).count, 34);
  EXPECT_EQ(DetectorTable::TimeResponse(1, 35), 2.76f);
  EXPECT_EQ(StepsHolding(2, 4.0f).count, 25);
  // The MCP-PMT has three steps, 33 + 34 + 33 = 100, and nothing after them.
  EXPECT_EQ(DetectorTable::TimeResponse(3, 1), 33.0f);
  EXPECT_EQ(DetectorTable::TimeResponse(3, 2), 34.0f);
  EXPECT_EQ(DetectorTable::TimeResponse(3, 3), 33.0f);
  EXPECT_EQ(DetectorTable::TimeResponse(3, 4), 0.0f);

  for (int row = 1; row <= 3; ++row) {
    double total = 0.0;
    for (int step = 1; step <= DetectorTable::kResponseSteps; ++step)
      total += DetectorTable::TimeResponse(row, step);
    EXPECT_NEAR(total, 100.0, 0.5) << row;
  }
}

TEST(ComponentTablesDeathTest, RejectRowsWavelengthsAndStepsOutsideTheTables) {
  // Starts at -1 so the release-build check can tell that the calls really assigned 0.
  float value = -1.0f;
  EXPECT_DEBUG_DEATH(value = LampTable::Spectrum(9, 400), "outside");
  EXPECT_DEBUG_DEATH(value = LampTable::Spectrum(1, 199), "outside");
  EXPECT_DEBUG_DEATH(value = LampTable::TimeProfile(1, 201), "outside");
  EXPECT_DEBUG_DEATH(value = FilterTable::Transmission(0, 400), "outside");
  EXPECT_DEBUG_DEATH(value = FilterTable::Transmission(1, 801), "outside");
  static_cast<void>(value);  // read only by the checks of a debug build
  EXPECT_DEBUG_DEATH(value = DetectorTable::TimeResponse(2, 0), "outside");
  EXPECT_DEBUG_DEATH(value = DetectorTable::TimeResponse(4, 1), "outside");
  std::string_view name = "x";
  EXPECT_DEBUG_DEATH(name = DetectorTable::Name(4), "outside");
#ifdef NDEBUG
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(name, "");
#endif
}

}  // namespace
