#pragma once

#include <optional>

// Where an operation puts the keyboard focus: one of the screen's controls, or nothing when
// the focus stays where it is. Every screen's view carries one, over its own controls.
template <typename Control>
using Focus = std::optional<Control>;
