/*
 * Checks StockSolutionLogic, which leads a stock solution through four steps. Step 1 weighs solute
 * on a balance, step 2 fills a stock flask, step 3 puts an aliquot into a dilution flask, and step
 * 4 shows the spectra. Each fill runs on Tick at a rate that doubles with each add press, scaled
 * by a random draw. Accepting a step checks its quantity. Accepting step 3 also stores the results
 * and the concentration in the session record and opens the spectra. Return and SaveAndReturn both
 * go back to the session control; SaveAndReturn also marks the stock prepared and writes the
 * session file. Every call returns a StockView of enabled controls, texts, focus and accessible
 * readings, which the tests compare.
 */
#include "screens/stock_solution/stock_solution_logic.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/preparation/preparation_fixture.h"
#include "shell/screen_id.h"

namespace {

class StockSolutionLogicTest : public PreparationFixture {
 protected:
  StockSolutionLogicTest() {
    Record().AbsorptionScaling = 1.0f;
    // With unit scaling this gives, for example, 4.0E-5 x 20000 = 0.80 solute absorbance in the
    // spectra.
    Record().SoluteAbsorption.fill(20000.0f);
  }

  // Presses an add button `presses` times: the rate becomes 0.1 x 2^(presses - 1).
  template <typename Press>
  void PressAdd(Press press, int presses) {
    // Calls the given member function of logic through its pointer.
    for (int i = 0; i < presses; ++i) (logic.*press)();
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) logic.Tick();
  }
  // Weighs exactly 1.0 mg: 0.8 per tick with a draw of 0.5 adds 1.25 x 0.8.
  void WeighOneMilligram() {
    // Four presses give 0.1 x 2^3 = 0.8 a tick.
    PressAdd(&StockSolutionLogic::AddSolute, 4);
    // Scripts the next draw as 0.5. Together with 0.375 giving 1.1875, this shows the tick scales
    // by one plus half the draw.
    random = ScriptedRandom({0.5}, 0.0);
    Ticks(1);
    // An ASSERT failing in a helper returns only from the helper, so the calling test goes on
    // running.
    ASSERT_EQ(logic.Balance().quantity, 1.0f);
  }
  // Fills the 10 ml stock flask to its largest 12.0 ml.
  void FillStockFlask() {
    logic.SelectStockFlask(1);
    // Eight presses fill 0.1 x 2^7 = 12.8 ml a tick into the 10 ml flask, capped at 12.0 ml.
    PressAdd(&StockSolutionLogic::AddStockSolvent, 8);
    Ticks(1);
    ASSERT_EQ(logic.StockFlask().quantity, 12.0f);
  }
  // 100 ul into the 5 ml flask, filled to its largest 6.0 ml.
  void FillDilutionFlask() {
    logic.SelectAliquot(3);
    // Seven presses give 6.4 ml a tick into the first dilution flask, the 5 ml one, capped at 6.0
    // ml.
    PressAdd(&StockSolutionLogic::AddDilutionSolvent, 7);
    Ticks(1);
    ASSERT_EQ(logic.DilutionFlask().quantity, 6.0f);
  }
  void CompleteSteps1To3() {
    WeighOneMilligram();
    logic.AcceptWeight();
    FillStockFlask();
    logic.AcceptStockVolume();
    FillDilutionFlask();
    logic.AcceptDilutionVolume();
    ASSERT_EQ(logic.StockStep(), 4);
  }

  // Built after the fixture's base, whose store, messages, navigation and random it uses.
  StockSolutionLogic logic{store, messages, navigation, random};
};

TEST(StockConcentration, WorkedExamplesInMolesPerLitre) {
  auto record = std::make_unique<SessionRecord>();
  record->SoluteWeight = 10.0f;
  record->MolecularWeight = 200.0f;
  record->StockVolume = 10.0f;
  record->AliquotIndex = 3;  // 100 ul
  record->DilutionVolume = 10.0f;
  record->SolutePercent = 100.0f;
  // 10 mg / 200 g/mol in 10 ml gives 5.0E-3 mol/L; 100 ul of that diluted to 10 ml divides it by
  // 100.
  EXPECT_FLOAT_EQ(StockConcentrationOf(*record), 5.0E-5f);

  record->DilutionVolume = 12.0f;
  // A 12 ml dilution scales 5.0E-5 by 10/12, and 50 percent purity halves that again.
  EXPECT_NEAR(StockConcentrationOf(*record), 4.1667E-5f, 1.0E-9);

  record->SolutePercent = 50.0f;
  EXPECT_NEAR(StockConcentrationOf(*record), 2.0833E-5f, 1.0E-9);

  // A damaged aliquot index counts as no aliquot at all.
  record->AliquotIndex = 8;
  EXPECT_EQ(StockConcentrationOf(*record), 0.0f);
}

// An unprepared stock opens in step 1 with only the step 1 buttons, Restart, Repeat and Return
// enabled, and the focus on Add solute.
TEST_F(StockSolutionLogicTest, RefreshOfAnUnpreparedStockOpensStepOneWithEmptyBalance) {
  Record().StockConcentration = 3.0E-5f;
  const StockView view = logic.RefreshStockScreen();

  StockView expected;
  expected.acceptWeightEnabled = expected.addSoluteEnabled = expected.stopAddingSoluteEnabled =
      true;
  expected.restartEnabled = expected.repeatEnabled = expected.returnEnabled = true;
  expected.focus = StockControl::AddSolute;
  expected.spectra = view.spectra;
  expected.accessible = view.accessible;  // what they read has tests of its own
  EXPECT_EQ(view, expected);
  EXPECT_FALSE(view.spectra.controlsEnabled);
  EXPECT_EQ(logic.StockStep(), 1);
  // The refresh leaves the stored concentration alone.
  EXPECT_EQ(Record().StockConcentration, 3.0E-5f);
}

TEST_F(StockSolutionLogicTest, EachControlReadsItsPartInThePreparation) {
  using enum StockControl;
  StockView view = logic.RefreshStockScreen();
  ExpectEachControlReadOnceInOrder(view.accessible, Spectra);
  const std::pair<StockControl, const char*> names[] = {
      {AddSolute, "Add solute"},
      {StopAddingSolute, "Stop adding solute"},
      {BalanceReading, "Balance: Weight = 0.0 mg"},
      {AcceptWeight, "Step 1: accept the weight (OK)"},
      {StockFlask, "Stock flask size"},
      {StopAddingStockSolvent, "Stop adding solvent to the stock flask"},
      {Aliquot, "Aliquot volume"},
      {AddDilutionSolvent, "Add solvent to the dilution flask"},
      {AcceptDilutionVolume, "Step 3: accept the dilution volume (OK)"},
      {ShorterWavelength, "Cursor to a shorter wavelength"},
      {RangeZeroToHalf, "Absorbance range 0 - 0.5"},
      {Repeat, "Repeat step 1"},
      {Spectra, "Absorption and fluorescence spectra, 200 to 800 nm"}};
  for (const auto& [control, name] : names)
    EXPECT_EQ(ReadOf(view.accessible, control).name, name) << static_cast<int>(control);
  EXPECT_EQ(ReadOf(view.accessible, Spectra).description, kBlankSpectraReading);
  // The Return description depends on whether the stock is prepared; after SaveAndReturn it loses
  // the warning about the concentration.
  EXPECT_EQ(ReadOf(view.accessible, Return).description,
            "Back to the session control without marking the stock solution prepared; its "
            "concentration goes to 0");

  // In step 4 with the cursor moved: the step, the flask, the cursor and the plot follow.
  CompleteSteps1To3();
  view = logic.StepCursor(+1);
  EXPECT_EQ(ReadOf(view.accessible, Repeat).name, "Repeat step 4");
  EXPECT_EQ(ReadOf(view.accessible, DilutionVolumeReading).name, "Dilution flask: Volume = 6.0 ml");
  EXPECT_EQ(ReadOf(view.accessible, LongerWavelength).description,
            "Moves the spectra cursor 1 nm up; the cursor is at 201 nm, within 200 to 800 nm");
  // Once in step 4 the spectra's accessible description is the spectra reading itself.
  EXPECT_EQ(ReadOf(view.accessible, Spectra).description, view.spectra.reading);
  EXPECT_TRUE(view.spectra.reading.starts_with("Absorbance range 0 - 2.0; cursor at 201 nm"));

  logic.SaveAndReturn();
  view = logic.RefreshStockScreen();
  EXPECT_EQ(ReadOf(view.accessible, Return).description, "Back to the session control");
}

// A screen reader hears the balance and the flasks at most once a second while they run
// (every second 500-ms tick), and at once when anything else happens.
TEST_F(StockSolutionLogicTest, ARunningFillIsReadOutOnceASecondAndAtOnceWhenStopped) {
  using enum StockControl;
  logic.RefreshStockScreen();
  PressAdd(&StockSolutionLogic::AddSolute, 3);  // 0.4 mg a tick with draws of 0
  // The first tick weighs 0.4 mg, but the reading still gives the 0.0 from before the fill.
  EXPECT_EQ(ReadOf(logic.Tick().accessible, BalanceReading).name, "Balance: Weight = 0.0 mg");
  EXPECT_EQ(ReadOf(logic.Tick().accessible, BalanceReading).name, "Balance: Weight = 0.8 mg");
  const StockView view = logic.Tick();
  // The shown weight follows every tick, while the read one lags: 1.2 mg is shown and 0.8 mg is
  // still read.
  EXPECT_EQ(view.weightText, "Weight = 1.2");
  EXPECT_EQ(ReadOf(view.accessible, BalanceReading).name, "Balance: Weight = 0.8 mg");
  // Stopping reads the current weight at once.
  EXPECT_EQ(ReadOf(logic.StopAddingSolute().accessible, BalanceReading).name,
            "Balance: Weight = 1.2 mg");

  logic.AcceptWeight();
  logic.AddStockSolvent();
  // A single press fills 0.1 ml a tick; the reading again updates on the second tick.
  EXPECT_EQ(ReadOf(logic.Tick().accessible, StockVolumeReading).name,
            "Stock flask: Volume = 0.0 ml");
  EXPECT_EQ(ReadOf(logic.Tick().accessible, StockVolumeReading).name,
            "Stock flask: Volume = 0.2 ml");
}

TEST_F(StockSolutionLogicTest, ThreeAddPressesWeighPointFourPerTickAndStopThenAddStartsAgain) {
  logic.RefreshStockScreen();
  PressAdd(&StockSolutionLogic::AddSolute, 3);
  EXPECT_TRUE(logic.View().timerRunning);
  StockView view = logic.Tick();
  EXPECT_FLOAT_EQ(logic.Balance().quantity, 0.4f);
  EXPECT_EQ(view.weightText, "Weight = 0.4");
  EXPECT_TRUE(view.timerRunning);

  view = logic.StopAddingSolute();
  EXPECT_FALSE(view.timerRunning);
  // Stopping zeroes the rate but keeps the weight.
  EXPECT_EQ(logic.Balance().rate, 0.0f);
  EXPECT_FLOAT_EQ(logic.Balance().quantity, 0.4f);

  logic.AddSolute();
  view = logic.Tick();
  // A new press starts again from 0.1, not from the old rate: 0.4 + 0.1 = 0.5.
  EXPECT_FLOAT_EQ(logic.Balance().quantity, 0.5f);
  EXPECT_EQ(view.weightText, "Weight = 0.5");
}

TEST_F(StockSolutionLogicTest, BalanceAndFlasksStopAtTheirLargestValues) {
  logic.RefreshStockScreen();
  // Fifteen presses give 0.1 x 2^14 = 1638.4 mg a tick, capped at 1000.0.
  PressAdd(&StockSolutionLogic::AddSolute, 15);
  EXPECT_EQ(logic.Tick().weightText, "Weight = 1000.0");
  EXPECT_EQ(logic.Tick().weightText, "Weight = 1000.0");
  logic.AcceptWeight();

  // The 100 ml flask holds at most 120.0 ml; changing to the 5 ml flask while filling
  // takes effect at the next tick.
  logic.SelectStockFlask(4);
  // Twelve presses give 204.8 ml a tick, so two ticks stop at the 120.0 ml cap.
  PressAdd(&StockSolutionLogic::AddStockSolvent, 12);
  Ticks(2);
  EXPECT_EQ(logic.StockFlask().quantity, 120.0f);
  EXPECT_EQ(logic.SelectStockFlask(0).stockVolumeText, "Volume = 120.0");
  // Selecting the 5 ml flask leaves the text at 120.0 until the next tick clamps it to 6.0.
  EXPECT_EQ(logic.Tick().stockVolumeText, "Volume = 6.0");
}

TEST_F(StockSolutionLogicTest, ExactlyOneMilligramIsAcceptedAndLessIsRefusedWithItsReadingKept) {
  logic.RefreshStockScreen();
  PressAdd(&StockSolutionLogic::AddSolute, 4);
  random = ScriptedRandom({0.375}, 0.0);  // 0.8 x 1.1875 = 0.95
  logic.Tick();
  StockView view = logic.AcceptWeight();
  // The message asks for more than 1.0 mg, yet exactly 1.0 mg is accepted below.
  EXPECT_EQ(messages.infos, (std::vector<std::string>{"You need more than 1.0 mg."}));
  EXPECT_FLOAT_EQ(logic.Balance().quantity, 0.95f);
  // A refusal stops the fill and keeps the weight shown, and the step stays at 1.
  EXPECT_EQ(logic.Balance().rate, 0.0f);
  EXPECT_FALSE(view.timerRunning);
  EXPECT_EQ(logic.StockStep(), 1);
  EXPECT_TRUE(view.acceptWeightEnabled);
  EXPECT_FALSE(view.acceptStockVolumeEnabled);

  messages.infos.clear();
  logic.Restart();
  WeighOneMilligram();
  view = logic.AcceptWeight();
  EXPECT_TRUE(messages.infos.empty());
  EXPECT_EQ(logic.StockStep(), 2);
  EXPECT_FALSE(view.acceptWeightEnabled || view.addSoluteEnabled || view.stopAddingSoluteEnabled);
  EXPECT_TRUE(view.acceptStockVolumeEnabled && view.addStockSolventEnabled &&
              view.stopAddingStockSolventEnabled);
  EXPECT_TRUE(view.stockFlaskEnabled);
  EXPECT_EQ(view.weightText, "Weight = 1.0");
  EXPECT_EQ(view.stockVolumeText, "Volume = 0.0");
}

TEST_F(StockSolutionLogicTest, FlaskStepsRefuseLessThanOneMillilitre) {
  logic.RefreshStockScreen();
  WeighOneMilligram();
  logic.AcceptWeight();
  logic.AddStockSolvent();
  logic.Tick();
  StockView view = logic.AcceptStockVolume();
  EXPECT_EQ(messages.infos, (std::vector<std::string>{"You need more than 1.0 ml."}));
  EXPECT_EQ(logic.StockStep(), 2);
  EXPECT_FALSE(view.timerRunning);
  // The refused 0.1 ml stays in the flask, and only its rate is stopped.
  EXPECT_FLOAT_EQ(logic.StockFlask().quantity, 0.1f);
  EXPECT_EQ(logic.StockFlask().rate, 0.0f);

  FillStockFlask();
  logic.AcceptStockVolume();
  // An empty dilution flask is refused too, and step 3 leaves the concentration at zero.
  view = logic.AcceptDilutionVolume();
  EXPECT_EQ(messages.infos.size(), 2u);
  EXPECT_EQ(messages.infos.back(), "You need more than 1.0 ml.");
  EXPECT_EQ(logic.StockStep(), 3);
  EXPECT_TRUE(view.acceptDilutionVolumeEnabled);
  EXPECT_EQ(Record().StockConcentration, 0.0f);
}

TEST_F(StockSolutionLogicTest, TickWhileARefusalIsShownLeavesTheTimerOff) {
  TickingMessages boxes;
  StockSolutionLogic stock{store, boxes, navigation, random};
  // TickingMessages ticks the logic while the refusal is open. The checks show that the fill is
  // stopped before the message appears, since that nested tick takes no draw and adds no weight.
  boxes.whileShown = [&] { stock.Tick(); };
  stock.RefreshStockScreen();
  stock.AddSolute();
  stock.Tick();
  const int draws = random.drawsTaken;
  const StockView view = stock.AcceptWeight();
  EXPECT_EQ(boxes.infos, (std::vector<std::string>{"You need more than 1.0 mg."}));
  EXPECT_FALSE(view.timerRunning);
  EXPECT_EQ(random.drawsTaken, draws);
  EXPECT_FLOAT_EQ(stock.Balance().quantity, 0.1f);
  EXPECT_EQ(view.weightText, "Weight = 0.1");
}

TEST_F(StockSolutionLogicTest, StepThreeOkStoresWhatWasFilledAndOpensTheSpectra) {
  logic.RefreshStockScreen();
  CompleteSteps1To3();
  const SessionRecord& record = Record();
  EXPECT_EQ(record.SoluteWeight, 1.0f);
  EXPECT_EQ(record.StockFlaskIndex, 1);
  EXPECT_EQ(record.StockVolume, 12.0f);
  EXPECT_EQ(record.AliquotIndex, 3);
  EXPECT_EQ(record.DilutionFlaskIndex, 0);
  EXPECT_EQ(record.DilutionVolume, 6.0f);
  // 0.0001 L x 1.0 mg x 1000 / (12.0 ml x 200.0 g/mol x 6.0 ml)
  EXPECT_FLOAT_EQ(record.StockConcentration, static_cast<float>(0.1 / 14400.0));
  EXPECT_FALSE(record.StockPrepared);
  // Nothing is marked prepared or written to disk before SaveAndReturn.
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));

  const StockView& view = logic.View();
  EXPECT_FALSE(view.acceptDilutionVolumeEnabled || view.aliquotEnabled ||
               view.dilutionFlaskEnabled);
  EXPECT_TRUE(view.saveAndReturnEnabled);
  EXPECT_TRUE(view.spectra.controlsEnabled);
  EXPECT_EQ(view.spectra.cursorWavelength, 200);
  EXPECT_GT(view.spectra.plot.size(), 1u);
}

TEST_F(StockSolutionLogicTest, RepeatStartsOnlyTheCurrentStepAgain) {
  logic.RefreshStockScreen();
  WeighOneMilligram();
  logic.AcceptWeight();
  FillStockFlask();
  logic.AcceptStockVolume();
  logic.SelectAliquot(5);
  logic.SelectDilutionFlask(2);
  logic.AddDilutionSolvent();
  logic.Tick();

  // Repeat in step 3 empties only the dilution flask and resets its two selections; the weight and
  // stock flask stay as they were.
  StockView view = logic.RepeatStep();
  EXPECT_EQ(logic.StockStep(), 3);
  EXPECT_EQ(logic.DilutionFlask(), FillAnimation{});
  EXPECT_EQ(view.dilutionVolumeText, "Volume = 0.0");
  EXPECT_EQ(view.aliquotItem, 0);
  EXPECT_EQ(view.dilutionFlaskItem, 0);
  EXPECT_EQ(logic.Balance().quantity, 1.0f);
  EXPECT_EQ(logic.StockFlask().quantity, 12.0f);
  EXPECT_EQ(view.weightText, "Weight = 1.0");
  EXPECT_EQ(view.stockVolumeText, "Volume = 12.0");
  EXPECT_EQ(view.stockFlaskItem, 1);

  // In step 1 Repeat is Restart: the concentration goes too.
  logic.Restart();
  Record().StockConcentration = 1.0E-5f;
  logic.RepeatStep();
  EXPECT_EQ(Record().StockConcentration, 0.0f);
}

TEST_F(StockSolutionLogicTest, RepeatInStepTwoEmptiesTheFlaskAndSelectsTheFirstSize) {
  logic.RefreshStockScreen();
  WeighOneMilligram();
  logic.AcceptWeight();
  FillStockFlask();
  const StockView view = logic.RepeatStep();
  EXPECT_EQ(logic.StockStep(), 2);
  EXPECT_EQ(logic.StockFlask(), FillAnimation{});
  EXPECT_EQ(view.stockFlaskItem, 0);
  EXPECT_EQ(view.stockVolumeText, "Volume = 0.0");
  EXPECT_EQ(view.weightText, "Weight = 1.0");
}

TEST_F(StockSolutionLogicTest, RestartFromStepFourClearsEverythingButTheRecordInputs) {
  logic.RefreshStockScreen();
  CompleteSteps1To3();
  // Restart clears the concentration and all three fills and blanks the plot, but keeps what was
  // written into the record, such as the solute weight.
  const StockView view = logic.Restart();
  EXPECT_EQ(Record().StockConcentration, 0.0f);
  EXPECT_EQ(Record().SoluteWeight, 1.0f);
  EXPECT_EQ(logic.StockStep(), 1);
  EXPECT_EQ(view.weightText, "Weight = 0.0");
  EXPECT_EQ(view.stockVolumeText, "Volume = 0.0");
  EXPECT_EQ(view.dilutionVolumeText, "Volume = 0.0");
  EXPECT_TRUE(view.addSoluteEnabled && view.restartEnabled && view.repeatEnabled &&
              view.returnEnabled);
  EXPECT_FALSE(view.saveAndReturnEnabled);
  EXPECT_FALSE(view.spectra.controlsEnabled);
  EXPECT_EQ(view.spectra.plot.size(), 1u);
}

TEST_F(StockSolutionLogicTest, StepOneButtonsRestartFirstWhenAnotherStepIsOpen) {
  logic.RefreshStockScreen();
  CompleteSteps1To3();
  // A step 1 button pressed in step 4 restarts first, so the press begins a fresh fill at 0.1.
  logic.AddSolute();
  EXPECT_EQ(logic.StockStep(), 1);
  EXPECT_EQ(Record().StockConcentration, 0.0f);
  EXPECT_FLOAT_EQ(logic.Balance().rate, 0.1f);
  EXPECT_FALSE(logic.View().saveAndReturnEnabled);
}

TEST_F(StockSolutionLogicTest, ReturnOfAnUnsavedStockClearsOnlyTheConcentration) {
  logic.RefreshStockScreen();
  CompleteSteps1To3();
  logic.StepCursor(+1);
  // Returning unsaved clears only the concentration, and also puts the spectra cursor back to 200
  // nm.
  const StockView view = logic.Return();
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_EQ(Record().StockConcentration, 0.0f);
  EXPECT_FALSE(Record().StockPrepared);
  EXPECT_EQ(Record().SoluteWeight, 1.0f);
  EXPECT_EQ(Record().StockVolume, 12.0f);
  EXPECT_EQ(Record().DilutionVolume, 6.0f);
  EXPECT_EQ(view.spectra.cursorWavelength, 200);
  EXPECT_FALSE(std::filesystem::exists(SessionFile()));
}

TEST_F(StockSolutionLogicTest, ReturnOfAPreparedStockKeepsItsConcentration) {
  Record().StockPrepared = true;
  Record().StockConcentration = 4.0E-5f;
  logic.RefreshStockScreen();
  logic.Return();
  EXPECT_EQ(Record().StockConcentration, 4.0E-5f);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
}

TEST_F(StockSolutionLogicTest, SaveAndReturnMarksTheStockPreparedAndWritesTheSessionFile) {
  logic.RefreshStockScreen();
  CompleteSteps1To3();
  const float concentration = Record().StockConcentration;
  logic.StepCursor(+1);
  const StockView view = logic.SaveAndReturn();
  EXPECT_TRUE(Record().StockPrepared);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_EQ(view.spectra.cursorWavelength, 200);
  const auto saved = LoadSavedSession();
  EXPECT_TRUE(saved->Record().StockPrepared);
  EXPECT_EQ(saved->Record().StockConcentration, concentration);
  EXPECT_EQ(saved->Record().StockVolume, 12.0f);
}

TEST_F(StockSolutionLogicTest, SaveAndReturnLeavesEvenWhenTheFileCannotBeWritten) {
  // With the sessions directory gone the write fails; the message appears, yet the stock is still
  // marked prepared and the screen still returns.
  std::filesystem::remove_all(dir.Sessions());
  logic.RefreshStockScreen();
  CompleteSteps1To3();
  logic.SaveAndReturn();
  EXPECT_EQ(messages.infos, std::vector<std::string>{"File creation failed.\r\n" +
                                                     MissingSessionsHint(dir.Path())});
  EXPECT_TRUE(Record().StockPrepared);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
}

TEST_F(StockSolutionLogicTest, PreparedStockIsShownReadOnly) {
  SessionRecord& record = Record();
  record.StockPrepared = true;
  record.SoluteWeight = 10.04f;
  record.StockFlaskIndex = 2;
  record.StockVolume = 24.96f;
  record.AliquotIndex = 7;
  record.DilutionFlaskIndex = 4;
  record.DilutionVolume = 100.0f;
  record.StockConcentration = 4.0E-5f;
  // A prepared stock shows its stored values rounded to one decimal, such as 24.96 as 25.0. Only
  // Return is enabled and focused.
  const StockView view = logic.RefreshStockScreen();

  StockView expected;
  expected.weightText = "Weight = 10.0";
  expected.stockFlaskItem = 2;
  expected.stockVolumeText = "Volume = 25.0";
  expected.aliquotItem = 7;
  expected.dilutionFlaskItem = 4;
  expected.dilutionVolumeText = "Volume = 100.0";
  expected.returnEnabled = true;
  expected.focus = StockControl::Return;
  expected.spectra = view.spectra;
  expected.accessible = view.accessible;  // what they read has tests of its own
  EXPECT_EQ(view, expected);
  EXPECT_EQ(logic.StockStep(), 1);
  EXPECT_TRUE(view.spectra.controlsEnabled);
  EXPECT_EQ(view.spectra.range, SpectraRange::ZeroToTwo);
  EXPECT_EQ(view.spectra.cursorWavelength, 200);
  // The solute at the stored concentration is drawn at once.
  EXPECT_EQ(view.spectra.soluteText, "Solute absorption : 0.80");
  // The focus is moved once, by the refresh.
  EXPECT_FALSE(logic.StepCursor(+1).focus.has_value());
}

TEST_F(StockSolutionLogicTest, DamagedIndicesOfAPreparedStockShowTheFirstItems) {
  SessionRecord& record = Record();
  record.StockPrepared = true;
  record.StockFlaskIndex = 5;
  record.AliquotIndex = -1;
  record.DilutionFlaskIndex = 1000000;
  // Indices outside their lists, negative or too large, show as item 0.
  const StockView view = logic.RefreshStockScreen();
  EXPECT_EQ(view.stockFlaskItem, 0);
  EXPECT_EQ(view.aliquotItem, 0);
  EXPECT_EQ(view.dilutionFlaskItem, 0);
}

TEST_F(StockSolutionLogicTest, RepeatInStepFourPutsTheCursorBackAndTheNextArrowGivesTwoHundredOne) {
  logic.RefreshStockScreen();
  CompleteSteps1To3();
  logic.ClickPlot(300);
  logic.SelectRange(SpectraRange::ZeroToTenth);
  // Repeat in step 4 keeps the step but puts the cursor back to 200 nm and the range back to 0 to
  // 2.0.
  StockView view = logic.RepeatStep();
  EXPECT_EQ(logic.StockStep(), 4);
  EXPECT_EQ(view.spectra.cursorWavelength, 200);
  EXPECT_EQ(view.spectra.range, SpectraRange::ZeroToTwo);
  EXPECT_EQ(view.spectra.wavelengthText, "Wavelength (nm) : 200");
  EXPECT_TRUE(view.saveAndReturnEnabled);
  view = logic.StepCursor(+1);
  EXPECT_EQ(view.spectra.cursorWavelength, 201);
  EXPECT_EQ(view.spectra.wavelengthText, "Wavelength (nm) : 201");
}

TEST_F(StockSolutionLogicTest, TickInStepFourChangesNothing) {
  logic.RefreshStockScreen();
  CompleteSteps1To3();
  const StockView before = logic.View();
  const StockView after = logic.Tick();
  EXPECT_EQ(after.weightText, before.weightText);
  EXPECT_EQ(after.stockVolumeText, before.stockVolumeText);
  EXPECT_EQ(after.dilutionVolumeText, before.dilutionVolumeText);
  // CompleteSteps1To3 ticks once for each of its three fills, taking three draws; the step 4 tick
  // takes none.
  EXPECT_EQ(random.drawsTaken, 3);
}

}  // namespace
