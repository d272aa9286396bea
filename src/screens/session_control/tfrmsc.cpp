/*
 * Builds the session control screen's widgets at fixed pixel positions, passes every user action
 * to SessionControlLogic and redraws the screen from the view the logic returns. CreateControls
 * lays out the sign-in entries, the five step rows taken from kStepRows, the measurement list and
 * the three main buttons. It also records in m_controls which logic control each widget is. Apply
 * writes a SessionControlView into the widgets, sets accessible texts and moves the focus, with
 * m_applying set so that the focus moves it causes are not taken for the user's. eventFilter turns
 * each FocusIn on a mapped widget into ControlEnter or Edit4Enter so the logic can update the
 * hint. Clicks on the step buttons, Export and Exit call the logic without applying a view.
 */
#include "screens/session_control/tfrmsc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <string>
#include <vector>

#include "qtshell/accessibility.h"
#include "qtshell/entry_commits.h"
#include "qtshell/form_controls.h"
#include "qtshell/upper_case_line_edit.h"
#include "session/session_record.h"

namespace {

// Masks every character of the password entry with "*", whatever the platform's style.
class StarPasswordStyle final : public QProxyStyle {
 public:
  // Qt asks the style which character masks a password; only that hint is answered here, and every
  // other hint falls through to the wrapped base style.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return u'*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// The rows of the workflow panel in step order (WorkflowStep): a tick box with the step's
// caption, 4 pixels below the top of its "Go" and "View" buttons.
struct StepRow {
  // Pointers to TFRMSC members let one loop create each row's widgets into the named fields and
  // let Apply reach them by step index.
  QCheckBox* TFRMSC::*box;
  QPushButton* TFRMSC::*go;
  QPushButton* TFRMSC::*view;
  const char* caption;
  // Width of the tick box in pixels; its height is fixed at 17 in CreateControls.
  int boxWidth;
  // Top of the row's buttons in pixels; the tick box is placed at top + 4.
  int top;
};

// Indexed by WorkflowStep, so entry i must stay in the same order as panel.steps, which Apply
// reads by the same index; index 0 is the stock row, with its buttons at y 170 and its box at y
// 174.
constexpr StepRow kStepRows[kWorkflowStepCount] = {
    {&TFRMSC::CheckBox1, &TFRMSC::Button1G, &TFRMSC::Button1V, "Stock solution prepared", 131, 170},
    {&TFRMSC::CheckBox2, &TFRMSC::Button2G, &TFRMSC::Button2V, "Sample Prepared", 99, 304},
    {&TFRMSC::CheckBox3, &TFRMSC::Button3G, &TFRMSC::Button3V, "Prompt measured", 102, 351},
    {&TFRMSC::CheckBox4, &TFRMSC::Button4G, &TFRMSC::Button4V, "Decay measured", 98, 398},
    {&TFRMSC::CheckBox5, &TFRMSC::Button5G, &TFRMSC::Button5V, "Data analysed", 87, 445},
};

}  // namespace

// m_logic is built from the context before CreateControls runs, and the first Apply shows its
// initial View, so the widgets start in the logic's state rather than in their default state.
TFRMSC::TFRMSC(ScreenContext& context)
    : ScreenWindow(QStringLiteral("Orvex - Kalvirotexen Experiment - Session Control"),
                   context.navigation),
      m_logic(context),
      m_passwordStyle(new StarPasswordStyle) {
  setObjectName(QStringLiteral("FRMSC"));
  m_passwordStyle->setParent(this);
  CreateControls();
  Apply(m_logic.View());
}

// Must run once, from the constructor, before any Apply, because Apply dereferences every control
// pointer set here.
void TFRMSC::CreateControls() {
  // The frames come first so that the controls lie on top of them.
  GroupBox1 = MakeGroupBox(this, "GroupBox1", QString(), 16, 8, 376, 112);
  GroupBox2 = MakeGroupBox(this, "GroupBox2", QString(), 16, 128, 376, 80);
  GroupBox3 = MakeGroupBox(this, "GroupBox3", QString(), 16, 216, 376, 272);

  Label1 = MakeCaption(this, "Label1", QStringLiteral("Session reference:"), 48, 24, 91, 14);
  Edit1 = MakeUpperCaseEntry(this, "Edit1", 184, 20, 192, 21);
  Label2 = MakeCaption(this, "Label2", QStringLiteral("Password:"), 48, 59, 51, 14);
  Edit2 = MakeEntry(this, "Edit2", 184, 55, 192, 21);
  Edit2->setEchoMode(QLineEdit::Password);
  // Password echo mode alone would use the platform's mask character; StarPasswordStyle answers
  // SH_LineEdit_PasswordCharacter with '*'.
  Edit2->setStyle(m_passwordStyle);
  Label3 = MakeCaption(this, "Label3", QStringLiteral("Student name:"), 48, 94, 72, 14);
  Edit3 = MakeEntry(this, "Edit3", 184, 90, 192, 21);
  // Display only; its text comes from view.studentName in Apply.
  Edit3->setEnabled(false);

  Label4 = MakeCaption(this, "Label4", QStringLiteral("Step 1 - Prepare Stock Solution"), 48, 140,
                       150, 14);
  SetTextColour(Label4, Qt::blue);
  Label5 = MakeCaption(this, "Label5",
                       QStringLiteral("Step 2 - Prepare, measure and analyses quenched sample"), 48,
                       230, 280, 14);
  SetTextColour(Label5, Qt::blue);
  Label6 = MakeCaption(this, "Label6", QStringLiteral("Measurement number (01 to 10)"), 48, 265,
                       156, 14);
  std::vector<std::string> numbers;
  // Builds the items "01" to the last measurement with a leading zero below 10, so i = 7 gives
  // "07" and i = 10 gives "10"; the item at index k is measurement k + 1, which matches
  // panel.listIndex = m - 1.
  for (int i = 1; i <= kMeasurementCount; ++i)
    numbers.push_back((i < 10 ? "0" : "") + std::to_string(i));
  ComboBox1 = MakeList(this, "ComboBox1", numbers, 224, 261, 75, 21);
  // The caption labels the list for assistive technology too.
  Label6->setBuddy(ComboBox1);

  // Creates CheckBoxN, ButtonNG and ButtonNV for N = i + 1 and stores them through the member
  // pointers. For i = 1, the sample row at top 304, the box lands at y 308 and the buttons at x
  // 192 and x 296.
  for (std::size_t i = 0; i < std::size(kStepRows); ++i) {
    const StepRow& row = kStepRows[i];
    const std::string number = std::to_string(i + 1);
    QCheckBox* box =
        MakeCheckBox(this, ("CheckBox" + number).c_str(), QString::fromLatin1(row.caption), 48,
                     row.top + 4, row.boxWidth, 17);
    // The tick box only shows the state of its step.
    box->setEnabled(false);
    this->*row.box = box;
    this->*row.go = MakeButton(this, ("Button" + number + "G").c_str(), QStringLiteral("Go"), 192,
                               row.top, 75, 25);
    this->*row.view = MakeButton(this, ("Button" + number + "V").c_str(), QStringLiteral("View"),
                                 296, row.top, 75, 25);
  }

  // The hint line: read only, never reached with Tab; a click hands the focus on.
  Edit4 = MakeEntry(this, "Edit4", 16, 504, 376, 21);
  Edit4->setReadOnly(true);
  Edit4->setAlignment(Qt::AlignCenter);
  // ClickFocus keeps the hint line out of the Tab chain, while a click still gives it the focus,
  // which eventFilter turns into Edit4Enter.
  Edit4->setFocusPolicy(Qt::ClickFocus);
  SetTextColour(Edit4, Qt::red);

  ButtonM1 = MakeButton(this, "ButtonM1", QStringLiteral("Export"), 16, 540, 75, 25);
  ButtonM2 = MakeButton(this, "ButtonM2", QStringLiteral("Reset"), 104, 540, 75, 25);
  ButtonM3 = MakeButton(this, "ButtonM3", QStringLiteral("Exit"), 528, 540, 75, 25);

  // The chain runs through the entries, the five tick boxes, each step's Go and View with the list
  // placed before step 2, and the main buttons, and then returns to Edit1. Its 23 slots hold 22
  // distinct widgets and produce 22 setTabOrder calls; Edit4 is left out.
  const std::array<QWidget*, 23> tabOrder = {
      Edit1,    Edit2,    Edit3,     CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5,
      Button1G, Button1V, ComboBox1, Button2G,  Button2V,  Button3G,  Button3V,  Button4G,
      Button4V, Button5G, Button5V,  ButtonM1,  ButtonM2,  ButtonM3,  Edit1};
  for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i)
    QWidget::setTabOrder(tabOrder[i], tabOrder[i + 1]);

  // Twenty-three pairs, one for every widget the logic can name, with Edit4 as HintLine.
  // eventFilter searches this array by widget and ControlWidget by control, so a widget missing
  // here can neither report focus nor be given it.
  m_controls = {{{Edit1, SessionScreenControl::Reference},
                 {Edit2, SessionScreenControl::Password},
                 {Edit3, SessionScreenControl::StudentName},
                 {Edit4, SessionScreenControl::HintLine},
                 {CheckBox1, SessionScreenControl::StockPreparedBox},
                 {CheckBox2, SessionScreenControl::SamplePreparedBox},
                 {CheckBox3, SessionScreenControl::PromptMeasuredBox},
                 {CheckBox4, SessionScreenControl::DecayMeasuredBox},
                 {CheckBox5, SessionScreenControl::DataAnalysedBox},
                 {Button1G, SessionScreenControl::PrepareStock},
                 {Button1V, SessionScreenControl::ViewStock},
                 {ComboBox1, SessionScreenControl::MeasurementNumber},
                 {Button2G, SessionScreenControl::PrepareSample},
                 {Button2V, SessionScreenControl::ViewSample},
                 {Button3G, SessionScreenControl::MeasurePrompt},
                 {Button3V, SessionScreenControl::ViewPrompt},
                 {Button4G, SessionScreenControl::MeasureDecay},
                 {Button4V, SessionScreenControl::ViewDecay},
                 {Button5G, SessionScreenControl::AnalyseData},
                 {Button5V, SessionScreenControl::ViewAnalysis},
                 {ButtonM1, SessionScreenControl::Export},
                 {ButtonM2, SessionScreenControl::Reset},
                 {ButtonM3, SessionScreenControl::Exit}}};
  // Every mapped widget reports its events to this window's eventFilter; only FocusIn is acted on.
  for (const auto& [widget, control] : m_controls) widget->installEventFilter(this);

  // The logic hears every change of the text, but no view is applied for it; the screen is redrawn
  // from an entry only when Enter submits it through the commit callback below.
  connect(Edit1, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_logic.ReferenceEdited(text.toStdString()); });
  connect(Edit2, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_logic.PasswordEdited(text.toStdString()); });
  // Enter submits the entry; leaving it submits nothing.
  auto* commits = new EntryCommits(
      this,
      [this](QLineEdit* entry) {
        // The callback is told which watched entry committed; only Edit1 and Edit2 are watched, so
        // one of these two tests matches.
        if (entry == Edit1) Edit1KeyPress();
        if (entry == Edit2) Edit2KeyPress();
      },
      nullptr);
  commits->Watch(Edit1);
  commits->Watch(Edit2);
  // Only the user's choice counts as a change, not the selection a refresh makes.
  connect(ComboBox1, &QComboBox::activated, this, &TFRMSC::ComboBox1Change);
  connect(Button1G, &QPushButton::clicked, this, &TFRMSC::Button1GClick);
  connect(Button1V, &QPushButton::clicked, this, &TFRMSC::Button1VClick);
  connect(Button2G, &QPushButton::clicked, this, &TFRMSC::Button2GClick);
  connect(Button2V, &QPushButton::clicked, this, &TFRMSC::Button2VClick);
  connect(Button3G, &QPushButton::clicked, this, &TFRMSC::Button3GClick);
  connect(Button3V, &QPushButton::clicked, this, &TFRMSC::Button3VClick);
  connect(Button4G, &QPushButton::clicked, this, &TFRMSC::Button4GClick);
  connect(Button4V, &QPushButton::clicked, this, &TFRMSC::Button4VClick);
  connect(Button5G, &QPushButton::clicked, this, &TFRMSC::Button5GClick);
  connect(Button5V, &QPushButton::clicked, this, &TFRMSC::Button5VClick);
  connect(ButtonM1, &QPushButton::clicked, this, &TFRMSC::ButtonM1Click);
  connect(ButtonM2, &QPushButton::clicked, this, &TFRMSC::ButtonM2Click);
  connect(ButtonM3, &QPushButton::clicked, this, &TFRMSC::ButtonM3Click);
}

// Events other than focus-in, and focus moves made while Apply runs, go straight to the base
// filter. A FocusIn on a mapped widget calls Edit4Enter for the hint line and ControlEnter for any
// other control. Either call applies a new view, and the focus change that view makes happens with
// m_applying set, so it is not reported again. The event is never consumed here: the base filter's
// result is returned in every case.
bool TFRMSC::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusIn || m_applying)
    return ScreenWindow::eventFilter(watched, event);
  for (const auto& [widget, control] : m_controls) {
    if (widget != watched) continue;
    if (control == SessionScreenControl::HintLine)
      Edit4Enter();
    else
      ControlEnter(control);
    break;
  }
  return ScreenWindow::eventFilter(watched, event);
}

// Maps a logic control back to its widget by a linear search of m_controls; an empty Focus, or a
// control missing from the array, gives nullptr, and Apply then skips the focus move.
QWidget* TFRMSC::ControlWidget(Focus<SessionScreenControl> control) const {
  if (!control) return nullptr;
  for (const auto& [widget, shown] : m_controls)
    if (shown == control) return widget;
  return nullptr;
}

// Writes a complete view: the entry texts and their enabling, the five step rows by index, the
// list selection, the main buttons and the accessible texts. The focus is set last, once the
// target's enabled state is in place, since Qt does not focus a disabled widget. m_applying stays
// true throughout, so eventFilter ignores the FocusIn events that disabling a control or calling
// setFocus cause.
void TFRMSC::Apply(const SessionControlView& view) {
  m_applying = true;
  SetEntryText(Edit1, view.referenceText);
  SetEntryText(Edit2, view.passwordText);
  SetEntryText(Edit3, view.studentName);
  SetEntryText(Edit4, view.hint);
  Edit1->setEnabled(view.referenceEnabled);
  Edit2->setEnabled(view.passwordEnabled);

  const PanelState& panel = view.panel;
  // Row i of the form shows panel.steps[i], because kStepRows follows WorkflowStep order.
  for (std::size_t i = 0; i < std::size(kStepRows); ++i) {
    (this->*kStepRows[i].box)->setChecked(panel.steps[i].ticked);
    (this->*kStepRows[i].go)->setEnabled(panel.steps[i].goEnabled);
    (this->*kStepRows[i].view)->setEnabled(panel.steps[i].viewEnabled);
  }
  // A programmatic selection does not emit activated, so this line never comes back as
  // ComboBox1Change.
  ComboBox1->setCurrentIndex(panel.listIndex);
  ComboBox1->setEnabled(panel.listEnabled);
  ButtonM1->setEnabled(panel.exportEnabled);
  ButtonM2->setEnabled(panel.resetEnabled);
  ButtonM3->setEnabled(panel.exitEnabled);
  for (const auto& [control, text] : view.accessible)
    SetAccessibleText(ControlWidget(control), text);

  if (QWidget* target = ControlWidget(view.focus)) target->setFocus(Qt::OtherFocusReason);
  m_applying = false;
}

// Rebuilds the view from m_logic.RefreshSessionPanel and applies it, overriding ScreenWindow's
// refresh hook.
void TFRMSC::RefreshScreen() {
  Apply(m_logic.RefreshSessionPanel());
}

// Submits the entry's current text, not the last text passed through ReferenceEdited, and shows
// the resulting view.
void TFRMSC::Edit1KeyPress() {
  Apply(m_logic.SubmitReference(Edit1->text().toStdString()));
}
void TFRMSC::Edit2KeyPress() {
  Apply(m_logic.SubmitPassword(Edit2->text().toStdString()));
}
void TFRMSC::ControlEnter(SessionScreenControl control) {
  Apply(m_logic.ControlEntered(control));
}
void TFRMSC::Edit4Enter() {
  Apply(m_logic.HintLineEntered());
}
void TFRMSC::ComboBox1Change(int index) {
  Apply(m_logic.SelectMeasurement(index));
}

// Go and View of each step call the same logic method, and no view is applied afterwards.
void TFRMSC::Button1GClick() {
  m_logic.OpenStockSolution();
}
void TFRMSC::Button1VClick() {
  m_logic.OpenStockSolution();
}
void TFRMSC::Button2GClick() {
  m_logic.OpenSamplePreparation();
}
void TFRMSC::Button2VClick() {
  m_logic.OpenSamplePreparation();
}
void TFRMSC::Button3GClick() {
  m_logic.OpenPromptMeasurement();
}
void TFRMSC::Button3VClick() {
  m_logic.OpenPromptMeasurement();
}
void TFRMSC::Button4GClick() {
  m_logic.OpenDecayMeasurement();
}
void TFRMSC::Button4VClick() {
  m_logic.OpenDecayMeasurement();
}
void TFRMSC::Button5GClick() {
  m_logic.OpenAnalysis();
}
void TFRMSC::Button5VClick() {
  m_logic.OpenAnalysis();
}
void TFRMSC::ButtonM1Click() {
  m_logic.OpenExport();
}
void TFRMSC::ButtonM2Click() {
  // Reset is the only main button whose returned view is applied here.
  Apply(m_logic.ResetSession());
}
void TFRMSC::ButtonM3Click() {
  m_logic.Exit();
}
