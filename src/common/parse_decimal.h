#pragma once

#include <string_view>

// Reads an entry as a decimal number: optional leading blanks or tabs, an optional sign,
// digits with an optional "." and fraction (at least one digit in all), an optional
// exponent (E or e, optional sign, digits) and nothing after. "." is the only decimal
// separator whatever the locale. Any other text, the empty text included, reads as 0.0.
// The result is rounded to single precision, so a bound typed as "0.2" compares equal to
// the stored 0.2f.
float ParseDecimal(std::string_view text);
