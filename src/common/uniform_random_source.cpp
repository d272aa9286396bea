/*
 * Divides each 32-bit Mersenne twister output by 2^32, so the largest output, 2^32 - 1, still
 * lands below 1.
 */
#include "common/uniform_random_source.h"

UniformRandomSource::UniformRandomSource(std::uint32_t seed) : m_engine(seed) {}

double UniformRandomSource::NextUniform() {
  return static_cast<double>(m_engine()) / 4294967296.0;
}
