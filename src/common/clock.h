#pragma once

#include <cstdint>

// The system clock as the program uses it: the millisecond tick count seeds the random
// source once at start-up.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t TickCountMs() const = 0;
};
