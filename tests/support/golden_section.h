#pragma once

#include <cmath>

// The minimum of a function that falls and then rises on [low, high], by golden-section
// search: each step keeps the part of the bracket that holds the lower of two inner
// values and reuses the other, so it costs one evaluation. Stops when the bracket is
// narrower than `tolerance` and returns its middle.
template <typename Function>
double GoldenSectionMinimum(Function f, double low, double high, double tolerance) {
  const double inner = (std::sqrt(5.0) - 1.0) / 2.0;  // 0.618...
  double left = high - inner * (high - low);
  double right = low + inner * (high - low);
  double fLeft = f(left);
  double fRight = f(right);
  while (high - low > tolerance) {
    if (fLeft <= fRight) {
      high = right;
      right = left;
      fRight = fLeft;
      left = high - inner * (high - low);
      fLeft = f(left);
    } else {
      low = left;
      left = right;
      fLeft = fRight;
      right = low + inner * (high - low);
      fRight = f(right);
    }
  }
  return (low + high) / 2.0;
}
