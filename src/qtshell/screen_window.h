#pragma once

// The frame every screen window shares: a fixed 620 x 600 client area, a minimise but no
// maximise button, its own task-bar entry, an aqua (or white) background and the
// program's font. A close request never closes one window alone: it ends the program. F1
// opens the guide at the section that explains the screen, and does nothing else.
// Subclasses are the TFRMxx screens; they override RefreshScreen.

#include <QWidget>
#include <string>

#include "shell/screen_slot.h"

class GuideOpener;
class Navigation;

class ScreenWindow : public QWidget, public ScreenSlot {
  Q_OBJECT

 public:
  enum class Background { Aqua, White };

  ScreenWindow(const QString& caption, Navigation& navigation,
               Background background = Background::Aqua);

  bool IsScreenVisible() const override;
  int ScreenLeft() const override;
  int ScreenTop() const override;
  void MoveScreen(int left, int top) override;
  void HideScreen() override;
  void ShowAndFocusScreen() override;
  void RefreshScreen() override {}

  // F1 opens `section` of the guide ("experiment.html#stock-solution"). Until this is set,
  // F1 does nothing.
  void SetGuideSection(const GuideOpener& guide, std::string section);

 protected:
  void closeEvent(QCloseEvent* event) override;
  Navigation& ScreenNavigation() { return m_navigation; }

 private:
  void OpenGuide() const;

  Navigation& m_navigation;
  const GuideOpener* m_guide = nullptr;
  std::string m_guideSection;
};
