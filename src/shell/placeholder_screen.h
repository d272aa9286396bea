#pragma once

// A screen that is not built yet: it shows its number and caption and nothing else.

#include "shell/screen_window.h"

class QLabel;

class PlaceholderScreen final : public ScreenWindow {
  Q_OBJECT

 public:
  PlaceholderScreen(int screenNumber, const QString& caption, Navigation& navigation);

 private:
  QLabel* m_label;
};
