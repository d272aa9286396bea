#pragma once

#include <array>
#include <string>

#include "preparation/fill_animation.h"
#include "screens/stock_solution/spectra_view.h"
#include "shell/accessible_text.h"
#include "shell/cursor_key.h"
#include "shell/focus.h"

class Messages;
class Navigation;
class RandomSource;
class SessionStore;

// The screen's controls that the keyboard reaches, the three readings of the balance and the
// flasks, and the plot, in the screen's reading order: the three steps left to right, the
// spectra controls, the menu, the plot below them all. After an "OK" the focus goes where
// the student goes next, never onto a control that discards work.
enum class StockControl {
  // Step 1: the balance.
  AddSolute,
  StopAddingSolute,
  BalanceReading,
  AcceptWeight,
  // Step 2: the stock flask.
  StockFlask,
  AddStockSolvent,
  StopAddingStockSolvent,
  StockVolumeReading,
  AcceptStockVolume,
  // Step 3: the dilution.
  Aliquot,
  DilutionFlask,
  AddDilutionSolvent,
  StopAddingDilutionSolvent,
  DilutionVolumeReading,
  AcceptDilutionVolume,
  // Step 4: the wavelength arrows and the ranges.
  ShorterWavelength,
  LongerWavelength,
  RangeZeroToTwo,
  RangeZeroToHalf,
  RangeZeroToTenth,
  // The menu.
  Restart,
  Repeat,
  Return,
  SaveAndReturn,
  // The spectra.
  Spectra
};

// Everything the stock solution screen shows after an operation.
struct StockView {
  // Step 1: the balance.
  std::string weightText = "Weight = 0.0";
  bool acceptWeightEnabled = false;
  bool addSoluteEnabled = false;
  bool stopAddingSoluteEnabled = false;
  // Step 2: the stock flask.
  int stockFlaskItem = 0;
  bool stockFlaskEnabled = false;
  std::string stockVolumeText = "Volume = 0.0";
  bool acceptStockVolumeEnabled = false;
  bool addStockSolventEnabled = false;
  bool stopAddingStockSolventEnabled = false;
  // Step 3: the dilution.
  int aliquotItem = 0;
  int dilutionFlaskItem = 0;
  bool aliquotEnabled = false;
  bool dilutionFlaskEnabled = false;
  std::string dilutionVolumeText = "Volume = 0.0";
  bool acceptDilutionVolumeEnabled = false;
  bool addDilutionSolventEnabled = false;
  bool stopAddingDilutionSolventEnabled = false;
  // The menu.
  bool restartEnabled = false;
  bool repeatEnabled = false;
  bool returnEnabled = false;
  bool saveAndReturnEnabled = false;
  bool timerRunning = false;
  Focus<StockControl> focus;
  // Step 4.
  SpectraViewState spectra;
  // What a screen reader reads for each control. The readings of the balance and the flasks
  // follow a running fill at most once a second.
  AccessibleTexts<StockControl> accessible;

  bool operator==(const StockView&) const = default;
};

// The stock solution screen: weigh the solute (step 1), dissolve it in a flask (step 2),
// dilute an aliquot in a second flask (step 3) and look at the spectra (step 4). The
// concentration comes from what was actually weighed and filled. "Save and Return" marks
// the stock prepared and saves; a prepared stock is only shown, never redone.
class StockSolutionLogic {
 public:
  StockSolutionLogic(SessionStore& store, Messages& messages, Navigation& navigation,
                     RandomSource& random);

  StockView RefreshStockScreen();

  // Step 1: the balance. These first start the preparation over when another step is open.
  StockView AddSolute();
  StockView StopAddingSolute();
  StockView AcceptWeight();
  // Step 2: the stock flask.
  StockView SelectStockFlask(int item);
  StockView AddStockSolvent();
  StockView StopAddingStockSolvent();
  StockView AcceptStockVolume();
  // Step 3: the aliquot of the stock, diluted in a second flask.
  StockView SelectAliquot(int item);
  StockView SelectDilutionFlask(int item);
  StockView AddDilutionSolvent();
  StockView StopAddingDilutionSolvent();
  StockView AcceptDilutionVolume();
  // Step 4: the spectra. `column` is the clicked column of the plot; a step moves the cursor
  // that many nm (the arrows -1 or +1), without passing 200 or 800.
  StockView ClickPlot(int column);
  StockView StepCursor(int step);
  // A cursor key on the focused plot: 1 nm, a page of nm, or to either end.
  StockView MoveCursor(CursorKey key);
  StockView SelectRange(SpectraRange range);

  // The menu: everything over, the current step over, and the two ways back.
  StockView Restart();
  StockView RepeatStep();
  StockView Return();
  StockView SaveAndReturn();

  // One tick of the running fill, every 500 ms while the timer runs. The readings a screen
  // reader hears follow every second tick.
  StockView Tick();

  int StockStep() const { return m_step; }
  const FillAnimation& Balance() const { return m_balance; }
  const FillAnimation& StockFlask() const { return m_stockFlask; }
  const FillAnimation& DilutionFlask() const { return m_dilutionFlask; }
  const StockView& View() const { return m_view; }

 private:
  void Reset();
  // Reset, no concentration, and step 1 open.
  void StartOver();
  void BeginStep2();
  void BeginStep3();
  void BeginStep4();
  void StoreResultsAndConcentration();
  void StartOverUnlessInStep1();
  StockView StartFilling(FillAnimation& fill);
  StockView StopFilling(FillAnimation& fill);
  // Cursor back to 200, then to the session control.
  StockView LeaveScreen();
  // Whether the readings a screen reader hears show the quantities now, or keep what they
  // said until a second has passed.
  enum class Readings { Now, Later };
  // Redraws the spectra, as the paint after every operation does, names the controls and
  // returns the view.
  StockView Finish(Readings readings = Readings::Now);
  AccessibleTexts<StockControl> DescribeControls() const;

  SessionStore& m_store;
  Messages& m_messages;
  Navigation& m_navigation;
  RandomSource& m_random;

  int m_step = 1;
  FillAnimation m_balance;
  FillAnimation m_stockFlask;
  FillAnimation m_dilutionFlask;
  SpectraView m_spectra;
  StockView m_view;
  // The weight and the two volumes as a screen reader last heard them, and the ticks since.
  std::array<std::string, 3> m_spokenReadings;
  int m_quietTicks = 0;
};

// The concentration of the diluted stock in mol/L, as stored: the weighed mg over the
// molar mass gives mmol in the stock volume; the aliquot of it is diluted to the filled
// dilution volume; only SolutePercent of the solute counts.
float StockConcentrationOf(const SessionRecord& record);
