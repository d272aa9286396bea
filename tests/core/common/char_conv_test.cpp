// The portable number conversions give the standard library's bits: they stand in for
// to_chars and from_chars where the library that builds the browser's core lacks them.

#include "common/char_conv.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <version>

#include "common/format_fixed.h"
#include "screens/export/scientific_format.h"

#if defined(__cpp_lib_to_chars)
namespace {

// Formats with std::to_chars, passing on the format and precision when given; with neither, it
// gives the shortest text that reads back to the same value. The 400-character buffer holds 1e300
// in fixed form with 33 places, about 335 characters.
template <typename... Format>
std::string StdText(double value, Format... format) {
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
  return std::string(buffer.data(), result.ptr);
}

// Uses the float overload of to_chars, so the shortest digits are those a single needs rather than
// a double.
std::string StdShortest(float value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// One read's outcome: the value, the characters used and the error code, compared together by the
// defaulted ==.
struct Read {
  float value;
  std::ptrdiff_t used;
  std::errc error;
  bool operator==(const Read&) const = default;
};

// The value starts at -7, so a read that leaves it untouched, as from_chars does on failure, shows
// up in the comparison.
Read StdRead(const std::string& text) {
  float value = -7.0f;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return {value, result.ptr - text.data(), result.ec};
}

Read PortableRead(const std::string& text) {
  float value = -7.0f;
  const auto result =
      portable_chars::SingleFromChars(text.data(), text.data() + text.size(), value);
  return {value, result.ptr - text.data(), result.ec};
}

// Compares bit patterns, so 0 and -0 count as different where == would call them equal.
bool SameBits(float a, float b) {
  return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b);
}

constexpr float kMinSubnormal = std::numeric_limits<float>::denorm_min();
constexpr float kMinNormal = std::numeric_limits<float>::min();
constexpr float kMax = std::numeric_limits<float>::max();

}  // namespace

// Each value is tried at every precision against to_chars; 0.125 to two places, for example, is an
// exact tie between 0.12 and 0.13.
TEST(PortableChars, FixedRoundsTiesToEvenAsToChars) {
  // Exact binary halves at the cut: 0.125, 0.375, 2.5, 1e23's neighbourhood, the guard
  // digits FormatFixed asks for.
  for (const double value : {0.125, 0.375, 2.5, 3.5, 0.0625, 1e23, 5e-324, 0.1, 123456.78125, -0.0,
                             0.0, 1.0 / 3.0, 9.9999999999999995, 1e300})
    for (const int precision : {0, 1, 2, 3, 5, 8, 17, 33})
      EXPECT_EQ(portable_chars::FixedChars(value, precision),
                StdText(value, std::chars_format::fixed, precision))
          << value << " at " << precision;
}

TEST(PortableChars, ScientificGivesTheReportNumbersOfToChars) {
  for (const float value : {1.0f, 0.1f, kMinSubnormal, kMinNormal, kMax, 123456789.0f, 1.5e-7f,
                            9.9999999e9f, 0.00012345678f, 4.2e-44f})
    EXPECT_EQ(portable_chars::ScientificChars(value, 9),
              StdText(value, std::chars_format::scientific, 9))
        << value;
}

// Every float case runs through the float overload of both functions; the loop after it checks the
// double overload.
TEST(PortableChars, ShortestMatchesToCharsAtTheEdges) {
  for (const float value :
       {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 100.0f, 1e20f, 1e-5f, 123456789.0f, 1e7f, 1e16f,
        kMinSubnormal, -kMinSubnormal, kMinNormal, std::nextafter(kMinNormal, 0.0f), kMax,
        // Powers of two, where the gap below is half the gap above.
        0x1p-10f, 0x1p24f, 0x1p90f, 0x1p-127f, 8388608.0f, 16777216.0f,
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
    EXPECT_EQ(portable_chars::ShortestChars(value), StdShortest(value)) << value;
  for (const double value : {0.1, 1e23, 5e-324, 1.7976931348623157e308, 0x1p-1000, 2.5})
    EXPECT_EQ(portable_chars::ShortestChars(value), StdText(value)) << value;
}

// Besides the value, the count of characters used must match. This matters for texts read only in
// part, such as "12e", "5.e3" and "1.5x". The error code must match too, including for
// out-of-range texts like "1e39" and "1e-50".
TEST(PortableChars, ReadsSinglesAsFromChars) {
  for (const std::string text : {"0",
                                 "0.0",
                                 "1",
                                 "1.5",
                                 "0.1",
                                 "3.4028235e38",
                                 "3.4028236e38",
                                 "1e39",
                                 "1e-50",
                                 "7e-46",
                                 "7.1e-46",
                                 "1.4e-45",
                                 "1e-40",
                                 "1.17549435e-38",
                                 "16777217",
                                 "0.000000000001",
                                 "12e",
                                 "12e+",
                                 "5.e3",
                                 ".5",
                                 "1.5x",
                                 "-2.25",
                                 "1E5",
                                 "0e999",
                                 "00000.00000",
                                 "1.00000005960464477539062500",
                                 "1.00000005960464477539062501",
                                 "33554431"}) {
    const Read expected = StdRead(text);
    const Read actual = PortableRead(text);
    EXPECT_TRUE(SameBits(actual.value, expected.value) && actual.used == expected.used &&
                actual.error == expected.error)
        << text;
  }
}

// A million singles spread over every exponent, through both ways, kept to a second or so.
TEST(PortableChars, AMillionRandomSinglesGiveTheSameTextAndValue) {
  // The fixed seed makes every run draw the same values, and the loop stops after ten mismatches
  // so a broken conversion does not flood the log.
  std::mt19937 engine(20261217);
  int mismatches = 0;
  for (int i = 0; i < 1'000'000 && mismatches < 10; ++i) {
    const auto bits = static_cast<std::uint32_t>(engine());
    const float value = BitCast<float>(bits);
    // Random bits include infinities and NaNs, which are skipped here; the edge test covers
    // infinities.
    if (!std::isfinite(value)) continue;
    const std::string text = portable_chars::ShortestChars(value);
    if (text != StdShortest(value)) {
      ++mismatches;
      ADD_FAILURE() << "shortest of bits " << bits << ": " << text << " vs " << StdShortest(value);
      continue;
    }
    // Only every eighth value goes on to the scientific, fixed and read-back checks.
    if (i % 8 != 0) continue;
    // The report's form and a fixed form with FormatFixed's guard digits.
    const std::string scientific = portable_chars::ScientificChars(value, 9);
    if (scientific != StdText(value, std::chars_format::scientific, 9)) {
      ++mismatches;
      ADD_FAILURE() << "scientific of bits " << bits;
    }
    // Fixed form takes 0 to 11 places and is checked only for magnitudes under 1e12.
    const int places = static_cast<int>(engine() % 12);
    if (std::fabs(value) < 1e12f && portable_chars::FixedChars(value, places) !=
                                        StdText(value, std::chars_format::fixed, places)) {
      ++mismatches;
      ADD_FAILURE() << "fixed of bits " << bits << " at " << places;
    }
    // Read back from a text nine or more digits long, not always the shortest.
    const std::string longer = StdText(value, std::chars_format::scientific, 8 + i % 5);
    // Any leading minus is dropped, so only unsigned text is read back.
    const std::string unsigned_ = longer[0] == '-' ? longer.substr(1) : longer;
    if (!(PortableRead(unsigned_) == StdRead(unsigned_))) {
      ++mismatches;
      ADD_FAILURE() << "reading " << unsigned_;
    }
  }
  EXPECT_EQ(mismatches, 0);
}
#endif

// The report form is always 16 characters: a sign column holding a blank or a minus, one digit, a
// point, nine digits, E, the exponent sign and two exponent digits, as " 1.401298464E-45" shows.
TEST(PortableChars, TheReportNumberIsSixteenCharacters) {
  for (const float value : {1.0f, -0.1f, 3.4028235e38f, 1.4e-45f, -123.456f})
    EXPECT_EQ(FormatScientific(value).size(), 16u) << value;
  EXPECT_EQ(FormatScientific(-0.1f), "-1.000000015E-01");
  EXPECT_EQ(FormatScientific(1.4e-45f), " 1.401298464E-45");
}

// Minus zero sets only the sign bit, and the bit pattern 1 is the smallest subnormal.
TEST(PortableChars, BitCastKeepsTheBits) {
  EXPECT_EQ(BitCast<std::uint32_t>(-0.0f), 0x80000000u);
  EXPECT_EQ(BitCast<float>(0x00000001u), std::numeric_limits<float>::denorm_min());
}
