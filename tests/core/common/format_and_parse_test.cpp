/*
 * Checks the text helpers behind numeric entries and reports. FormatFixed pads to a width and
 * rounds to a given number of decimals. ParseDecimal reads a float from a narrow entry grammar and
 * returns 0.0 for anything else, while ParseInteger returns an empty optional instead. The tables
 * pair each input with an exact expected result, and each failure message quotes the input.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "common/format_fixed.h"
#include "common/parse_decimal.h"
#include "common/parse_integer.h"

namespace {

struct FormatCase {
  double value;
  int width;
  int decimals;
  std::string expected;
};

// The width is a minimum: 1234.5 in width 6 with two decimals gives "1234.50", seven characters,
// uncut. 99.995 to two places carries into a third integer digit and gives "100.00".
TEST(FormatFixed, PadsRoundsAndNeverCuts) {
  // A table of cases, set in columns.
  // clang-format off
  const FormatCase cases[] = {
      {276.33f, 6, 2, "276.33"},  // the stored single 276.32999 still reads 276.33
      {1.0, 6, 2, "  1.00"},      {22.1f, 6, 2, " 22.10"},   {50.0, 6, 2, " 50.00"},
      {100.0, 6, 2, "100.00"},    {1234.5, 6, 2, "1234.50"}, {0.125, 0, 1, "0.1"},
      {-3.456, 8, 2, "   -3.46"}, {5.0E-5, 0, 3, "0.000"},   {99.995, 6, 2, "100.00"},
      {9.96, 3, 1, "10.0"},       {0.0, 3, 1, "0.0"},       {12.34, 3, 1, "12.3"},
      // Exact halves round away from zero; nothing that rounds to zero shows a minus sign.
      {2.5, 4, 0, "   3"},        {0.625, 6, 2, "  0.63"},  {-0.625, 0, 2, "-0.63"},
      {0.5, 0, 0, "1"},           {-0.001, 5, 2, " 0.00"},  {-0.0, 0, 1, "0.0"},
      {1e20, 0, 1, "100000000000000000000.0"},
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.expected) << c.value;
}

struct ParseCase {
  const char* text;
  float expected;
};

// Every rejected text reads as 0.0, so a caller cannot tell a bad entry from a typed zero by the
// value alone.
TEST(ParseDecimal, AcceptsOnlyTheEntryGrammar) {
  // A table of cases, set in columns.
  // clang-format off
  const ParseCase cases[] = {
      {"1e2", 100.0f},   {"1E+2", 100.0f}, {"2.5e-1", 0.25f}, {" 0.2", 0.2f},
      {"\t\t7", 7.0f},   {".5", 0.5f},     {"5.", 5.0f},      {"-3.5", -3.5f},
      {"+4", 4.0f},      {"0050.00", 50.0f},
      // Everything else reads as 0.0.
      {"2,5", 0.0f},     {"", 0.0f},       {"-", 0.0f},       {".", 0.0f},
      {"abc", 0.0f},     {"1e", 0.0f},     {"1e+", 0.0f},     {"5 x", 0.0f},
      {"5x", 0.0f},      {"0x10", 0.0f},   {"inf", 0.0f},     {"nan", 0.0f},
      {"1.2.3", 0.0f},   {" -", 0.0f},     {"e5", 0.0f},      {"1 000", 0.0f},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.expected) << '"' << c.text << '"';
}

// A value pasted into an entry often ends with a blank.
TEST(ParseDecimal, IgnoresBlanksAndTabsAroundTheNumberOnly) {
  // Only blanks and tabs are trimmed, and only at the ends, so "5\n" and "1e 2" are rejected.
  const ParseCase cases[] = {
      {"5 ", 5.0f},      {"0.0244 ", 0.0244f}, {" 2.5\t", 2.5f}, {"1e2\t \t", 100.0f},
      {"-3.5  ", -3.5f}, {"5x ", 0.0f},        {"- 5", 0.0f},    {"1e 2", 0.0f},
      {" \t ", 0.0f},    {"5\n", 0.0f},        {"5.0 .", 0.0f},  {"0.0244 x", 0.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseInteger, ReadsASignedWholeNumberWithBlanksAroundOrNothing) {
  // The lowest case is written -2147483647 - 1 because 2147483648 does not fit an int, so negating
  // that literal would not give an int32. The test expects that value accepted while 2147483648 is
  // refused.
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"12", 12},
      {" \t12", 12},
      {"+7", 7},
      {"-7", -7},
      {"0012", 12},
      {"12 ", 12},
      {"\t12\t ", 12},
      {"12 x", {}},
      {"1 2", {}},
      {"+ 7", {}},
      {"12\n", {}},
      {"1e2", {}},
      {"", {}},
      {"   ", {}},
      {"+", {}},
      {"+-1", {}},
      {"--1", {}},
      {"0x10", {}},
      {"2147483647", 2147483647},
      {"2147483648", {}},
      {"-2147483648", -2147483647 - 1},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(ParseInteger(text), value) << '"' << text << '"';
}

// The result equals the float literal for the same text, so a typed bound of 0.2 compares equal to
// a stored 0.2f, while "0.19" stays below it.
TEST(ParseDecimal, RoundsToSingleSoTypedBoundsCompareEqual) {
  EXPECT_EQ(ParseDecimal("0.2"), 0.2f);
  EXPECT_EQ(ParseDecimal("0.1"), 0.1f);
  EXPECT_LT(ParseDecimal("0.19"), 0.2f);
  EXPECT_GT(ParseDecimal("100.01"), 100.0f);
}

// 1e39 fits a double but exceeds the float maximum of about 3.4e38, so it becomes infinity rather
// than a finite value.
TEST(ParseDecimal, HugeExponentsSaturateInsteadOfWrapping) {
  EXPECT_TRUE(std::isinf(ParseDecimal("1e999")));
  EXPECT_TRUE(std::isinf(ParseDecimal("1e39")));  // fits a double, not a single
  EXPECT_EQ(ParseDecimal("1e-999"), 0.0f);
}

TEST(ParseDecimal, RoundsTheDecimalTextOnceStraightToSingle) {
  // Half-way between 100 and the next single lies 100.000003814697265625; a double holds
  // it exactly, so rounding through a double first lands on the tie and goes down.
  const float aboveHundred = std::nextafter(100.0f, 200.0f);
  // The negative case mirrors the first one, rounding away from 100 in magnitude.
  const ParseCase cases[] = {
      {"100.000003814697265625000001", aboveHundred},
      {"100.000003814697265625", 100.0f},  // a true tie rounds to even
      {"100.000003814697265624999999", 100.0f},
      {"-100.000003814697265625000001", -aboveHundred},
      {"1e-40", 1e-40f},  // below the normal range, still representable
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.expected) << '"' << c.text << '"';
}

// Worked values: 330 zeros then 5 is 5e-331, below even a double's smallest subnormal. 400 zeros
// then 1, times 1e300, is 1e-101, and 1 with 400 zeros times 1e-10 is 1e390. The result follows
// the whole value, not the sign of the exponent, and exponents too long for 64 bits still give 0
// or infinity.
TEST(ParseDecimal, TellsOverflowFromUnderflowByTheValue) {
  const std::string tinyWithoutExponent = "0." + std::string(330, '0') + "5";
  const std::string hugeWithNegativeExponent = "1" + std::string(400, '0') + "e-10";
  const std::string hugeWithoutExponent = "9" + std::string(40, '0');
  const std::string tinyWithPositiveExponent = "0." + std::string(400, '0') + "1e300";
  EXPECT_EQ(ParseDecimal(tinyWithoutExponent), 0.0f);
  EXPECT_EQ(ParseDecimal(tinyWithPositiveExponent), 0.0f);
  EXPECT_EQ(ParseDecimal(hugeWithNegativeExponent), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseDecimal(hugeWithoutExponent), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseDecimal("-" + hugeWithNegativeExponent), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseDecimal("1e-99999999999999999999"), 0.0f);
  EXPECT_EQ(ParseDecimal("1e99999999999999999999"), std::numeric_limits<float>::infinity());
}

// setlocale changes the whole process, so the previous LC_NUMERIC name is copied before the switch
// and restored at the end. The test is skipped where no German locale exists.
TEST(ParseDecimal, IgnoresTheLocaleDecimalSeparator) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  EXPECT_EQ(ParseDecimal("2.5"), 2.5f);
  EXPECT_EQ(ParseDecimal("2,5"), 0.0f);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
