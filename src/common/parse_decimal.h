#pragma once

#include <string_view>

// Reads an entry as a decimal number: optional blanks or tabs, an optional sign, digits
// with an optional "." and fraction (at least one digit in all), an optional exponent
// (E or e, optional sign, digits), optional blanks or tabs and nothing else. "." is the
// only decimal separator whatever the locale. Any other text, the empty text included,
// reads as 0.0.
// The decimal text is rounded once, to the nearest single, so a bound typed as "0.2"
// compares equal to the stored 0.2f and a text just beside a bound falls on its side of it.
// A value too large for a single reads as infinity, one too small as zero.
float ParseDecimal(std::string_view text);
