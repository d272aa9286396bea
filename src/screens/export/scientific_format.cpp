#include "screens/export/scientific_format.h"

#include <cmath>
#include <string_view>

#include "common/char_conv.h"

std::string FormatScientific(float value) {
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : " INF";
  if (value == 0.0f) return " 0.000000000E+00";

  // A single converts to a double exactly, and to_chars rounds that exact value correctly.
  const std::string digits = ScientificChars(static_cast<double>(std::fabs(value)), 9);
  // "d.ddddddddde+XX": a single's exponent always fits in two digits.
  const std::string_view text(digits);
  const std::size_t e = text.find('e');
  std::string out;
  out.reserve(16);
  out += value < 0 ? '-' : ' ';
  out += text.substr(0, e);
  out += 'E';
  out += text.substr(e + 1);
  return out;
}
