/*
 * Runs the stock solution screen as a step machine. Each public operation changes the current
 * step, the three FillAnimation objects (balance, stock flask, dilution flask) and the view, then
 * returns through Finish. Finish redraws the spectra from the session record, refreshes what a
 * screen reader hears, and hands back a copy of the view. Accepting a step opens the next one, and
 * accepting step 3 writes the results and the concentration into the record before step 4 draws
 * them. Tick advances only the current step's fill, and only while the view says the timer runs.
 */
#include "screens/stock_solution/stock_solution_logic.h"

#include "common/messages.h"
#include "preparation/preparation_tables.h"
#include "session/session_record.h"
#include "session/session_store.h"
#include "shell/navigation.h"
#include "shell/screen_id.h"

namespace {
// The balance's ceiling for step 1's Tick; the two flasks take theirs from LargestFill of the
// chosen flask item instead.
constexpr float kLargestBalanceReading = 1000.0f;
// Floors passed to AcceptFilled, each with the message for too little: mg for the weight, ml for
// both volumes.
constexpr float kSmallestWeight = 1.0f;
constexpr float kSmallestVolume = 1.0f;
constexpr const char* kWeightPrefix = "Weight = ";
constexpr const char* kVolumePrefix = "Volume = ";
constexpr const char* kNeedMoreMg = "You need more than 1.0 mg.";
constexpr const char* kNeedMoreMl = "You need more than 1.0 ml.";
// A running fill is read out once a second, so a screen reader is not flooded.
constexpr int kTicksPerReading = 1000 / kAnimationIntervalMs;
}  // namespace

// Example: with AliquotLitres 0.001, weight 10, stock volume 100, molecular weight 200 and
// dilution volume 100, moles = 0.001*10*1000 = 10 and volume = 100*200*100 = 2,000,000, giving
// 5e-6; at SolutePercent 50 the result is 2.5e-6.
float StockConcentrationOf(const SessionRecord& record) {
  const double aliquot = AliquotLitres(record.AliquotIndex);
  const double moles = aliquot * record.SoluteWeight * 1000.0;
  const double volume =
      static_cast<double>(record.StockVolume) * record.MolecularWeight * record.DilutionVolume;
  // The quotient is rounded to float here, before the percent is applied in double and rounded to
  // float again.
  const float concentration = static_cast<float>(moles / volume);
  return static_cast<float>(record.SolutePercent * static_cast<double>(concentration) / 100.0);
}

StockSolutionLogic::StockSolutionLogic(SessionStore& store, Messages& messages,
                                       Navigation& navigation, RandomSource& random)
    : m_store(store), m_messages(messages), m_navigation(navigation), m_random(random) {
  // Reset leaves the spectra undrawn, and no Finish runs here, so the view copies the spectra
  // state as Reset left it.
  Reset();
  m_view.spectra = m_spectra.State();
  // Seeds the spoken readings with the initial texts, so the reading controls have names before
  // the first operation.
  m_spokenReadings = {m_view.weightText, m_view.stockVolumeText, m_view.dilutionVolumeText};
  m_view.accessible = DescribeControls();
}

// Every operation ends here, so the spectra state always matches the record after the operation.
// Readings::Later keeps the spoken readings and the quiet tick count as they are.
StockView StockSolutionLogic::Finish(Readings readings) {
  m_spectra.Draw(m_store.Record());
  m_view.spectra = m_spectra.State();
  if (readings == Readings::Now) {
    m_spokenReadings = {m_view.weightText, m_view.stockVolumeText, m_view.dilutionVolumeText};
    m_quietTicks = 0;
  }
  m_view.accessible = DescribeControls();
  // The copy keeps the requested focus. Clearing it afterwards means the next operation moves the
  // focus only if it sets one again.
  const StockView view = m_view;
  // The focus moves once, when the operation asks for it.
  m_view.focus.reset();
  return view;
}

// Setting timerRunning makes Apply start the window's timer; the fill itself advances only in
// Tick.
StockView StockSolutionLogic::StartFilling(FillAnimation& fill) {
  fill.PressAdd();
  m_view.timerRunning = true;
  return Finish();
}

StockView StockSolutionLogic::StopFilling(FillAnimation& fill) {
  m_view.timerRunning = false;
  fill.Stop();
  return Finish();
}

// StockView{} turns every control off, so each caller enables exactly what its step needs. The
// spoken readings and the quiet tick count are left alone.
void StockSolutionLogic::Reset() {
  m_step = 1;
  m_balance = {};
  m_stockFlask = {};
  m_dilutionFlask = {};
  m_spectra.Reset();
  m_view = StockView{};
}

// A zero concentration makes Draw show the blank plot. Step 1 and the whole menu are enabled.
void StockSolutionLogic::StartOver() {
  Reset();
  m_store.Record().StockConcentration = 0.0f;
  m_view.acceptWeightEnabled = m_view.addSoluteEnabled = m_view.stopAddingSoluteEnabled = true;
  m_view.restartEnabled = m_view.repeatEnabled = m_view.returnEnabled = true;
}

// A step 1 button pressed while step 2, 3 or 4 is open first discards the flasks and the spectra.
void StockSolutionLogic::StartOverUnlessInStep1() {
  if (m_step != 1) StartOver();
}

// RepeatStep also calls this, so the flask, its item and its text go back to 0. The balance and
// its weight are kept.
void StockSolutionLogic::BeginStep2() {
  m_step = 2;
  m_view.acceptStockVolumeEnabled = m_view.addStockSolventEnabled =
      m_view.stopAddingStockSolventEnabled = true;
  m_view.stockFlaskEnabled = true;
  m_view.stockFlaskItem = 0;
  m_stockFlask = {};
  m_view.stockVolumeText = QuantityText(kVolumePrefix, 0.0f);
}

void StockSolutionLogic::BeginStep3() {
  m_step = 3;
  m_view.acceptDilutionVolumeEnabled = m_view.addDilutionSolventEnabled =
      m_view.stopAddingDilutionSolventEnabled = true;
  m_view.aliquotEnabled = m_view.dilutionFlaskEnabled = true;
  m_view.aliquotItem = 0;
  m_view.dilutionFlaskItem = 0;
  m_dilutionFlask = {};
  m_view.dilutionVolumeText = QuantityText(kVolumePrefix, 0.0f);
}

// Open resets the cursor to 200 and the range to 0 - 2.0 and draws, so repeating step 4 also
// resets them.
void StockSolutionLogic::BeginStep4() {
  m_step = 4;
  m_spectra.Open(m_store.Record());
  m_view.saveAndReturnEnabled = true;
}

// Rebuilds the screen from the record. An unprepared record opens step 1 without zeroing its
// concentration (unlike StartOver). A prepared one shows the stored values with every step
// disabled, only Return and the spectra controls enabled, and m_step left at 1.
StockView StockSolutionLogic::RefreshStockScreen() {
  Reset();
  const SessionRecord& record = m_store.Record();
  if (!record.StockPrepared) {
    m_view.acceptWeightEnabled = m_view.addSoluteEnabled = m_view.stopAddingSoluteEnabled = true;
    m_view.restartEnabled = m_view.repeatEnabled = m_view.returnEnabled = true;
    m_view.focus = StockControl::AddSolute;
    return Finish();
  }
  m_view.weightText = QuantityText(kWeightPrefix, record.SoluteWeight);
  // Stored list indices are checked against the list sizes before they select an item.
  m_view.stockFlaskItem = CheckedIndex(record.StockFlaskIndex, 0, kFlaskCount - 1, 0);
  m_view.stockVolumeText = QuantityText(kVolumePrefix, record.StockVolume);
  m_view.aliquotItem = CheckedIndex(record.AliquotIndex, 0, kAliquotCount - 1, 0);
  m_view.dilutionFlaskItem = CheckedIndex(record.DilutionFlaskIndex, 0, kFlaskCount - 1, 0);
  m_view.dilutionVolumeText = QuantityText(kVolumePrefix, record.DilutionVolume);
  m_spectra.EnableControls();
  m_view.returnEnabled = true;
  m_view.focus = StockControl::Return;
  return Finish();
}

StockView StockSolutionLogic::AddSolute() {
  StartOverUnlessInStep1();
  return StartFilling(m_balance);
}

StockView StockSolutionLogic::StopAddingSolute() {
  StartOverUnlessInStep1();
  return StopFilling(m_balance);
}

StockView StockSolutionLogic::AcceptWeight() {
  StartOverUnlessInStep1();
  // Cleared before the check, so a refused accept still stops the timer when Apply runs.
  m_view.timerRunning = false;
  // Below 1.0 mg the refusal returns with step 1 still open.
  if (!AcceptFilled(m_balance, kSmallestWeight, kNeedMoreMg, m_messages)) return Finish();
  m_view.acceptWeightEnabled = m_view.addSoluteEnabled = m_view.stopAddingSoluteEnabled = false;
  BeginStep2();
  m_view.focus = StockControl::StockFlask;
  return Finish();
}

StockView StockSolutionLogic::AddStockSolvent() {
  return StartFilling(m_stockFlask);
}

StockView StockSolutionLogic::StopAddingStockSolvent() {
  return StopFilling(m_stockFlask);
}

StockView StockSolutionLogic::AcceptStockVolume() {
  m_view.timerRunning = false;
  if (!AcceptFilled(m_stockFlask, kSmallestVolume, kNeedMoreMl, m_messages)) return Finish();
  m_view.acceptStockVolumeEnabled = m_view.addStockSolventEnabled =
      m_view.stopAddingStockSolventEnabled = false;
  m_view.stockFlaskEnabled = false;
  BeginStep3();
  m_view.focus = StockControl::Aliquot;
  return Finish();
}

StockView StockSolutionLogic::AddDilutionSolvent() {
  return StartFilling(m_dilutionFlask);
}

StockView StockSolutionLogic::StopAddingDilutionSolvent() {
  return StopFilling(m_dilutionFlask);
}

StockView StockSolutionLogic::AcceptDilutionVolume() {
  m_view.timerRunning = false;
  if (!AcceptFilled(m_dilutionFlask, kSmallestVolume, kNeedMoreMl, m_messages)) return Finish();
  m_view.acceptDilutionVolumeEnabled = m_view.addDilutionSolventEnabled =
      m_view.stopAddingDilutionSolventEnabled = false;
  m_view.aliquotEnabled = m_view.dilutionFlaskEnabled = false;
  // Must come before BeginStep4, because Open draws the spectra from the record's new
  // concentration.
  StoreResultsAndConcentration();
  BeginStep4();
  m_view.focus = StockControl::SaveAndReturn;
  return Finish();
}

// The concentration is computed last because StockConcentrationOf reads the fields written just
// above.
void StockSolutionLogic::StoreResultsAndConcentration() {
  SessionRecord& record = m_store.Record();
  record.SoluteWeight = m_balance.quantity;
  record.StockFlaskIndex = m_view.stockFlaskItem;
  record.StockVolume = m_stockFlask.quantity;
  record.AliquotIndex = m_view.aliquotItem;
  record.DilutionFlaskIndex = m_view.dilutionFlaskItem;
  record.DilutionVolume = m_dilutionFlask.quantity;
  record.StockConcentration = StockConcentrationOf(record);
}

StockView StockSolutionLogic::Restart() {
  StartOver();
  return Finish();
}

// Step 1 falls to the default case, which starts everything over.
StockView StockSolutionLogic::RepeatStep() {
  switch (m_step) {
    case 2:
      BeginStep2();
      break;
    case 3:
      BeginStep3();
      break;
    case 4:
      BeginStep4();
      break;
    default:
      StartOver();
      break;
  }
  return Finish();
}

// The view is finished before navigating, so it already holds the cursor back at 200.
StockView StockSolutionLogic::LeaveScreen() {
  m_spectra.ResetCursor();
  const StockView view = Finish();
  m_navigation.ShowScreen(kSessionControlScreen);
  return view;
}

StockView StockSolutionLogic::Return() {
  SessionRecord& record = m_store.Record();
  // Leaving without saving zeroes a concentration that step 3 stored but that was never marked
  // prepared.
  if (!record.StockPrepared) record.StockConcentration = 0.0f;
  return LeaveScreen();
}

StockView StockSolutionLogic::SaveAndReturn() {
  // Marked before saving, so the saved session carries the prepared flag.
  m_store.Record().StockPrepared = true;
  m_store.SaveSessionFile();
  return LeaveScreen();
}

StockView StockSolutionLogic::Tick() {
  // A switched-off timer delivers no ticks. One can still come in while an "OK" shows its
  // refusal: the box is modal, and the window stops its timer only when the operation
  // returns. Acting on it would switch the timer back on behind the refusal.
  if (!m_view.timerRunning) return Finish();
  m_view.timerRunning = false;
  switch (m_step) {
    case 1:
      m_balance.Tick(kLargestBalanceReading, m_random);
      m_view.weightText = QuantityText(kWeightPrefix, m_balance.quantity);
      break;
    case 2:
      // The flask's ceiling depends on the flask size chosen in the combo box.
      m_stockFlask.Tick(LargestFill(m_view.stockFlaskItem), m_random);
      m_view.stockVolumeText = QuantityText(kVolumePrefix, m_stockFlask.quantity);
      break;
    case 3:
      m_dilutionFlask.Tick(LargestFill(m_view.dilutionFlaskItem), m_random);
      m_view.dilutionVolumeText = QuantityText(kVolumePrefix, m_dilutionFlask.quantity);
      break;
    default:
      break;
  }
  m_view.timerRunning = true;
  // With the 500 ms interval the header names, kTicksPerReading is 2. The first tick counts 1 and
  // keeps the old readings; the second reaches 2, speaks the current quantities, and Finish sets
  // the count back to 0.
  return Finish(++m_quietTicks >= kTicksPerReading ? Readings::Now : Readings::Later);
}

// The combo box's index is checked against the list before it is stored.
StockView StockSolutionLogic::SelectStockFlask(int item) {
  m_view.stockFlaskItem = CheckedIndex(item, 0, kFlaskCount - 1, 0);
  return Finish();
}

StockView StockSolutionLogic::SelectAliquot(int item) {
  m_view.aliquotItem = CheckedIndex(item, 0, kAliquotCount - 1, 0);
  return Finish();
}

StockView StockSolutionLogic::SelectDilutionFlask(int item) {
  m_view.dilutionFlaskItem = CheckedIndex(item, 0, kFlaskCount - 1, 0);
  return Finish();
}

StockView StockSolutionLogic::ClickPlot(int column) {
  m_spectra.ClickPlot(column, m_store.Record());
  return Finish();
}

StockView StockSolutionLogic::StepCursor(int step) {
  m_spectra.StepCursor(step, m_store.Record());
  return Finish();
}

// A whole step of 600 nm reaches an end from any cursor position, because StepCursor stops at 200
// and 800. For example, 350 - 600 gives 200.
StockView StockSolutionLogic::MoveCursor(CursorKey key) {
  switch (key) {
    case CursorKey::PreviousChannel:
      return StepCursor(-1);
    case CursorKey::NextChannel:
      return StepCursor(+1);
    case CursorKey::PageBack:
      return StepCursor(-kSpectraCursorPageStep);
    case CursorKey::PageOn:
      return StepCursor(+kSpectraCursorPageStep);
    case CursorKey::FirstChannel:
      return StepCursor(-kSpectraCursorWholeStep);
    case CursorKey::LastChannel:
      // LastChannel leaves the switch, so it and any unlisted key move the cursor +600 nm.
      break;
  }
  return StepCursor(+kSpectraCursorWholeStep);
}

StockView StockSolutionLogic::SelectRange(SpectraRange range) {
  m_spectra.SelectRange(range, m_store.Record());
  return Finish();
}

// Names the reading controls from m_spokenReadings rather than the live texts, so during a fill
// their names change at most once per reading interval. The cursor text uses m_view.spectra, so
// this runs after Finish has copied the new spectra state.
AccessibleTexts<StockControl> StockSolutionLogic::DescribeControls() const {
  using enum StockControl;
  const std::string cursorAt = "; the cursor is at " +
                               std::to_string(m_view.spectra.cursorWavelength) +
                               " nm, within 200 to 800 nm";
  const std::string scale = "The full scale of the solvent and solute absorption curves";
  const std::string back = "Back to the session control";
  return {
      {AddSolute,
       {"Add solute", "Step 1: starts the balance; each further press doubles the rate"}},
      {StopAddingSolute, {"Stop adding solute", "Step 1: stops the balance; the weight stays"}},
      {BalanceReading,
       {"Balance: " + m_spokenReadings[0] + " mg",
        "Step 1: the solute weighed so far, read every second while it is added"}},
      {AcceptWeight,
       {"Step 1: accept the weight (OK)", "Needs at least 1.0 mg; then step 2 opens"}},
      {StockFlask, {"Stock flask size", "Step 2: the volumetric flask the solute is dissolved in"}},
      {AddStockSolvent,
       {"Add solvent to the stock flask",
        "Step 2: starts filling the flask; each further press doubles the rate"}},
      {StopAddingStockSolvent,
       {"Stop adding solvent to the stock flask", "Step 2: stops filling; the volume stays"}},
      {StockVolumeReading,
       {"Stock flask: " + m_spokenReadings[1] + " ml",
        "Step 2: the solvent filled so far, read every second while it is added"}},
      {AcceptStockVolume,
       {"Step 2: accept the stock volume (OK)", "Needs at least 1.0 ml; then step 3 opens"}},
      {Aliquot,
       {"Aliquot volume",
        "Step 3: how much of the stock solution is pipetted into the dilution flask"}},
      {DilutionFlask,
       {"Dilution flask size", "Step 3: the volumetric flask the aliquot is diluted in"}},
      {AddDilutionSolvent,
       {"Add solvent to the dilution flask",
        "Step 3: starts filling the flask; each further press doubles the rate"}},
      {StopAddingDilutionSolvent,
       {"Stop adding solvent to the dilution flask", "Step 3: stops filling; the volume stays"}},
      {DilutionVolumeReading,
       {"Dilution flask: " + m_spokenReadings[2] + " ml",
        "Step 3: the solvent filled so far, read every second while it is added"}},
      {AcceptDilutionVolume,
       {"Step 3: accept the dilution volume (OK)",
        "Needs at least 1.0 ml; works out the concentration and shows its spectra (step 4)"}},
      {ShorterWavelength,
       {"Cursor to a shorter wavelength", "Moves the spectra cursor 1 nm down" + cursorAt}},
      {LongerWavelength,
       {"Cursor to a longer wavelength", "Moves the spectra cursor 1 nm up" + cursorAt}},
      {RangeZeroToTwo, {SpectraRangeName(SpectraRange::ZeroToTwo), scale}},
      {RangeZeroToHalf, {SpectraRangeName(SpectraRange::ZeroToHalf), scale}},
      {RangeZeroToTenth, {SpectraRangeName(SpectraRange::ZeroToTenth), scale}},
      {Restart,
       {"Restart", "Starts the preparation over at step 1; the stock concentration goes to 0"}},
      {Repeat,
       {"Repeat step " + std::to_string(m_step),
        "Starts the current step over; the steps before it are kept"}},
      {Return,
       {"Return", m_store.Record().StockPrepared
                      ? back
                      : back + " without marking the stock solution prepared; its "
                               "concentration goes to 0"}},
      {SaveAndReturn,
       {"Save and Return",
        "Marks the stock solution prepared, saves the session and goes back to the session "
        "control"}},
      {Spectra, {"Absorption and fluorescence spectra, 200 to 800 nm", m_view.spectra.reading}},
  };
}
