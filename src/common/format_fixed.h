#pragma once

#include <string>

// Fixed-point text of a real as the screens show it: rounded to `decimals` places,
// always that many digits after the point, padded on the left with blanks to at least
// `width` characters and never cut ("  1.00" for FormatFixed(1.0, 6, 2)).
std::string FormatFixed(double value, int width, int decimals);
