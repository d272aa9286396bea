#include "screens/supervisor/tfrmsu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/messages.h"
#include "qtshell/form_controls.h"
#include "qtshell/upper_case_line_edit.h"
#include "shell/screen_context.h"

namespace {

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromUtf8(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

QLabel* Caption(QWidget* parent, const char* name, const char* text, int left, int top, int width) {
  auto* label = Place(new QLabel(parent), name, left, top, width, 14);
  label->setText(QString::fromUtf8(text));
  // Labels size themselves to their caption: where this font draws it wider than the
  // form's width, the label grows instead of cutting the caption off.
  if (label->sizeHint().width() > width) label->resize(label->sizeHint().width(), 14);
  return label;
}

}  // namespace

TFRMSU::TFRMSU(ScreenContext& context)
    : ScreenWindow(QStringLiteral("Orvex - Kalvirotexen Experiment - Session File Creation"),
                   context.navigation),
      LabelT1(Caption(this, "LabelT1", "Session reference", 102, 92, 87)),
      EditT1(Place(new UpperCaseLineEdit(this), "EditT1", 238, 85, 280, 21)),
      LabelT2(Caption(this, "LabelT2", "Password", 102, 124, 47)),
      EditT2(Place(new QLineEdit(this), "EditT2", 238, 117, 280, 21)),
      LabelT3(Caption(this, "LabelT3", "Student name", 102, 156, 68)),
      EditT3(Place(new QLineEdit(this), "EditT3", 238, 149, 280, 21)),
      LabelT4(Caption(this, "LabelT4", "System", 102, 188, 36)),
      ComboBox1(Place(new QComboBox(this), "ComboBox1", 238, 181, 280, 21)),
      LabelP1(Caption(this, "LabelP1", "Molecular weight of fluorophore (50.0 - 500.0)", 102, 233,
                      224)),
      EditP1(Place(new QLineEdit(this), "EditP1", 443, 226, 75, 21)),
      LabelP3(Caption(this, "LabelP3", "Absorption scaling factor (0.2 - 2.0)", 102, 263, 173)),
      EditP3(Place(new QLineEdit(this), "EditP3", 443, 256, 75, 21)),
      LabelP4(Caption(this, "LabelP4", "Fluorescence quantum yield (0.1 - 1.0)", 102, 293, 187)),
      EditP4(Place(new QLineEdit(this), "EditP4", 443, 286, 75, 21)),
      LabelP5(Caption(this, "LabelP5",
                      "Fluorescence lifetime at 20 degC in nanoseconds  (0.5 - 50.0)", 102, 323,
                      296)),
      EditP5(Place(new QLineEdit(this), "EditP5", 443, 316, 75, 21)),
      LabelP8(Caption(this, "LabelP8", "Quenching factor", 102, 353, 84)),
      EditP8(Place(new QLineEdit(this), "EditP8", 443, 346, 75, 21)),
      Button1(Place(new QPushButton(QStringLiteral("Generate session file"), this), "Button1", 102,
                    443, 168, 25)),
      CheckBox1(Place(new QCheckBox(QStringLiteral("Save Text Record"), this), "CheckBox1", 280,
                      447, 104, 17)),
      Button2(Place(new QPushButton(QStringLiteral("Exit"), this), "Button2", 443, 443, 75, 25)),
      m_messages(context.messages),
      m_logic(context.store, context.messages, context.navigation) {
  setObjectName(QStringLiteral("FRMSU"));

  QWidget* const tabOrder[] = {EditT1, EditT2, EditT3, ComboBox1, EditP1,    EditP3,
                               EditP4, EditP5, EditP8, Button1,   CheckBox1, Button2};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
  ComboBox1->setFocusPolicy(Qt::StrongFocus);
  Button1->setAutoDefault(false);
  Button2->setAutoDefault(false);

  for (QLineEdit* entry :
       {static_cast<QLineEdit*>(EditT1), EditT2, EditT3, EditP1, EditP3, EditP4, EditP5, EditP8}) {
    entry->installEventFilter(this);
    // Connected after the upper-case entry's own handler, so EditT1's text is upper case
    // by the time it is read here.
    connect(entry, &QLineEdit::textEdited, this, [this, entry] {
      Apply(m_logic.EntryEdited(ControlOf(entry), entry->text().toStdString()));
    });
  }
  ComboBox1->installEventFilter(this);
  connect(ComboBox1, &QComboBox::activated, this, &TFRMSU::ComboBox1Change);
  connect(CheckBox1, &QCheckBox::clicked, this,
          [this](bool ticked) { Apply(m_logic.CheckBox1Click(ticked)); });
  connect(Button1, &QPushButton::clicked, this, &TFRMSU::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFRMSU::Button2Click);

  // The reference entry, first in tab order, has the focus when the screen is shown.
  EditT1->setFocus();
  Apply(m_logic.Create());
}

void TFRMSU::RefreshScreen() {
  Apply(m_logic.RefreshScreen());
}
void TFRMSU::ComboBox1Change(int listPosition) {
  Apply(m_logic.ComboBox1Change(listPosition));
}
void TFRMSU::Button1Click() {
  Apply(m_logic.CreateSessionFile());
}
void TFRMSU::Button2Click() {
  m_logic.Button2Click();
}

bool TFRMSU::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return ScreenWindow::eventFilter(watched, event);
  const auto* keyEvent = static_cast<QKeyEvent*>(event);
  char key = 0;
  if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter) key = 13;
  if (keyEvent->key() == Qt::Key_Backspace) key = 8;
  if (key == 0) return ScreenWindow::eventFilter(watched, event);

  // EditT1KeyPress ... EditP8KeyPress and ComboBox1KeyPress.
  const SupervisorView view = m_logic.KeyPress(ControlOf(watched), key);
  Apply(view);
  return view.focus != SupervisorControl::None;
}

QWidget* TFRMSU::Control(SupervisorControl control) const {
  switch (control) {
    case SupervisorControl::EditT1:
      return EditT1;
    case SupervisorControl::EditT2:
      return EditT2;
    case SupervisorControl::EditT3:
      return EditT3;
    case SupervisorControl::ComboBox1:
      return ComboBox1;
    case SupervisorControl::EditP1:
      return EditP1;
    case SupervisorControl::EditP3:
      return EditP3;
    case SupervisorControl::EditP4:
      return EditP4;
    case SupervisorControl::EditP5:
      return EditP5;
    case SupervisorControl::EditP8:
      return EditP8;
    case SupervisorControl::Button1:
      return Button1;
    case SupervisorControl::CheckBox1:
      return CheckBox1;
    case SupervisorControl::Button2:
      return Button2;
    case SupervisorControl::None:
      break;
  }
  return nullptr;
}

SupervisorControl TFRMSU::ControlOf(const QObject* widget) const {
  for (int i = static_cast<int>(SupervisorControl::EditT1);
       i <= static_cast<int>(SupervisorControl::Button2); ++i) {
    const auto control = static_cast<SupervisorControl>(i);
    if (Control(control) == widget) return control;
  }
  return SupervisorControl::None;
}

void TFRMSU::Apply(const SupervisorView& view) {
  if (ComboBox1->count() != static_cast<int>(view.systemNames.size())) {
    ComboBox1->clear();
    for (const std::string& name : view.systemNames)
      ComboBox1->addItem(QString::fromStdString(name));
  }
  ComboBox1->setCurrentIndex(view.entries.systemRow - 1);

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

  if (QWidget* target = Control(view.focus)) target->setFocus();
  for (const std::string& message : view.messages) m_messages.ShowInfo(message);
}
