#pragma once

#include <string>

#include "preparation/fill_animation.h"
#include "screens/stock_solution/spectra_view.h"

class Messages;
class Navigation;
class RandomSource;
class SessionStore;

// Where the keyboard focus goes after an operation; None leaves it where it is. After an
// "OK" it goes where the student goes next, never onto a control that discards work.
enum class StockFocus { None, AddSolute, StockFlask, Aliquot, SaveAndReturn, Return };

// Everything the stock solution screen shows after an operation.
struct StockView {
  // Step 1: the balance.
  std::string weightText = "Weight = 0.0";
  bool button1Enabled = false;   // "OK"
  bool button1aEnabled = false;  // "Add solute"
  bool button1bEnabled = false;  // "Stop"
  // Step 2: the stock flask.
  int stockFlaskItem = 0;
  bool comboBox2aEnabled = false;
  std::string stockVolumeText = "Volume = 0.0";
  bool button2Enabled = false;
  bool button2aEnabled = false;
  bool button2bEnabled = false;
  // Step 3: the dilution.
  int aliquotItem = 0;
  int dilutionFlaskItem = 0;
  bool comboBox3aEnabled = false;
  bool comboBox3bEnabled = false;
  std::string dilutionVolumeText = "Volume = 0.0";
  bool button3Enabled = false;
  bool button3aEnabled = false;
  bool button3bEnabled = false;
  // The menu: Restart, Repeat, Return, Save and Return.
  bool buttonM1Enabled = false;
  bool buttonM2Enabled = false;
  bool buttonM3Enabled = false;
  bool buttonM4Enabled = false;
  bool timerRunning = false;
  StockFocus focus = StockFocus::None;
  // Step 4.
  SpectraViewState spectra;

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
  StockView Button1aClick();  // "Add solute"
  StockView Button1bClick();  // step-1 "Stop"
  StockView Button1Click();   // step-1 "OK"
  StockView Button2aClick();  // step-2 "Add solvent"
  StockView Button2bClick();  // step-2 "Stop"
  StockView Button2Click();   // step-2 "OK"
  StockView Button3aClick();  // step-3 "Add solvent"
  StockView Button3bClick();  // step-3 "Stop"
  StockView Button3Click();   // step-3 "OK"
  StockView ButtonM1Click();  // "Restart"
  StockView ButtonM2Click();  // "Repeat"
  StockView ButtonM3Click();  // "Return"
  StockView ButtonM4Click();  // "Save and Return"
  StockView Timer1Timer();

  // The flask and volume lists of steps 2 and 3.
  StockView ComboBox2aChange(int item);
  StockView ComboBox3aChange(int item);
  StockView ComboBox3bChange(int item);

  // The spectra view of step 4.
  StockView PaintBox1Click(int column);
  StockView UpDown4Click(int step);
  StockView RangeSelected(SpectraRange range);

  int StockStep() const { return m_step; }
  const FillAnimation& Balance() const { return m_balance; }
  const FillAnimation& StockFlask() const { return m_stockFlask; }
  const FillAnimation& DilutionFlask() const { return m_dilutionFlask; }
  const StockView& View() const { return m_view; }

 private:
  void Reset();
  void Restart();
  void BeginStep2();
  void BeginStep3();
  void BeginStep4();
  void StoreResultsAndConcentration();
  void RestartUnlessInStep1();
  StockView StartFilling(FillAnimation& fill);
  StockView StopFilling(FillAnimation& fill);
  // Cursor back to 200, then to the session control.
  StockView LeaveScreen();
  // Redraws the spectra, as the paint after every operation does, and returns the view.
  StockView Finish();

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
};

// The concentration of the diluted stock in mol/L, as stored: the weighed mg over the
// molar mass gives mmol in the stock volume; the aliquot of it is diluted to the filled
// dilution volume; only SolutePercent of the solute counts.
float StockConcentrationOf(const SessionRecord& record);
