#pragma once

// The sample preparation screen (9): shows SampleLogic for the current measurement. Each
// of the form's events calls one logic operation and applies the returned SampleView
// wholesale:
//   ComboBox3b, ComboBox3a             SelectQuencherStrength, SelectQuencherVolume
//   Button3a, Button3b, Button3        AddSolvent, StopAddingSolvent, AcceptVolume
//   ButtonM1, ButtonM3, ButtonM4       Restart, Return, SaveAndReturn
//   Timer1                             Tick
// The close box ends the program.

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
  QWidget* Control(SampleControl control) const;

  SampleLogic m_logic;
};
