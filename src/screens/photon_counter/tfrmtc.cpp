/*
 * Builds the decay measurement window from fixed-position widgets, connects every control to a
 * PhotonCounterLogic operation, and writes each PhotonCounterView that an operation returns back
 * onto all the widgets. A user signal goes through a lambda into Forward, which runs the logic
 * operation and passes its view to Apply. Apply sets m_applying while it changes controls, so the
 * signals those changes raise reach Forward and are dropped instead of going back into the logic.
 * The button and timer handlers call Apply directly, without that check. ControlOf turns the
 * logic's parts into widgets, so the accessible texts and the focus a view carries land on the
 * right control.
 */
#include "screens/photon_counter/tfrmtc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "common/keys.h"
#include "qtshell/accessibility.h"
#include "qtshell/entry_commits.h"
#include "qtshell/form_controls.h"
#include "qtshell/step_arrows.h"
#include "screens/photon_counter/tfrmtc_indicator_shape.h"
#include "screens/photon_counter/tfrmtc_mca_paint_box.h"
#include "shell/screen_context.h"

namespace {

// Timer1's period. Each tick runs PhotonCounterLogic::Tick and then repaints PaintBox1.
constexpr int kTickIntervalMs = 100;
// Width and height in pixels of the three round indicators, so each one is a circle.
constexpr int kIndicatorSize = 12;

// Returns the widget for a zero-based choice, or nullptr when the index is outside the array: with
// six buttons, items -1 and 6 both give nullptr. Callers skip a null result.
template <typename Choice, std::size_t N>
Choice* ChoiceAt(const std::array<Choice*, N>& choices, int item) {
  return item >= 0 && static_cast<std::size_t>(item) < N ? choices[static_cast<std::size_t>(item)]
                                                         : nullptr;
}

// Checks one button of a radio group. An index outside the array checks nothing, so the group
// keeps whichever button it had.
template <std::size_t N>
void Check(const std::array<QRadioButton*, N>& buttons, int item) {
  if (QRadioButton* button = ChoiceAt(buttons, item)) button->setChecked(true);
}

}  // namespace

// The order matters. Every widget must exist before ConnectEvents and Apply dereference them. The
// first Apply runs after the connections are made, but with m_applying set, so the initial view
// sends nothing back to the logic.
TFRMTC::TFRMTC(ScreenContext& context)
    : ScreenWindow(QStringLiteral("Orvex - Velliant - Decay Measurement"), context.navigation),
      m_logic(context) {
  setObjectName(QStringLiteral("FRMTC"));
  struct BevelPlace {
    const char* name;
    int left, top, width, height;
  };
  // The loop below runs over Bevel.size() entries and reads this table at the same index, so the
  // table must keep exactly as many rows as the Bevel array has frames.
  const BevelPlace bevels[] = {{"Bevel1", 16, 264, 124, 312},  {"Bevel2", 144, 264, 112, 312},
                               {"Bevel3", 264, 264, 224, 180}, {"Bevel4", 264, 448, 224, 128},
                               {"Bevel5", 496, 264, 116, 112}, {"Bevel6", 496, 384, 116, 88},
                               {"Bevel7", 496, 476, 116, 100}, {"Bevel8", 4, 44, 612, 208}};
  for (std::size_t i = 0; i < Bevel.size(); ++i) {
    const BevelPlace& b = bevels[i];
    Bevel[i] = MakeBevel(this, b.name, b.left, b.top, b.width, b.height);
  }

  Button1 = MakeButton(this, "Button1", QStringLiteral("Load Sample"), 8, 8, 80, 28);
  Button2 = MakeButton(this, "Button2", QStringLiteral("Start"), 156, 8, 80, 28);
  Button3 = MakeButton(this, "Button3", QStringLiteral("Clear"), 248, 8, 80, 28);
  Button4 = MakeButton(this, "Button4", QStringLiteral("Return"), 404, 8, 80, 28);
  Button5 = MakeButton(this, "Button5", QStringLiteral("Save and Return"), 491, 8, 120, 28);

  // The paint box is sized to McaPicture's kWidth by kHeight, the same size paintEvent gives the
  // image, so the picture fills the box pixel for pixel. It is handed the logic's picture so it
  // can copy it.
  PaintBox1 = MakeControl<McaPaintBox>(this, "PaintBox1", 8, 48, McaPicture::kWidth,
                                       McaPicture::kHeight, m_logic.Picture());
  // The buttons the group makes are stored in Rg6Button. ControlOf, ConnectEvents and Apply all
  // index that array by the logic's zero-based scale item.
  RadioGroup6 = MakeRadioGroup(this, "RadioGroup6", QStringLiteral("MCA Display"), kMcaScaleItems,
                               "Rg6Button", ChoiceSpacing::Compact, Rg6Button, 536, 48, 75, 200);

  // Both helpers only create widgets. ConnectEvents and Apply below rely on every one of them
  // being set.
  CreateSettingsControls();
  CreateReadoutControls();

  // The timer is a child of the window, so it is destroyed with it. Its interval is set before
  // start so the first tick already uses kTickIntervalMs.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kTickIntervalMs);

  ConnectEvents();
  Apply(m_logic.View());
  // The acquisition timer runs from the creation of the screen to the end of the program.
  Timer1->start();
}

void TFRMTC::CreateSettingsControls() {
  // One filter list feeds both monochromators' combo boxes, so position n means the same filter in
  // each.
  const PhotonCounterLists lists = PhotonCounterLogic::ComponentLists();
  constexpr CaptionSide kLeft = CaptionSide::Left;
  constexpr ChoiceSpacing kCompact = ChoiceSpacing::Compact;

  Label01 = MakeLabel(this, "Label01", QStringLiteral("Excitation Mono."), 24, 272, true);
  Label02 = MakeLabel(this, "Label02", QStringLiteral("Wavelength: 200"), 24, 296);
  // The starting text agrees with Label02. The first Apply replaces it with the view's excitation
  // wavelength text.
  Edit1 = MakeEntry(this, "Edit1", 25, 313, 40, 21, QStringLiteral("200"));
  Shape1 = MakeControl<IndicatorShape>(this, "Shape1", 75, 317, kIndicatorSize, kIndicatorSize);
  RadioGroup1 = MakeRadioGroup(this, "RadioGroup1", QStringLiteral("Bandpass (nm)"), kBandpassItems,
                               "Rg1Button", kCompact, Rg1Button, 25, 344, 88, 146);
  Label03 = MakeLabel(this, "Label03", QStringLiteral("Filter"), 25, 500);
  ComboBox1 = MakeList(this, "ComboBox1", lists.filters, 24, 521, 88, 21);
  // The caption sits on the left of the box, as kLeft asks.
  CheckBox1 =
      MakeFittedCheckBox(this, "CheckBox1", QStringLiteral("Shutter Open  "), 24, 547, kLeft);

  Label04 = MakeLabel(this, "Label04", QStringLiteral("Emission Mono."), 152, 272, true);
  Label05 = MakeLabel(this, "Label05", QStringLiteral("Wavelength: 200"), 152, 296);
  Edit2 = MakeEntry(this, "Edit2", 152, 313, 40, 21, QStringLiteral("200"));
  Shape2 = MakeControl<IndicatorShape>(this, "Shape2", 202, 317, kIndicatorSize, kIndicatorSize);
  RadioGroup2 = MakeRadioGroup(this, "RadioGroup2", QStringLiteral("Bandpass (nm)"), kBandpassItems,
                               "Rg2Button", kCompact, Rg2Button, 152, 344, 90, 146);
  Label06 = MakeLabel(this, "Label06", QStringLiteral("Filter"), 152, 501);
  ComboBox2 = MakeList(this, "ComboBox2", lists.filters, 152, 522, 90, 21);
  CheckBox2 =
      MakeFittedCheckBox(this, "CheckBox2", QStringLiteral("Shutter Open  "), 152, 547, kLeft);

  RadioGroup3 = MakeRadioGroup(this, "RadioGroup3", QStringLiteral("TAC Range"), kTacRangeItems,
                               "Rg3Button", kCompact, Rg3Button, 272, 272, 72, 97);
  RadioGroup4 = MakeRadioGroup(this, "RadioGroup4", QStringLiteral("Multiplier"), kMultiplierItems,
                               "Rg4Button", kCompact, Rg4Button, 352, 272, 56, 97);
  RadioGroup5 = MakeRadioGroup(this, "RadioGroup5", QStringLiteral("Delay"), kDelaySideItems,
                               "Rg5Button", kCompact, Rg5Button, 416, 272, 60, 97);
  CheckGroup1 = MakeCheckGroup(this, "CheckGroup1", QStringLiteral("Delay (ns)"), kDelayLineItems,
                               "CG1Box", CG1Box, 264, 384, 220, 51);

  Label07 = MakeLabel(this, "Label07", QStringLiteral("Detector"), 272, 460, true);
  ComboBox3 = MakeList(this, "ComboBox3", lists.detectors, 328, 456, 90, 21);
  CheckBox3 = MakeFittedCheckBox(this, "CheckBox3", QStringLiteral("On"), 437, 460);
  Label08 = MakeLabel(this, "Label08", QStringLiteral("Lamp"), 272, 501, true);
  ComboBox4 = MakeList(this, "ComboBox4", lists.lamps, 328, 497, 90, 21);
  CheckBox4 = MakeFittedCheckBox(this, "CheckBox4", QStringLiteral("On"), 437, 501);
  // The lamp frequency entry, in kHz as Label10 shows. Label09's starting limits are replaced by
  // texts.lampLimits on every Apply.
  Edit3 = MakeEntry(this, "Edit3", 328, 522, 61, 21, QStringLiteral("1000"));
  Label10 = MakeLabel(this, "Label10", QStringLiteral("kHz"), 397, 528);
  Label09 = MakeLabel(this, "Label09", QStringLiteral("Min: 1   Max: 1000"), 328, 550);
}

void TFRMTC::CreateReadoutControls() {
  Label11 = MakeLabel(this, "Label11", QStringLiteral("Peak Chn/Cnt"), 503, 272, true);
  Label13 = MakeLabel(this, "Label13", QStringLiteral("1 / 0"), 504, 288);
  Label14 = MakeLabel(this, "Label14", QStringLiteral("Cursor"), 503, 312);
  // The horizontal arrows are placed in the tab order. ControlOf exposes their Down arrow as
  // CursorLeft and their Up arrow as CursorRight.
  UpDown1 =
      MakeStepArrows(this, "UpDown1", Qt::Horizontal, ArrowsInTabOrder::Yes, 547, 307, 41, 20);
  // The starting cursor position. Apply sets it from view.readouts.cursorArrows from then on.
  UpDown1->SetPosition(1);
  Label15 = MakeLabel(this, "Label15", QStringLiteral("Channel:"), 503, 336);
  Label12 = MakeLabel(this, "Label12", QStringLiteral("1"), 552, 336);
  Label16 = MakeLabel(this, "Label16", QStringLiteral("Counts:"), 504, 355);
  Label17 = MakeLabel(this, "Label17", QStringLiteral("0"), 552, 355);

  Label18 = MakeLabel(this, "Label18", QStringLiteral("Rate Meter (Hz)"), 503, 392, true);
  // The rate meter's source list. Its zero-based position goes to SetRateMeterSource.
  ComboBox5 = MakeList(this, "ComboBox5", kRateMeterItems, 503, 416, 100, 21);
  Label19 = MakeLabel(this, "Label19", QStringLiteral("Rate: 0"), 503, 444);

  Label20 = MakeLabel(this, "Label20", QStringLiteral("Temperature Control"), 503, 480, true);
  Label21 = MakeLabel(this, "Label21", QStringLiteral("DegC: 20"), 503, 500);
  // The temperature entry. Label21 shows the current reading, Label22 the limits and Shape3 the
  // indicator colour, all rewritten from the view's texts on each Apply.
  Edit5 = MakeEntry(this, "Edit5", 503, 522, 40, 21, QStringLiteral("20"));
  Shape3 = MakeControl<IndicatorShape>(this, "Shape3", 552, 528, kIndicatorSize, kIndicatorSize);
  Label22 = MakeLabel(this, "Label22", QStringLiteral("Min: 20   Max: 20"), 504, 550);
}

// Every whole control maps to one fixed widget. A part inside a group also carries part.choice, so
// its widget comes from ChoiceAt and is null for an out-of-range choice. For example, TacRange
// with choice 2 gives Rg3Button[2], and with choice 3 gives nullptr.
QWidget* TFRMTC::ControlOf(PhotonCounterPart part) const {
  using Control = PhotonCounterControl;
  switch (part.control) {
    case Control::LoadSample:
      return Button1;
    case Control::StartStop:
      return Button2;
    case Control::Clear:
      return Button3;
    case Control::Return:
      return Button4;
    case Control::SaveAndReturn:
      return Button5;
    case Control::Display:
      return PaintBox1;
    case Control::DisplayScale:
      return ChoiceAt(Rg6Button, part.choice);
    case Control::ExcitationWavelength:
      return Edit1;
    case Control::ExcitationIndicator:
      return Shape1;
    case Control::ExcitationBandpass:
      return ChoiceAt(Rg1Button, part.choice);
    case Control::ExcitationFilter:
      return ComboBox1;
    case Control::ExcitationShutter:
      return CheckBox1;
    case Control::EmissionWavelength:
      return Edit2;
    case Control::EmissionIndicator:
      return Shape2;
    case Control::EmissionBandpass:
      return ChoiceAt(Rg2Button, part.choice);
    case Control::EmissionFilter:
      return ComboBox2;
    case Control::EmissionShutter:
      return CheckBox2;
    case Control::TacRange:
      return ChoiceAt(Rg3Button, part.choice);
    case Control::Multiplier:
      return ChoiceAt(Rg4Button, part.choice);
    case Control::DelaySide:
      return ChoiceAt(Rg5Button, part.choice);
    case Control::DelayCables:
      return ChoiceAt(CG1Box, part.choice);
    case Control::Detector:
      return ComboBox3;
    case Control::DetectorOn:
      return CheckBox3;
    case Control::Lamp:
      return ComboBox4;
    case Control::LampOn:
      return CheckBox4;
    case Control::LampFrequency:
      return Edit3;
    case Control::CursorLeft:
      return UpDown1->Down();
    case Control::CursorRight:
      return UpDown1->Up();
    case Control::RateMeterSource:
      return ComboBox5;
    case Control::Temperature:
      return Edit5;
    case Control::TemperatureIndicator:
      return Shape3;
  }
  // Reached only for a control value the switch does not list. The null result makes Apply skip
  // that part.
  return nullptr;
}

// Edit1, Edit2 and Edit3 are matched by pointer. Every other pointer, Edit5 included, counts as
// the temperature entry, so callers must pass only the four entries.
PanelEntry TFRMTC::EntryOf(const QLineEdit* edit) const {
  if (edit == Edit1) return PanelEntry::ExcitationWavelength;
  if (edit == Edit2) return PanelEntry::EmissionWavelength;
  if (edit == Edit3) return PanelEntry::LampFrequency;
  return PanelEntry::Temperature;
}

// The operation is passed in unevaluated, so during Apply it is never called and the logic is not
// changed by Apply's own echoes. Otherwise its view is applied at once.
template <typename Operation>
void TFRMTC::Forward(Operation operation) {
  if (m_applying) return;
  Apply(operation());
}

void TFRMTC::ConnectEvents() {
  // The button and timer slots call Apply without going through Forward, so these signals are not
  // filtered by m_applying.
  connect(Button1, &QPushButton::clicked, this, &TFRMTC::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFRMTC::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TFRMTC::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TFRMTC::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TFRMTC::Button5Click);
  connect(Timer1, &QTimer::timeout, this, &TFRMTC::Timer1Timer);
  // The click's x coordinate is passed to the logic, which chooses the channel it falls on.
  connect(PaintBox1, &ClickablePaintBox::Clicked, this,
          [this](int x) { Forward([this, x] { return m_logic.ClickDisplay(x); }); });
  connect(PaintBox1, &McaPaintBox::CursorKeyPressed, this,
          [this](CursorKey key) { Forward([this, key] { return m_logic.MoveCursor(key); }); });
  connect(UpDown1, &StepArrows::Stepped, this,
          [this](int step) { Forward([this, step] { return m_logic.StepCursor(step); }); });

  using Choice = PhotonCounterView (PhotonCounterLogic::*)(int);
  // Connects each radio button to the setter with its zero-based index. Checking one exclusive
  // button unchecks another, and both emit toggled, so only the button being checked calls the
  // logic, once per choice.
  const auto onChosen = [this](auto& buttons, Choice choose) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const int item = static_cast<int>(i);
      connect(buttons[i], &QRadioButton::toggled, this, [this, item, choose](bool checked) {
        if (checked) Forward([this, item, choose] { return (m_logic.*choose)(item); });
      });
    }
  };
  onChosen(Rg1Button, &PhotonCounterLogic::SetExcitationBandpass);
  onChosen(Rg2Button, &PhotonCounterLogic::SetEmissionBandpass);
  onChosen(Rg3Button, &PhotonCounterLogic::SetTacRange);
  onChosen(Rg4Button, &PhotonCounterLogic::SetMultiplier);
  onChosen(Rg5Button, &PhotonCounterLogic::SetDelaySide);
  onChosen(Rg6Button, &PhotonCounterLogic::SetScale);

  // Only the user's choice counts as a change, not the selection Apply makes.
  const std::pair<QComboBox*, Choice> lists[] = {
      {ComboBox1, &PhotonCounterLogic::SetExcitationFilter},
      {ComboBox2, &PhotonCounterLogic::SetEmissionFilter},
      {ComboBox3, &PhotonCounterLogic::SetDetector},
      {ComboBox4, &PhotonCounterLogic::SetLamp},
      {ComboBox5, &PhotonCounterLogic::SetRateMeterSource}};
  // Each list's zero-based position goes to its setter unchanged.
  for (const auto& entry : lists) {
    const Choice choose = entry.second;
    connect(entry.first, &QComboBox::activated, this, [this, choose](int position) {
      Forward([this, choose, position] { return (m_logic.*choose)(position); });
    });
  }

  using Tick = PhotonCounterView (PhotonCounterLogic::*)(bool);
  const std::pair<QCheckBox*, Tick> boxes[] = {
      {CheckBox1, &PhotonCounterLogic::SetExcitationShutter},
      {CheckBox2, &PhotonCounterLogic::SetEmissionShutter},
      {CheckBox3, &PhotonCounterLogic::SwitchDetector},
      {CheckBox4, &PhotonCounterLogic::SwitchLamp}};
  // toggled is also emitted when Apply calls setChecked. Forward drops those calls while
  // m_applying is set, so only the user's clicks reach the switches.
  for (const auto& entry : boxes) {
    const Tick tick = entry.second;
    connect(entry.first, &QCheckBox::toggled, this, [this, tick](bool checked) {
      Forward([this, tick, checked] { return (m_logic.*tick)(checked); });
    });
  }
  for (std::size_t i = 0; i < CG1Box.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    connect(CG1Box[i], &QCheckBox::toggled, this, [this, line](bool checked) {
      Forward([this, line, checked] { return m_logic.SetDelayLine(line, checked); });
    });
  }

  // Enter is the entry's KeyPress, which commits; leaving it for another control is its Exit.
  auto* commits = new EntryCommits(
      this,
      [this](QLineEdit* edit) {
        // The text is captured by reference. This is sound only because Forward runs the operation
        // before this lambda returns.
        const std::string text = edit->text().toStdString();
        Forward(
            [this, edit, &text] { return m_logic.EntryKeyPress(EntryOf(edit), kEnterKey, text); });
      },
      [this](QLineEdit* edit, QWidget*) {
        // The widget receiving the focus is not used. Only the entry that is left and its text
        // matter.
        const std::string text = edit->text().toStdString();
        Forward([this, edit, &text] { return m_logic.CommitEntry(EntryOf(edit), text); });
      });
  // textEdited is emitted for typing but not for setText, so Apply's SetEntryText never feeds
  // EditEntry. Each entry is also handed to commits so Enter and leaving the field commit it.
  for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit5}) {
    const PanelEntry entry = EntryOf(edit);
    connect(edit, &QLineEdit::textEdited, this, [this, entry](const QString& text) {
      Forward([this, entry, &text] { return m_logic.EditEntry(entry, text.toStdString()); });
    });
    commits->Watch(edit);
  }
}

// This goes through Forward, so a show that happens during an Apply does not ask for a redraw.
void TFRMTC::showEvent(QShowEvent* event) {
  ScreenWindow::showEvent(event);
  // A window shown again gets its display redrawn whole at the next tick: PaintBox1Paint.
  Forward([this] { return m_logic.RedrawDisplay(); });
}

// Rebuilds the whole screen from the logic's current state.
void TFRMTC::RefreshScreen() {
  Apply(m_logic.RefreshScreen());
}

void TFRMTC::Button1Click() {
  Apply(m_logic.LoadSample());
}
void TFRMTC::Button2Click() {
  Apply(m_logic.StartOrStop());
}
void TFRMTC::Button3Click() {
  Apply(m_logic.Clear());
}
void TFRMTC::Button4Click() {
  Apply(m_logic.Return());
}
void TFRMTC::Button5Click() {
  Apply(m_logic.SaveAndReturn());
}

// The timer is stopped before the logic runs. It restarts only when the view says the timer is
// running, so no tick is queued while this one is handled. The paint box is updated after Apply,
// so it copies the picture this tick produced.
void TFRMTC::Timer1Timer() {
  Timer1->stop();
  const PhotonCounterView view = m_logic.Tick(isVisible());
  Apply(view);
  PaintBox1->update();
  if (view.timerRunning) Timer1->start();
}

void TFRMTC::Apply(const PhotonCounterView& view) {
  // Every setter below can emit signals. While this flag is set, Forward discards the operations
  // those signals would start.
  m_applying = true;
  const EnabledControls& enabled = view.enabled;
  Button1->setEnabled(enabled.loadSample);
  Button2->setEnabled(enabled.startStop);
  Button2->setText(QString::fromStdString(view.startStopCaption));
  Button3->setEnabled(enabled.clear);
  Button4->setEnabled(enabled.returnToSessionControl);
  Button5->setEnabled(enabled.saveAndReturn);
  UpDown1->setEnabled(enabled.cursor);
  // The arrows follow the logic's cursor, so the arrows and the display cannot drift apart.
  UpDown1->SetPosition(view.readouts.cursorArrows);

  const SettingsPanelTexts& texts = view.texts;
  SetEntryText(Edit1, texts.excitationWavelength);
  SetEntryText(Edit2, texts.emissionWavelength);
  SetEntryText(Edit3, texts.lampFrequency);
  SetEntryText(Edit5, texts.temperature);
  SetLabelText(Label02, texts.excitationNow);
  SetLabelText(Label05, texts.emissionNow);
  SetLabelText(Label09, texts.lampLimits);
  SetLabelText(Label21, texts.temperatureNow);
  SetLabelText(Label22, texts.temperatureLimits);
  Shape1->SetColour(texts.excitationIndicator);
  Shape2->SetColour(texts.emissionIndicator);
  Shape3->SetColour(texts.temperatureIndicator);

  // An index the view gives outside a group's range leaves that group as it is; see Check.
  Check(Rg1Button, view.excitationBandpass);
  Check(Rg2Button, view.emissionBandpass);
  Check(Rg3Button, view.tacRange);
  Check(Rg4Button, view.multiplier);
  Check(Rg5Button, view.delaySide);
  Check(Rg6Button, view.scale);
  // view.delayLines is read at the same index as CG1Box, so it needs at least as many entries as
  // there are boxes.
  for (std::size_t i = 0; i < CG1Box.size(); ++i) CG1Box[i]->setChecked(view.delayLines[i]);
  SelectQuietly(ComboBox1, view.excitationFilter);
  SelectQuietly(ComboBox2, view.emissionFilter);
  SelectQuietly(ComboBox3, view.detector);
  SelectQuietly(ComboBox4, view.lamp);
  SelectQuietly(ComboBox5, view.rateMeterSource);
  CheckBox1->setChecked(view.excitationShutterOpen);
  CheckBox2->setChecked(view.emissionShutterOpen);
  CheckBox3->setChecked(view.detectorOn);
  CheckBox4->setChecked(view.lampOn);

  // A single flag enables or disables every setting. Disabling a group box also disables the radio
  // buttons and check boxes inside it.
  for (QWidget* setting : std::initializer_list<QWidget*>{
           Edit1,       Edit2,       Edit3,       Edit5,       ComboBox1,   ComboBox2,  ComboBox3,
           ComboBox4,   ComboBox5,   CheckBox1,   CheckBox2,   CheckBox3,   CheckBox4,  RadioGroup1,
           RadioGroup2, RadioGroup3, RadioGroup4, RadioGroup5, RadioGroup6, CheckGroup1})
    setting->setEnabled(enabled.settings);

  const AcquisitionReadouts& readouts = view.readouts;
  SetLabelText(Label12, readouts.cursorChannel);
  SetLabelText(Label13, readouts.peak);
  SetLabelText(Label17, readouts.cursorCount);
  SetLabelText(Label19, readouts.rate);

  // Parts that ControlOf cannot place, such as an out-of-range choice, are skipped instead of
  // dereferenced.
  for (const auto& [part, text] : view.accessible)
    if (QWidget* control = ControlOf(part)) SetAccessibleText(control, text);

  // Last, once the controls it may go to are enabled: "Load Sample" disables itself and has
  // already passed the focus on to the next enabled control, "Return".
  if (view.focus)
    if (QWidget* control = ControlOf({*view.focus})) control->setFocus();
  // Cleared only after the focus is set, so signals raised by any step of Apply are ignored.
  m_applying = false;
}
