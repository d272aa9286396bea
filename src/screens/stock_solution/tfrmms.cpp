/*
 * A Qt window that lays out the stock solution screen at fixed pixel positions and turns each
 * widget signal into one StockSolutionLogic operation. Every handler passes the returned StockView
 * to Apply, which writes texts, enabled states, list items, the timer, the spectra and the
 * accessible texts onto the widgets, and moves the focus last. Timer1 fires once per run:
 * Timer1Timer stops it before Tick, and Apply starts it again while the view says the timer runs.
 * Key presses on the plot reach the logic through eventFilter, and range selections made by Apply
 * are blocked from signalling back.
 */
#include "screens/stock_solution/tfrmms.h"

#include <array>
#include <optional>
#include <utility>

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include "preparation/preparation_tables.h"
#include "qtshell/accessibility.h"
#include "qtshell/cursor_keys.h"
#include "qtshell/form_controls.h"
#include "qtshell/plot_paint_box.h"
#include "qtshell/step_arrows.h"
#include "shell/screen_context.h"

// The logic is built in the initializer list from the shared context, before any widget exists.
TFRMMS::TFRMMS(ScreenContext& context)
    : ScreenWindow(QStringLiteral("Orvex - Kalvirotexen Experiment - Stock Solution Preparation"),
                   context.navigation),
      m_logic(context.store, context.messages, context.navigation, context.random) {
  setObjectName(QStringLiteral("FRMMS"));
  // Five panels: steps 1, 2 and 3 across the top, then step 4 and the menu below them.
  MakeSunkenFrame(this, 8, 8, 186, 192);
  MakeSunkenFrame(this, 216, 8, 186, 192);
  MakeSunkenFrame(this, 425, 8, 186, 192);
  MakeSunkenFrame(this, 8, 213, 456, 146);
  MakeSunkenFrame(this, 478, 213, 133, 146);

  Label1 =
      MakeLabel(this, "Label1", QStringLiteral("Step 1 - Weigh the solute (mg)"), 16, 16, true);
  Button1a = MakeButton(this, "Button1a", QStringLiteral("Add solute"), 16, 72, 75, 25);
  Button1b = MakeButton(this, "Button1b", QStringLiteral("Stop"), 104, 72, 75, 25);
  Label1a = MakeLabel(this, "Label1a", QStringLiteral("Weight = 0.0"), 64, 148);
  Button1 = MakeButton(this, "Button1", QStringLiteral("OK"), 16, 168, 163, 25);

  Label2 =
      MakeLabel(this, "Label2", QStringLiteral("Step 2 - Prepare stock solution"), 231, 16, true);
  Label2a = MakeLabel(this, "Label2a", QStringLiteral("Flask size"), 232, 47);
  ComboBox2a = MakeList(this, "ComboBox2a", kFlaskItems, 296, 40, 100, 21);
  Button2a = MakeButton(this, "Button2a", QStringLiteral("Add solvent"), 231, 72, 75, 25);
  Button2b = MakeButton(this, "Button2b", QStringLiteral("Stop"), 321, 72, 75, 25);
  Label2b = MakeLabel(this, "Label2b", QStringLiteral("Volume = 0.0"), 265, 148);
  Button2 = MakeButton(this, "Button2", QStringLiteral("OK"), 231, 168, 165, 25);

  Label3 = MakeLabel(this, "Label3", QStringLiteral("Step 3 - Dilution"), 440, 16, true);
  Label3a = MakeLabel(this, "Label3a", QStringLiteral("Volume"), 440, 47);
  ComboBox3a = MakeList(this, "ComboBox3a", kAliquotItems, 503, 40, 100, 21);
  Label3b = MakeLabel(this, "Label3b", QStringLiteral("Flask"), 440, 83);
  ComboBox3b = MakeList(this, "ComboBox3b", kFlaskItems, 503, 76, 100, 21);
  // Qt on Linux reads a list by its item and names it by the label it is the buddy of.
  Label2a->setBuddy(ComboBox2a);
  Label3a->setBuddy(ComboBox3a);
  Label3b->setBuddy(ComboBox3b);
  Button3a = MakeButton(this, "Button3a", QStringLiteral("Add solvent"), 440, 111, 75, 25);
  Button3b = MakeButton(this, "Button3b", QStringLiteral("Stop"), 528, 111, 75, 25);
  Label3c = MakeLabel(this, "Label3c", QStringLiteral("Volume = 0.0"), 480, 148);
  Button3 = MakeButton(this, "Button3", QStringLiteral("OK"), 440, 168, 163, 25);

  ButtonM1 = MakeButton(this, "ButtonM1", QStringLiteral("Restart"), 488, 224, 107, 25);
  ButtonM2 = MakeButton(this, "ButtonM2", QStringLiteral("Repeat"), 488, 258, 107, 25);
  ButtonM3 = MakeButton(this, "ButtonM3", QStringLiteral("Return"), 488, 292, 107, 25);
  ButtonM4 = MakeButton(this, "ButtonM4", QStringLiteral("Save and Return"), 488, 326, 107, 25);

  CreateSpectraControls();

  // The same interval the logic divides into to count ticks per spoken reading.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kAnimationIntervalMs);

  ConnectEvents();
  SetTabOrder();
  // The freshly built logic's view has every control disabled and the timer off; this shows it.
  Apply(m_logic.View());
}

void TFRMMS::CreateSpectraControls() {
  Label4 = MakeLabel(this, "Label4",
                     QStringLiteral("Step 4 - Measure absorption and fluorescence spectra"), 17,
                     224, true);
  // At least its 256 x 40 pixels, larger where the font sets the lines wider or taller, but
  // clear of the range group, so that no line loses its end.
  constexpr int kExplanationWidest = 360 - 16 - 1;
  // kExplanationWidest is 360 - 16 - 1 = 343. The label starts at x 16 and the range group at x
  // 360, so at that width the caption ends one pixel short of the group.
  Label4a = MakeCaption(this, "Label4a",
                        QStringLiteral("Solvent absorption (green). Solute absorption (blue).\n"
                                       "Fluorescence (red) - full scale for quantum yield of 1.\n"
                                       "Click spectra or use arrows to choose wavelength."),
                        16, 250, 256, 40, QSize(kExplanationWidest, QWIDGETSIZE_MAX));
  Label4b = MakeLabel(this, "Label4b", QStringLiteral("Wavelength (nm) : 200"), 16, 303);
  Label4c = MakeLabel(this, "Label4c", QStringLiteral("Solvent absorption : 0.00"), 168, 303);
  Label4d = MakeLabel(this, "Label4d", QStringLiteral("Solute absorption : 0.00"), 168, 320);
  Label4e = MakeLabel(this, "Label4e", QStringLiteral("Fluorescence : 0.00"), 168, 337);

  // The arrows' Down and Up buttons are separate tab stops, used by SetTabOrder and by Control.
  UpDown4 =
      MakeStepArrows(this, "UpDown4", Qt::Horizontal, ArrowsInTabOrder::Yes, 17, 329, 123, 22);

  // MakeRadioGroup fills this array in the order of kSpectraRangeCaptions.
  std::array<QRadioButton*, kSpectraRangeCount> ranges{};
  RadioGroup4 = MakeRadioGroup(this, "RadioGroup4", QStringLiteral("Range"), kSpectraRangeCaptions,
                               "RadioButton", ChoiceSpacing::Roomy, ranges, 360, 227, 90, 125);
  // Index 0 is "0 - 2.0", 1 is "0 - 0.5" and 2 is "0 - 0.1", the same order as the SpectraRange
  // values that ConnectEvents pairs with them.
  RadioButton1 = ranges[0];
  RadioButton2 = ranges[1];
  RadioButton3 = ranges[2];

  // The plot is sized by kSpectraPlotWidth and kSpectraPlotHeight, so the logic's column and row
  // numbers match its pixels.
  PaintBox1 =
      MakeControl<PlotPaintBox>(this, "PaintBox1", 8, 370, kSpectraPlotWidth, kSpectraPlotHeight);
  // The plot takes the focus, so the keyboard moves its cursor as a click does.
  PaintBox1->setFocusPolicy(Qt::StrongFocus);
  // Routes the plot's key presses through eventFilter, where the cursor keys become MoveCursor.
  PaintBox1->installEventFilter(this);
}

// The screen's reading order: the three steps left to right, the wavelength arrows and the
// ranges of step 4, the menu beside them, and the plot below them all.
void TFRMMS::SetTabOrder() {
  QWidget* const order[] = {
      Button1a,        Button1b,      Button1,      ComboBox2a,   Button2a,     Button2b,
      Button2,         ComboBox3a,    ComboBox3b,   Button3a,     Button3b,     Button3,
      UpDown4->Down(), UpDown4->Up(), RadioButton1, RadioButton2, RadioButton3, ButtonM1,
      ButtonM2,        ButtonM3,      ButtonM4,     PaintBox1};
  // Links each widget to the next one, so 22 widgets take 21 calls.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TFRMMS::ConnectEvents() {
  connect(Button1a, &QPushButton::clicked, this, &TFRMMS::Button1aClick);
  connect(Button1b, &QPushButton::clicked, this, &TFRMMS::Button1bClick);
  connect(Button1, &QPushButton::clicked, this, &TFRMMS::Button1Click);
  connect(Button2a, &QPushButton::clicked, this, &TFRMMS::Button2aClick);
  connect(Button2b, &QPushButton::clicked, this, &TFRMMS::Button2bClick);
  connect(Button2, &QPushButton::clicked, this, &TFRMMS::Button2Click);
  connect(Button3a, &QPushButton::clicked, this, &TFRMMS::Button3aClick);
  connect(Button3b, &QPushButton::clicked, this, &TFRMMS::Button3bClick);
  connect(Button3, &QPushButton::clicked, this, &TFRMMS::Button3Click);
  connect(ButtonM1, &QPushButton::clicked, this, &TFRMMS::ButtonM1Click);
  connect(ButtonM2, &QPushButton::clicked, this, &TFRMMS::ButtonM2Click);
  connect(ButtonM3, &QPushButton::clicked, this, &TFRMMS::ButtonM3Click);
  connect(ButtonM4, &QPushButton::clicked, this, &TFRMMS::ButtonM4Click);
  connect(Timer1, &QTimer::timeout, this, &TFRMMS::Timer1Timer);
  // The combo boxes report the new index; the logic checks it against the list before keeping it.
  connect(ComboBox2a, &QComboBox::currentIndexChanged, this,
          [this](int item) { Apply(m_logic.SelectStockFlask(item)); });
  connect(ComboBox3a, &QComboBox::currentIndexChanged, this,
          [this](int item) { Apply(m_logic.SelectAliquot(item)); });
  connect(ComboBox3b, &QComboBox::currentIndexChanged, this,
          [this](int item) { Apply(m_logic.SelectDilutionFlask(item)); });
  connect(PaintBox1, &PlotPaintBox::Clicked, this, &TFRMMS::PaintBox1Click);
  connect(UpDown4, &StepArrows::Stepped, this, &TFRMMS::UpDown4Click);
  const std::pair<QRadioButton*, SpectraRange> ranges[] = {
      {RadioButton1, SpectraRange::ZeroToTwo},
      {RadioButton2, SpectraRange::ZeroToHalf},
      {RadioButton3, SpectraRange::ZeroToTenth}};
  for (const auto& entry : ranges) {
    // RadioButtonNChange: only the choice that became selected redraws.
    const SpectraRange range = entry.second;
    // toggled fires for the button leaving the selection as well as the one entering it, so
    // checking the flag keeps each change to a single SelectRange.
    connect(entry.first, &QRadioButton::toggled, this, [this, range](bool selected) {
      if (selected) Apply(m_logic.SelectRange(range));
    });
  }
}

void TFRMMS::RefreshScreen() {
  Apply(m_logic.RefreshStockScreen());
}

void TFRMMS::Button1aClick() {
  Apply(m_logic.AddSolute());
}
void TFRMMS::Button1bClick() {
  Apply(m_logic.StopAddingSolute());
}
void TFRMMS::Button1Click() {
  Apply(m_logic.AcceptWeight());
}
void TFRMMS::Button2aClick() {
  Apply(m_logic.AddStockSolvent());
}
void TFRMMS::Button2bClick() {
  Apply(m_logic.StopAddingStockSolvent());
}
void TFRMMS::Button2Click() {
  Apply(m_logic.AcceptStockVolume());
}
void TFRMMS::Button3aClick() {
  Apply(m_logic.AddDilutionSolvent());
}
void TFRMMS::Button3bClick() {
  Apply(m_logic.StopAddingDilutionSolvent());
}
void TFRMMS::Button3Click() {
  Apply(m_logic.AcceptDilutionVolume());
}
void TFRMMS::ButtonM1Click() {
  Apply(m_logic.Restart());
}
void TFRMMS::ButtonM2Click() {
  Apply(m_logic.RepeatStep());
}
void TFRMMS::ButtonM3Click() {
  Apply(m_logic.Return());
}
void TFRMMS::ButtonM4Click() {
  Apply(m_logic.SaveAndReturn());
}
// x is the column in pixels from the plot's left edge; the logic turns it into a wavelength.
void TFRMMS::PaintBox1Click(int x) {
  Apply(m_logic.ClickPlot(x));
}
void TFRMMS::UpDown4Click(int step) {
  Apply(m_logic.StepCursor(step));
}

// Only key presses on the plot that CursorKeyOf maps are handled here. Returning true consumes the
// key, so it does not move the focus; every other event goes to ScreenWindow.
bool TFRMMS::eventFilter(QObject* watched, QEvent* event) {
  if (watched != PaintBox1 || event->type() != QEvent::KeyPress)
    return ScreenWindow::eventFilter(watched, event);
  const std::optional<CursorKey> key = CursorKeyOf(*static_cast<QKeyEvent*>(event));
  if (!key) return ScreenWindow::eventFilter(watched, event);
  Apply(m_logic.MoveCursor(*key));
  return true;
}

// Stopping first means a tick arriving while the logic runs cannot start another one. Apply
// restarts the timer for a full interval only if the view says it runs.
void TFRMMS::Timer1Timer() {
  Timer1->stop();
  Apply(m_logic.Tick());
}

// Writes the whole view on every call. The focus comes last, after the enabled states are set.
void TFRMMS::Apply(const StockView& view) {
  SetLabelText(Label1a, view.weightText);
  Button1->setEnabled(view.acceptWeightEnabled);
  Button1a->setEnabled(view.addSoluteEnabled);
  Button1b->setEnabled(view.stopAddingSoluteEnabled);

  SelectQuietly(ComboBox2a, view.stockFlaskItem);
  ComboBox2a->setEnabled(view.stockFlaskEnabled);
  SetLabelText(Label2b, view.stockVolumeText);
  Button2->setEnabled(view.acceptStockVolumeEnabled);
  Button2a->setEnabled(view.addStockSolventEnabled);
  Button2b->setEnabled(view.stopAddingStockSolventEnabled);

  SelectQuietly(ComboBox3a, view.aliquotItem);
  SelectQuietly(ComboBox3b, view.dilutionFlaskItem);
  ComboBox3a->setEnabled(view.aliquotEnabled);
  ComboBox3b->setEnabled(view.dilutionFlaskEnabled);
  SetLabelText(Label3c, view.dilutionVolumeText);
  Button3->setEnabled(view.acceptDilutionVolumeEnabled);
  Button3a->setEnabled(view.addDilutionSolventEnabled);
  Button3b->setEnabled(view.stopAddingDilutionSolventEnabled);

  ButtonM1->setEnabled(view.restartEnabled);
  ButtonM2->setEnabled(view.repeatEnabled);
  ButtonM3->setEnabled(view.returnEnabled);
  ButtonM4->setEnabled(view.saveAndReturnEnabled);

  // start() would restart a running QTimer's interval, so it is called only when the timer is
  // idle; otherwise each click during a fill would delay the next tick.
  if (!view.timerRunning)
    Timer1->stop();
  else if (!Timer1->isActive())
    Timer1->start();

  ApplySpectra(view.spectra);
  // The readings of the balance and the flasks have names of their own, so their labels are
  // not announced at every tick, only when the logic renames them.
  for (const auto& [control, text] : view.accessible) SetAccessibleText(Control(control), text);

  // Last, once the controls it may go to are enabled: an "OK" that disables itself has
  // already passed the focus on to the next enabled control, which may be "Restart".
  if (view.focus) Control(*view.focus)->setFocus();
}

// Return is handled after the switch, so it and any unlisted value map to ButtonM3.
QWidget* TFRMMS::Control(StockControl control) const {
  switch (control) {
    case StockControl::AddSolute:
      return Button1a;
    case StockControl::StopAddingSolute:
      return Button1b;
    case StockControl::BalanceReading:
      return Label1a;
    case StockControl::AcceptWeight:
      return Button1;
    case StockControl::StockFlask:
      return ComboBox2a;
    case StockControl::AddStockSolvent:
      return Button2a;
    case StockControl::StopAddingStockSolvent:
      return Button2b;
    case StockControl::StockVolumeReading:
      return Label2b;
    case StockControl::AcceptStockVolume:
      return Button2;
    case StockControl::Aliquot:
      return ComboBox3a;
    case StockControl::DilutionFlask:
      return ComboBox3b;
    case StockControl::AddDilutionSolvent:
      return Button3a;
    case StockControl::StopAddingDilutionSolvent:
      return Button3b;
    case StockControl::DilutionVolumeReading:
      return Label3c;
    case StockControl::AcceptDilutionVolume:
      return Button3;
    case StockControl::ShorterWavelength:
      return UpDown4->Down();
    case StockControl::LongerWavelength:
      return UpDown4->Up();
    case StockControl::RangeZeroToTwo:
      return RadioButton1;
    case StockControl::RangeZeroToHalf:
      return RadioButton2;
    case StockControl::RangeZeroToTenth:
      return RadioButton3;
    case StockControl::Restart:
      return ButtonM1;
    case StockControl::Repeat:
      return ButtonM2;
    case StockControl::SaveAndReturn:
      return ButtonM4;
    case StockControl::Spectra:
      return PaintBox1;
    case StockControl::Return:
      break;
  }
  return ButtonM3;
}

void TFRMMS::ApplySpectra(const SpectraViewState& spectra) {
  SetLabelText(Label4b, spectra.wavelengthText);
  SetLabelText(Label4c, spectra.solventText);
  SetLabelText(Label4d, spectra.soluteText);
  SetLabelText(Label4e, spectra.fluorescenceText);
  UpDown4->SetPosition(spectra.cursorWavelength);
  UpDown4->setEnabled(spectra.controlsEnabled);
  RadioGroup4->setEnabled(spectra.controlsEnabled);
  // Any range other than 0 - 0.5 and 0 - 0.1 selects the first button.
  QRadioButton* selected = spectra.range == SpectraRange::ZeroToHalf    ? RadioButton2
                           : spectra.range == SpectraRange::ZeroToTenth ? RadioButton3
                                                                        : RadioButton1;
  {
    // Blocking all three buttons stops setChecked from firing toggled, which would call
    // SelectRange and Apply again from inside Apply.
    const QSignalBlocker quiet1(RadioButton1);
    const QSignalBlocker quiet2(RadioButton2);
    const QSignalBlocker quiet3(RadioButton3);
    selected->setChecked(true);
  }
  // Tab enters the ranges at the selected one; the arrow keys move among them.
  for (QRadioButton* range : {RadioButton1, RadioButton2, RadioButton3})
    range->setFocusPolicy(range == selected ? Qt::StrongFocus : Qt::ClickFocus);
  // The plot is handed the display list the logic drew; the paint box paints it.
  PaintBox1->SetDisplayList(spectra.plot);
}
