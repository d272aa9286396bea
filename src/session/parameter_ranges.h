#pragma once

// The ranges within which a supervisor sets the hidden sample parameters of a session, both
// bounds included. A value is rounded to a single before it is compared, so a bound typed
// as it stands here is accepted. A session file whose header holds a value outside them was
// not written by this program.

struct ParameterRange {
  float lowest;
  float highest;

  // False for a NaN, as for any value outside.
  constexpr bool Contains(float value) const { return value >= lowest && value <= highest; }
};

inline constexpr ParameterRange kMolecularWeightRange{50.0f, 500.0f};  // g/mol
inline constexpr ParameterRange kAbsorptionScalingRange{0.2f, 2.0f};
inline constexpr ParameterRange kQuantumYieldRange{0.1f, 1.0f};
inline constexpr ParameterRange kLifetimeRange{0.5f, 50.0f};          // ns
inline constexpr ParameterRange kQuenchingFactorRange{1.0f, 100.0f};  // L/mol
