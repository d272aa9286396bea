#pragma once

#include "common/clock.h"

// The tick count from the operating system's steady clock. The date-time text follows the
// user's locale, which only the toolkit knows: shell/qt_clock.h completes this clock.
class SystemClock : public Clock {
 public:
  std::uint64_t TickCountMs() const override;
};
