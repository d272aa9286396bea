#pragma once

// One screen as the navigator moves it: a top-level window that can be placed, hidden,
// shown with the keyboard focus, and told to re-read the session record.
class ScreenSlot {
 public:
  virtual ~ScreenSlot() = default;
  virtual bool IsScreenVisible() const = 0;
  // Where the screen stands: the same place for every screen when they stand on each other.
  virtual int ScreenLeft() const = 0;
  virtual int ScreenTop() const = 0;
  virtual void MoveScreen(int left, int top) = 0;
  virtual void HideScreen() = 0;
  virtual void ShowAndFocusScreen() = 0;
  virtual void RefreshScreen() = 0;
};
