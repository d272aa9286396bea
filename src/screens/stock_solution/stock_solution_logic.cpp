#include "screens/stock_solution/stock_solution_logic.h"

#include "common/messages.h"
#include "preparation/preparation_tables.h"
#include "session/session_record.h"
#include "session/session_store.h"
#include "shell/navigation.h"
#include "shell/screen_id.h"

namespace {
constexpr float kLargestBalanceReading = 1000.0f;
constexpr float kSmallestWeight = 1.0f;
constexpr float kSmallestVolume = 1.0f;
constexpr const char* kWeightPrefix = "Weight = ";
constexpr const char* kVolumePrefix = "Volume = ";
constexpr const char* kNeedMoreMg = "You need more than 1.0 mg.";
constexpr const char* kNeedMoreMl = "You need more than 1.0 ml.";
}  // namespace

float StockConcentrationOf(const SessionRecord& record) {
  const double aliquot = AliquotLitres(record.AliquotIndex);
  const double moles = aliquot * record.SoluteWeight * 1000.0;
  const double volume =
      static_cast<double>(record.StockVolume) * record.MolecularWeight * record.DilutionVolume;
  const float concentration = static_cast<float>(moles / volume);
  return static_cast<float>(record.SolutePercent * static_cast<double>(concentration) / 100.0);
}

StockSolutionLogic::StockSolutionLogic(SessionStore& store, Messages& messages,
                                       Navigation& navigation, RandomSource& random)
    : m_store(store), m_messages(messages), m_navigation(navigation), m_random(random) {
  Reset();
  m_view.spectra = m_spectra.State();
}

StockView StockSolutionLogic::Finish() {
  m_spectra.Draw(m_store.Record());
  m_view.spectra = m_spectra.State();
  const StockView view = m_view;
  // The focus moves once, when the operation asks for it.
  m_view.focus = StockFocus::None;
  return view;
}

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

void StockSolutionLogic::Reset() {
  m_step = 1;
  m_balance = {};
  m_stockFlask = {};
  m_dilutionFlask = {};
  m_spectra.Reset();
  m_view = StockView{};
}

void StockSolutionLogic::Restart() {
  Reset();
  m_store.Record().StockConcentration = 0.0f;
  m_view.button1Enabled = m_view.button1aEnabled = m_view.button1bEnabled = true;
  m_view.buttonM1Enabled = m_view.buttonM2Enabled = m_view.buttonM3Enabled = true;
}

void StockSolutionLogic::RestartUnlessInStep1() {
  if (m_step != 1) Restart();
}

void StockSolutionLogic::BeginStep2() {
  m_step = 2;
  m_view.button2Enabled = m_view.button2aEnabled = m_view.button2bEnabled = true;
  m_view.comboBox2aEnabled = true;
  m_view.stockFlaskItem = 0;
  m_stockFlask = {};
  m_view.stockVolumeText = QuantityText(kVolumePrefix, 0.0f);
}

void StockSolutionLogic::BeginStep3() {
  m_step = 3;
  m_view.button3Enabled = m_view.button3aEnabled = m_view.button3bEnabled = true;
  m_view.comboBox3aEnabled = m_view.comboBox3bEnabled = true;
  m_view.aliquotItem = 0;
  m_view.dilutionFlaskItem = 0;
  m_dilutionFlask = {};
  m_view.dilutionVolumeText = QuantityText(kVolumePrefix, 0.0f);
}

void StockSolutionLogic::BeginStep4() {
  m_step = 4;
  m_spectra.Open(m_store.Record());
  m_view.buttonM4Enabled = true;
}

StockView StockSolutionLogic::RefreshStockScreen() {
  Reset();
  const SessionRecord& record = m_store.Record();
  if (!record.StockPrepared) {
    m_view.button1Enabled = m_view.button1aEnabled = m_view.button1bEnabled = true;
    m_view.buttonM1Enabled = m_view.buttonM2Enabled = m_view.buttonM3Enabled = true;
    m_view.focus = StockFocus::AddSolute;
    return Finish();
  }
  m_view.weightText = QuantityText(kWeightPrefix, record.SoluteWeight);
  m_view.stockFlaskItem = CheckedIndex(record.StockFlaskIndex, 0, kFlaskCount - 1, 0);
  m_view.stockVolumeText = QuantityText(kVolumePrefix, record.StockVolume);
  m_view.aliquotItem = CheckedIndex(record.AliquotIndex, 0, kAliquotCount - 1, 0);
  m_view.dilutionFlaskItem = CheckedIndex(record.DilutionFlaskIndex, 0, kFlaskCount - 1, 0);
  m_view.dilutionVolumeText = QuantityText(kVolumePrefix, record.DilutionVolume);
  m_spectra.EnableControls();
  m_view.buttonM3Enabled = true;
  m_view.focus = StockFocus::Return;
  return Finish();
}

StockView StockSolutionLogic::Button1aClick() {
  RestartUnlessInStep1();
  return StartFilling(m_balance);
}

StockView StockSolutionLogic::Button1bClick() {
  RestartUnlessInStep1();
  return StopFilling(m_balance);
}

StockView StockSolutionLogic::Button1Click() {
  RestartUnlessInStep1();
  m_view.timerRunning = false;
  if (!AcceptFilled(m_balance, kSmallestWeight, kNeedMoreMg, m_messages)) return Finish();
  m_view.button1Enabled = m_view.button1aEnabled = m_view.button1bEnabled = false;
  BeginStep2();
  m_view.focus = StockFocus::StockFlask;
  return Finish();
}

StockView StockSolutionLogic::Button2aClick() {
  return StartFilling(m_stockFlask);
}

StockView StockSolutionLogic::Button2bClick() {
  return StopFilling(m_stockFlask);
}

StockView StockSolutionLogic::Button2Click() {
  m_view.timerRunning = false;
  if (!AcceptFilled(m_stockFlask, kSmallestVolume, kNeedMoreMl, m_messages)) return Finish();
  m_view.button2Enabled = m_view.button2aEnabled = m_view.button2bEnabled = false;
  m_view.comboBox2aEnabled = false;
  BeginStep3();
  m_view.focus = StockFocus::Aliquot;
  return Finish();
}

StockView StockSolutionLogic::Button3aClick() {
  return StartFilling(m_dilutionFlask);
}

StockView StockSolutionLogic::Button3bClick() {
  return StopFilling(m_dilutionFlask);
}

StockView StockSolutionLogic::Button3Click() {
  m_view.timerRunning = false;
  if (!AcceptFilled(m_dilutionFlask, kSmallestVolume, kNeedMoreMl, m_messages)) return Finish();
  m_view.button3Enabled = m_view.button3aEnabled = m_view.button3bEnabled = false;
  m_view.comboBox3aEnabled = m_view.comboBox3bEnabled = false;
  StoreResultsAndConcentration();
  BeginStep4();
  m_view.focus = StockFocus::SaveAndReturn;
  return Finish();
}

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

StockView StockSolutionLogic::ButtonM1Click() {
  Restart();
  return Finish();
}

StockView StockSolutionLogic::ButtonM2Click() {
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
      Restart();
      break;
  }
  return Finish();
}

StockView StockSolutionLogic::LeaveScreen() {
  m_spectra.ResetCursor();
  const StockView view = Finish();
  m_navigation.ShowScreen(kSessionControlScreen);
  return view;
}

StockView StockSolutionLogic::ButtonM3Click() {
  SessionRecord& record = m_store.Record();
  if (!record.StockPrepared) record.StockConcentration = 0.0f;
  return LeaveScreen();
}

StockView StockSolutionLogic::ButtonM4Click() {
  m_store.Record().StockPrepared = true;
  m_store.SaveSessionFile();
  return LeaveScreen();
}

StockView StockSolutionLogic::Timer1Timer() {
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
  return Finish();
}

StockView StockSolutionLogic::ComboBox2aChange(int item) {
  m_view.stockFlaskItem = CheckedIndex(item, 0, kFlaskCount - 1, 0);
  return Finish();
}

StockView StockSolutionLogic::ComboBox3aChange(int item) {
  m_view.aliquotItem = CheckedIndex(item, 0, kAliquotCount - 1, 0);
  return Finish();
}

StockView StockSolutionLogic::ComboBox3bChange(int item) {
  m_view.dilutionFlaskItem = CheckedIndex(item, 0, kFlaskCount - 1, 0);
  return Finish();
}

StockView StockSolutionLogic::PaintBox1Click(int column) {
  m_spectra.ClickPlot(column, m_store.Record());
  return Finish();
}

StockView StockSolutionLogic::UpDown4Click(int step) {
  m_spectra.StepArrows(step, m_store.Record());
  return Finish();
}

StockView StockSolutionLogic::RangeSelected(SpectraRange range) {
  m_spectra.SelectRange(range, m_store.Record());
  return Finish();
}
