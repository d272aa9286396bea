#pragma once

// The decay analysis screen (7): shows DecayAnalysisLogic. The form's handlers call the
// logic's operations: Button1Click ReturnToSessionControl, Button2Click SaveAndReturn,
// Button3Click Analyse, Button4Click AutoEstimateLifetime, UpDown1Click .. UpDown4Click
// StepMarker for their marker, PaintBox1Click SetMarkerFromPlot, an arrow key on the focused
// decay plot (PaintBox1KeyDown) PressArrowOnDecayPlot. An entry (Edit1 .. Edit6)
// commits its text as EntryCommits reports it: through LeaveEntry when the focus leaves it
// for another control of the screen (Edit1Exit .. Edit6Exit), through PressKeyInEntry when
// Enter is typed in it (Edit1KeyPress .. Edit6KeyPress; the key then goes on to the entry).
// Each handler applies the returned AnalysisView wholesale; the plots replay its display
// lists, and every control takes the name and description the view gives it for a screen
// reader. Tab follows the view's reading order; it reaches both plots, which a click never
// focuses. The close box ends the program.

#include <array>
#include <utility>

#include "qtshell/screen_window.h"
#include "screens/decay_analysis/decay_analysis_logic.h"

class PlotPaintBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class StepArrows;
struct ScreenContext;

class TFRMDA final : public ScreenWindow {
  Q_OBJECT

 public:
  explicit TFRMDA(ScreenContext& context);

  void RefreshScreen() override;

  // The controls, named as on the form.
  PlotPaintBox* PaintBox1;  // decay plot
  PlotPaintBox* PaintBox2;  // residual plot
  QFrame* Bevel3;           // background range
  QLabel* Label01;
  QLabel* Label02;
  QLabel* Label03;
  QLineEdit* Edit1;
  StepArrows* UpDown1;
  QLineEdit* Edit2;
  StepArrows* UpDown2;
  QLabel* LabelA;
  QLabel* LabelB;
  QFrame* Bevel4;  // decay range
  QLabel* Label06;
  QLabel* Label07;
  QLabel* Label08;
  QLineEdit* Edit4;
  StepArrows* UpDown3;
  QLineEdit* Edit5;
  StepArrows* UpDown4;
  QLabel* LabelC;
  QLabel* LabelD;
  QFrame* Bevel5;  // fit result
  QPushButton* Button3;
  QLabel* Label11;
  QLabel* Label12;
  QFrame* Bevel1;  // time calibration
  QLabel* Label04;
  QLineEdit* Edit3;
  QLabel* Label05;
  QFrame* Bevel2;  // lifetime estimate
  QLabel* Label09;
  QLineEdit* Edit6;
  QPushButton* Button4;
  QLabel* Label10;
  QPushButton* Button1;
  QPushButton* Button2;

  const DecayAnalysisLogic& Logic() const { return m_logic; }

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void PaintBox1Click(int x);

 protected:
  // PaintBox1KeyDown: the arrow keys on the focused decay plot.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ConnectEvents();
  // Edit1Exit .. Edit6Exit: the focus has left `entry` for `focused`.
  void EditExit(QLineEdit* entry, QWidget* focused);
  // Edit1KeyPress .. Edit6KeyPress for the Enter key.
  void EditEnter(QLineEdit* entry);
  // The form's control of each control the logic names.
  std::array<std::pair<AnalysisControl, QWidget*>, 20> Controls() const;
  QWidget* Control(Focus<AnalysisControl> control) const;
  Focus<AnalysisControl> ControlOf(const QWidget* widget) const;
  void Apply(const AnalysisView& view);

  DecayAnalysisLogic m_logic;
};
