#pragma once

#include <string>

// The report's form of a single: 16 characters, a blank for zero or a positive value or
// "-" for a negative one, one digit, ".", nine digits, "E", the exponent's sign and two
// exponent digits, " 1.250000000E-01". The ten digits are the single's exact value
// correctly rounded (an exact tie goes to the even digit); -0 reads as zero. A value that
// is not a number or infinite (only a damaged session file holds one) reads " NAN",
// " INF" or "-INF".
std::string FormatScientific(float value);
