#include "common/parse_decimal.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/char_conv.h"
#include "common/trim_blanks.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// True when the whole text is one number of the entry grammar (blanks around it already gone).
bool MatchesGrammar(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

// Whether a number of the entry grammar (sign already gone) is at least 1 in magnitude,
// told from where its first significant digit stands and from its exponent. A value that
// does not fit a single overflows when it is, and underflows when it is not.
bool AtLeastOne(std::string_view number) {
  const std::size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
  const std::string_view mantissa = number.substr(0, exponentAt);
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  // The power of ten of the first significant digit.
  std::int64_t order = first < point ? static_cast<std::int64_t>(point - first) - 1
                                     : -static_cast<std::int64_t>(first - point);
  if (exponentAt < number.size()) {
    std::string_view digits = number.substr(exponentAt + 1);
    const bool negative = digits.front() == '-';
    if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
    // Far beyond the length of any text: a larger exponent cannot change the answer.
    constexpr std::int64_t kLargest = std::int64_t{1} << 50;
    std::int64_t exponent = 0;
    for (const char digit : digits) exponent = std::min(kLargest, exponent * 10 + (digit - '0'));
    order += negative ? -exponent : exponent;
  }
  return order >= 0;
}

}  // namespace

float ParseDecimal(std::string_view text) {
  std::string_view number = TrimBlanks(text);
  if (!MatchesGrammar(number)) return 0.0f;

  bool negative = false;
  if (number.front() == '+' || number.front() == '-') {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  // Straight to single: rounding through a double first can land on a tie that the
  // decimal text lies just beside, and then round the wrong way.
  float value = 0.0f;
  const auto [end, error] = SingleFromChars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value alone when it does not fit.
    value = AtLeastOne(number) ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (error != std::errc() || end != number.data() + number.size()) {
    return 0.0f;
  }
  return negative ? -value : value;
}
