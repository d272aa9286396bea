/*
 * Builds the decay analysis window's controls at fixed positions and connects each of them to
 * DecayAnalysisLogic. Every click, arrow step, entry commit and arrow key on the decay plot calls
 * one logic operation and passes the returned AnalysisView to Apply. Apply writes the texts, arrow
 * positions, enabling, display lists and screen-reader texts onto the widgets. Controls() is the
 * single table between AnalysisControl values and widgets, and Control and ControlOf search it in
 * either direction. The tab order is taken from the logic's reading order, and Apply moves the
 * focus last because leaving an entry commits it and applies another view.
 */
#include "screens/decay_analysis/tfrmda.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>

#include "common/keys.h"
#include "qtshell/accessibility.h"
#include "qtshell/entry_commits.h"
#include "qtshell/form_controls.h"
#include "qtshell/plot_paint_box.h"
#include "qtshell/step_arrows.h"
#include "screens/decay_analysis/analysis_plots.h"
#include "shell/screen_context.h"

// m_logic is built before any widget, so its first view, with the screen-reader texts written by
// its constructor, is ready for Apply and for the tab order below.
TFRMDA::TFRMDA(ScreenContext& context)
    : ScreenWindow(QStringLiteral("Orvex - Velliant - Decay Analysis"), context.navigation),
      m_logic(context.store, context.messages, context.navigation) {
  setObjectName(QStringLiteral("FRMDA"));

  // The plot sizes come from analysis_plots.h, so the display lists' pixels map one to one onto
  // each box.
  PaintBox1 =
      MakeControl<PlotPaintBox>(this, "PaintBox1", 51, 37, kDecayPlotWidth, kDecayPlotHeight);
  PaintBox2 = MakeControl<PlotPaintBox>(this, "PaintBox2", 51, 245, kResidualPlotWidth,
                                        kResidualPlotHeight);

  Bevel3 = MakeBevel(this, "Bevel3", 51, 301, 168, 116);
  Label01 = MakeLabel(this, "Label01", QStringLiteral("Background range"), 59, 309);
  Label02 = MakeLabel(this, "Label02", QStringLiteral("Low"), 59, 330);
  Label03 = MakeLabel(this, "Label03", QStringLiteral("High"), 139, 330);
  Edit1 = MakeEntry(this, "Edit1", 59, 349, 40, 21);
  // These arrows stay out of the tab order, and the loop that sets the tab order skips any widget
  // without tab focus.
  UpDown1 = MakeStepArrows(this, "UpDown1", Qt::Vertical, ArrowsInTabOrder::No, 107, 329, 17, 44);
  Edit2 = MakeEntry(this, "Edit2", 139, 349, 40, 21);
  UpDown2 = MakeStepArrows(this, "UpDown2", Qt::Vertical, ArrowsInTabOrder::No, 187, 329, 17, 44);
  LabelA = MakeLabel(this, "LabelA", QStringLiteral("Prompt counts = 0"), 60, 381);
  LabelB = MakeLabel(this, "LabelB", QStringLiteral("Decay counts = 0"), 61, 397);

  Bevel4 = MakeBevel(this, "Bevel4", 235, 301, 168, 116);
  Label06 = MakeLabel(this, "Label06", QStringLiteral("Decay range"), 241, 309);
  Label07 = MakeLabel(this, "Label07", QStringLiteral("Low"), 243, 330);
  Label08 = MakeLabel(this, "Label08", QStringLiteral("High"), 323, 330);
  Edit4 = MakeEntry(this, "Edit4", 243, 349, 40, 21);
  UpDown3 = MakeStepArrows(this, "UpDown3", Qt::Vertical, ArrowsInTabOrder::No, 291, 329, 17, 44);
  Edit5 = MakeEntry(this, "Edit5", 323, 349, 40, 21);
  UpDown4 = MakeStepArrows(this, "UpDown4", Qt::Vertical, ArrowsInTabOrder::No, 371, 329, 17, 44);
  LabelC = MakeLabel(this, "LabelC", QStringLiteral("Prompt counts = 0"), 243, 381);
  LabelD = MakeLabel(this, "LabelD", QStringLiteral("Decay counts = 0"), 243, 397);

  Bevel5 = MakeBevel(this, "Bevel5", 419, 301, 146, 116);
  Button3 = MakeButton(this, "Button3", QStringLiteral("Analyse"), 451, 309, 67, 25);
  Label11 = MakeLabel(this, "Label11", QStringLiteral("Lifetime = 0.00"), 427, 342);
  Label12 = MakeLabel(this, "Label12", QStringLiteral("Chi-squared = 0.0000"), 427, 365);

  Bevel1 = MakeBevel(this, "Bevel1", 51, 428, 168, 89);
  Label04 = MakeLabel(this, "Label04", QStringLiteral("Time calibration (ns/ch)"), 60, 436);
  Edit3 = MakeEntry(this, "Edit3", 60, 460, 64, 21, QStringLiteral("0.0"));
  Label05 = MakeLabel(this, "Label05", QStringLiteral("Range 0.01 to 5.00"), 60, 492);

  Bevel2 = MakeBevel(this, "Bevel2", 235, 428, 168, 89);
  Label09 = MakeLabel(this, "Label09", QStringLiteral("Lifetime estimate (ns)"), 241, 436);
  Edit6 = MakeEntry(this, "Edit6", 241, 460, 64, 21, QStringLiteral("0.0"));
  Button4 = MakeButton(this, "Button4", QStringLiteral("Auto"), 315, 460, 67, 21);
  Label10 = MakeLabel(this, "Label10", QStringLiteral("Range 0.1 to 100.0"), 241, 492);

  Button1 = MakeButton(this, "Button1", QStringLiteral("Return"), 498, 456, 67, 25);
  Button2 = MakeButton(this, "Button2", QStringLiteral("Save and Return"), 412, 492, 154, 25);

  // Tab reaches the plots, so that a screen reader reads them and the decay plot's arrow
  // keys move the markers; a click leaves the focus where it is, on the entry whose marker
  // it sets.
  for (PlotPaintBox* plot : {PaintBox1, PaintBox2}) plot->setFocusPolicy(Qt::TabFocus);
  // Only the decay plot is filtered, so that its arrow keys reach PressArrowOnDecayPlot before the
  // widget sees them.
  PaintBox1->installEventFilter(this);

  // Before the first visit the form shows the logic's first view: its own texts, and the
  // markers' arrows at 1.
  Apply(m_logic.View());

  // Tab follows the reading order.
  QWidget* previous = nullptr;
  // The reading order names all twenty controls, and Controls() maps each of them, so widget is
  // never null here. The bitwise test also accepts policies such as StrongFocus that include tab
  // focus.
  for (const auto& [control, text] : m_logic.View().accessibleTexts) {
    QWidget* widget = Control(control);
    if ((widget->focusPolicy() & Qt::TabFocus) == 0) continue;
    if (previous != nullptr) setTabOrder(previous, widget);
    previous = widget;
  }

  ConnectEvents();
}

void TFRMDA::ConnectEvents() {
  connect(Button1, &QPushButton::clicked, this, &TFRMDA::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFRMDA::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TFRMDA::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TFRMDA::Button4Click);
  connect(PaintBox1, &PlotPaintBox::Clicked, this, &TFRMDA::PaintBox1Click);
  // Each arrow pair is tied to the marker it steps, in the same order as the logic's
  // arrowPositions.
  const std::pair<StepArrows*, RangeMarker> upDowns[] = {{UpDown1, RangeMarker::BackgroundLow},
                                                         {UpDown2, RangeMarker::BackgroundHigh},
                                                         {UpDown3, RangeMarker::DecayLow},
                                                         {UpDown4, RangeMarker::DecayHigh}};
  for (const auto& [upDown, marker] : upDowns) {
    // UpDown1Click .. UpDown4Click.
    connect(upDown, &StepArrows::Stepped, this,
            [this, marker = marker](int step) { Apply(m_logic.StepMarker(marker, step)); });
  }
  // Enter in an entry calls EditEnter. Leaving an entry calls EditExit with the widget that
  // receives the focus.
  auto* commits = new EntryCommits(
      this, [this](QLineEdit* entry) { EditEnter(entry); },
      [this](QLineEdit* entry, QWidget* focused) { EditExit(entry, focused); });
  for (QLineEdit* entry : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) commits->Watch(entry);
}

void TFRMDA::RefreshScreen() {
  Apply(m_logic.RefreshAnalysisScreen());
}

void TFRMDA::Button1Click() {
  Apply(m_logic.ReturnToSessionControl());
}
void TFRMDA::Button2Click() {
  Apply(m_logic.SaveAndReturn());
}
void TFRMDA::Button3Click() {
  Apply(m_logic.Analyse());
}
void TFRMDA::Button4Click() {
  Apply(m_logic.AutoEstimateLifetime());
}
void TFRMDA::PaintBox1Click(int x) {
  // A click on the plot does not take the focus, so focusWidget() is still the control the student
  // was in. A widget that is not in Controls() gives no control, and then the logic only redraws.
  Apply(m_logic.SetMarkerFromPlot(x, ControlOf(focusWidget())));
}

namespace {
// Keys other than the four arrows give nothing, so they pass on to the base filter.
std::optional<PlotArrowKey> PlotArrowKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left:
      return PlotArrowKey::Left;
    case Qt::Key_Right:
      return PlotArrowKey::Right;
    case Qt::Key_Up:
      return PlotArrowKey::Up;
    case Qt::Key_Down:
      return PlotArrowKey::Down;
    default:
      return std::nullopt;
  }
}
}  // namespace

bool TFRMDA::eventFilter(QObject* watched, QEvent* event) {
  // Only arrow keys are consumed, which leaves Tab and every other key to move the focus or reach
  // the widget as usual.
  if (watched == PaintBox1 && event->type() == QEvent::KeyPress) {
    if (const std::optional<PlotArrowKey> key =
            PlotArrowKeyOf(static_cast<QKeyEvent*>(event)->key())) {
      Apply(m_logic.PressArrowOnDecayPlot(*key));
      return true;
    }
  }
  return ScreenWindow::eventFilter(watched, event);
}

void TFRMDA::EditExit(QLineEdit* entry, QWidget* focused) {
  // A focus target outside the window, or one that is not in Controls(), reaches the logic as no
  // control.
  if (const Focus<AnalysisControl> left = ControlOf(entry))
    Apply(m_logic.LeaveEntry(*left, entry->text().toStdString(), ControlOf(focused)));
}

void TFRMDA::EditEnter(QLineEdit* entry) {
  // The key is given as kEnterKey, the only key PressKeyInEntry acts on.
  if (const Focus<AnalysisControl> typedIn = ControlOf(entry))
    Apply(m_logic.PressKeyInEntry(*typedIn, kEnterKey, entry->text().toStdString()));
}

// Twenty entries, one for each AnalysisControl value, in the enum's order. Each StepArrows
// contributes its two buttons separately.
std::array<std::pair<AnalysisControl, QWidget*>, 20> TFRMDA::Controls() const {
  return {{{AnalysisControl::Return, Button1},
           {AnalysisControl::SaveAndReturn, Button2},
           {AnalysisControl::Analyse, Button3},
           {AnalysisControl::AutoEstimate, Button4},
           {AnalysisControl::BackgroundLow, Edit1},
           {AnalysisControl::BackgroundHigh, Edit2},
           {AnalysisControl::TimeCalibration, Edit3},
           {AnalysisControl::DecayLow, Edit4},
           {AnalysisControl::DecayHigh, Edit5},
           {AnalysisControl::LifetimeEstimate, Edit6},
           {AnalysisControl::BackgroundLowUp, UpDown1->Up()},
           {AnalysisControl::BackgroundLowDown, UpDown1->Down()},
           {AnalysisControl::BackgroundHighUp, UpDown2->Up()},
           {AnalysisControl::BackgroundHighDown, UpDown2->Down()},
           {AnalysisControl::DecayLowUp, UpDown3->Up()},
           {AnalysisControl::DecayLowDown, UpDown3->Down()},
           {AnalysisControl::DecayHighUp, UpDown4->Up()},
           {AnalysisControl::DecayHighDown, UpDown4->Down()},
           {AnalysisControl::DecayPlot, PaintBox1},
           {AnalysisControl::ResidualPlot, PaintBox2}}};
}

// Gives nullptr for an empty Focus, since no entry in the table compares equal to it. Apply's last
// line relies on this to leave the focus alone.
QWidget* TFRMDA::Control(Focus<AnalysisControl> control) const {
  for (const auto& [named, widget] : Controls())
    if (named == control) return widget;
  return nullptr;
}

// Labels, bevels and a null widget give no control.
Focus<AnalysisControl> TFRMDA::ControlOf(const QWidget* widget) const {
  if (widget == nullptr) return std::nullopt;
  for (const auto& [named, control] : Controls())
    if (control == widget) return named;
  return std::nullopt;
}

void TFRMDA::Apply(const AnalysisView& view) {
  SetEntryText(Edit1, view.backgroundLowText);
  SetEntryText(Edit2, view.backgroundHighText);
  SetEntryText(Edit3, view.timeCalibrationText);
  SetEntryText(Edit4, view.decayLowText);
  SetEntryText(Edit5, view.decayHighText);
  SetEntryText(Edit6, view.lifetimeEstimateText);
  const std::array<StepArrows*, 4> upDowns = {UpDown1, UpDown2, UpDown3, UpDown4};
  // The positions run background low, background high, decay low, decay high, matching UpDown1 to
  // UpDown4.
  for (std::size_t i = 0; i < upDowns.size(); ++i) upDowns[i]->SetPosition(view.arrowPositions[i]);
  SetLabelText(LabelA, view.promptInBackgroundText);
  SetLabelText(LabelB, view.decayInBackgroundText);
  SetLabelText(LabelC, view.promptInDecayText);
  SetLabelText(LabelD, view.decayInDecayText);
  SetLabelText(Label11, view.lifetimeText);
  SetLabelText(Label12, view.chiSquaredText);

  Button1->setEnabled(view.returnEnabled);
  Button2->setEnabled(view.saveEnabled);
  // Return and Save and Return have their own flags; every other active control follows
  // editingEnabled together.
  for (QWidget* control :
       std::initializer_list<QWidget*>{Button3, Button4, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6,
                                       UpDown1, UpDown2, UpDown3, UpDown4})
    control->setEnabled(view.editingEnabled);

  PaintBox1->SetDisplayList(view.decayPlot);
  PaintBox2->SetDisplayList(view.residualPlot);
  // Every control's text is rewritten on each view, so the plots' readings follow each redraw.
  for (const auto& [control, text] : view.accessibleTexts)
    SetAccessibleText(Control(control), text);

  // Last: moving the focus out of an entry commits it, which applies a view of its own.
  if (QWidget* target = Control(view.focus)) target->setFocus();
}
