#pragma once

// The session control screen: shows SessionControlLogic. Typing into Edit1 and Edit2 calls
// ReferenceEdited and PasswordEdited, and Enter in them (Edit1KeyPress, Edit2KeyPress)
// SubmitReference and SubmitPassword; a control taking the focus (Edit1Enter,
// Button1GEnter, ...) calls ControlEntered, which shows its hint, and the hint line's
// Edit4Enter calls HintLineEntered, which passes the focus on; ComboBox1Change calls
// SelectMeasurement; the step buttons open the working screens (Button1GClick and
// Button1VClick call OpenStockSolution, ... Button5GClick and Button5VClick OpenAnalysis);
// ButtonM1Click calls OpenExport, ButtonM2Click ResetSession and ButtonM3Click Exit. Every
// handler applies the view the logic returns.

#include <array>
#include <utility>

#include "qtshell/screen_window.h"
#include "screens/session_control/session_control_logic.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStyle;
class UpperCaseLineEdit;

class TFRMSC final : public ScreenWindow {
  Q_OBJECT

 public:
  explicit TFRMSC(ScreenContext& context);

  // The controls, named as on the form.
  QGroupBox* GroupBox1;  // sign-in
  QGroupBox* GroupBox2;  // step 1
  QGroupBox* GroupBox3;  // step 2
  QLabel* Label1;
  UpperCaseLineEdit* Edit1;
  QLabel* Label2;
  QLineEdit* Edit2;
  QLabel* Label3;
  QLineEdit* Edit3;
  QLabel* Label4;
  QCheckBox* CheckBox1;
  QPushButton* Button1G;
  QPushButton* Button1V;
  QLabel* Label5;
  QLabel* Label6;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox2;
  QPushButton* Button2G;
  QPushButton* Button2V;
  QCheckBox* CheckBox3;
  QPushButton* Button3G;
  QPushButton* Button3V;
  QCheckBox* CheckBox4;
  QPushButton* Button4G;
  QPushButton* Button4V;
  QCheckBox* CheckBox5;
  QPushButton* Button5G;
  QPushButton* Button5V;
  QLineEdit* Edit4;
  QPushButton* ButtonM1;
  QPushButton* ButtonM2;
  QPushButton* ButtonM3;

  const SessionControlLogic& Logic() const { return m_logic; }

  void RefreshScreen() override;

  // Enter submits; other keys only edit the text.
  void Edit1KeyPress();
  void Edit2KeyPress();
  // A control with a hint took the focus (Edit1Enter, Button1GEnter, ComboBox1Enter, ...).
  void ControlEnter(SessionScreenControl control);
  void Edit4Enter();
  void ComboBox1Change(int index);
  void Button1GClick();
  void Button1VClick();
  void Button2GClick();
  void Button2VClick();
  void Button3GClick();
  void Button3VClick();
  void Button4GClick();
  void Button4VClick();
  void Button5GClick();
  void Button5VClick();
  void ButtonM1Click();
  void ButtonM2Click();
  void ButtonM3Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void Apply(const SessionControlView& view);
  QWidget* ControlWidget(Focus<SessionScreenControl> control) const;

  SessionControlLogic m_logic;
  QStyle* m_passwordStyle;
  // Every control the logic names, with what it is to the logic.
  std::array<std::pair<QWidget*, SessionScreenControl>, 23> m_controls{};
  // Qt moves the focus by itself while controls are disabled; those moves are not the
  // user's and show no hint.
  bool m_applying = false;
};
