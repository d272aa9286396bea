/*
 * Runs the photon counter screen over three parts it owns: the settings panel, the counting model
 * and the acquisition (the analyser and its display). Every operation changes those parts and then
 * calls Finish, which rebuilds the one stored view from them, from the panel mode and from the
 * focus that was asked for. RefreshScreen must run before the others on each visit: it resets the
 * parts, loads the session record's settings and picks View or Ready. LoadSample moves to Loaded,
 * which enables counting and the panel. Tick drives the model and the analyser. Return and
 * SaveAndReturn write to the session store and navigate away.
 */
#include "screens/photon_counter/photon_counter_logic.h"

#include "common/keys.h"
#include "instrument/component_tables.h"
#include "screens/photon_counter/photon_counter_reading.h"
#include "session/session_record.h"
#include "session/session_store.h"
#include "shell/navigation.h"
#include "shell/screen_context.h"
#include "shell/screen_id.h"
#include "shell/shared_flags.h"

namespace {

// Calls `name` for rows 1..count in order, so a list position is the row minus 1; a count of 0
// gives an empty list.
template <typename Row>
std::vector<std::string> Names(int count, Row name) {
  std::vector<std::string> names;
  for (int row = 1; row <= count; ++row) names.emplace_back(name(row));
  return names;
}

// A list or button position as a row or choice 1..count; positions come from the lists
// themselves, so one outside them is kept from indexing anything all the same.
int ChoiceOf(int position, int count) {
  // Position 2 becomes choice 3. Finish subtracts 1 again, so a list shows the item that was
  // picked.
  return CheckedIndex(position + 1, 1, count, 1);
}

// The channel step for each cursor key. FirstChannel and LastChannel step by the whole channel
// count, far enough to reach either end from any channel. LastChannel, like any other value, falls
// through to the positive step after the switch.
int StepOf(CursorKey key) {
  switch (key) {
    case CursorKey::PreviousChannel:
      return -1;
    case CursorKey::NextChannel:
      return 1;
    case CursorKey::PageBack:
      return -kCursorPageChannels;
    case CursorKey::PageOn:
      return kCursorPageChannels;
    case CursorKey::FirstChannel:
      return -kChannelCount;
    case CursorKey::LastChannel:
      break;
  }
  return kChannelCount;
}

}  // namespace

// Resetting here fills the view, the reading and the focus state before the screen is first shown.
PhotonCounterLogic::PhotonCounterLogic(ScreenContext& context) : m_context(context) {
  ResetScreen();
}

// The lists do not depend on the session, so this is static and needs no screen.
PhotonCounterLists PhotonCounterLogic::ComponentLists() {
  PhotonCounterLists lists;
  lists.filters = Names(FilterTable::Count(), FilterTable::Name);
  lists.detectors = Names(DetectorTable::Count(), DetectorTable::Name);
  lists.lamps = Names(LampTable::Count(), LampTable::Name);
  return lists;
}

bool PhotonCounterLogic::PromptMode() const {
  return m_context.flags.PromptMode;
}

// Bundles what the reading and the accessible texts depend on: prompt or decay, the record's
// current measurement, the mode and whether counting is on.
PhotonCounterSituation PhotonCounterLogic::Situation() const {
  return {PromptMode(), CurrentMeasurementOf(m_context.store.Record()), m_mode,
          m_acquisition.Counting()};
}

void PhotonCounterLogic::ReadDisplay() {
  m_reading =
      ReadDisplayInWords(Situation(), m_acquisition, m_panel.Settings().rateMeterSource, m_rate);
  // Restarts the countdown, so the next timed reading comes ten ticks later, once a second at the
  // 100 ms tick.
  m_ticksToReading = kTicksPerReading;
}

void PhotonCounterLogic::ReadDisplayNow() {
  ReadDisplay();
  // With the countdown at 1, the next Tick decrements it to 0 and reads again, after it has drawn
  // what this operation changed.
  m_ticksToReading = 1;
}

// Turns the panel's 1-based settings into the 0-based item positions the controls use. For
// example, a TAC range of 2 shows item 1 ("100ns").
PhotonCounterView PhotonCounterLogic::Finish() {
  const InstrumentSettings& s = m_panel.Settings();
  PhotonCounterView& view = m_view;
  view.enabled = EnabledControlsOf(m_mode);
  view.startStopCaption = m_acquisition.Counting() ? "Stop" : "Start";
  view.texts = m_panel.Texts();
  view.excitationBandpass = s.excitation.bandpass - 1;
  view.emissionBandpass = s.emission.bandpass - 1;
  view.tacRange = s.tacRange - 1;
  view.multiplier = s.multiplier - 1;
  // Start is item 0 and any other side is item 1, the reverse of SetDelaySide.
  view.delaySide = s.delaySide == DelaySide::Start ? 0 : 1;
  view.scale = static_cast<int>(m_acquisition.Scale());
  view.delayLines = s.delayLines;
  view.excitationFilter = s.excitation.filter - 1;
  view.emissionFilter = s.emission.filter - 1;
  view.detector = s.detector - 1;
  view.lamp = s.lamp - 1;
  view.rateMeterSource = s.rateMeterSource - 1;
  view.excitationShutterOpen = s.excitation.shutterOpen;
  view.emissionShutterOpen = s.emission.shutterOpen;
  view.detectorOn = s.detectorOn;
  view.lampOn = s.lampOn;
  view.readouts = m_acquisition.Readouts();
  view.timerRunning = true;
  view.focus = m_focus;
  view.accessible = PhotonCounterTexts(s, Situation(), m_reading);
  // The copy returned to the caller keeps the requested focus. The stored view, read later through
  // View(), has it cleared below, and so does m_focus, so no later Finish moves the focus again.
  const PhotonCounterView shown = view;
  // The focus moves once, when an operation asks for it.
  m_focus.reset();
  view.focus.reset();
  return shown;
}

PhotonCounterView PhotonCounterLogic::ResetScreen() {
  m_model.Reset();
  m_acquisition.Reset();
  m_panel.Reset();
  m_mode = PanelMode::Reset;
  // Clears the last rate so a reading taken before any sample is loaded cannot show an old value.
  m_rate = 0;
  ReadDisplayNow();
  return Finish();
}

PhotonCounterView PhotonCounterLogic::RefreshScreen() {
  ResetScreen();
  const SessionRecord& record = m_context.store.Record();
  // Loads the settings before the mode is chosen, so that View shows them as they were stored.
  m_panel.LoadSettings(record);

  // Measurements are numbered from 1 in the record. Measurement 3 uses index 2 of the measured
  // flags and counts.
  const auto n = static_cast<std::size_t>(CurrentMeasurementOf(record) - 1);
  const bool prompt = PromptMode();
  const bool stored = prompt ? record.PromptMeasured[n] : record.DecayMeasured[n];
  if (stored) {
    m_mode = PanelMode::View;
    m_acquisition.ShowStored(prompt ? record.PromptCounts[n] : record.DecayCounts[n]);
    // A stored measurement is only shown, so the rate meter is set to off; the view's rate meter
    // list then shows Off.
    m_panel.Settings().rateMeterSource = kRateMeterOff;
  } else {
    m_mode = PanelMode::Ready;
  }
  // The focus goes to Return in both modes.
  m_focus = PhotonCounterControl::Return;
  ReadDisplayNow();
  return Finish();
}

void PhotonCounterLogic::StoreSettings() {
  // Both parts of the order matter: the session file is saved only after the panel's settings have
  // been written into the record.
  m_panel.WriteSettings(m_context.store.Record());
  m_context.store.SaveSessionFile();
}

PhotonCounterView PhotonCounterLogic::LoadSample() {
  m_model.SetUpSample(PromptMode(), m_context.store.Record());
  // The peak is reset for the new sample. RequestRedraw makes the next tick draw the display
  // whole.
  m_acquisition.ResetPeak();
  m_mode = PanelMode::Loaded;
  m_acquisition.RequestRedraw();
  m_focus = PhotonCounterControl::StartStop;
  ReadDisplayNow();
  return Finish();
}

PhotonCounterView PhotonCounterLogic::StartOrStop() {
  m_acquisition.StartStop();
  ReadDisplayNow();
  return Finish();
}

PhotonCounterView PhotonCounterLogic::Clear() {
  m_acquisition.Clear();
  ReadDisplayNow();
  return Finish();
}

PhotonCounterView PhotonCounterLogic::Return() {
  // Counting is stopped before anything is stored or the screen changes, so no tick adds counts
  // after leaving.
  m_acquisition.StopCounting();
  // Settings used on a loaded sample are kept for the next visit; the counts are not.
  if (EnabledControlsOf(m_mode).startStop) StoreSettings();
  // The view is built before navigation shows the session control.
  const PhotonCounterView view = Finish();
  m_context.navigation.ShowScreen(kSessionControlScreen);
  return view;
}

PhotonCounterView PhotonCounterLogic::SaveAndReturn() {
  m_acquisition.StopCounting();
  SessionRecord& record = m_context.store.Record();
  // Uses the same index rule as RefreshScreen, so a later refresh finds this measurement stored
  // and opens it in View mode.
  const auto n = static_cast<std::size_t>(CurrentMeasurementOf(record) - 1);
  if (PromptMode()) {
    record.PromptMeasured[n] = true;
    record.PromptCounts[n] = m_acquisition.Memory();
  } else {
    record.DecayMeasured[n] = true;
    record.DecayCounts[n] = m_acquisition.Memory();
  }
  // The measured flag and the counts are put into the record before this call, so the session file
  // it saves already includes them.
  StoreSettings();
  const PhotonCounterView view = Finish();
  m_context.navigation.ShowScreen(kSessionControlScreen);
  return view;
}

PhotonCounterView PhotonCounterLogic::Tick(bool screenVisible) {
  // The timer runs for the whole program; other screens leave it idle.
  if (!screenVisible) return Finish();
  // The order of steps matters. A pending clear runs first. Moving values then advance, and the
  // model is rebuilt from those settings before it adds counts to the memory (only while
  // counting). The display is then drawn, and the peak and the cursor are read from the new
  // counts.
  const bool prompt = PromptMode();
  m_acquisition.ClearIfPending();
  m_panel.AdvanceMovements();
  m_model.ModelRebuild(m_panel.Settings(), prompt);
  m_model.AcquisitionStep(m_acquisition.Counting(), m_acquisition.Memory(), m_context.random);
  m_acquisition.Draw(prompt);
  m_acquisition.FindPeak();
  m_acquisition.ReadCursor();
  // The rate is computed on every visible tick, but it is kept only in Loaded.
  const std::int64_t rate = RateMeterReading(m_panel.Settings(), m_model, m_context.random);
  // The rate is shown only once a sample is loaded; before, the readout keeps its text.
  if (EnabledControlsOf(m_mode).startStop) {
    m_acquisition.ShowRate(rate);
    m_rate = rate;
  }
  // With the countdown at 10 this reads on every tenth tick. After an operation set it to 1, the
  // reading happens on the next tick.
  if (--m_ticksToReading <= 0) ReadDisplay();
  return Finish();
}

PhotonCounterView PhotonCounterLogic::ClickDisplay(int x) {
  m_acquisition.ClickDisplay(x);
  ReadDisplayNow();
  return Finish();
}

// Nothing that is read out changes until the redraw, so the reading is not renewed here.
PhotonCounterView PhotonCounterLogic::RedrawDisplay() {
  m_acquisition.RequestRedraw();
  return Finish();
}

PhotonCounterView PhotonCounterLogic::StepCursor(int step) {
  m_acquisition.StepCursor(step);
  ReadDisplayNow();
  return Finish();
}

PhotonCounterView PhotonCounterLogic::MoveCursor(CursorKey key) {
  return StepCursor(StepOf(key));
}

PhotonCounterView PhotonCounterLogic::SetScale(int item) {
  // Item 0 becomes choice 1, and then scale 0, the first entry of kMcaScaleItems ("Log").
  m_acquisition.SelectScale(static_cast<McaScale>(ChoiceOf(item, kMcaScaleCount) - 1));
  ReadDisplayNow();
  return Finish();
}

// Typing changes neither the analyser nor its reading, so the entries skip ReadDisplayNow.
PhotonCounterView PhotonCounterLogic::EditEntry(PanelEntry entry, std::string_view text) {
  m_panel.EditEntry(entry, text);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::CommitExcitationWavelength(std::string_view text) {
  m_panel.CommitExcitationWavelength(text);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::CommitEmissionWavelength(std::string_view text) {
  m_panel.CommitEmissionWavelength(text);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::CommitLampFrequency(std::string_view text) {
  m_panel.CommitLampFrequency(text);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::CommitTemperature(std::string_view text) {
  m_panel.CommitTemperature(text);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::CommitEntry(PanelEntry entry, std::string_view text) {
  m_panel.CommitEntry(entry, text);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::EntryKeyPress(PanelEntry entry, char key,
                                                    std::string_view text) {
  // Any key other than Enter is treated as typing, with the entry's current text.
  if (key != kEnterKey) return EditEntry(entry, text);
  return CommitEntry(entry, text);
}

PhotonCounterView PhotonCounterLogic::SetExcitationFilter(int position) {
  m_panel.Settings().excitation.filter = ChoiceOf(position, FilterTable::Count());
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SetEmissionFilter(int position) {
  m_panel.Settings().emission.filter = ChoiceOf(position, FilterTable::Count());
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SetDetector(int position) {
  m_panel.Settings().detector = ChoiceOf(position, DetectorTable::Count());
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SetLamp(int position) {
  // The raw position is passed to the panel, which applies its own rule for a lamp change instead
  // of a plain assignment.
  m_panel.ChangeLamp(position);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SetRateMeterSource(int position) {
  m_panel.Settings().rateMeterSource = ChoiceOf(position, kRateMeterSourceCount);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SetDelayLine(int line, bool in) {
  const int cable = ChoiceOf(line - 1, kDelayLineCount);
  m_panel.Settings().delayLines[static_cast<std::size_t>(cable - 1)] = in;
  // Unlike the other settings, which wait for the next tick's rebuild, the cables take effect in
  // the model at once.
  m_model.ModelRebuild(m_panel.Settings(), PromptMode());
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SetExcitationBandpass(int item) {
  m_panel.Settings().excitation.bandpass = ChoiceOf(item, kBandpassCount);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SetEmissionBandpass(int item) {
  m_panel.Settings().emission.bandpass = ChoiceOf(item, kBandpassCount);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SetTacRange(int item) {
  m_panel.Settings().tacRange = ChoiceOf(item, kTacRangeCount);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SetMultiplier(int item) {
  m_panel.Settings().multiplier = ChoiceOf(item, kMultiplierCount);
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SetDelaySide(int item) {
  // Item 0 is Start and every other item is Stop.
  m_panel.Settings().delaySide = item == 0 ? DelaySide::Start : DelaySide::Stop;
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SetExcitationShutter(bool open) {
  m_panel.Settings().excitation.shutterOpen = open;
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SetEmissionShutter(bool open) {
  m_panel.Settings().emission.shutterOpen = open;
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SwitchDetector(bool on) {
  m_panel.Settings().detectorOn = on;
  return Finish();
}

PhotonCounterView PhotonCounterLogic::SwitchLamp(bool on) {
  m_panel.Settings().lampOn = on;
  return Finish();
}
