#include "screens/export/scientific_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct ScientificCase {
  float value;
  const char* expected;
};

TEST(FormatScientific, WritesSixteenCharactersRoundedFromTheSinglesExactValue) {
  const ScientificCase cases[] = {
      {0.0f, " 0.000000000E+00"},
      {-0.0f, " 0.000000000E+00"},
      {0.125f, " 1.250000000E-01"},
      {-1.0f, "-1.000000000E+00"},
      // The single nearest -3.5e-7 is -3.4999999343...e-7.
      {-3.5e-7f, "-3.499999934E-07"},
      {1e20f, " 1.000000020E+20"},
      {std::numeric_limits<float>::max(), " 3.402823466E+38"},
      {std::numeric_limits<float>::min(), " 1.175494351E-38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298464E-45"},
      // The tenth digit rounds up: 1.0000000149..., 1.2345678906...
      {0.1f, " 1.000000015E-01"},
      {123456.789f, " 1.234567891E+05"},
      // The exact value, not the shortest text that reads back as the same single.
      {0.3f, " 3.000000119E-01"},
      // 2^-15 = 3.0517578125e-5 lies exactly halfway: the even digit wins.
      {0.000030517578125f, " 3.051757812E-05"},
      {std::numeric_limits<float>::quiet_NaN(), " NAN"},
      {std::numeric_limits<float>::infinity(), " INF"},
      {-std::numeric_limits<float>::infinity(), "-INF"},
  };
  for (const auto& c : cases) {
    const std::string text = FormatScientific(c.value);
    EXPECT_EQ(text, c.expected) << c.value;
    if (std::isfinite(c.value)) {
      EXPECT_EQ(text.size(), 16u) << c.value;
    }
  }
}

}  // namespace
