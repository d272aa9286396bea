#include "preparation/fill_animation.h"

#include "common/format_fixed.h"
#include "common/messages.h"
#include "common/random_source.h"

namespace {
constexpr float kFirstRate = 0.1f;
// Below this a rate counts as stopped.
constexpr float kStoppedRate = 0.01f;
constexpr float kRateMultiplier = 2.0f;
}  // namespace

void FillAnimation::PressAdd() {
  rate = rate < kStoppedRate ? kFirstRate : rate * kRateMultiplier;
}

void FillAnimation::Tick(float largest, RandomSource& random) {
  const double u = random.NextUniform();
  quantity = static_cast<float>(quantity + rate + u * rate / 2.0);
  // The rate has no upper bound: after enough presses it is infinite, and a draw of
  // exactly 0 then makes the sum NaN. Such a quantity is full, like any that is too large,
  // so nothing that is not a number ever reaches the record.
  if (!(quantity <= largest)) quantity = largest;
}

std::string QuantityText(const char* prefix, float quantity) {
  return prefix + FormatFixed(quantity, 3, 1);
}

bool AcceptFilled(FillAnimation& fill, float smallest, const char* message, Messages& messages) {
  fill.Stop();
  if (fill.quantity >= smallest) return true;
  messages.ShowInfo(message);
  return false;
}
