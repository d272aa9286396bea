#include "screens/photon_counter/photon_counter_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "session/session_store.h"
#include "shell/screen_id.h"
#include "support/screen_services.h"
#include "support/session_files.h"

namespace {

long long Total(const Histogram& histogram) {
  return std::accumulate(histogram.begin(), histogram.end(), 0LL);
}

// The photon counter over a session whose measurement 2 has its sample prepared, with the
// panel settings of a bright prompt stored: LED-310 at 1000 kHz, both monochromators at
// 310 nm, shutters open, detector and lamp on.
class PhotonCounterLogicTest : public ::testing::Test, protected ScreenServices {
 protected:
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
    flags.PromptMode = true;
  }

  SessionRecord& Record() { return store.Record(); }
  std::filesystem::path SessionFile() const { return dir.Sessions() / "TC.qvx"; }
  std::unique_ptr<SessionStore> Saved() {
    auto saved = std::make_unique<SessionStore>(dir.Path(), messages);
    EXPECT_TRUE(saved->LoadSessionFile("TC"));
    return saved;
  }
  PhotonCounterView Ticks(int count) {
    PhotonCounterView view;
    for (int i = 0; i < count; ++i) view = logic.Timer1Timer(true);
    return view;
  }

  PhotonCounterLogic logic{context};
};

TEST_F(PhotonCounterLogicTest, OpeningAnUnmeasuredPromptIsReadyToLoadTheSample) {
  Record().DelaySide = 1;
  const PhotonCounterView view = logic.RefreshScreen();
  EXPECT_EQ(logic.Mode(), PanelMode::Ready);
  EXPECT_EQ(view.enabled, EnabledControlsOf(PanelMode::Ready));
  EXPECT_EQ(view.focus, PhotonCounterFocus::Button4);
  EXPECT_EQ(logic.View().focus, PhotonCounterFocus::None);
  EXPECT_EQ(view.radioGroup5, 0);  // "Start", from the record
  EXPECT_EQ(view.comboBox4, 1);
  EXPECT_EQ(view.comboBox5, 1);
  EXPECT_TRUE(view.checkBox4);
  EXPECT_EQ(view.texts.label02, "Wavelength: 310");
  EXPECT_EQ(view.button2Caption, "Start");
  EXPECT_EQ(Total(logic.Analyser().Memory()), 0);
  // Before Load Sample the rate label keeps its text.
  EXPECT_EQ(Ticks(1).readouts.label19, "Rate: 0");
}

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
  EXPECT_FALSE(view.enabled.button1);
  EXPECT_FALSE(view.enabled.button2);
  EXPECT_FALSE(view.enabled.button5);
  EXPECT_FALSE(view.enabled.settings);
  EXPECT_TRUE(view.enabled.upDown1);
  EXPECT_TRUE(view.enabled.button4);
  EXPECT_EQ(view.comboBox5, 0);  // "Off"
  EXPECT_EQ(view.radioGroup6, 0);
  view = Ticks(1);
  EXPECT_EQ(logic.Picture().At(13, 89), kPlotRed);
  EXPECT_EQ(logic.Picture().At(13, 155), kPlotRed);
  EXPECT_EQ(view.readouts.label13, "100 / 1000");
  view = logic.PaintBox1Click(13);
  EXPECT_EQ(view.readouts.label12, "104");
  view = logic.UpDown1Click(-4);
  EXPECT_EQ(view.readouts.label17, "1000");
  EXPECT_EQ(view.readouts.label19, "Rate: 0");

  // Return stores nothing.
  logic.Button4Click();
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
  PhotonCounterView view = logic.Button1Click();
  EXPECT_EQ(view.enabled, EnabledControlsOf(PanelMode::Loaded));
  EXPECT_EQ(logic.Model().Kind(), KernelKind::Prompt);
  Ticks(1);
  EXPECT_EQ(Total(logic.Analyser().Memory()), 0);  // not counting yet

  view = logic.Button2Click();
  EXPECT_EQ(view.button2Caption, "Stop");
  logic.Edit3Exit("500");
  random = ScriptedRandom({}, 0.5);
  view = Ticks(3);
  // 500 kHz: 5 x 10^4 photons a second at the detector, about 5010 counts a tick, and
  // 0.5 dark counts.
  const long long counted = Total(logic.Analyser().Memory());
  EXPECT_NEAR(counted, 3 * 5010 + 1, 2);
  EXPECT_EQ(view.readouts.label19, "Rate: 500000");
  EXPECT_NE(view.readouts.label13, "1 / 0");

  Record().DataAnalysed[1] = true;
  view = logic.Button5Click();  // while counting
  EXPECT_EQ(view.button2Caption, "Start");
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  auto saved = Saved();
  const SessionRecord& r = saved->Record();
  EXPECT_TRUE(r.PromptMeasured[1]);
  EXPECT_FALSE(r.DecayMeasured[1]);
  EXPECT_TRUE(r.DataAnalysed[1]);
  EXPECT_EQ(r.PromptCounts[1], logic.Analyser().Memory());
  EXPECT_EQ(Total(r.PromptCounts[0]), 0);
  EXPECT_EQ(r.LampFrequency, 500);
  EXPECT_EQ(r.ExcitationWavelength, 3100);
  EXPECT_EQ(r.RateMeterSource, kRateMeterLampStart);
}

TEST_F(PhotonCounterLogicTest, LoadSampleHandsTheFocusOnToStartNotToReturn) {
  logic.RefreshScreen();
  const PhotonCounterView view = logic.Button1Click();
  EXPECT_FALSE(view.enabled.button1);
  EXPECT_EQ(view.focus, PhotonCounterFocus::Button2);
  // The focus moves once; the ticks after it leave it where the student puts it.
  EXPECT_EQ(Ticks(1).focus, PhotonCounterFocus::None);
}

TEST_F(PhotonCounterLogicTest, ReturnAfterLoadSampleKeepsTheSettingsButNotTheCounts) {
  logic.RefreshScreen();
  logic.Button1Click();
  logic.RadioGroup3Change(2);  // 200ns
  logic.Edit1Exit("320");
  logic.Button2Click();
  Ticks(3);
  logic.Button2Click();
  logic.Button4Click();
  auto saved = Saved();
  EXPECT_EQ(saved->Record().TacRange, 3);
  EXPECT_EQ(saved->Record().ExcitationWavelength, 3130);  // where it had got to
  EXPECT_FALSE(saved->Record().PromptMeasured[1]);
  EXPECT_EQ(Total(saved->Record().PromptCounts[1]), 0);

  const PhotonCounterView view = logic.RefreshScreen();
  EXPECT_EQ(logic.Mode(), PanelMode::Ready);
  EXPECT_EQ(view.radioGroup3, 2);
  EXPECT_EQ(view.texts.label02, "Wavelength: 313");
  EXPECT_EQ(Total(logic.Analyser().Memory()), 0);
}

TEST_F(PhotonCounterLogicTest, ClearDuringCountingStartsAgainFromNothing) {
  logic.RefreshScreen();
  logic.Button1Click();
  logic.Button2Click();
  Ticks(2);
  ASSERT_GT(Total(logic.Analyser().Memory()), 0);
  PhotonCounterView view = logic.Button3Click();
  EXPECT_EQ(Total(logic.Analyser().Memory()), 0);
  EXPECT_TRUE(logic.Analyser().Counting());
  EXPECT_TRUE(logic.Analyser().RedrawPending());
  view = Ticks(1);
  EXPECT_GT(Total(logic.Analyser().Memory()), 0);
  EXPECT_LT(Total(logic.Analyser().Memory()), 10100);
  EXPECT_NE(view.readouts.label13, "1 / 0");
}

TEST_F(PhotonCounterLogicTest, WithLampAndDetectorOffTheDisplayShowsABaselineOnly) {
  Record().DetectorOn = Record().LampOn = false;
  logic.RefreshScreen();
  logic.Button1Click();
  logic.Button2Click();
  const PhotonCounterView view = Ticks(5);
  EXPECT_EQ(view.readouts.label13, "1 / 0");
  EXPECT_EQ(view.readouts.label19, "Rate: 0");
  for (int x = 1; x <= kMcaColumns; ++x) ASSERT_EQ(logic.Picture().At(x, 198), kPlotBlue) << x;
  EXPECT_EQ(logic.Picture().At(1, 100), kPlotBlack);  // the cursor's column
  EXPECT_EQ(logic.Picture().At(2, 100), kPlotWhite);
}

TEST_F(PhotonCounterLogicTest, AHiddenScreenLetsItsTickIdle) {
  logic.RefreshScreen();
  logic.Button1Click();
  logic.Button2Click();
  logic.Edit1Exit("300");
  const PhotonCounterView view = logic.Timer1Timer(false);
  EXPECT_TRUE(view.timerRunning);
  EXPECT_EQ(Total(logic.Analyser().Memory()), 0);
  EXPECT_EQ(logic.Panel().Settings().excitation.wavelengthNow, 3100);
  EXPECT_EQ(random.drawsTaken, 0);
  EXPECT_EQ(logic.Picture().At(1, 198), kPlotWhite);
  EXPECT_TRUE(logic.Timer1Timer(true).timerRunning);
  EXPECT_EQ(logic.Panel().Settings().excitation.wavelengthNow, 3090);
}

TEST_F(PhotonCounterLogicTest, ASwitchedCableMovesTheProfileAtOnce) {
  Record().DelaySide = 2;
  logic.RefreshScreen();
  logic.Button1Click();
  Ticks(1);
  EXPECT_EQ(logic.Model().StartChannel(), 2473);
  logic.CG1BoxChange(4, true);  // 8 ns
  EXPECT_EQ(logic.Model().StartChannel(), 3180);
  logic.RadioGroup5Change(0);  // "Start": read at the next rebuild
  EXPECT_EQ(logic.Model().StartChannel(), 3180);
  logic.CG1BoxChange(4, true);
  EXPECT_EQ(logic.Model().StartChannel(), 1766);
}

TEST_F(PhotonCounterLogicTest, AFailedSaveIsReportedAndTheScreenStillReturns) {
  std::filesystem::remove_all(dir.Sessions());
  logic.RefreshScreen();
  logic.Button1Click();
  logic.Button5Click();
  EXPECT_EQ(messages.infos, std::vector<std::string>{"File creation failed.\r\n" +
                                                     MissingSessionsHint(dir.Path())});
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_TRUE(Record().PromptMeasured[1]);
}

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
  logic.Button1Click();
  logic.Button5Click();
  EXPECT_TRUE(Record().DecayMeasured[0]);
}

}  // namespace
