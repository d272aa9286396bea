#pragma once

#include <cstdint>
#include <string>

// The system clock as the program uses it: the millisecond tick count seeds the random
// source once at start-up; the local date and time head the export report.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t TickCountMs() const = 0;
  // The local date and time as the platform writes them by default: the locale's short
  // date, a blank and its long time, with the time left out at exactly midnight (UTF-8).
  virtual std::string LocalDateTimeText() const = 0;
};
