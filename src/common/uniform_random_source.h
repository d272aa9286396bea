#pragma once

#include <cstdint>
#include <random>

#include "common/random_source.h"

// Mersenne twister draws of 32 bits scaled into [0, 1).
class UniformRandomSource final : public RandomSource {
 public:
  explicit UniformRandomSource(std::uint32_t seed);
  double NextUniform() override;

 private:
  std::mt19937 m_engine;
};
