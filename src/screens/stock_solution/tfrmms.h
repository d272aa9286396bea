#pragma once

// The stock solution screen (4): shows StockSolutionLogic and, in its step-4 frame, the
// spectra view. Each of the form's events calls one logic operation and applies the
// returned StockView wholesale:
//   Button1a, Button1b, Button1       AddSolute, StopAddingSolute, AcceptWeight
//   ComboBox2a                        SelectStockFlask
//   Button2a, Button2b, Button2       AddStockSolvent, StopAddingStockSolvent, AcceptStockVolume
//   ComboBox3a, ComboBox3b            SelectAliquot, SelectDilutionFlask
//   Button3a, Button3b, Button3       AddDilutionSolvent, StopAddingDilutionSolvent,
//                                     AcceptDilutionVolume
//   PaintBox1, UpDown4, RadioGroup4   ClickPlot, StepCursor, SelectRange
//   ButtonM1 to ButtonM4              Restart, RepeatStep, Return, SaveAndReturn
//   Timer1                            Tick
// The plot also takes the focus; there the arrow keys step the cursor 1 nm (StepCursor), as
// the wavelength arrows do, Page Up and Page Down 10 nm, Home and End to 200 and 800 nm. The
// close box ends the program.

#include "qtshell/screen_window.h"
#include "screens/stock_solution/stock_solution_logic.h"

class StepArrows;
class PlotPaintBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
struct ScreenContext;

class TFRMMS final : public ScreenWindow {
  Q_OBJECT

 public:
  explicit TFRMMS(ScreenContext& context);

  void RefreshScreen() override;

  // Step 1.
  QLabel* Label1;
  QPushButton* Button1a;
  QPushButton* Button1b;
  QLabel* Label1a;
  QPushButton* Button1;
  // Step 2.
  QLabel* Label2;
  QLabel* Label2a;
  QComboBox* ComboBox2a;
  QPushButton* Button2a;
  QPushButton* Button2b;
  QLabel* Label2b;
  QPushButton* Button2;
  // Step 3.
  QLabel* Label3;
  QLabel* Label3a;
  QComboBox* ComboBox3a;
  QLabel* Label3b;
  QComboBox* ComboBox3b;
  QPushButton* Button3a;
  QPushButton* Button3b;
  QLabel* Label3c;
  QPushButton* Button3;
  // Menu.
  QPushButton* ButtonM1;
  QPushButton* ButtonM2;
  QPushButton* ButtonM3;
  QPushButton* ButtonM4;
  // Step 4: the spectra.
  QLabel* Label4;
  QLabel* Label4a;
  QLabel* Label4b;
  QLabel* Label4c;
  QLabel* Label4d;
  QLabel* Label4e;
  StepArrows* UpDown4;
  QGroupBox* RadioGroup4;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  PlotPaintBox* PaintBox1;
  QTimer* Timer1;

  const StockSolutionLogic& Logic() const { return m_logic; }

  void Button1aClick();
  void Button1bClick();
  void Button1Click();
  void Button2aClick();
  void Button2bClick();
  void Button2Click();
  void Button3aClick();
  void Button3bClick();
  void Button3Click();
  void ButtonM1Click();
  void ButtonM2Click();
  void ButtonM3Click();
  void ButtonM4Click();
  void Timer1Timer();
  void PaintBox1Click(int x);
  void UpDown4Click(int step);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateSpectraControls();
  void ConnectEvents();
  void Apply(const StockView& view);
  void ApplySpectra(const SpectraViewState& spectra);
  void SetTabOrder();
  QWidget* Control(StockControl control) const;

  StockSolutionLogic m_logic;
};
