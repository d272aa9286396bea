#include "common/format_fixed.h"

#include <algorithm>
#include <cmath>

#include "common/char_conv.h"

namespace {

// Digits printed beyond the wanted ones before rounding by hand. Forty of them settle
// every tie a stored single or double can produce.
constexpr int kGuardDigits = 40;

// Rounds the digit string (sign excluded) up by one unit in its last digit.
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it == '.') continue;
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// Exact halves round away from zero, as people round by hand: 0.625 shows as "0.63" and
// 2.5 with no decimals as "3".
std::string RoundedFixed(double value, int decimals) {
  // Room for the 309 integer digits of the largest double, a sign, a point, 30 places and
  // the guard digits.
  std::string digits = FixedChars(std::fabs(value), decimals + kGuardDigits);
  if (digits.empty()) return {};
  const std::size_t cut = digits.size() - kGuardDigits;
  const bool up = digits[cut] >= '5';
  digits.erase(decimals == 0 ? cut - 1 : cut);  // without the point when no places are kept
  if (up) IncrementDigits(digits);
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  if (std::signbit(value) && !zero) digits.insert(digits.begin(), '-');
  return digits;
}

}  // namespace

std::string FormatFixed(double value, int width, int decimals) {
  decimals = std::clamp(decimals, 0, 30);
  width = std::max(width, 0);
  std::string result;
  if (!std::isfinite(value))
    result = std::isnan(value) ? "Nan" : (value > 0 ? "+Inf" : "-Inf");
  else
    result = RoundedFixed(value, decimals);
  if (static_cast<int>(result.size()) < width)
    result.insert(0, static_cast<std::size_t>(width) - result.size(), ' ');
  return result;
}
