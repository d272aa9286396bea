#pragma once

// The photon counter screen (5): shows PhotonCounterLogic. Its handlers keep the form's
// names and call the logic's operations: Button1Click..Button5Click LoadSample,
// StartOrStop, Clear, Return and SaveAndReturn; Timer1Timer Tick; PaintBox1Click
// ClickDisplay, the cursor keys on it MoveCursor, and a window shown again RedrawDisplay;
// UpDown1Click StepCursor; Rg6Button1Change.. SetScale. RadioGroup1..RadioGroup5 set the
// bandpasses, the TAC range, the multiplier and the delay side; ComboBox1..ComboBox5 the filters,
// the detector, the lamp and the rate meter's source; CheckBox1..CheckBox4 the shutters and the
// detector's and the lamp's switches; CG1Box1Change.. SetDelayLine. The entries Edit1, Edit2, Edit3
// and Edit5 are the excitation and emission wavelengths, the lamp frequency and the
// temperature: what is typed goes to EditEntry, Enter to EntryKeyPress and leaving them
// for another control of the window (their Exit) to CommitEntry. Every operation's
// PhotonCounterView is applied as a whole, and after each tick the drawing area copies
// the logic's picture. What a screen reader reads comes with the view: every part of the
// screen gets its name and description, the display its reading. The close box ends the
// program.
//
// Groups of buttons are arrays: Rg1Button[0] is the form's Rg1Button1, CG1Box[0] its
// CG1Box1, Bevel[0] its Bevel1.

#include <array>

#include "qtshell/screen_window.h"
#include "screens/photon_counter/photon_counter_logic.h"

class StepArrows;
class IndicatorShape;
class McaPaintBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
struct ScreenContext;

class TFRMTC final : public ScreenWindow {
  Q_OBJECT

 public:
  explicit TFRMTC(ScreenContext& context);

  void RefreshScreen() override;

  QPushButton* Button1;  // "Load Sample"
  QPushButton* Button2;  // "Start" / "Stop"
  QPushButton* Button3;  // "Clear"
  QPushButton* Button4;  // "Return"
  QPushButton* Button5;  // "Save and Return"
  McaPaintBox* PaintBox1;
  QGroupBox* RadioGroup6;
  std::array<QRadioButton*, 6> Rg6Button{};

  QLabel* Label01;
  QLabel* Label02;
  QLineEdit* Edit1;
  IndicatorShape* Shape1;
  QGroupBox* RadioGroup1;
  std::array<QRadioButton*, 6> Rg1Button{};
  QLabel* Label03;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;

  QLabel* Label04;
  QLabel* Label05;
  QLineEdit* Edit2;
  IndicatorShape* Shape2;
  QGroupBox* RadioGroup2;
  std::array<QRadioButton*, 6> Rg2Button{};
  QLabel* Label06;
  QComboBox* ComboBox2;
  QCheckBox* CheckBox2;

  QGroupBox* RadioGroup3;
  std::array<QRadioButton*, 3> Rg3Button{};
  QGroupBox* RadioGroup4;
  std::array<QRadioButton*, 3> Rg4Button{};
  QGroupBox* RadioGroup5;
  std::array<QRadioButton*, 2> Rg5Button{};
  QGroupBox* CheckGroup1;
  std::array<QCheckBox*, 6> CG1Box{};
  QLabel* Label07;
  QComboBox* ComboBox3;
  QCheckBox* CheckBox3;
  QLabel* Label08;
  QComboBox* ComboBox4;
  QCheckBox* CheckBox4;
  QLineEdit* Edit3;
  QLabel* Label10;
  QLabel* Label09;

  QLabel* Label11;
  QLabel* Label13;
  QLabel* Label14;
  StepArrows* UpDown1;
  QLabel* Label15;
  QLabel* Label12;
  QLabel* Label16;
  QLabel* Label17;
  QLabel* Label18;
  QComboBox* ComboBox5;
  QLabel* Label19;
  QLabel* Label20;
  QLabel* Label21;
  QLineEdit* Edit5;
  IndicatorShape* Shape3;
  QLabel* Label22;
  QTimer* Timer1;
  std::array<QFrame*, 8> Bevel{};

  const PhotonCounterLogic& Logic() const { return m_logic; }
  // For tests and the end-to-end drive of the screen: the logic as the widget sees it.
  PhotonCounterLogic& Logic() { return m_logic; }

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateSettingsControls();
  void CreateReadoutControls();
  void ConnectEvents();
  PanelEntry EntryOf(const QLineEdit* edit) const;
  // The control, or the choice of a group, that the logic calls `part`.
  QWidget* ControlOf(PhotonCounterPart part) const;
  // Runs a logic operation unless it is the echo of Apply setting a control.
  template <typename Operation>
  void Forward(Operation operation);
  void Apply(const PhotonCounterView& view);

  PhotonCounterLogic m_logic;
  bool m_applying = false;
};
