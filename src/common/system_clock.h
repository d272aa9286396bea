#pragma once

#include "common/clock.h"

class SystemClock final : public Clock {
 public:
  std::uint64_t TickCountMs() const override;
};
