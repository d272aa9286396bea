/*
 * Reads the operating system's steady clock as whole milliseconds since its epoch, a count that
 * does not go backwards.
 */
#include "common/system_clock.h"

#include <chrono>

std::uint64_t SystemClock::TickCountMs() const {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
