#pragma once

// What a screen's logic says a screen reader reads for its controls, looked up and checked
// without a window.

#include <set>
#include <string>
#include <vector>

#include "shell/accessible_text.h"

// The text read for `control`; empty when the logic names it nowhere.
template <typename Control>
AccessibleText TextOf(const AccessibleTexts<Control>& texts, Control control) {
  for (const auto& [named, text] : texts)
    if (named == control) return text;
  return {};
}

// What stops the controls from being told apart: a control without a name, a control read
// twice, a name two controls share. Empty when every control has a name of its own.
template <typename Control>
std::vector<std::string> NamingFaults(const AccessibleTexts<Control>& texts) {
  std::vector<std::string> faults;
  std::set<Control> controls;
  std::set<std::string> names;
  for (const auto& [control, text] : texts) {
    const std::string which = "control " + std::to_string(static_cast<int>(control));
    if (text.name.empty()) faults.push_back(which + " has no name");
    if (!controls.insert(control).second) faults.push_back(which + " is read twice");
    if (!text.name.empty() && !names.insert(text.name).second)
      faults.push_back("\"" + text.name + "\" names two controls");
  }
  return faults;
}
