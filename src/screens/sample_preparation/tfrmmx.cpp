/*
 * Builds the sample preparation window at fixed pixel positions and routes every control event to
 * one SampleLogic operation, whose returned SampleView is then pushed onto the widgets by Apply.
 * Apply is the only place widget state is set from the logic: selections, enabled flags, the
 * volume text, screen reader texts, the timer and lastly the focus. The timer is stopped at each
 * tick and restarted by Apply only while the view says the fill is running. Control maps the
 * logic's control enum to the widgets.
 */
#include "screens/sample_preparation/tfrmmx.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "preparation/preparation_tables.h"
#include "qtshell/accessibility.h"
#include "qtshell/form_controls.h"
#include "shell/screen_context.h"

namespace {
QString ExplanationText() {
  QStringList lines;
  // The lines are converted from UTF-8 because the explanation holds a non-ASCII micro sign;
  // joining with a newline lays them out one per row.
  for (const char* line : kSampleExplanationLines) lines << QString::fromUtf8(line);
  return lines.join(QLatin1Char('\n'));
}
}  // namespace

// The constructor only builds and wires the widgets; the first state shown is the logic's default
// view, until a refresh asks the logic for the current measurement's state.
TFRMMX::TFRMMX(ScreenContext& context)
    : ScreenWindow(QStringLiteral("Orvex - Kalvirotexen Experiment - Sample Preparation"),
                   context.navigation),
      m_logic(context.store, context.messages, context.navigation, context.random) {
  setObjectName(QStringLiteral("FRMMX"));
  // Two frames side by side: the left one from x 16 to 360 holds the explanation, and the right
  // one from x 376 to 603 holds the quencher controls and the flask reading.
  MakeSunkenFrame(this, 16, 16, 344, 195);
  MakeSunkenFrame(this, 376, 16, 227, 195);

  // Where the font sets the lines wider than 296 pixels, the label takes the frame's
  // right margin rather than cutting the ends of the lines off.
  constexpr int kExplanationWidest = 320;
  Label1 = MakeCaption(this, "Label1", ExplanationText(), 32, 32, 296, 144,
                       QSize(kExplanationWidest, 144));
  SetTextColour(Label1, Qt::blue);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Label3b = MakeLabel(this, "Label3b", QStringLiteral("Quencher Strength"), 392, 36);
  // The list positions are the indexes the logic receives as item, and they come back as
  // strengthItem or volumeItem in the view.
  ComboBox3b = MakeList(this, "ComboBox3b", kQuencherStrengthItems, 504, 32, 84, 21);
  Label3a = MakeLabel(this, "Label3a", QStringLiteral("Quencher Volume"), 392, 72);
  ComboBox3a = MakeList(this, "ComboBox3a", kQuencherVolumeItems, 504, 68, 84, 21);
  // Qt on Linux reads a list by its item and names it by the label it is the buddy of.
  Label3b->setBuddy(ComboBox3b);
  Label3a->setBuddy(ComboBox3a);
  Button3a = MakeButton(this, "Button3a", QStringLiteral("Add solvent"), 392, 103, 84, 25);
  Button3b = MakeButton(this, "Button3b", QStringLiteral("Stop"), 504, 103, 84, 25);
  Label3c = MakeLabel(this, "Label3c", QStringLiteral("Volume = 0.0"), 456, 144);
  Button3 = MakeButton(this, "Button3", QStringLiteral("OK"), 392, 168, 196, 25);
  ButtonM1 = MakeButton(this, "ButtonM1", QStringLiteral("Restart"), 16, 548, 107, 25);
  ButtonM3 = MakeButton(this, "ButtonM3", QStringLiteral("Return"), 376, 548, 83, 25);
  ButtonM4 = MakeButton(this, "ButtonM4", QStringLiteral("Save and Return"), 496, 548, 107, 25);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kAnimationIntervalMs);

  connect(Button3a, &QPushButton::clicked, this, &TFRMMX::Button3aClick);
  connect(Button3b, &QPushButton::clicked, this, &TFRMMX::Button3bClick);
  connect(Button3, &QPushButton::clicked, this, &TFRMMX::Button3Click);
  connect(ButtonM1, &QPushButton::clicked, this, &TFRMMX::ButtonM1Click);
  connect(ButtonM3, &QPushButton::clicked, this, &TFRMMX::ButtonM3Click);
  connect(ButtonM4, &QPushButton::clicked, this, &TFRMMX::ButtonM4Click);
  connect(Timer1, &QTimer::timeout, this, &TFRMMX::Timer1Timer);
  // The list's index is passed on unchanged; Apply later sets both lists from the view, so the
  // logic stays the owner of the selection.
  connect(ComboBox3a, &QComboBox::currentIndexChanged, this,
          [this](int item) { Apply(m_logic.SelectQuencherVolume(item)); });
  connect(ComboBox3b, &QComboBox::currentIndexChanged, this,
          [this](int item) { Apply(m_logic.SelectQuencherStrength(item)); });

  // View() is the logic's stored view, applied without running any operation.
  Apply(m_logic.View());
}

void TFRMMX::RefreshScreen() {
  Apply(m_logic.RefreshSampleScreen());
}

void TFRMMX::Button3aClick() {
  Apply(m_logic.AddSolvent());
}
void TFRMMX::Button3bClick() {
  Apply(m_logic.StopAddingSolvent());
}
void TFRMMX::Button3Click() {
  Apply(m_logic.AcceptVolume());
}
void TFRMMX::ButtonM1Click() {
  Apply(m_logic.Restart());
}
void TFRMMX::ButtonM3Click() {
  Apply(m_logic.Return());
}
void TFRMMX::ButtonM4Click() {
  Apply(m_logic.SaveAndReturn());
}

void TFRMMX::Timer1Timer() {
  // Stopping first means Apply starts the timer again only if the tick's view still has it
  // running, so the next tick is a full interval after this one was handled and the fill's end
  // leaves it stopped.
  Timer1->stop();
  Apply(m_logic.Tick());
}

void TFRMMX::Apply(const SampleView& view) {
  SelectQuietly(ComboBox3b, view.strengthItem);
  SelectQuietly(ComboBox3a, view.volumeItem);
  ComboBox3b->setEnabled(view.quencherChoicesEnabled);
  ComboBox3a->setEnabled(view.quencherChoicesEnabled);
  SetLabelText(Label3c, view.volumeText);
  Button3->setEnabled(view.acceptVolumeEnabled);
  Button3a->setEnabled(view.addSolventEnabled);
  Button3b->setEnabled(view.stopAddingSolventEnabled);
  ButtonM1->setEnabled(view.restartEnabled);
  ButtonM3->setEnabled(view.returnEnabled);
  ButtonM4->setEnabled(view.saveAndReturnEnabled);
  // The flask's reading has a name of its own, so its label is not announced at every tick,
  // only when the logic renames it.
  for (const auto& [control, text] : view.accessible) SetAccessibleText(Control(control), text);

  // QTimer::start restarts a running timer, so calling it only when the timer is inactive keeps
  // operations applied during a fill from delaying the next tick.
  if (!view.timerRunning)
    Timer1->stop();
  else if (!Timer1->isActive())
    Timer1->start();

  // Last, once the controls it may go to are enabled: "OK" disables itself and has already
  // passed the focus on to the next enabled control, "Restart".
  if (view.focus) Control(*view.focus)->setFocus();
}

// Return has no widget of its own in the switch; it breaks to the final return, which is also what
// any value outside the enum yields.
QWidget* TFRMMX::Control(SampleControl control) const {
  switch (control) {
    case SampleControl::QuencherStrength:
      return ComboBox3b;
    case SampleControl::QuencherVolume:
      return ComboBox3a;
    case SampleControl::AddSolvent:
      return Button3a;
    case SampleControl::StopAddingSolvent:
      return Button3b;
    case SampleControl::VolumeReading:
      return Label3c;
    case SampleControl::AcceptVolume:
      return Button3;
    case SampleControl::Restart:
      return ButtonM1;
    case SampleControl::SaveAndReturn:
      return ButtonM4;
    case SampleControl::Return:
      break;
  }
  return ButtonM3;
}
