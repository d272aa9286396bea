#pragma once

// The sample preparation screen (9): shows SampleLogic for the current measurement.
// Button clicks, list changes and Timer1 ticks call the logic operation of the same name;
// the returned SampleView is applied wholesale. The close box ends the program.

#include "qtshell/screen_window.h"
#include "screens/sample_preparation/sample_logic.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
struct ScreenContext;

class TFRMMX final : public ScreenWindow {
  Q_OBJECT

 public:
  explicit TFRMMX(ScreenContext& context);

  void RefreshScreen() override;

  QLabel* Label1;
  QLabel* Label3b;
  QComboBox* ComboBox3b;
  QLabel* Label3a;
  QComboBox* ComboBox3a;
  QPushButton* Button3a;
  QPushButton* Button3b;
  QLabel* Label3c;
  QPushButton* Button3;
  QPushButton* ButtonM1;
  QPushButton* ButtonM3;
  QPushButton* ButtonM4;
  QTimer* Timer1;

  const SampleLogic& Logic() const { return m_logic; }

  void Button3aClick();
  void Button3bClick();
  void Button3Click();
  void ButtonM1Click();
  void ButtonM3Click();
  void ButtonM4Click();
  void Timer1Timer();

 private:
  void Apply(const SampleView& view);

  SampleLogic m_logic;
};
