#include "common/char_conv.h"

#include <locale.h>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#if defined(__cpp_lib_to_chars)
#define KX_STD_FLOAT_CHARS 1
#endif

namespace portable_chars {
namespace {

// printf and strtod read the decimal point from the locale, which the desktop sets from the
// user's; these always work in the C locale.
class CLocaleScope {
 public:
  CLocaleScope() : m_previous(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(m_previous); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  static locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
  }
  locale_t m_previous;
};

// printf's "%.*f" and "%.*e" are exactly rounded, ties to even, as to_chars is.
std::string Printed(const char* format, int precision, double value) {
  const CLocaleScope c;
  std::array<char, 128> buffer{};
  const int size = std::snprintf(buffer.data(), buffer.size(), format, precision, value);
  if (size < 0) return {};
  if (static_cast<std::size_t>(size) < buffer.size())
    return std::string(buffer.data(), static_cast<std::size_t>(size));
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, precision, value);
  text.pop_back();
  return text;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return value < 0 ? "-inf" : "inf";
}

template <typename Real>
Real ReadBack(const std::string& text) {
  const CLocaleScope c;
  if constexpr (std::is_same_v<Real, float>)
    return std::strtof(text.c_str(), nullptr);
  else
    return std::strtod(text.c_str(), nullptr);
}

// The digits of "d.ddde+XX" (a leading 'd' and the rest) and its exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal Split(const std::string& scientific) {
  Decimal decimal;
  const std::size_t e = scientific.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (scientific[i] >= '0' && scientific[i] <= '9') decimal.digits += scientific[i];
  decimal.exponent = std::atoi(scientific.c_str() + e + 1);
  return decimal;
}

// The decimal one unit of its last digit up or down (up never carries past the first digit
// into a longer text: it becomes "1" and the exponent grows).
Decimal Step(Decimal decimal, int direction) {
  std::string& d = decimal.digits;
  if (direction > 0) {
    int i = static_cast<int>(d.size()) - 1;
    while (i >= 0 && d[static_cast<std::size_t>(i)] == '9') d[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      d.insert(d.begin(), '1');
      d.pop_back();
      ++decimal.exponent;
    } else {
      ++d[static_cast<std::size_t>(i)];
    }
    return decimal;
  }
  int i = static_cast<int>(d.size()) - 1;
  while (i >= 0 && d[static_cast<std::size_t>(i)] == '0') d[static_cast<std::size_t>(i--)] = '9';
  if (i >= 0) --d[static_cast<std::size_t>(i)];
  if (d[0] == '0') {
    // 1000 down to 0999: one digit fewer with the exponent down, 9 at its end.
    d.erase(d.begin());
    d.push_back('9');
    --decimal.exponent;
  }
  return decimal;
}

std::string ScientificText(const Decimal& decimal) {
  std::string text(1, decimal.digits[0]);
  if (decimal.digits.size() > 1) text.append(".").append(decimal.digits, 1);
  const int e = decimal.exponent;
  text += e < 0 ? "e-" : "e+";
  const int magnitude = e < 0 ? -e : e;
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

// The plain form of a decimal with a fraction.
std::string PlainText(const Decimal& decimal) {
  const std::string& d = decimal.digits;
  const int e = decimal.exponent;
  if (e >= 0)
    return d.substr(0, static_cast<std::size_t>(e) + 1) + "." +
           d.substr(static_cast<std::size_t>(e) + 1);
  return "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d;
}

// The shortest digits that read back to `value` (positive, finite): at each length the
// correctly rounded digits, or a neighbour of them where the value's rounding interval is
// lopsided (at a power of two); among equally short texts the nearest.
template <typename Real>
std::string Shortest(Real value) {
  if (std::isnan(value) || std::isinf(value)) return NonFinite(value);
  const bool negative = std::signbit(value);
  const Real magnitude = std::fabs(value);
  if (magnitude == 0) return negative ? "-0" : "0";
  // A length that reads back makes every longer one read back too, so the shortest is found
  // by halving; max_digits10 digits always read back.
  // Only at a power of two is the gap below the value narrower than the one above, so that a
  // neighbour of the nearest digits may read back where the nearest do not.
  int exponent = 0;
  const bool powerOfTwo = std::frexp(magnitude, &exponent) == static_cast<Real>(0.5);
  const auto readsBack = [magnitude, powerOfTwo](int digits, Decimal& found) {
    const std::string printed = Printed("%.*e", digits - 1, static_cast<double>(magnitude));
    if (!powerOfTwo) {
      if (ReadBack<Real>(printed) != magnitude) return false;
      found = Split(printed);
      return true;
    }
    const Decimal nearest = Split(printed);
    for (const Decimal& candidate : {nearest, Step(nearest, +1), Step(nearest, -1)}) {
      if (ReadBack<Real>(ScientificText(candidate)) == magnitude) {
        found = candidate;
        return true;
      }
    }
    return false;
  };
  int low = 1;
  int high = std::numeric_limits<Real>::max_digits10;
  Decimal found;
  readsBack(high, found);
  while (low < high) {
    const int middle = (low + high) / 2;
    Decimal shorter;
    if (readsBack(middle, shorter)) {
      high = middle;
      found = shorter;
    } else {
      low = middle + 1;
    }
  }
  // Shorter of the two forms; the plain one on a tie. A whole number in the plain form shows
  // all its digits exactly, not the shortest digits padded with zeros: the plain form is
  // printf's "%f" of the value.
  const bool whole = found.exponent >= static_cast<int>(found.digits.size()) - 1;
  std::string plain = whole ? Printed("%.*f", 0, static_cast<double>(magnitude)) : PlainText(found);
  std::string scientific = ScientificText(found);
  std::string text = plain.size() <= scientific.size() ? plain : scientific;
  if (negative) text.insert(text.begin(), '-');
  return text;
}

}  // namespace

std::string FixedChars(double value, int precision) {
  if (!std::isfinite(value)) return NonFinite(value);
  return Printed("%.*f", precision, value);
}

std::string ScientificChars(double value, int precision) {
  if (!std::isfinite(value)) return NonFinite(value);
  return Printed("%.*e", precision, value);
}

std::string ShortestChars(float value) {
  return Shortest(value);
}

std::string ShortestChars(double value) {
  return Shortest(value);
}

std::from_chars_result SingleFromChars(const char* first, const char* last, float& value) {
  // The general format as from_chars reads it: digits with an optional point and fraction,
  // an optional exponent that counts only when it has digits. No sign but "-", no "0x", no
  // blanks; "inf" and "nan" are not needed here and not read.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const char* mantissa = p;
  bool anyDigit = false;
  bool nonZero = false;
  const auto readDigits = [&] {
    for (; p != last && *p >= '0' && *p <= '9'; ++p) {
      anyDigit = true;
      nonZero = nonZero || *p != '0';
    }
  };
  readDigits();
  if (p != last && *p == '.') {
    ++p;
    readDigits();
  }
  if (!anyDigit || p == mantissa) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && *q >= '0' && *q <= '9') {
      while (q != last && *q >= '0' && *q <= '9') ++q;
      p = q;
    }
  }
  const std::string text(first, p);
  const float read = ReadBack<float>(text);
  if (std::isinf(read) || (read == 0.0f && nonZero)) return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc()};
}

}  // namespace portable_chars

#if defined(KX_STD_FLOAT_CHARS)
namespace {

template <typename... Format>
std::string StdChars(double value, Format... format) {
  std::array<char, 400> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
  if (error != std::errc()) return {};
  return std::string(buffer.data(), end);
}

}  // namespace

std::string FixedChars(double value, int precision) {
  return StdChars(value, std::chars_format::fixed, precision);
}
std::string ScientificChars(double value, int precision) {
  return StdChars(value, std::chars_format::scientific, precision);
}
std::string ShortestChars(float value) {
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (error != std::errc()) return {};
  return std::string(buffer.data(), end);
}
std::string ShortestChars(double value) {
  return StdChars(value);
}
std::from_chars_result SingleFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
#else
std::string FixedChars(double value, int precision) {
  return portable_chars::FixedChars(value, precision);
}
std::string ScientificChars(double value, int precision) {
  return portable_chars::ScientificChars(value, precision);
}
std::string ShortestChars(float value) {
  return portable_chars::ShortestChars(value);
}
std::string ShortestChars(double value) {
  return portable_chars::ShortestChars(value);
}
std::from_chars_result SingleFromChars(const char* first, const char* last, float& value) {
  return portable_chars::SingleFromChars(first, last, value);
}
#endif
