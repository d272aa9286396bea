#pragma once

// The one uniform random source of the simulation: reals in [0, 1) with 32-bit
// resolution. The program seeds one generator at start-up; tests pass scripted draws.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double NextUniform() = 0;
};
