#include "common/format_fixed.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

std::string FormatFixed(double value, int width, int decimals) {
  decimals = std::clamp(decimals, 0, 30);
  width = std::max(width, 0);
  std::string result;
  if (!std::isfinite(value)) {
    result = std::isnan(value) ? "Nan" : (value > 0 ? "+Inf" : "-Inf");
  } else {
    // Room for the 309 integer digits of the largest double, a sign, a point and 30 places.
    std::array<char, 352> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    result.assign(buffer.data(), error == std::errc() ? end : buffer.data());
  }
  if (static_cast<int>(result.size()) < width)
    result.insert(0, static_cast<std::size_t>(width) - result.size(), ' ');
  return result;
}
