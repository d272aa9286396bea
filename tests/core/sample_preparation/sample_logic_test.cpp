/*
 * Tests of the sample preparation screen's logic. A SampleLogic is built on the fixture's store,
 * fake message boxes, navigation and scripted random source; each test drives it the way the
 * screen would and checks the SampleView it returns together with the SessionRecord fields of the
 * current measurement. The usual order is RefreshSampleScreen, then the quencher choices, then
 * AddSolvent presses and Tick calls to fill the flask, then AcceptVolume to store the volume.
 * After that comes SaveAndReturn, Return or Restart. QuencherConcentrationOf is checked on its own
 * with worked numbers.
 */
#include "screens/sample_preparation/sample_logic.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/preparation/preparation_fixture.h"
#include "shell/screen_id.h"

namespace {

class SampleLogicTest : public PreparationFixture {
 protected:
  // With measurement 3 the per-measurement arrays are read at index 2. Index 1 serves as a
  // neighbour that the tests check stays untouched.
  SampleLogicTest() { Record().CurrentMeasurement = 3; }

  // Fills the flask to its largest 6.0 ml: 6.4 per tick is more than enough.
  void FillFlask() {
    // The flask stops at 6.0 ml, so one tick that would overshoot lands exactly on it. The
    // ASSERT_EQ compares that float exactly.
    for (int i = 0; i < 7; ++i) logic.AddSolvent();
    logic.Tick();
    ASSERT_EQ(logic.Flask().quantity, 6.0f);
  }

  // It is built from the fixture's base-class members, which already exist when it is made.
  // Whatever it changes shows up in Record(), messages, navigation and random.
  SampleLogic logic{store, messages, navigation, random};
};

TEST(QuencherConcentration, WorkedExamplesInMolesPerLitre) {
  struct Case {
    int volumeIndex;
    int strengthIndex;
    float filledMl;
    double molesPerLitre;
  };
  // The numbers scale as the cases show. 250 ul gives 2.5 times 100 ul (0.369266 × 2.5 =
  // 0.923165). Each strength step divides by 10. Filling to 6.0 ml instead of 5.0 multiplies by
  // 5/6 (0.923165 × 5 / 6 = 0.769304).
  const Case cases[] = {
      {4, 0, 5.0f, 0.369266},    // 100 ul of Q
      {4, 1, 5.0f, 0.0369266},   // 100 ul of Q / 10
      {4, 2, 5.0f, 0.00369266},  // 100 ul of Q / 100
      {10, 0, 6.0f, 0.769304},   // 250 ul of Q in an overfilled flask
      {10, 0, 5.0f, 0.923165},   // 250 ul of Q
      {0, 0, 5.0f, 0.0},         // no quencher at all
      {11, 0, 5.0f, 0.0},        // a damaged volume index counts as none
      {4, 3, 5.0f, 0.369266},    // a damaged strength index counts as pure quencher
  };
  // The tolerance is relative to the expected value, so the zero cases must come out exactly 0.0.
  for (const Case& c : cases)
    EXPECT_NEAR(QuencherConcentrationOf(c.volumeIndex, c.strengthIndex, c.filledMl),
                c.molesPerLitre, c.molesPerLitre * 2.0E-6)
        << c.volumeIndex << " " << c.strengthIndex << " " << c.filledMl;
}

// An unprepared sample opens every control except SaveAndReturn and puts the focus on the strength
// list. The refresh must not touch the concentration already stored for measurement 3.
TEST_F(SampleLogicTest, RefreshOfAnUnpreparedSampleOpensTheLists) {
  Record().QuencherConcentration[2] = 0.5f;
  const SampleView view = logic.RefreshSampleScreen();
  SampleView expected;
  expected.quencherChoicesEnabled = true;
  expected.acceptVolumeEnabled = expected.addSolventEnabled = expected.stopAddingSolventEnabled =
      true;
  expected.restartEnabled = expected.returnEnabled = true;
  expected.focus = SampleControl::QuencherStrength;
  expected.accessible = view.accessible;  // what they read has tests of its own
  EXPECT_EQ(view, expected);
  EXPECT_EQ(Record().QuencherConcentration[2], 0.5f);
}

TEST_F(SampleLogicTest, EachControlReadsItsPartForTheCurrentSample) {
  using enum SampleControl;
  SampleView view = logic.RefreshSampleScreen();
  // With SaveAndReturn as the last control, this checks that nine texts come in the enum's order.
  ExpectEachControlReadOnceInOrder(view.accessible, SaveAndReturn);
  const std::pair<SampleControl, const char*> names[] = {
      {QuencherStrength, "Quencher strength"},
      {QuencherVolume, "Quencher volume"},
      {AddSolvent, "Add solvent to the sample flask"},
      {StopAddingSolvent, "Stop adding solvent to the sample flask"},
      {VolumeReading, "Sample flask: Volume = 0.0 ml"},
      {AcceptVolume, "Accept the sample volume (OK)"},
      {Restart, "Restart"},
      {Return, "Return"},
      {SaveAndReturn, "Save and Return"}};
  for (const auto& [control, name] : names)
    EXPECT_EQ(ReadOf(view.accessible, control).name, name) << static_cast<int>(control);
  // The descriptions say which sample this is.
  EXPECT_EQ(ReadOf(view.accessible, SaveAndReturn).description,
            "Marks sample 3 prepared, saves the session and goes back to the session control");
  EXPECT_EQ(ReadOf(view.accessible, Return).description,
            "Back to the session control without marking sample 3 prepared; its quencher "
            "concentration goes to 0");

  // Once the sample is saved as prepared, the Return description loses its warning and the reading
  // shows the filled volume.
  FillFlask();
  logic.AcceptVolume();
  logic.SaveAndReturn();
  view = logic.RefreshSampleScreen();
  EXPECT_EQ(ReadOf(view.accessible, VolumeReading).name, "Sample flask: Volume = 6.0 ml");
  EXPECT_EQ(ReadOf(view.accessible, Return).description, "Back to the session control");
}

// A screen reader hears the flask at most once a second while it fills (every second
// 500-ms tick), and at once when anything else happens.
TEST_F(SampleLogicTest, TheFillingFlaskIsReadOutOnceASecondAndAtOnceWhenStopped) {
  using enum SampleControl;
  logic.RefreshSampleScreen();
  logic.AddSolvent();
  logic.AddSolvent();  // 0.2 ml a tick with draws of 0
  // Two presses fill 0.2 ml a tick. The first tick's 0.2 is not yet read out, so 0.0 is read. The
  // second tick reads 0.4. The third tick reaches 0.6 but still reads 0.4. Stopping reads 0.6 at
  // once.
  EXPECT_EQ(ReadOf(logic.Tick().accessible, VolumeReading).name, "Sample flask: Volume = 0.0 ml");
  EXPECT_EQ(ReadOf(logic.Tick().accessible, VolumeReading).name, "Sample flask: Volume = 0.4 ml");
  EXPECT_EQ(ReadOf(logic.Tick().accessible, VolumeReading).name, "Sample flask: Volume = 0.4 ml");
  EXPECT_EQ(ReadOf(logic.StopAddingSolvent().accessible, VolumeReading).name,
            "Sample flask: Volume = 0.6 ml");
}

TEST_F(SampleLogicTest, TicksFillTheFlaskUpToSixMillilitres) {
  logic.RefreshSampleScreen();
  logic.AddSolvent();
  logic.AddSolvent();
  SampleView view = logic.Tick();
  // The reading uses one decimal, and the timer stays on while solvent flows.
  EXPECT_EQ(view.volumeText, "Volume = 0.2");
  EXPECT_TRUE(view.timerRunning);
  view = logic.StopAddingSolvent();
  EXPECT_FALSE(view.timerRunning);
  EXPECT_EQ(logic.Flask().rate, 0.0f);
  EXPECT_FLOAT_EQ(logic.Flask().quantity, 0.2f);
  FillFlask();
  // A further tick on a full flask leaves it at 6.0.
  EXPECT_EQ(logic.Tick().volumeText, "Volume = 6.0");
}

// One press and one tick give 0.1 ml. OK refuses anything not above 1.0 ml: it shows the message,
// stops the flow and leaves the quencher lists and OK open. Nothing is written to the record's
// sample volume.
TEST_F(SampleLogicTest, OkWithLessThanOneMillilitreKeepsTheVolume) {
  logic.RefreshSampleScreen();
  logic.AddSolvent();
  logic.Tick();
  const SampleView view = logic.AcceptVolume();
  EXPECT_EQ(messages.infos, std::vector<std::string>{"You need more than 1.0 ml."});
  EXPECT_FALSE(view.timerRunning);
  EXPECT_TRUE(view.acceptVolumeEnabled && view.quencherChoicesEnabled);
  EXPECT_FALSE(view.saveAndReturnEnabled);
  EXPECT_FLOAT_EQ(logic.Flask().quantity, 0.1f);
  EXPECT_EQ(logic.Flask().rate, 0.0f);
  EXPECT_EQ(Record().SampleVolume[2], 0.0f);
}

TEST_F(SampleLogicTest, TickWhileTheRefusalIsShownLeavesTheTimerOff) {
  TickingMessages boxes;
  SampleLogic sample{store, boxes, navigation, random};
  // The modal box of the refusal calls Tick while it is shown. That tick must not restart the
  // flow, draw from the random source or add volume: drawsTaken and the 0.1 reading prove this.
  boxes.whileShown = [&] { sample.Tick(); };
  sample.RefreshSampleScreen();
  sample.AddSolvent();
  sample.Tick();
  const int draws = random.drawsTaken;
  const SampleView view = sample.AcceptVolume();
  EXPECT_EQ(boxes.infos, std::vector<std::string>{"You need more than 1.0 ml."});
  EXPECT_FALSE(view.timerRunning);
  EXPECT_EQ(random.drawsTaken, draws);
  EXPECT_EQ(view.volumeText, "Volume = 0.1");
}

TEST_F(SampleLogicTest, OkStoresTheChoicesAndConcentrationOfTheCurrentMeasurementOnly) {
  // These are values for measurement 2 (index 1), which AcceptVolume for measurement 3 must leave
  // as they are.
  Record().QuencherVolumeIndex[1] = 7;
  Record().QuencherConcentration[1] = 0.25f;
  logic.RefreshSampleScreen();
  logic.SelectQuencherStrength(0);
  logic.SelectQuencherVolume(10);
  FillFlask();
  const SampleView view = logic.AcceptVolume();

  EXPECT_EQ(Record().QuencherVolumeIndex[2], 10);
  EXPECT_EQ(Record().QuencherStrengthIndex[2], 0);
  EXPECT_EQ(Record().SampleVolume[2], 6.0f);
  // 250 ul of pure quencher in 6.0 ml gives 0.923165 × 5 / 6 = 0.76930 mol/l.
  EXPECT_NEAR(Record().QuencherConcentration[2], 0.76930, 1.0E-5);
  EXPECT_FALSE(Record().SamplePrepared[2]);
  EXPECT_EQ(Record().QuencherVolumeIndex[1], 7);
  EXPECT_EQ(Record().QuencherConcentration[1], 0.25f);
  // OK only stores the values in the record. The sample is not marked prepared and no session file
  // is written until SaveAndReturn.
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));

  SampleView expected;
  expected.volumeItem = 10;
  expected.volumeText = "Volume = 6.0";
  expected.restartEnabled = expected.returnEnabled = expected.saveAndReturnEnabled = true;
  expected.focus = SampleControl::SaveAndReturn;
  expected.accessible = view.accessible;  // what they read has tests of its own
  EXPECT_EQ(view, expected);
}

TEST_F(SampleLogicTest, SaveAndReturnMarksTheSamplePreparedAndWritesTheSessionFile) {
  logic.RefreshSampleScreen();
  logic.SelectQuencherStrength(1);
  logic.SelectQuencherVolume(4);
  FillFlask();
  logic.AcceptVolume();
  logic.SaveAndReturn();
  EXPECT_TRUE(Record().SamplePrepared[2]);
  EXPECT_FALSE(Record().SamplePrepared[1]);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  const auto saved = LoadSavedSession();
  EXPECT_TRUE(saved->Record().SamplePrepared[2]);
  EXPECT_EQ(saved->Record().QuencherStrengthIndex[2], 1);
  EXPECT_EQ(saved->Record().QuencherVolumeIndex[2], 4);
  // Strength 1 with volume 4 gives 0.0369266 mol/l at 5 ml. At 6 ml this is 0.0369266 × 5 / 6 ≈
  // 0.0307722. Reading it back through a second store shows the value reached the file.
  EXPECT_NEAR(saved->Record().QuencherConcentration[2], 0.0369266 * 5.0 / 6.0, 1.0E-7);
}

// Return from an unprepared sample zeroes only its concentration. The choices and volume stay, no
// file is written, and the screen goes to session control.
TEST_F(SampleLogicTest, ReturnFromAFilledUnpreparedSampleClearsOnlyTheConcentration) {
  logic.RefreshSampleScreen();
  logic.SelectQuencherVolume(4);
  FillFlask();
  logic.AcceptVolume();
  const SampleView view = logic.Return();
  EXPECT_FALSE(view.timerRunning);
  EXPECT_EQ(Record().QuencherConcentration[2], 0.0f);
  EXPECT_EQ(Record().QuencherVolumeIndex[2], 4);
  EXPECT_EQ(Record().SampleVolume[2], 6.0f);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));
}

TEST_F(SampleLogicTest, RestartClearsTheConcentrationAndStartsAgain) {
  logic.RefreshSampleScreen();
  logic.SelectQuencherStrength(2);
  logic.SelectQuencherVolume(4);
  FillFlask();
  logic.AcceptVolume();
  // Restart empties the flask to a default FillAnimation and reopens the same controls as a first
  // refresh. The focus is left at SampleView's default rather than set to the strength list.
  const SampleView view = logic.Restart();
  EXPECT_EQ(Record().QuencherConcentration[2], 0.0f);
  EXPECT_EQ(logic.Flask(), FillAnimation{});
  SampleView expected;
  expected.quencherChoicesEnabled = true;
  expected.acceptVolumeEnabled = expected.addSolventEnabled = expected.stopAddingSolventEnabled =
      true;
  expected.restartEnabled = expected.returnEnabled = true;
  expected.accessible = view.accessible;  // what they read has tests of its own
  EXPECT_EQ(view, expected);
}

// A prepared sample is shown read-only with only Return open. 5.04 ml reads as 5.0. Return keeps
// the stored 0.007 concentration instead of zeroing it.
TEST_F(SampleLogicTest, PreparedSampleIsShownReadOnlyAndItsConcentrationSurvivesReturn) {
  Record().SamplePrepared[2] = true;
  Record().QuencherVolumeIndex[2] = 9;
  Record().QuencherStrengthIndex[2] = 2;
  Record().SampleVolume[2] = 5.04f;
  Record().QuencherConcentration[2] = 0.007f;
  const SampleView view = logic.RefreshSampleScreen();
  SampleView expected;
  expected.volumeItem = 9;
  expected.strengthItem = 2;
  expected.volumeText = "Volume = 5.0";
  expected.returnEnabled = true;
  expected.focus = SampleControl::Return;
  expected.accessible = view.accessible;  // what they read has tests of its own
  EXPECT_EQ(view, expected);
  logic.Return();
  EXPECT_EQ(Record().QuencherConcentration[2], 0.007f);
}

TEST_F(SampleLogicTest, DamagedIndicesFallBackToTheirResetValues) {
  // Measurement 11 is outside 1 to 10, so it falls back to 1 and index 0 is read. Volume index 11
  // and strength index -1 fall back to 0. Because sample 1 is marked prepared, OK stays closed.
  Record().CurrentMeasurement = 11;
  Record().SamplePrepared[0] = true;
  Record().QuencherVolumeIndex[0] = 11;
  Record().QuencherStrengthIndex[0] = -1;
  const SampleView view = logic.RefreshSampleScreen();
  EXPECT_EQ(view.volumeItem, 0);
  EXPECT_EQ(view.strengthItem, 0);
  EXPECT_TRUE(view.returnEnabled);
  EXPECT_FALSE(view.acceptVolumeEnabled);
}

}  // namespace
