#pragma once

#include <string>
#include <utility>
#include <vector>

// What a screen reader reads for one control: its name, which tells it from every other
// control of its screen, and a description where the name alone does not say enough. A
// drawing's description is what a sighted student reads off it, and follows the picture.
struct AccessibleText {
  std::string name;
  std::string description;

  bool operator==(const AccessibleText&) const = default;
};

// A screen's controls, each with what is read for it, in the screen's reading order. Part of
// every screen's view, so both presentations read the same words.
template <typename Control>
using AccessibleTexts = std::vector<std::pair<Control, AccessibleText>>;
