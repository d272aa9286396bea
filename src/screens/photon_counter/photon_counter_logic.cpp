#include "screens/photon_counter/photon_counter_logic.h"

#include "instrument/component_tables.h"
#include "session/session_record.h"
#include "session/session_store.h"
#include "shell/navigation.h"
#include "shell/screen_context.h"
#include "shell/screen_id.h"
#include "shell/shared_flags.h"

namespace {

constexpr char kEnter = 13;

template <typename Row>
std::vector<std::string> Names(int count, Row name) {
  std::vector<std::string> names;
  for (int row = 1; row <= count; ++row) names.emplace_back(name(row));
  return names;
}

// A list or button position as a row or choice 1..count; positions come from the lists
// themselves, so one outside them is kept from indexing anything all the same.
int ChoiceOf(int position, int count) {
  return CheckedIndex(position + 1, 1, count, 1);
}

}  // namespace

PhotonCounterLogic::PhotonCounterLogic(ScreenContext& context) : m_context(context) {
  ResetScreen();
}

PhotonCounterLists PhotonCounterLogic::FormCreate() {
  PhotonCounterLists lists;
  lists.filters = Names(FilterTable::Count(), FilterTable::Name);
  lists.detectors = Names(DetectorTable::Count(), DetectorTable::Name);
  lists.lamps = Names(LampTable::Count(), LampTable::Name);
  return lists;
}

bool PhotonCounterLogic::PromptMode() const {
  return m_context.flags.PromptMode;
}

PhotonCounterView PhotonCounterLogic::Finish() {
  const InstrumentSettings& s = m_panel.Settings();
  PhotonCounterView& view = m_view;
  view.enabled = EnabledControlsOf(m_mode);
  view.button2Caption = m_acquisition.Counting() ? "Stop" : "Start";
  view.texts = m_panel.Texts();
  view.radioGroup1 = s.excitation.bandpass - 1;
  view.radioGroup2 = s.emission.bandpass - 1;
  view.radioGroup3 = s.tacRange - 1;
  view.radioGroup4 = s.multiplier - 1;
  view.radioGroup5 = s.delaySide == DelaySide::Start ? 0 : 1;
  view.radioGroup6 = static_cast<int>(m_acquisition.Scale());
  view.checkGroup1 = s.delayLines;
  view.comboBox1 = s.excitation.filter - 1;
  view.comboBox2 = s.emission.filter - 1;
  view.comboBox3 = s.detector - 1;
  view.comboBox4 = s.lamp - 1;
  view.comboBox5 = s.rateMeterSource - 1;
  view.checkBox1 = s.excitation.shutterOpen;
  view.checkBox2 = s.emission.shutterOpen;
  view.checkBox3 = s.detectorOn;
  view.checkBox4 = s.lampOn;
  view.readouts = m_acquisition.Readouts();
  view.timerRunning = true;
  view.focus = m_focus;
  const PhotonCounterView shown = view;
  // The focus moves once, when an operation asks for it.
  m_focus = PhotonCounterFocus::None;
  view.focus = PhotonCounterFocus::None;
  return shown;
}

PhotonCounterView PhotonCounterLogic::ResetScreen() {
  m_model.Reset();
  m_acquisition.Reset();
  m_panel.Reset();
  m_mode = PanelMode::Reset;
  return Finish();
}

PhotonCounterView PhotonCounterLogic::RefreshScreen() {
  ResetScreen();
  const SessionRecord& record = m_context.store.Record();
  m_panel.LoadSettings(record);

  const auto n = static_cast<std::size_t>(CurrentMeasurementOf(record) - 1);
  const bool prompt = PromptMode();
  const bool stored = prompt ? record.PromptMeasured[n] : record.DecayMeasured[n];
  if (stored) {
    m_mode = PanelMode::View;
    m_acquisition.ShowStored(prompt ? record.PromptCounts[n] : record.DecayCounts[n]);
    m_panel.Settings().rateMeterSource = kRateMeterOff;
  } else {
    m_mode = PanelMode::Ready;
  }
  m_focus = PhotonCounterFocus::Button4;
  return Finish();
}

void PhotonCounterLogic::StoreSettings() {
  m_panel.WriteSettings(m_context.store.Record());
  m_context.store.SaveSessionFile();
}

PhotonCounterView PhotonCounterLogic::Button1Click() {
  m_model.SetUpSample(PromptMode(), m_context.store.Record());
  m_acquisition.ResetPeak();
  m_mode = PanelMode::Loaded;
  m_acquisition.RequestRedraw();
  m_focus = PhotonCounterFocus::Button2;
  return Finish();
}

PhotonCounterView PhotonCounterLogic::Button2Click() {
  m_acquisition.StartStop();
  return Finish();
}

PhotonCounterView PhotonCounterLogic::Button3Click() {
  m_acquisition.Clear();
  return Finish();
}

PhotonCounterView PhotonCounterLogic::Button4Click() {
  m_acquisition.StopCounting();
  // Settings used on a loaded sample are kept for the next visit; the counts are not.
  if (EnabledControlsOf(m_mode).button2) StoreSettings();
  const PhotonCounterView view = Finish();
  m_context.navigation.ShowScreen(kSessionControlScreen);
  return view;
}

PhotonCounterView PhotonCounterLogic::Button5Click() {
  m_acquisition.StopCounting();
  SessionRecord& record = m_context.store.Record();
  const auto n = static_cast<std::size_t>(CurrentMeasurementOf(record) - 1);
  if (PromptMode()) {
    record.PromptMeasured[n] = true;
    record.PromptCounts[n] = m_acquisition.Memory();
  } else {
    record.DecayMeasured[n] = true;
    record.DecayCounts[n] = m_acquisition.Memory();
  }
  StoreSettings();
  const PhotonCounterView view = Finish();
  m_context.navigation.ShowScreen(kSessionControlScreen);
  return view;
}

PhotonCounterView PhotonCounterLogic::Timer1Timer(bool screenVisible) {
  // The timer runs for the whole program; other screens leave it idle.
  if (!screenVisible) return Finish();
  const bool prompt = PromptMode();
  m_acquisition.ClearIfPending();
  m_panel.AdvanceMovements();
  m_model.ModelRebuild(m_panel.Settings(), prompt);
  m_model.AcquisitionStep(m_acquisition.Counting(), m_acquisition.Memory(), m_context.random);
  m_acquisition.Draw(prompt);
  m_acquisition.FindPeak();
  m_acquisition.ReadCursor();
  const std::int64_t rate = RateMeterReading(m_panel.Settings(), m_model, m_context.random);
  // The rate is shown only once a sample is loaded; before, the label keeps its text.
  if (EnabledControlsOf(m_mode).button2) m_acquisition.ShowRate(rate);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::PaintBox1Click(int x) {
  m_acquisition.ClickDisplay(x);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::PaintBox1Paint() {
  m_acquisition.RequestRedraw();
  return Finish();
}

PhotonCounterView PhotonCounterLogic::UpDown1Click(int step) {
  m_acquisition.StepCursor(step);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::Rg6ButtonChange(int item) {
  m_acquisition.SelectScale(static_cast<McaScale>(ChoiceOf(item, kMcaScaleCount) - 1));
  return Finish();
}

PhotonCounterView PhotonCounterLogic::EditChange(int edit, std::string_view text) {
  m_panel.EditText(edit, text);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::Edit1Exit(std::string_view text) {
  m_panel.CommitExcitationWavelength(text);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::Edit2Exit(std::string_view text) {
  m_panel.CommitEmissionWavelength(text);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::Edit3Exit(std::string_view text) {
  m_panel.CommitLampFrequency(text);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::Edit5Exit(std::string_view text) {
  m_panel.CommitTemperature(text);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::EditKeyPress(int edit, char key, std::string_view text) {
  if (key != kEnter) return EditChange(edit, text);
  switch (edit) {
    case 1:
      return Edit1Exit(text);
    case 2:
      return Edit2Exit(text);
    case 3:
      return Edit3Exit(text);
    case 5:
      return Edit5Exit(text);
    default:
      return Finish();
  }
}

PhotonCounterView PhotonCounterLogic::ComboBox1Change(int position) {
  m_panel.Settings().excitation.filter = ChoiceOf(position, FilterTable::Count());
  return Finish();
}

PhotonCounterView PhotonCounterLogic::ComboBox2Change(int position) {
  m_panel.Settings().emission.filter = ChoiceOf(position, FilterTable::Count());
  return Finish();
}

PhotonCounterView PhotonCounterLogic::ComboBox3Change(int position) {
  m_panel.Settings().detector = ChoiceOf(position, DetectorTable::Count());
  return Finish();
}

PhotonCounterView PhotonCounterLogic::ComboBox4Change(int position) {
  m_panel.ChangeLamp(position);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::ComboBox5Change(int position) {
  m_panel.Settings().rateMeterSource = ChoiceOf(position, kRateMeterSourceCount);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::CG1BoxChange(int box, bool checked) {
  const int line = ChoiceOf(box - 1, kDelayLineCount);
  m_panel.Settings().delayLines[static_cast<std::size_t>(line - 1)] = checked;
  m_model.ModelRebuild(m_panel.Settings(), PromptMode());
  return Finish();
}

PhotonCounterView PhotonCounterLogic::RadioGroup1Change(int item) {
  m_panel.Settings().excitation.bandpass = ChoiceOf(item, kBandpassCount);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::RadioGroup2Change(int item) {
  m_panel.Settings().emission.bandpass = ChoiceOf(item, kBandpassCount);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::RadioGroup3Change(int item) {
  m_panel.Settings().tacRange = ChoiceOf(item, kTacRangeCount);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::RadioGroup4Change(int item) {
  m_panel.Settings().multiplier = ChoiceOf(item, kMultiplierCount);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::RadioGroup5Change(int item) {
  m_panel.Settings().delaySide = item == 0 ? DelaySide::Start : DelaySide::Stop;
  return Finish();
}

PhotonCounterView PhotonCounterLogic::CheckBox1Change(bool checked) {
  m_panel.Settings().excitation.shutterOpen = checked;
  return Finish();
}

PhotonCounterView PhotonCounterLogic::CheckBox2Change(bool checked) {
  m_panel.Settings().emission.shutterOpen = checked;
  return Finish();
}

PhotonCounterView PhotonCounterLogic::CheckBox3Change(bool checked) {
  m_panel.Settings().detectorOn = checked;
  return Finish();
}

PhotonCounterView PhotonCounterLogic::CheckBox4Change(bool checked) {
  m_panel.Settings().lampOn = checked;
  return Finish();
}
