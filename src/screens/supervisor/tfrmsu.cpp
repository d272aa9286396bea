/*
 * Builds the supervisor's session-file form, passes every user action to its SupervisorLogic and
 * redraws the form from the SupervisorView the logic returns. The constructor places each caption
 * and control, links the tab chain and wires the entries, list, check box and buttons to logic
 * calls. eventFilter routes key presses on mapped entries and the list to KeyPress. Apply is the
 * one path back to the widgets: list items, entry texts, check box, accessible texts, focus and
 * messages all come from the view. Control and ControlOf translate between SupervisorControl
 * values and widgets in both directions.
 */
#include "screens/supervisor/tfrmsu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/messages.h"
#include "qtshell/accessibility.h"
#include "qtshell/entry_commits.h"
#include "qtshell/form_controls.h"
#include "qtshell/upper_case_line_edit.h"
#include "shell/screen_context.h"

// Members are built in their declaration order, so every widget pointer is set before the body
// wires it. m_logic is built last, and the body asks it for the first view only at its end.
TFRMSU::TFRMSU(ScreenContext& context)
    : ScreenWindow(QStringLiteral("Orvex - Kalvirotexen Experiment - Session File Creation"),
                   context.navigation),
      LabelT1(MakeCaption(this, "LabelT1", QStringLiteral("Session reference"), 102, 92, 87, 14)),
      EditT1(MakeUpperCaseEntry(this, "EditT1", 238, 85, 280, 21)),
      LabelT2(MakeCaption(this, "LabelT2", QStringLiteral("Password"), 102, 124, 47, 14)),
      EditT2(MakeEntry(this, "EditT2", 238, 117, 280, 21)),
      LabelT3(MakeCaption(this, "LabelT3", QStringLiteral("Student name"), 102, 156, 68, 14)),
      EditT3(MakeEntry(this, "EditT3", 238, 149, 280, 21)),
      LabelT4(MakeCaption(this, "LabelT4", QStringLiteral("System"), 102, 188, 36, 14)),
      // The logic's view fills the list.
      ComboBox1(MakeList(this, "ComboBox1", std::vector<std::string>{}, 238, 181, 280, 21)),
      LabelP1(MakeCaption(this, "LabelP1",
                          QStringLiteral("Molecular weight of fluorophore (50.0 - 500.0)"), 102,
                          233, 224, 14)),
      EditP1(MakeEntry(this, "EditP1", 443, 226, 75, 21)),
      LabelP3(MakeCaption(this, "LabelP3", QStringLiteral("Absorption scaling factor (0.2 - 2.0)"),
                          102, 263, 173, 14)),
      EditP3(MakeEntry(this, "EditP3", 443, 256, 75, 21)),
      LabelP4(MakeCaption(this, "LabelP4", QStringLiteral("Fluorescence quantum yield (0.1 - 1.0)"),
                          102, 293, 187, 14)),
      EditP4(MakeEntry(this, "EditP4", 443, 286, 75, 21)),
      LabelP5(MakeCaption(
          this, "LabelP5",
          QStringLiteral("Fluorescence lifetime at 20 degC in nanoseconds  (0.5 - 50.0)"), 102, 323,
          296, 14)),
      EditP5(MakeEntry(this, "EditP5", 443, 316, 75, 21)),
      LabelP8(MakeCaption(this, "LabelP8", QStringLiteral("Quenching factor"), 102, 353, 84, 14)),
      EditP8(MakeEntry(this, "EditP8", 443, 346, 75, 21)),
      Button1(
          MakeButton(this, "Button1", QStringLiteral("Generate session file"), 102, 443, 168, 25)),
      // Exactly the form's size: unlike the other captions, this one has never grown.
      CheckBox1(MakeControl<QCheckBox>(this, "CheckBox1", 280, 447, 104, 17,
                                       QStringLiteral("Save Text Record"))),
      Button2(MakeButton(this, "Button2", QStringLiteral("Exit"), 443, 443, 75, 25)),
      m_messages(context.messages),
      m_logic(context.store, context.messages, context.navigation) {
  setObjectName(QStringLiteral("FRMSU"));

  // Each call links one widget to the next in the list, so these twelve widgets take eleven
  // setTabOrder calls.
  QWidget* const tabOrder[] = {EditT1, EditT2, EditT3, ComboBox1, EditP1,    EditP3,
                               EditP4, EditP5, EditP8, Button1,   CheckBox1, Button2};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
  ComboBox1->setFocusPolicy(Qt::StrongFocus);
  // The caption labels the list for assistive technology too.
  LabelT4->setBuddy(ComboBox1);

  for (QLineEdit* entry :
       {static_cast<QLineEdit*>(EditT1), EditT2, EditT3, EditP1, EditP3, EditP4, EditP5, EditP8}) {
    // Every key press on these entries passes through eventFilter below before the entry handles
    // it.
    entry->installEventFilter(this);
    // Connected after the upper-case entry's own handler, so EditT1's text is upper case
    // by the time it is read here.
    connect(entry, &QLineEdit::textEdited, this, [this, entry] {
      // Each entry in this loop is one that Control maps, so ControlOf finds it and the edit
      // reaches EntryEdited with its SupervisorControl.
      if (const auto control = ControlOf(entry))
        Apply(m_logic.EntryEdited(*control, entry->text().toStdString()));
    });
  }
  ComboBox1->installEventFilter(this);
  // activated is emitted only on a user's choice and not when Apply sets the index, so applying a
  // view never feeds back into SelectSystem.
  connect(ComboBox1, &QComboBox::activated, this, &TFRMSU::ComboBox1Change);
  connect(CheckBox1, &QCheckBox::clicked, this,
          [this](bool ticked) { Apply(m_logic.SetSaveTextRecord(ticked)); });
  connect(Button1, &QPushButton::clicked, this, &TFRMSU::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFRMSU::Button2Click);

  // The reference entry, first in tab order, has the focus when the screen is shown.
  EditT1->setFocus();
  // The first view fills the list and the entries. A focus it names replaces the EditT1 focus set
  // above.
  Apply(m_logic.Create());
}

void TFRMSU::RefreshScreen() {
  Apply(m_logic.RefreshScreen());
}
void TFRMSU::ComboBox1Change(int listPosition) {
  Apply(m_logic.SelectSystem(listPosition));
}
void TFRMSU::Button1Click() {
  Apply(m_logic.CreateSessionFile());
}
void TFRMSU::Button2Click() {
  m_logic.Exit();
}

// Only key presses that FormKey maps to a non-zero key and that land on a mapped control go to the
// logic; every other event takes the default route. The key is consumed when the view names a
// focus target, so a key that moves the focus on is not also handled by the widget. Otherwise the
// key is passed on.
bool TFRMSU::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return ScreenWindow::eventFilter(watched, event);
  const char key = FormKey(static_cast<QKeyEvent*>(event)->key());
  const Focus<SupervisorControl> control = ControlOf(watched);
  if (key == 0 || !control) return ScreenWindow::eventFilter(watched, event);

  // EditT1KeyPress ... EditP8KeyPress and ComboBox1KeyPress.
  const SupervisorView view = m_logic.KeyPress(*control, key);
  Apply(view);
  return view.focus.has_value();
}

// An empty Focus gives nullptr, and Apply reads that as no focus change.
QWidget* TFRMSU::Control(Focus<SupervisorControl> control) const {
  if (!control) return nullptr;
  switch (*control) {
    case SupervisorControl::Reference:
      return EditT1;
    case SupervisorControl::Password:
      return EditT2;
    case SupervisorControl::StudentName:
      return EditT3;
    case SupervisorControl::System:
      return ComboBox1;
    case SupervisorControl::MolecularWeight:
      return EditP1;
    case SupervisorControl::AbsorptionScaling:
      return EditP3;
    case SupervisorControl::QuantumYield:
      return EditP4;
    case SupervisorControl::Lifetime:
      return EditP5;
    case SupervisorControl::QuenchingFactor:
      return EditP8;
    case SupervisorControl::GenerateSessionFile:
      return Button1;
    case SupervisorControl::SaveTextRecord:
      return CheckBox1;
    case SupervisorControl::Exit:
      return Button2;
  }
  return nullptr;
}

// Searches the enum values from Reference to Exit in turn, which relies on them being consecutive
// integers. A widget that is not one of the twelve, such as a caption, gives std::nullopt.
Focus<SupervisorControl> TFRMSU::ControlOf(const QObject* widget) const {
  for (int i = static_cast<int>(SupervisorControl::Reference);
       i <= static_cast<int>(SupervisorControl::Exit); ++i) {
    const auto control = static_cast<SupervisorControl>(i);
    if (Control(control) == widget) return control;
  }
  return std::nullopt;
}

// The list is rebuilt only when its item count differs from the number of names in the view.
// systemRow is 1-based: row 2 selects index 1, and row 0 gives index -1, which leaves no item
// current.
void TFRMSU::Apply(const SupervisorView& view) {
  if (ComboBox1->count() != static_cast<int>(view.systemNames.size())) {
    ComboBox1->clear();
    for (const std::string& name : view.systemNames)
      ComboBox1->addItem(QString::fromStdString(name));
  }
  ComboBox1->setCurrentIndex(view.entries.systemRow - 1);

  // Every entry and the check box are set from the view on each call, whichever handler produced
  // it.
  const SessionEntries& e = view.entries;
  SetEntryText(EditT1, e.reference);
  SetEntryText(EditT2, e.password);
  SetEntryText(EditT3, e.studentName);
  SetEntryText(EditP1, e.molecularWeight);
  SetEntryText(EditP3, e.absorptionScaling);
  SetEntryText(EditP4, e.quantumYield);
  SetEntryText(EditP5, e.lifetime);
  SetEntryText(EditP8, e.quenchingFactor);
  CheckBox1->setChecked(e.saveTextRecord);
  // Only the controls the view lists get new accessible text.
  for (const auto& [control, text] : view.accessible) SetAccessibleText(Control(control), text);

  // Messages are shown last, once the form already holds the new values and focus.
  if (QWidget* target = Control(view.focus)) target->setFocus();
  for (const std::string& message : view.messages) m_messages.ShowInfo(message);
}
