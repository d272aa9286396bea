/*
 * Drives PhotonCounterLogic as the photon counter screen does, through a fixture that is also the
 * ScreenServices the logic gets its context from. A test edits the fixture's session record and
 * flags, calls RefreshScreen to read them, and then sends operations such as LoadSample,
 * StartOrStop, Tick and the settings commits. Each call returns a PhotonCounterView with enabled
 * controls, texts, readouts and accessible names. Saving goes through the session store to disk,
 * and Saved reloads the file so tests check what was actually written. Counting draws from the
 * fixture's scripted random source, and drawing goes into the logic's Picture.
 */
#include "screens/photon_counter/photon_counter_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "session/session_store.h"
#include "shell/screen_id.h"
#include "support/screen_services.h"
#include "support/session_files.h"

namespace {

// Starting from 0LL makes std::accumulate sum in long long rather than in the histogram's element
// type.
long long Total(const Histogram& histogram) {
  return std::accumulate(histogram.begin(), histogram.end(), 0LL);
}

// What a screen reader reads for `part`; empty when the view has nothing for it.
AccessibleText TextOf(const PhotonCounterView& view, PhotonCounterPart part) {
  // The first matching part wins. A default AccessibleText, with empty name and description, means
  // the part is absent.
  for (const auto& [at, text] : view.accessible)
    if (at == part) return text;
  return {};
}

// Controls without choices are looked up with choice 0.
std::string NameOf(const PhotonCounterView& view, PhotonCounterControl control, int choice = 0) {
  return TextOf(view, {control, choice}).name;
}

// The Display part's description is the spoken reading of the whole measurement.
std::string ReadingOf(const PhotonCounterView& view) {
  return TextOf(view, {PhotonCounterControl::Display}).description;
}

// The photon counter over a session whose measurement 2 has its sample prepared, with the
// panel settings of a bright prompt stored: LED-310 at 1000 kHz, both monochromators at
// 310 nm, shutters open, detector and lamp on.
class PhotonCounterLogicTest : public ::testing::Test, protected ScreenServices {
 protected:
  // Measurement 2 uses index 1 of the per-measurement arrays, which is why SamplePrepared[1] is
  // set. The range of 20 to 20 °C holds the temperature in place.
  PhotonCounterLogicTest() {
    store.Record() = *MakeTestRecord({"TC", "pw", "Ada"}, [](SessionRecord& r) {
      r.TemperatureMin = r.TemperatureMax = 20.0f;
      r.StockPrepared = true;
      r.CurrentMeasurement = 2;
      r.SamplePrepared[1] = true;
      r.Lifetime = 3.07f;
      r.StockConcentration = 1.0e-4f;
      r.ExcitationWavelength = r.EmissionWavelength = 3100;
      r.ExcitationShutterOpen = r.EmissionShutterOpen = true;
      r.DetectorOn = r.LampOn = true;
      r.LampNumber = 2;
      r.RateMeterSource = kRateMeterLampStart;
    });
    // PromptMode chooses whether LoadSample and Save act on the prompt or on the decay of the
    // current measurement.
    flags.PromptMode = true;
  }

  SessionRecord& Record() { return store.Record(); }
  std::filesystem::path SessionFile() const { return dir.Sessions() / "TC.qvx"; }
  // Reads the session file back through a fresh store, so tests check what reached the disk and
  // not the in-memory record.
  std::unique_ptr<SessionStore> Saved() {
    auto saved = std::make_unique<SessionStore>(dir.Path(), messages);
    EXPECT_TRUE(saved->LoadSessionFile("TC"));
    return saved;
  }
  // Returns the view of the last tick. Tick(true) is the visible screen's tick, and a count of 0
  // gives a default view.
  PhotonCounterView Ticks(int count) {
    PhotonCounterView view;
    for (int i = 0; i < count; ++i) view = logic.Tick(true);
    return view;
  }

  // The base ScreenServices is built before this member, so the context exists. The record is
  // filled later, in the constructor body, so each test calls RefreshScreen to make the logic read
  // it.
  PhotonCounterLogic logic{context};
};

// Record numbers here are one above the view's indices: delay side 1 shows as 0, lamp 2 as 1.
TEST_F(PhotonCounterLogicTest, OpeningAnUnmeasuredPromptIsReadyToLoadTheSample) {
  Record().DelaySide = 1;
  const PhotonCounterView view = logic.RefreshScreen();
  EXPECT_EQ(logic.Mode(), PanelMode::Ready);
  EXPECT_EQ(view.enabled, EnabledControlsOf(PanelMode::Ready));
  EXPECT_EQ(view.focus, PhotonCounterControl::Return);
  // The focus request is carried only by the view that RefreshScreen returns, not by the view the
  // logic keeps.
  EXPECT_EQ(logic.View().focus, std::nullopt);
  EXPECT_EQ(view.delaySide, 0);  // "Start", from the record
  EXPECT_EQ(view.lamp, 1);
  EXPECT_EQ(view.rateMeterSource, 1);
  EXPECT_TRUE(view.lampOn);
  EXPECT_EQ(view.texts.excitationNow, "Wavelength: 310");
  EXPECT_EQ(view.startStopCaption, "Start");
  EXPECT_EQ(Total(logic.Analyser().Memory()), 0);
  // Before Load Sample the rate label keeps its text.
  EXPECT_EQ(Ticks(1).readouts.rate, "Rate: 0");
}

// A measured decay opens in View mode, with only the cursor and Return enabled. Index 99 is
// channel 100, so the peak reads "100 / 1000".
TEST_F(PhotonCounterLogicTest, AStoredDecayIsOnlyShownInRedOnTheLogScale) {
  Record().CurrentMeasurement = 3;
  Record().SamplePrepared[2] = true;
  Record().DecayMeasured[2] = true;
  Record().DecayCounts[2][99] = 1000;  // column 13, row 89
  Record().DecayCounts[2][100] = 10;
  Record().RateMeterSource = kRateMeterPmtStop;
  flags.PromptMode = false;
  PhotonCounterView view = logic.RefreshScreen();
  EXPECT_EQ(logic.Mode(), PanelMode::View);
  EXPECT_FALSE(view.enabled.loadSample);
  EXPECT_FALSE(view.enabled.startStop);
  EXPECT_FALSE(view.enabled.saveAndReturn);
  EXPECT_FALSE(view.enabled.settings);
  EXPECT_TRUE(view.enabled.cursor);
  EXPECT_TRUE(view.enabled.returnToSessionControl);
  EXPECT_EQ(view.rateMeterSource, 0);  // "Off"
  EXPECT_EQ(view.scale, 0);
  view = Ticks(1);
  EXPECT_EQ(logic.Picture().At(13, 89), kPlotRed);
  EXPECT_EQ(logic.Picture().At(13, 155), kPlotRed);
  EXPECT_EQ(view.readouts.peak, "100 / 1000");
  // A click on column 13 puts the cursor on channel 104, and stepping back 4 reaches channel 100
  // with its 1000 counts.
  view = logic.ClickDisplay(13);
  EXPECT_EQ(view.readouts.cursorChannel, "104");
  view = logic.StepCursor(-4);
  EXPECT_EQ(view.readouts.cursorCount, "1000");
  EXPECT_EQ(view.readouts.rate, "Rate: 0");

  // Return stores nothing.
  logic.Return();
  // Returning from View writes no session file at all.
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});

  // The prompt of the same measurement is still to be made.
  flags.PromptMode = true;
  logic.RefreshScreen();
  EXPECT_EQ(logic.Mode(), PanelMode::Ready);
  EXPECT_EQ(Total(logic.Analyser().Memory()), 0);
}

TEST_F(PhotonCounterLogicTest, LoadStartTicksAndSaveStoreThePromptWithItsSettings) {
  logic.RefreshScreen();
  PhotonCounterView view = logic.LoadSample();
  EXPECT_EQ(view.enabled, EnabledControlsOf(PanelMode::Loaded));
  EXPECT_EQ(logic.Model().Kind(), KernelKind::Prompt);
  // After LoadSample, ticks add nothing until StartOrStop begins counting.
  Ticks(1);
  EXPECT_EQ(Total(logic.Analyser().Memory()), 0);  // not counting yet

  view = logic.StartOrStop();
  EXPECT_EQ(view.startStopCaption, "Stop");
  logic.CommitLampFrequency("500");
  random = ScriptedRandom({}, 0.5);
  view = Ticks(3);
  // 500 kHz: 5 x 10^4 photons a second at the detector, about 5010 counts a tick, and
  // 0.5 dark counts.
  const long long counted = Total(logic.Analyser().Memory());
  // A tolerance of 2 allows for how the half dark count per tick adds up over three ticks.
  EXPECT_NEAR(counted, 3 * 5010 + 1, 2);
  EXPECT_EQ(view.readouts.rate, "Rate: 500000");
  EXPECT_NE(view.readouts.peak, "1 / 0");

  // DataAnalysed[1] is set before saving, and the saved record still has it, so saving leaves that
  // flag as it was.
  Record().DataAnalysed[1] = true;
  // Saving while counting also stops the count, so the caption returns to "Start".
  view = logic.SaveAndReturn();  // while counting
  EXPECT_EQ(view.startStopCaption, "Start");
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  auto saved = Saved();
  const SessionRecord& r = saved->Record();
  EXPECT_TRUE(r.PromptMeasured[1]);
  EXPECT_FALSE(r.DecayMeasured[1]);
  EXPECT_TRUE(r.DataAnalysed[1]);
  EXPECT_EQ(r.PromptCounts[1], logic.Analyser().Memory());
  // Only the current measurement's slot, index 1, receives counts.
  EXPECT_EQ(Total(r.PromptCounts[0]), 0);
  EXPECT_EQ(r.LampFrequency, 500);
  EXPECT_EQ(r.ExcitationWavelength, 3100);
  EXPECT_EQ(r.RateMeterSource, kRateMeterLampStart);
}

// LoadSample disables itself, so the focus has to move on to Start.
TEST_F(PhotonCounterLogicTest, LoadSampleHandsTheFocusOnToStartNotToReturn) {
  logic.RefreshScreen();
  const PhotonCounterView view = logic.LoadSample();
  EXPECT_FALSE(view.enabled.loadSample);
  EXPECT_EQ(view.focus, PhotonCounterControl::StartStop);
  // The focus moves once; the ticks after it leave it where the student puts it.
  EXPECT_EQ(Ticks(1).focus, std::nullopt);
}

TEST_F(PhotonCounterLogicTest, ReturnAfterLoadSampleKeepsTheSettingsButNotTheCounts) {
  logic.RefreshScreen();
  logic.LoadSample();
  // View index 2 is stored as record TacRange 3, the same one-above numbering as the other combos.
  logic.SetTacRange(2);  // 200ns
  logic.CommitExcitationWavelength("320");
  logic.StartOrStop();
  Ticks(3);
  logic.StartOrStop();
  logic.Return();
  auto saved = Saved();
  EXPECT_EQ(saved->Record().TacRange, 3);
  // The excitation moves 1 nm a tick, so three ticks after committing 320 from 310 it is at 313,
  // stored as 3130.
  EXPECT_EQ(saved->Record().ExcitationWavelength, 3130);  // where it had got to
  EXPECT_FALSE(saved->Record().PromptMeasured[1]);
  EXPECT_EQ(Total(saved->Record().PromptCounts[1]), 0);

  const PhotonCounterView view = logic.RefreshScreen();
  EXPECT_EQ(logic.Mode(), PanelMode::Ready);
  EXPECT_EQ(view.tacRange, 2);
  EXPECT_EQ(view.texts.excitationNow, "Wavelength: 313");
  EXPECT_EQ(Total(logic.Analyser().Memory()), 0);
}

// Clear empties the memory but keeps counting, and asks for a redraw. The single tick that follows
// then adds a fresh, bounded amount.
TEST_F(PhotonCounterLogicTest, ClearDuringCountingStartsAgainFromNothing) {
  logic.RefreshScreen();
  logic.LoadSample();
  logic.StartOrStop();
  Ticks(2);
  ASSERT_GT(Total(logic.Analyser().Memory()), 0);
  PhotonCounterView view = logic.Clear();
  EXPECT_EQ(Total(logic.Analyser().Memory()), 0);
  EXPECT_TRUE(logic.Analyser().Counting());
  EXPECT_TRUE(logic.Analyser().RedrawPending());
  view = Ticks(1);
  EXPECT_GT(Total(logic.Analyser().Memory()), 0);
  EXPECT_LT(Total(logic.Analyser().Memory()), 10100);
  EXPECT_NE(view.readouts.peak, "1 / 0");
}

// With no light and no detector nothing is counted. The plot shows only the blue baseline on row
// 198 across every column, with the cursor's black column at channel 1.
TEST_F(PhotonCounterLogicTest, WithLampAndDetectorOffTheDisplayShowsABaselineOnly) {
  Record().DetectorOn = Record().LampOn = false;
  logic.RefreshScreen();
  logic.LoadSample();
  logic.StartOrStop();
  const PhotonCounterView view = Ticks(5);
  EXPECT_EQ(view.readouts.peak, "1 / 0");
  EXPECT_EQ(view.readouts.rate, "Rate: 0");
  for (int x = 1; x <= kMcaColumns; ++x) ASSERT_EQ(logic.Picture().At(x, 198), kPlotBlue) << x;
  EXPECT_EQ(logic.Picture().At(1, 100), kPlotBlack);  // the cursor's column
  EXPECT_EQ(logic.Picture().At(2, 100), kPlotWhite);
}

// A hidden tick keeps the timer running but does nothing else: no counts, no random draws, no
// movement and no drawing. The next visible tick moves the excitation one step, from 310 to 309
// nm.
TEST_F(PhotonCounterLogicTest, AHiddenScreenLetsItsTickIdle) {
  logic.RefreshScreen();
  logic.LoadSample();
  logic.StartOrStop();
  logic.CommitExcitationWavelength("300");
  const PhotonCounterView view = logic.Tick(false);
  EXPECT_TRUE(view.timerRunning);
  EXPECT_EQ(Total(logic.Analyser().Memory()), 0);
  EXPECT_EQ(logic.Panel().Settings().excitation.wavelengthNow, 3100);
  EXPECT_EQ(random.drawsTaken, 0);
  EXPECT_EQ(logic.Picture().At(1, 198), kPlotWhite);
  EXPECT_TRUE(logic.Tick(true).timerRunning);
  EXPECT_EQ(logic.Panel().Settings().excitation.wavelengthNow, 3090);
}

// The 8 ns cable shifts the start channel by 707: in the record's side 2 it moves from 2473 to
// 3180. After switching to Start, the next rebuild puts it at 2473 - 707 = 1766.
TEST_F(PhotonCounterLogicTest, ASwitchedCableMovesTheProfileAtOnce) {
  Record().DelaySide = 2;
  logic.RefreshScreen();
  logic.LoadSample();
  Ticks(1);
  EXPECT_EQ(logic.Model().StartChannel(), 2473);
  logic.SetDelayLine(4, true);  // 8 ns
  EXPECT_EQ(logic.Model().StartChannel(), 3180);
  // SetDelaySide alone does not rebuild the model, so the start channel stays put until another
  // change rebuilds it.
  logic.SetDelaySide(0);  // "Start": read at the next rebuild
  EXPECT_EQ(logic.Model().StartChannel(), 3180);
  logic.SetDelayLine(4, true);
  EXPECT_EQ(logic.Model().StartChannel(), 1766);
}

// Removing the sessions folder makes the file creation fail. The message names the missing folder,
// yet the screen still returns and the in-memory record is marked measured.
TEST_F(PhotonCounterLogicTest, AFailedSaveIsReportedAndTheScreenStillReturns) {
  std::filesystem::remove_all(dir.Sessions());
  logic.RefreshScreen();
  logic.LoadSample();
  logic.SaveAndReturn();
  EXPECT_EQ(messages.infos, std::vector<std::string>{"File creation failed.\r\n" +
                                                     MissingSessionsHint(dir.Path())});
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_TRUE(Record().PromptMeasured[1]);
}

// Both 0 and 11 are outside the measurement range, and both are handled as measurement 1, index 0.
TEST_F(PhotonCounterLogicTest, ADamagedMeasurementNumberIsMeasurementOne) {
  Record().CurrentMeasurement = 0;
  Record().PromptMeasured[0] = true;
  Record().PromptCounts[0][5] = 42;
  logic.RefreshScreen();
  EXPECT_EQ(logic.Mode(), PanelMode::View);
  EXPECT_EQ(logic.Analyser().Memory()[5], 42);

  Record().CurrentMeasurement = 11;
  flags.PromptMode = false;
  logic.RefreshScreen();
  logic.LoadSample();
  logic.SaveAndReturn();
  EXPECT_TRUE(Record().DecayMeasured[0]);
}

// Every accessible part, before and after LoadSample, needs a non-empty name used only once. Every
// control, from the first enum value up to TemperatureIndicator, must appear, and the list starts
// with LoadSample.
TEST_F(PhotonCounterLogicTest, EveryPartOfTheScreenHasANameOfItsOwn) {
  for (const PhotonCounterView& view : {logic.RefreshScreen(), logic.LoadSample()}) {
    std::set<std::string> names;
    std::set<PhotonCounterControl> controls;
    for (const auto& [part, text] : view.accessible) {
      EXPECT_FALSE(text.name.empty()) << static_cast<int>(part.control) << "/" << part.choice;
      EXPECT_TRUE(names.insert(text.name).second) << "\"" << text.name << "\" twice";
      controls.insert(part.control);
    }
    EXPECT_EQ(controls.size(),
              static_cast<std::size_t>(PhotonCounterControl::TemperatureIndicator) + 1);
    EXPECT_EQ(view.accessible.front().first.control, PhotonCounterControl::LoadSample);
  }
}

TEST_F(PhotonCounterLogicTest, NamesSayWhichMeasurementTheButtonsActOnAndWhatTheChoicesAre) {
  using C = PhotonCounterControl;
  PhotonCounterView view = logic.RefreshScreen();
  EXPECT_EQ(NameOf(view, C::LoadSample), "Load the sample for the prompt of measurement 2");
  EXPECT_EQ(NameOf(view, C::SaveAndReturn), "Save the prompt of measurement 2 and return");
  EXPECT_EQ(NameOf(view, C::StartStop), "Start counting");
  // Before counting starts, Return has no description. Once counting, it warns that the counts are
  // lost.
  EXPECT_EQ(TextOf(view, {C::Return}).description, "");
  const std::pair<PhotonCounterPart, const char*> choices[] = {
      {{C::DisplayScale, 0}, "Display scale: log"},
      {{C::DisplayScale, 2}, "Display scale: linear to 1,000 counts"},
      {{C::ExcitationBandpass, 5}, "Excitation bandpass 32 nm"},
      {{C::EmissionBandpass, 0}, "Emission bandpass 1 nm"},
      {{C::TacRange, 1}, "TAC range 100 ns"},
      {{C::Multiplier, 2}, "Multiplier 100"},
      {{C::DelaySide, 0}, "Delay cables in the Start line"},
      {{C::DelayCables, 3}, "Delay cable 8 ns in"},
      {{C::ExcitationShutter}, "Excitation shutter open"},
      {{C::DetectorOn}, "Detector on"},
      {{C::LampOn}, "Lamp on"},
      {{C::ExcitationWavelength}, "Excitation wavelength, nm"},
      {{C::Temperature}, "Sample temperature, °C"},
      {{C::CursorRight}, "Cursor one channel right"},
  };
  for (const auto& [part, name] : choices) EXPECT_EQ(TextOf(view, part).name, name);
  EXPECT_EQ(TextOf(view, {C::Temperature}).description, "Held at 20 °C in this session");
  EXPECT_EQ(TextOf(view, {C::LampFrequency}).description, "From 1 to 1000 kHz for this lamp");

  logic.LoadSample();
  view = logic.StartOrStop();
  EXPECT_EQ(NameOf(view, C::StartStop), "Stop counting");
  EXPECT_EQ(TextOf(view, {C::Return}).description,
            "Keeps the panel's settings; the counts are not saved");
  view = logic.SetLamp(7);  // "LD-400"
  EXPECT_EQ(TextOf(view, {C::LampFrequency}).description, "From 1 to 5000 kHz for this lamp");

  // The indicators: blinking while the monochromator travels, green once it is there.
  view = logic.CommitExcitationWavelength("315");
  EXPECT_EQ(TextOf(view, {C::ExcitationIndicator}).description, "Moving to 315 nm");
  // Five ticks cover 310 to 315 nm at 1 nm a tick. The emission check reuses the view from the
  // commit, since emission never moved.
  EXPECT_EQ(TextOf(Ticks(5), {C::ExcitationIndicator}).description, "At 315 nm");
  EXPECT_EQ(TextOf(view, {C::EmissionIndicator}).description, "At 310 nm");

  Record().CurrentMeasurement = 3;
  Record().SamplePrepared[2] = true;
  Record().TemperatureMin = 15.0f;
  Record().TemperatureMax = 30.0f;
  flags.PromptMode = false;
  view = logic.RefreshScreen();
  EXPECT_EQ(NameOf(view, C::SaveAndReturn), "Save the decay of measurement 3 and return");
  // Widening the range from 15 to 30 °C turns the fixed-temperature description into one that
  // gives the range and the rate of travel.
  EXPECT_EQ(TextOf(view, {C::Temperature}).description,
            "Whole degrees from 15 to 30 °C; the sample then moves there at 0.1 °C a second");
}

TEST_F(PhotonCounterLogicTest, TheDisplayReadsTheMeasurementItsPeakItsCursorAndItsScale) {
  Record().CurrentMeasurement = 3;
  Record().SamplePrepared[2] = true;
  Record().DecayMeasured[2] = true;
  Record().DecayCounts[2][99] = 1000;
  Record().DecayCounts[2][100] = 10;
  flags.PromptMode = false;
  logic.RefreshScreen();
  PhotonCounterView view = Ticks(1);
  EXPECT_EQ(ReadingOf(view),
            "Decay of measurement 3, as stored. Peak 1000 counts in channel 100. "
            "Cursor on channel 1: 0 counts. Scale: log.");
  // The cursor is read at once, on the display and on its arrows.
  view = logic.StepCursor(100);
  EXPECT_EQ(ReadingOf(view),
            "Decay of measurement 3, as stored. Peak 1000 counts in channel 100. "
            "Cursor on channel 101: 10 counts. Scale: log.");
  EXPECT_EQ(TextOf(view, {PhotonCounterControl::CursorLeft}).description,
            "Cursor on channel 101: 10 counts");

  // A peak whose dot lies above the picture cannot be read off it.
  Record().DecayCounts[2][99] = 600000;
  logic.RefreshScreen();
  EXPECT_EQ(ReadingOf(Ticks(1)),
            "Decay of measurement 3, as stored. Peak 600000 counts in channel 100, off the scale. "
            "Cursor on channel 1: 0 counts. Scale: log.");
}

// The reading is rebuilt on the first tick after an operation and then on every tenth tick, so
// ticks 1, 11 and 21 change it. The totals still grow on every tick in between.
TEST_F(PhotonCounterLogicTest, WhileCountingTheDisplayIsReadOnceASecond) {
  Record().LampFrequency = 1000;
  logic.RefreshScreen();
  logic.LoadSample();
  PhotonCounterView view = logic.SetScale(3);
  EXPECT_EQ(ReadingOf(view),
            "Prompt of measurement 2. No counts. Cursor on channel 1: 0 counts. "
            "Scale: linear to 10,000 counts. Rate meter, Lamp/Start: 0 Hz.");
  view = logic.StartOrStop();
  EXPECT_EQ(ReadingOf(view),
            "Prompt of measurement 2, counting. No counts. Cursor on channel 1: 0 counts. "
            "Scale: linear to 10,000 counts. Rate meter, Lamp/Start: 0 Hz.");

  // The tick after an operation reads what it drew; then every tenth tick, while the
  // counts grow at every one.
  std::vector<std::string> readings;
  std::vector<long long> totals;
  for (int tick = 1; tick <= 21; ++tick) {
    readings.push_back(ReadingOf(logic.Tick(true)));
    totals.push_back(Total(logic.Analyser().Memory()));
  }
  EXPECT_NE(readings[0], ReadingOf(view));
  // At 1000 kHz the lamp rate meter reads 1000000 Hz.
  EXPECT_NE(readings[0].find("Rate meter, Lamp/Start: 1000000 Hz."), std::string::npos);
  for (int tick = 2; tick <= 10; ++tick) {
    EXPECT_EQ(readings[tick - 1], readings[0]) << tick;
    EXPECT_GT(totals[tick - 1], totals[tick - 2]) << tick;
  }
  EXPECT_NE(readings[10], readings[9]);
  EXPECT_EQ(readings[19], readings[10]);
  EXPECT_NE(readings[20], readings[19]);
  // A step of the cursor is read at once.
  view = logic.StepCursor(1);
  EXPECT_NE(ReadingOf(view).find("Cursor on channel 2: "), std::string::npos);
}

TEST_F(PhotonCounterLogicTest, KeysOnTheDisplayStepTheCursorAsItsArrowsDo) {
  logic.RefreshScreen();
  // The cursor starts on channel 1, so stepping 99 reaches channel 100. Each case returns there
  // with StepCursor(100 - channel).
  logic.StepCursor(99);  // channel 100
  // A page is 64 channels here: 100 - 64 = 36 and 100 + 64 = 164.
  const std::pair<CursorKey, int> cases[] = {
      {CursorKey::PreviousChannel, 99}, {CursorKey::NextChannel, 101},
      {CursorKey::PageBack, 36},        {CursorKey::PageOn, 164},
      {CursorKey::FirstChannel, 1},     {CursorKey::LastChannel, 4096},
  };
  for (const auto& [key, channel] : cases) {
    const PhotonCounterView view = logic.MoveCursor(key);
    EXPECT_EQ(view.readouts.cursorChannel, std::to_string(channel)) << static_cast<int>(key);
    EXPECT_EQ(view.readouts.cursorArrows, channel);
    logic.StepCursor(100 - channel);
  }
  // No wrap at either end.
  EXPECT_EQ(logic.MoveCursor(CursorKey::LastChannel).readouts.cursorChannel, "4096");
  EXPECT_EQ(logic.MoveCursor(CursorKey::NextChannel).readouts.cursorChannel, "4096");
  EXPECT_EQ(logic.MoveCursor(CursorKey::FirstChannel).readouts.cursorChannel, "1");
  EXPECT_EQ(logic.MoveCursor(CursorKey::PageBack).readouts.cursorChannel, "1");
}

}  // namespace
