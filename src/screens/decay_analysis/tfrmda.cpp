#include "screens/decay_analysis/tfrmda.h"

#include <array>
#include <utility>

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "qtshell/form_controls.h"
#include "qtshell/plot_paint_box.h"
#include "qtshell/step_arrows.h"
#include "screens/decay_analysis/analysis_plots.h"
#include "shell/screen_context.h"

namespace {

QLineEdit* MakeEntry(QWidget* parent, const char* name, const QString& text, int left, int top,
                     int width) {
  auto* entry = new QLineEdit(text, parent);
  entry->setObjectName(QString::fromLatin1(name));
  entry->setGeometry(left, top, width, 21);
  return entry;
}

StepArrows* MakeUpDown(QWidget* parent, const char* name, int left, int top) {
  StepArrows* upDown =
      MakeStepArrows(parent, name, Qt::Vertical, ArrowsInTabOrder::No, left, top, 17, 44);
  upDown->SetPosition(1);
  return upDown;
}

PlotPaintBox* MakePlot(QWidget* parent, const char* name, int top, int height) {
  auto* plot = new PlotPaintBox(parent);
  plot->setObjectName(QString::fromLatin1(name));
  plot->setGeometry(51, top, kDecayPlotWidth, height);
  return plot;
}

// Focus that leaves an entry for another control of the screen; not focus that leaves
// with the whole window (a message box, another program, the screen being hidden).
bool LeavesForAnotherControl(const QFocusEvent& event) {
  return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

}  // namespace

TFRMDA::TFRMDA(ScreenContext& context)
    : ScreenWindow(QStringLiteral("Orvex - Velliant - Decay Analysis"), context.navigation),
      m_logic(context.store, context.messages, context.navigation) {
  setObjectName(QStringLiteral("FRMDA"));

  PaintBox1 = MakePlot(this, "PaintBox1", 37, kDecayPlotHeight);
  PaintBox2 = MakePlot(this, "PaintBox2", 245, kResidualPlotHeight);

  Bevel3 = MakeBevel(this, "Bevel3", 51, 301, 168, 116);
  Label01 = MakeLabel(this, "Label01", QStringLiteral("Background range"), 59, 309);
  Label02 = MakeLabel(this, "Label02", QStringLiteral("Low"), 59, 330);
  Label03 = MakeLabel(this, "Label03", QStringLiteral("High"), 139, 330);
  Edit1 = MakeEntry(this, "Edit1", QString(), 59, 349, 40);
  UpDown1 = MakeUpDown(this, "UpDown1", 107, 329);
  Edit2 = MakeEntry(this, "Edit2", QString(), 139, 349, 40);
  UpDown2 = MakeUpDown(this, "UpDown2", 187, 329);
  LabelA = MakeLabel(this, "LabelA", QStringLiteral("Prompt counts = 0"), 60, 381);
  LabelB = MakeLabel(this, "LabelB", QStringLiteral("Decay counts = 0"), 61, 397);

  Bevel4 = MakeBevel(this, "Bevel4", 235, 301, 168, 116);
  Label06 = MakeLabel(this, "Label06", QStringLiteral("Decay range"), 241, 309);
  Label07 = MakeLabel(this, "Label07", QStringLiteral("Low"), 243, 330);
  Label08 = MakeLabel(this, "Label08", QStringLiteral("High"), 323, 330);
  Edit4 = MakeEntry(this, "Edit4", QString(), 243, 349, 40);
  UpDown3 = MakeUpDown(this, "UpDown3", 291, 329);
  Edit5 = MakeEntry(this, "Edit5", QString(), 323, 349, 40);
  UpDown4 = MakeUpDown(this, "UpDown4", 371, 329);
  LabelC = MakeLabel(this, "LabelC", QStringLiteral("Prompt counts = 0"), 243, 381);
  LabelD = MakeLabel(this, "LabelD", QStringLiteral("Decay counts = 0"), 243, 397);

  Bevel5 = MakeBevel(this, "Bevel5", 419, 301, 146, 116);
  Button3 = MakeButton(this, "Button3", QStringLiteral("Analyse"), 451, 309, 67, 25);
  Label11 = MakeLabel(this, "Label11", QStringLiteral("Lifetime = 0.00"), 427, 342);
  Label12 = MakeLabel(this, "Label12", QStringLiteral("Chi-squared = 0.0000"), 427, 365);

  Bevel1 = MakeBevel(this, "Bevel1", 51, 428, 168, 89);
  Label04 = MakeLabel(this, "Label04", QStringLiteral("Time calibration (ns/ch)"), 60, 436);
  Edit3 = MakeEntry(this, "Edit3", QStringLiteral("0.0"), 60, 460, 64);
  Label05 = MakeLabel(this, "Label05", QStringLiteral("Range 0.01 to 5.00"), 60, 492);

  Bevel2 = MakeBevel(this, "Bevel2", 235, 428, 168, 89);
  Label09 = MakeLabel(this, "Label09", QStringLiteral("Lifetime estimate (ns)"), 241, 436);
  Edit6 = MakeEntry(this, "Edit6", QStringLiteral("0.0"), 241, 460, 64);
  Button4 = MakeButton(this, "Button4", QStringLiteral("Auto"), 315, 460, 67, 21);
  Label10 = MakeLabel(this, "Label10", QStringLiteral("Range 0.1 to 100.0"), 241, 492);

  Button1 = MakeButton(this, "Button1", QStringLiteral("Return"), 498, 456, 67, 25);
  Button2 = MakeButton(this, "Button2", QStringLiteral("Save and Return"), 412, 492, 154, 25);

  ConnectEvents();
}

void TFRMDA::ConnectEvents() {
  connect(Button1, &QPushButton::clicked, this, &TFRMDA::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFRMDA::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TFRMDA::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TFRMDA::Button4Click);
  connect(PaintBox1, &PlotPaintBox::Clicked, this, &TFRMDA::PaintBox1Click);
  const std::pair<StepArrows*, AnalysisControl> upDowns[] = {{UpDown1, AnalysisControl::UpDown1},
                                                             {UpDown2, AnalysisControl::UpDown2},
                                                             {UpDown3, AnalysisControl::UpDown3},
                                                             {UpDown4, AnalysisControl::UpDown4}};
  for (const auto& entry : upDowns) {
    // UpDown1Click .. UpDown4Click.
    const AnalysisControl upDown = entry.second;
    connect(entry.first, &StepArrows::Stepped, this,
            [this, upDown](int step) { Apply(m_logic.UpDownClick(upDown, step)); });
  }
  for (QLineEdit* entry : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
    entry->installEventFilter(this);
}

void TFRMDA::RefreshScreen() {
  Apply(m_logic.LoadAnalysis());
}

void TFRMDA::Button1Click() {
  Apply(m_logic.Button1Click());
}
void TFRMDA::Button2Click() {
  Apply(m_logic.Button2Click());
}
void TFRMDA::Button3Click() {
  Apply(m_logic.Button3Click());
}
void TFRMDA::Button4Click() {
  Apply(m_logic.Button4Click());
}
void TFRMDA::PaintBox1Click(int x) {
  Apply(m_logic.PaintBox1Click(x, ControlOf(focusWidget())));
}

bool TFRMDA::eventFilter(QObject* watched, QEvent* event) {
  const auto* entry = qobject_cast<const QLineEdit*>(watched);
  if (entry != nullptr && event->type() == QEvent::FocusOut &&
      LeavesForAnotherControl(*static_cast<QFocusEvent*>(event))) {
    // Edit1Exit .. Edit6Exit. The focus has already moved on: the window names its new
    // holder.
    Apply(
        m_logic.EditExit(ControlOf(entry), entry->text().toStdString(), ControlOf(focusWidget())));
  } else if (entry != nullptr && event->type() == QEvent::KeyPress) {
    // Edit1KeyPress .. Edit6KeyPress; the entry then handles the key as usual.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
      Apply(m_logic.EditKeyPress(ControlOf(entry), 13, entry->text().toStdString()));
  }
  return ScreenWindow::eventFilter(watched, event);
}

QWidget* TFRMDA::Control(AnalysisControl control) const {
  switch (control) {
    case AnalysisControl::Button1:
      return Button1;
    case AnalysisControl::Button2:
      return Button2;
    case AnalysisControl::Button3:
      return Button3;
    case AnalysisControl::Button4:
      return Button4;
    case AnalysisControl::Edit1:
      return Edit1;
    case AnalysisControl::Edit2:
      return Edit2;
    case AnalysisControl::Edit3:
      return Edit3;
    case AnalysisControl::Edit4:
      return Edit4;
    case AnalysisControl::Edit5:
      return Edit5;
    case AnalysisControl::Edit6:
      return Edit6;
    case AnalysisControl::UpDown1:
      return UpDown1;
    case AnalysisControl::UpDown2:
      return UpDown2;
    case AnalysisControl::UpDown3:
      return UpDown3;
    case AnalysisControl::UpDown4:
      return UpDown4;
    case AnalysisControl::None:
      break;
  }
  return nullptr;
}

AnalysisControl TFRMDA::ControlOf(const QObject* widget) const {
  if (widget == nullptr) return AnalysisControl::None;
  for (int i = static_cast<int>(AnalysisControl::Button1);
       i <= static_cast<int>(AnalysisControl::UpDown4); ++i) {
    const auto control = static_cast<AnalysisControl>(i);
    if (Control(control) == widget) return control;
  }
  return AnalysisControl::None;
}

void TFRMDA::Apply(const AnalysisView& view) {
  SetEntryText(Edit1, view.edit1Text);
  SetEntryText(Edit2, view.edit2Text);
  SetEntryText(Edit3, view.edit3Text);
  SetEntryText(Edit4, view.edit4Text);
  SetEntryText(Edit5, view.edit5Text);
  SetEntryText(Edit6, view.edit6Text);
  const std::array<StepArrows*, 4> upDowns = {UpDown1, UpDown2, UpDown3, UpDown4};
  for (std::size_t i = 0; i < upDowns.size(); ++i) upDowns[i]->SetPosition(view.upDownPositions[i]);
  SetLabelText(LabelA, view.labelAText);
  SetLabelText(LabelB, view.labelBText);
  SetLabelText(LabelC, view.labelCText);
  SetLabelText(LabelD, view.labelDText);
  SetLabelText(Label11, view.label11Text);
  SetLabelText(Label12, view.label12Text);

  Button1->setEnabled(view.button1Enabled);
  Button2->setEnabled(view.button2Enabled);
  for (QWidget* control :
       std::initializer_list<QWidget*>{Button3, Button4, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6,
                                       UpDown1, UpDown2, UpDown3, UpDown4})
    control->setEnabled(view.editingEnabled);

  PaintBox1->SetDisplayList(view.decayPlot);
  PaintBox2->SetDisplayList(view.residualPlot);

  // Last: moving the focus out of an entry commits it, which applies a view of its own.
  if (QWidget* target = Control(view.focus)) target->setFocus();
}
