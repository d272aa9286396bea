#pragma once

#include <string>

class Messages;
class RandomSource;

// The one rule behind the balance and every flask of the preparation screens: an add
// button starts the flow at 0.1 per tick or doubles it, each 500 ms tick adds between one
// and one and a half times the rate, and the quantity stops at its largest value. "Stop"
// zeroes the rate and keeps the quantity, so the next add starts again at 0.1.
struct FillAnimation {
  float quantity = 0.0f;
  float rate = 0.0f;

  void PressAdd();
  void Stop() { rate = 0.0f; }
  // One tick with a fresh uniform draw from `random`.
  void Tick(float largest, RandomSource& random);

  bool operator==(const FillAnimation&) const = default;
};

inline constexpr int kAnimationIntervalMs = 500;

// The "OK" of a step: the flow stops either way; a quantity below `smallest` is refused
// with `message` and kept, so the student can go on filling. Exactly `smallest` passes.
bool AcceptFilled(FillAnimation& fill, float smallest, const char* message, Messages& messages);

// "Weight = 12.3", "Volume = 0.0": the quantity with one decimal, at least three wide.
std::string QuantityText(const char* prefix, float quantity);
