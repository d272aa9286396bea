#pragma once

#include <charconv>
#include <cstring>
#include <string>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

// Numbers to text and back for reals, with the bits of the standard's to_chars and
// from_chars. Where the standard library lacks them for reals (the libc++ that compiles the
// core to WebAssembly), the portable equivalents below give the same text and values.

// std::to_chars(value, fixed, precision): exactly rounded, ties to even, "-" for negatives.
std::string FixedChars(double value, int precision);
// std::to_chars(value, scientific, precision): "d.ddde+XX".
std::string ScientificChars(double value, int precision);
// std::to_chars(value): the shortest text that reads back to the same value, plain or with
// an exponent, whichever is shorter (plain on a tie).
std::string ShortestChars(float value);
std::string ShortestChars(double value);
// std::from_chars(first, last, value) for a single in the general format: `value` is left
// alone, and result_out_of_range given, when the text's value rounds to 0 or infinity
// though it is neither.
std::from_chars_result SingleFromChars(const char* first, const char* last, float& value);

// The portable equivalents, built everywhere so that they are tested against the
// standard's own where the library has it.
namespace portable_chars {
std::string FixedChars(double value, int precision);
std::string ScientificChars(double value, int precision);
std::string ShortestChars(float value);
std::string ShortestChars(double value);
std::from_chars_result SingleFromChars(const char* first, const char* last, float& value);
}  // namespace portable_chars

// std::bit_cast, or a copy of the bytes where the library lacks it.
template <typename To, typename From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
#endif
}
