#pragma once

// The supervisor screen: shows SupervisorLogic. Typing into an entry calls EntryEdited and
// ticking CheckBox1 SetSaveTextRecord; Enter in an entry and Enter or Backspace in ComboBox1
// (the ...KeyPress handlers) call KeyPress, which moves the focus on; choosing a system
// (ComboBox1Change) calls SelectSystem, which fills its defaults; Button1Click calls
// CreateSessionFile; Button2Click and the close box end the program (Exit). Every handler
// applies the returned SupervisorView as a whole.

#include "qtshell/screen_window.h"
#include "screens/supervisor/supervisor_logic.h"

class Messages;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpperCaseLineEdit;
struct ScreenContext;

class TFRMSU final : public ScreenWindow {
  Q_OBJECT

 public:
  explicit TFRMSU(ScreenContext& context);

  // The controls, named as on the form.
  QLabel* LabelT1;
  UpperCaseLineEdit* EditT1;
  QLabel* LabelT2;
  QLineEdit* EditT2;
  QLabel* LabelT3;
  QLineEdit* EditT3;
  QLabel* LabelT4;
  QComboBox* ComboBox1;
  QLabel* LabelP1;
  QLineEdit* EditP1;
  QLabel* LabelP3;
  QLineEdit* EditP3;
  QLabel* LabelP4;
  QLineEdit* EditP4;
  QLabel* LabelP5;
  QLineEdit* EditP5;
  QLabel* LabelP8;
  QLineEdit* EditP8;
  QPushButton* Button1;
  QCheckBox* CheckBox1;
  QPushButton* Button2;

  void RefreshScreen() override;
  const SupervisorLogic& Logic() const { return m_logic; }

  void ComboBox1Change(int listPosition);
  void Button1Click();
  void Button2Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Control(Focus<SupervisorControl> control) const;
  Focus<SupervisorControl> ControlOf(const QObject* widget) const;
  void Apply(const SupervisorView& view);

  Messages& m_messages;
  SupervisorLogic m_logic;
};
