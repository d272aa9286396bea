/*
 * Holds one screen pointer per screen number and carries out Navigation over them. ShowScreen
 * takes the position of the first visible screen in kPlacementOrder and moves every registered
 * screen there. It then hides all of them, shows the target alone and refreshes the visible
 * screens in kRefreshOrder. TerminateProgram hands off to the callback given at construction.
 */
#include "shell/navigator.h"

#include <cassert>

#include "shell/screen_slot.h"

namespace {

// The order in which screens hand over their position, are moved and are hidden.
constexpr std::array<int, 8> kPlacementOrder = {
    kSplashScreen,     kSessionControlScreen, kStockSolutionScreen, kPhotonCounterScreen,
    kSupervisorScreen, kDecayAnalysisScreen,  kExportScreen,        kSamplePreparationScreen};

// The order of refreshing; the splash screen has nothing to refresh.
constexpr std::array<int, 7> kRefreshOrder = {
    kSessionControlScreen, kStockSolutionScreen, kSamplePreparationScreen,
    kPhotonCounterScreen,  kSupervisorScreen,    kDecayAnalysisScreen,
    kExportScreen};

}  // namespace

Navigator::Navigator(std::function<void()> terminate) : m_terminate(std::move(terminate)) {}

void Navigator::Register(ScreenId id, ScreenSlot& slot) {
  assert(id >= kSplashScreen && id <= kSamplePreparationScreen && id != 2);
  // Each id is used as its own index into the ten slots, so slots 0 and 2 stay null.
  m_slots[static_cast<std::size_t>(id)] = &slot;
}

ScreenSlot* Navigator::Slot(int id) const {
  return m_slots[static_cast<std::size_t>(id)];
}

void Navigator::ShowScreen(int n) {
  // The splash screen (1) lies below this range, so it can never be shown again.
  if (n < kSessionControlScreen || n > kSamplePreparationScreen) return;
  ScreenSlot* target = Slot(n);
  if (target == nullptr) return;

  // If no screen is visible, every screen is placed at 0, 0.
  int left = 0;
  int top = 0;
  for (const int id : kPlacementOrder) {
    const ScreenSlot* slot = Slot(id);
    if (slot != nullptr && slot->IsScreenVisible()) {
      left = slot->ScreenLeft();
      top = slot->ScreenTop();
      break;
    }
  }
  // Moving every screen, not only the target, keeps them all stacked in one place.
  for (const int id : kPlacementOrder)
    if (ScreenSlot* slot = Slot(id)) slot->MoveScreen(left, top);
  for (const int id : kPlacementOrder)
    if (ScreenSlot* slot = Slot(id)) slot->HideScreen();

  // The target was hidden with the rest, so afterwards it is the only visible screen and the only
  // one refreshed.
  target->ShowAndFocusScreen();
  RefreshVisibleScreens();
}

void Navigator::RefreshVisibleScreens() {
  for (const int id : kRefreshOrder) {
    ScreenSlot* slot = Slot(id);
    if (slot != nullptr && slot->IsScreenVisible()) slot->RefreshScreen();
  }
}

void Navigator::TerminateProgram() {
  // An empty callback makes termination do nothing.
  if (m_terminate) m_terminate();
}
