#pragma once

#include "shell/screen_id.h"

// Moving between screens and ending the program, as the screens' logic sees it.
class Navigation {
 public:
  virtual ~Navigation() = default;
  // Hides every screen and shows screen n (3..9) where the visible one was, then refreshes
  // it. Other numbers are ignored.
  virtual void ShowScreen(int n) = 0;
  // Runs RefreshScreen of each visible screen.
  virtual void RefreshVisibleScreens() = 0;
  // Ends the program at once with exit code 0; nothing is saved.
  virtual void TerminateProgram() = 0;
};
