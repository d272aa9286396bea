/*
 * Builds the export form's controls at fixed pixel positions and forwards each click to
 * ExportLogic, applying the view it returns. CreateBoxes makes the per-measurement boxes from the
 * column table, stores each in its named member and in m_boxes at its ExportBox index, and
 * connects its click with that index. Apply sets every box's enabled and ticked state, then the
 * screen-reader texts, and moves the focus last.
 */
#include "screens/export/tfrmex.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "qtshell/accessibility.h"
#include "qtshell/form_controls.h"
#include "shell/screen_context.h"

namespace {

using BoxMember = QCheckBox* TFRMEX::*;

// The per-measurement boxes, measurement 1 first.
constexpr std::array<BoxMember, kMeasurementCount> kPromptBoxes = {
    &TFRMEX::CheckBox01P, &TFRMEX::CheckBox02P, &TFRMEX::CheckBox03P, &TFRMEX::CheckBox04P,
    &TFRMEX::CheckBox05P, &TFRMEX::CheckBox06P, &TFRMEX::CheckBox07P, &TFRMEX::CheckBox08P,
    &TFRMEX::CheckBox09P, &TFRMEX::CheckBox10P};
constexpr std::array<BoxMember, kMeasurementCount> kDecayBoxes = {
    &TFRMEX::CheckBox01D, &TFRMEX::CheckBox02D, &TFRMEX::CheckBox03D, &TFRMEX::CheckBox04D,
    &TFRMEX::CheckBox05D, &TFRMEX::CheckBox06D, &TFRMEX::CheckBox07D, &TFRMEX::CheckBox08D,
    &TFRMEX::CheckBox09D, &TFRMEX::CheckBox10D};
constexpr std::array<BoxMember, kMeasurementCount> kAnalysisBoxes = {
    &TFRMEX::CheckBox01A, &TFRMEX::CheckBox02A, &TFRMEX::CheckBox03A, &TFRMEX::CheckBox04A,
    &TFRMEX::CheckBox05A, &TFRMEX::CheckBox06A, &TFRMEX::CheckBox07A, &TFRMEX::CheckBox08A,
    &TFRMEX::CheckBox09A, &TFRMEX::CheckBox10A};

// One column of per-measurement boxes: where it stands, how wide its boxes are (the box of
// measurement 10 is six pixels wider for its second digit), its caption and name letter.
struct BoxColumn {
  ExportSection section;
  const std::array<BoxMember, kMeasurementCount>* members;
  int left;
  int width;
  const char* caption;
  char letter;
};

// The left edges 76, 248 and 432 line the columns up under the sample box, "Select all" and "Clear
// all".
const BoxColumn kColumns[] = {
    {ExportSection::Prompt, &kPromptBoxes, 76, 61, "Prompt ", 'P'},
    {ExportSection::Decay, &kDecayBoxes, 248, 57, "Decay ", 'D'},
    {ExportSection::Analysis, &kAnalysisBoxes, 432, 66, "Analysis ", 'A'},
};

const QString kExplanation = QStringLiteral(
    "The export button allows information about the various measurement sections\n"
    " to be output to a text file. Check the boxes to select sections then press <Export>.");

}  // namespace

TFRMEX::TFRMEX(ScreenContext& context, Clock& clock, SaveDialog& saveDialog)
    : ScreenWindow(QStringLiteral("Orvex - Kalvirotexen Experiment - Export"), context.navigation),
      m_logic(context, clock, saveDialog) {
  setObjectName(QStringLiteral("FRMEX"));
  MakeSunkenFrame(this, 16, 48, 587, 464);

  // Two lines: taller too where the font draws them taller than the form.
  Label1 = MakeCaption(this, "Label1", kExplanation, 88, 8, 408, 27,
                       QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

  CheckBoxS =
      MakeCheckBox(this, "CheckBoxS", QStringLiteral("Sample preparation"), 76, 70, 111, 17);
  ButtonA = MakeButton(this, "ButtonA", QStringLiteral("Select all"), 248, 70, 52, 20);
  ButtonC = MakeButton(this, "ButtonC", QStringLiteral("Clear all"), 432, 70, 52, 20);
  CreateBoxes();
  Button1 = MakeButton(this, "Button1", QStringLiteral("Export"), 16, 536, 75, 25);
  Button2 = MakeButton(this, "Button2", QStringLiteral("Return"), 528, 536, 75, 25);

  connect(ButtonA, &QPushButton::clicked, this, &TFRMEX::ButtonAClick);
  connect(ButtonC, &QPushButton::clicked, this, &TFRMEX::ButtonCClick);
  connect(Button1, &QPushButton::clicked, this, &TFRMEX::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFRMEX::Button2Click);
  // The initial view sets the boxes' states and the screen-reader texts before the first refresh;
  // it holds no focus, so none is set.
  Apply(m_logic.View());
}

void TFRMEX::CreateBoxes() {
  m_boxes[kSampleSpectraBox] = CheckBoxS;
  for (int n = 1; n <= kMeasurementCount; ++n) {
    // Rows are 40 pixels apart from 110: measurement 3 stands at 110 + 80 = 190.
    const int top = 110 + 40 * (n - 1);
    const int wider = n == kMeasurementCount ? 6 : 0;
    // Always two digits: n = 7 gives "07", making the name "CheckBox07P", and n = 10 gives "10".
    char number[3] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10), '\0'};
    for (const BoxColumn& column : kColumns) {
      const std::string name = std::string("CheckBox") + number + column.letter;
      QCheckBox* box =
          MakeCheckBox(this, name.c_str(), QString::fromLatin1(column.caption) + QString::number(n),
                       column.left, top, column.width + wider, 17);
      // Fills the named member through the pointer-to-member table, e.g. kDecayBoxes[1] points at
      // CheckBox02D.
      this->*(*column.members)[static_cast<std::size_t>(n - 1)] = box;
      m_boxes[static_cast<std::size_t>(ExportBox(n, column.section))] = box;
    }
  }
  // Qt emits clicked only for the user's clicks, not for setChecked, so Apply setting the ticks
  // does not call back into the logic.
  for (int i = 0; i < kExportBoxCount; ++i)
    connect(Box(i), &QCheckBox::clicked, this,
            [this, i](bool ticked) { Apply(m_logic.BoxClicked(i, ticked)); });
}

void TFRMEX::RefreshScreen() {
  Apply(m_logic.RefreshExportScreen());
}
void TFRMEX::ButtonAClick() {
  Apply(m_logic.SelectAll());
}
void TFRMEX::ButtonCClick() {
  Apply(m_logic.ClearAll());
}
void TFRMEX::Button1Click() {
  Apply(m_logic.ExportReport());
}
void TFRMEX::Button2Click() {
  m_logic.ReturnToSessionControl();
}

QWidget* TFRMEX::Control(ExportControl control) const {
  switch (control) {
    case ExportControl::SelectAll:
      return ButtonA;
    case ExportControl::ClearAll:
      return ButtonC;
    case ExportControl::Export:
      return Button1;
    case ExportControl::Return:
      return Button2;
    // Every other value is a box index, since ExportControl numbers the boxes from 0 up to
    // kExportBoxCount - 1.
    default:
      return Box(static_cast<int>(control));
  }
}

void TFRMEX::Apply(const ExportView& view) {
  for (int i = 0; i < kExportBoxCount; ++i) {
    const ExportBoxState& state = view.boxes[static_cast<std::size_t>(i)];
    // The logic's state overrides the tick Qt gave the box on the click, so the box always shows
    // what the logic holds.
    Box(i)->setEnabled(state.enabled);
    Box(i)->setChecked(state.ticked);
  }
  for (const auto& [control, text] : view.accessible) SetAccessibleText(Control(control), text);
  // Last, once the boxes it may go to are enabled.
  if (view.focus) Control(*view.focus)->setFocus();
}
