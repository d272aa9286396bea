#pragma once

#include <array>
#include <functional>

#include "shell/navigation.h"

class ScreenSlot;

// Switches between the eight screens. Exactly one is visible after start-up; a newly
// shown screen opens where the previous one was, so the window never seems to move.
class Navigator final : public Navigation {
 public:
  explicit Navigator(std::function<void()> terminate);

  // Registers the screen shown for `id` (1 and 3..9). Screens are never unregistered.
  void Register(ScreenId id, ScreenSlot& slot);

  void ShowScreen(int n) override;
  void RefreshVisibleScreens() override;
  void TerminateProgram() override;

 private:
  ScreenSlot* Slot(int id) const;

  std::array<ScreenSlot*, 10> m_slots{};
  std::function<void()> m_terminate;
};
