#pragma once

// The export screen: shows ExportLogic. Ticking a box calls BoxClicked; "Select all"
// (ButtonAClick) calls SelectAll and "Clear all" (ButtonCClick) ClearAll, which tick or
// untick the enabled boxes; "Export" (Button1Click) calls ExportReport, which asks for a file
// and writes the report; "Return" (Button2Click) calls ReturnToSessionControl; the close box
// ends the program. Every handler applies the returned ExportView as a whole.

#include <array>

#include "qtshell/screen_window.h"
#include "screens/export/export_logic.h"

class Clock;
class QCheckBox;
class QLabel;
class QPushButton;
class SaveDialog;
struct ScreenContext;

class TFRMEX final : public ScreenWindow {
  Q_OBJECT

 public:
  TFRMEX(ScreenContext& context, Clock& clock, SaveDialog& saveDialog);

  // The controls, named as on the form.
  QLabel* Label1;
  QCheckBox* CheckBoxS;
  QPushButton* ButtonA;
  QPushButton* ButtonC;
  QCheckBox *CheckBox01P, *CheckBox02P, *CheckBox03P, *CheckBox04P, *CheckBox05P, *CheckBox06P,
      *CheckBox07P, *CheckBox08P, *CheckBox09P, *CheckBox10P;
  QCheckBox *CheckBox01D, *CheckBox02D, *CheckBox03D, *CheckBox04D, *CheckBox05D, *CheckBox06D,
      *CheckBox07D, *CheckBox08D, *CheckBox09D, *CheckBox10D;
  QCheckBox *CheckBox01A, *CheckBox02A, *CheckBox03A, *CheckBox04A, *CheckBox05A, *CheckBox06A,
      *CheckBox07A, *CheckBox08A, *CheckBox09A, *CheckBox10A;
  QPushButton* Button1;
  QPushButton* Button2;

  // The 31 boxes in the logic's order (ExportBox).
  QCheckBox* Box(int box) const { return m_boxes[static_cast<std::size_t>(box)]; }
  const ExportLogic& Logic() const { return m_logic; }

  void RefreshScreen() override;
  void ButtonAClick();
  void ButtonCClick();
  void Button1Click();
  void Button2Click();

 private:
  void CreateBoxes();
  QWidget* Control(ExportControl control) const;
  void Apply(const ExportView& view);

  ExportLogic m_logic;
  std::array<QCheckBox*, kExportBoxCount> m_boxes{};
};
