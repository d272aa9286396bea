#include "screens/session_control/tfrmsc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <algorithm>
#include <tuple>

#include "qtshell/form_controls.h"
#include "qtshell/upper_case_line_edit.h"
#include "session/session_record.h"

namespace {

// Masks every character of the password entry with "*", whatever the platform's style.
class StarPasswordStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return u'*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

template <typename Control>
Control* Place(Control* control, const QString& name, int left, int top, int width, int height) {
  control->setObjectName(name);
  control->setGeometry(left, top, width, height);
  return control;
}

// Captions size themselves like the form's labels: the font here may set a text a few
// pixels wider than the form's own, and a caption must never be cut.
template <typename Control>
Control* FitCaption(Control* control) {
  const int width = std::max(control->width(), control->sizeHint().width());
  control->resize(width, control->height());
  return control;
}

QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                   int width, int height) {
  return FitCaption(Place(new QLabel(caption, parent), name, left, top, width, height));
}

QPushButton* PlaceButton(QWidget* parent, const QString& name, const QString& caption, int left,
                         int top) {
  return Place(new QPushButton(caption, parent), name, left, top, 75, 25);
}

// One row of the workflow panel: its tick box, which only shows the state of the step,
// and its "Go" and "View" buttons.
std::tuple<QCheckBox*, QPushButton*, QPushButton*> PlaceStepRow(QWidget* parent, int row,
                                                                const QString& caption,
                                                                int boxWidth, int top) {
  auto* box = FitCaption(Place(new QCheckBox(caption, parent),
                               QStringLiteral("CheckBox%1").arg(row), 48, top + 4, boxWidth, 17));
  box->setEnabled(false);
  return {
      box,
      PlaceButton(parent, QStringLiteral("Button%1G").arg(row), QStringLiteral("Go"), 192, top),
      PlaceButton(parent, QStringLiteral("Button%1V").arg(row), QStringLiteral("View"), 296, top)};
}


}  // namespace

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

void TFRMSC::CreateControls() {
  // The frames come first so that the controls lie on top of them.
  GroupBox1 = Place(new QGroupBox(this), QStringLiteral("GroupBox1"), 16, 8, 376, 112);
  GroupBox2 = Place(new QGroupBox(this), QStringLiteral("GroupBox2"), 16, 128, 376, 80);
  GroupBox3 = Place(new QGroupBox(this), QStringLiteral("GroupBox3"), 16, 216, 376, 272);

  Label1 = PlaceLabel(this, QStringLiteral("Label1"), QStringLiteral("Session reference:"), 48, 24,
                      91, 14);
  Edit1 = Place(new UpperCaseLineEdit(this), QStringLiteral("Edit1"), 184, 20, 192, 21);
  Label2 = PlaceLabel(this, QStringLiteral("Label2"), QStringLiteral("Password:"), 48, 59, 51, 14);
  Edit2 = Place(new QLineEdit(this), QStringLiteral("Edit2"), 184, 55, 192, 21);
  Edit2->setEchoMode(QLineEdit::Password);
  Edit2->setStyle(m_passwordStyle);
  Label3 =
      PlaceLabel(this, QStringLiteral("Label3"), QStringLiteral("Student name:"), 48, 94, 72, 14);
  Edit3 = Place(new QLineEdit(this), QStringLiteral("Edit3"), 184, 90, 192, 21);
  Edit3->setEnabled(false);

  Label4 = PlaceLabel(this, QStringLiteral("Label4"),
                      QStringLiteral("Step 1 - Prepare Stock Solution"), 48, 140, 150, 14);
  SetTextColour(Label4, Qt::blue);
  std::tie(CheckBox1, Button1G, Button1V) =
      PlaceStepRow(this, 1, QStringLiteral("Stock solution prepared"), 131, 170);

  Label5 = PlaceLabel(this, QStringLiteral("Label5"),
                      QStringLiteral("Step 2 - Prepare, measure and analyses quenched sample"), 48,
                      230, 280, 14);
  SetTextColour(Label5, Qt::blue);
  Label6 = PlaceLabel(this, QStringLiteral("Label6"),
                      QStringLiteral("Measurement number (01 to 10)"), 48, 265, 156, 14);
  ComboBox1 = Place(new QComboBox(this), QStringLiteral("ComboBox1"), 224, 261, 75, 21);
  for (int i = 1; i <= kMeasurementCount; ++i)
    ComboBox1->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
  std::tie(CheckBox2, Button2G, Button2V) =
      PlaceStepRow(this, 2, QStringLiteral("Sample Prepared"), 99, 304);
  std::tie(CheckBox3, Button3G, Button3V) =
      PlaceStepRow(this, 3, QStringLiteral("Prompt measured"), 102, 351);
  std::tie(CheckBox4, Button4G, Button4V) =
      PlaceStepRow(this, 4, QStringLiteral("Decay measured"), 98, 398);
  std::tie(CheckBox5, Button5G, Button5V) =
      PlaceStepRow(this, 5, QStringLiteral("Data analysed"), 87, 445);

  // The hint line: read only, never reached with Tab; a click hands the focus on.
  Edit4 = Place(new QLineEdit(this), QStringLiteral("Edit4"), 16, 504, 376, 21);
  Edit4->setReadOnly(true);
  Edit4->setAlignment(Qt::AlignCenter);
  Edit4->setFocusPolicy(Qt::ClickFocus);
  SetTextColour(Edit4, Qt::red);

  ButtonM1 = PlaceButton(this, QStringLiteral("ButtonM1"), QStringLiteral("Export"), 16, 540);
  ButtonM2 = PlaceButton(this, QStringLiteral("ButtonM2"), QStringLiteral("Reset"), 104, 540);
  ButtonM3 = PlaceButton(this, QStringLiteral("ButtonM3"), QStringLiteral("Exit"), 528, 540);

  const std::array<QWidget*, 23> tabOrder = {
      Edit1,    Edit2,    Edit3,     CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5,
      Button1G, Button1V, ComboBox1, Button2G,  Button2V,  Button3G,  Button3V,  Button4G,
      Button4V, Button5G, Button5V,  ButtonM1,  ButtonM2,  ButtonM3,  Edit1};
  for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i)
    QWidget::setTabOrder(tabOrder[i], tabOrder[i + 1]);

  m_focusControls = {{{Edit1, SessionControlId::Edit1},
                      {Edit2, SessionControlId::Edit2},
                      {Edit4, SessionControlId::Edit4},
                      {Button1G, SessionControlId::Button1G},
                      {Button1V, SessionControlId::Button1V},
                      {ComboBox1, SessionControlId::ComboBox1},
                      {Button2G, SessionControlId::Button2G},
                      {Button2V, SessionControlId::Button2V},
                      {Button3G, SessionControlId::Button3G},
                      {Button3V, SessionControlId::Button3V},
                      {Button4G, SessionControlId::Button4G},
                      {Button4V, SessionControlId::Button4V},
                      {Button5G, SessionControlId::Button5G},
                      {Button5V, SessionControlId::Button5V},
                      {ButtonM1, SessionControlId::ButtonM1},
                      {ButtonM2, SessionControlId::ButtonM2},
                      {ButtonM3, SessionControlId::ButtonM3}}};
  for (const auto& [widget, id] : m_focusControls) widget->installEventFilter(this);

  connect(Edit1, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_logic.ReferenceEdited(text.toStdString()); });
  connect(Edit2, &QLineEdit::textChanged, this,
          [this](const QString& text) { m_logic.PasswordEdited(text.toStdString()); });
  connect(Edit1, &QLineEdit::returnPressed, this, &TFRMSC::Edit1KeyPress);
  connect(Edit2, &QLineEdit::returnPressed, this, &TFRMSC::Edit2KeyPress);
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

bool TFRMSC::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusIn || m_applying)
    return ScreenWindow::eventFilter(watched, event);
  for (const auto& [widget, id] : m_focusControls) {
    if (widget != watched) continue;
    if (id == SessionControlId::Edit4)
      Edit4Enter();
    else
      ControlEnter(id);
    break;
  }
  return ScreenWindow::eventFilter(watched, event);
}

QWidget* TFRMSC::ControlWidget(SessionControlId control) const {
  if (control == SessionControlId::Edit3) return Edit3;
  for (const auto& [widget, id] : m_focusControls)
    if (id == control) return widget;
  return nullptr;
}

void TFRMSC::Apply(const SessionControlView& view) {
  m_applying = true;
  SetEntryText(Edit1, view.referenceText);
  SetEntryText(Edit2, view.passwordText);
  SetEntryText(Edit3, view.studentName);
  SetEntryText(Edit4, view.hint);
  Edit1->setEnabled(view.referenceEnabled);
  Edit2->setEnabled(view.passwordEnabled);

  const PanelState& panel = view.panel;
  const std::array<QCheckBox*, kWorkflowStepCount> boxes = {CheckBox1, CheckBox2, CheckBox3,
                                                            CheckBox4, CheckBox5};
  const std::array<QPushButton*, kWorkflowStepCount> goButtons = {Button1G, Button2G, Button3G,
                                                                  Button4G, Button5G};
  const std::array<QPushButton*, kWorkflowStepCount> viewButtons = {Button1V, Button2V, Button3V,
                                                                    Button4V, Button5V};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    boxes[i]->setChecked(panel.steps[i].ticked);
    goButtons[i]->setEnabled(panel.steps[i].goEnabled);
    viewButtons[i]->setEnabled(panel.steps[i].viewEnabled);
  }
  ComboBox1->setCurrentIndex(panel.listIndex);
  ComboBox1->setEnabled(panel.listEnabled);
  ButtonM1->setEnabled(panel.exportEnabled);
  ButtonM2->setEnabled(panel.resetEnabled);
  ButtonM3->setEnabled(panel.exitEnabled);

  if (QWidget* target = ControlWidget(view.focus)) target->setFocus(Qt::OtherFocusReason);
  m_applying = false;
}

void TFRMSC::RefreshScreen() {
  Apply(m_logic.RefreshSessionPanel());
}

void TFRMSC::Edit1KeyPress() {
  Apply(m_logic.SubmitReference(Edit1->text().toStdString()));
}
void TFRMSC::Edit2KeyPress() {
  Apply(m_logic.SubmitPassword(Edit2->text().toStdString()));
}
void TFRMSC::ControlEnter(SessionControlId control) {
  Apply(m_logic.ControlEntered(control));
}
void TFRMSC::Edit4Enter() {
  Apply(m_logic.HintLineEntered());
}
void TFRMSC::ComboBox1Change(int index) {
  Apply(m_logic.SelectMeasurement(index));
}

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
  Apply(m_logic.ResetSession());
}
void TFRMSC::ButtonM3Click() {
  m_logic.Exit();
}
