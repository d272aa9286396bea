#pragma once

#include <array>
#include <string>

#include "preparation/fill_animation.h"

class Messages;
class Navigation;
class RandomSource;
class SessionStore;
struct SessionRecord;

// The explanation shown on the sample preparation screen, line by line.
inline constexpr std::array<const char*, 11> kSampleExplanationLines = {
    "Quenched samples are prepared by pipetting a small quantity",
    "of quencher solution into a 5ml volumetric flask then filling the",
    "flask with stock solution. There are three quencher strengths",
    "to choose from to give a wide range of concentrations:",
    "",
    "  Pure nitromethane                                                  [Q]",
    "  Nitromethane diluted x10 by volume in solvent      [Q / 10]",
    "  Nitromethane diluted x100 by volume in solvent    [Q / 100]",
    "",
    "For the selected quencher strength, quencher volumes from",
    "zero to 250 µl can be selected in increments of  25 µl."};

// Where the keyboard focus goes after an operation; None leaves it where it is. After "OK"
// it goes to "Save and Return", never onto "Restart".
enum class SampleFocus { None, Strength, SaveAndReturn, Return };

// Everything the sample preparation screen shows after an operation.
struct SampleView {
  int strengthItem = 0;  // ComboBox3b
  int volumeItem = 0;    // ComboBox3a
  bool listsEnabled = false;
  std::string volumeText = "Volume = 0.0";  // Label3c
  bool button3Enabled = false;              // "OK"
  bool button3aEnabled = false;             // "Add solvent"
  bool button3bEnabled = false;             // "Stop"
  bool buttonM1Enabled = false;             // "Restart"
  bool buttonM3Enabled = false;             // "Return"
  bool buttonM4Enabled = false;             // "Save and Return"
  bool timerRunning = false;
  SampleFocus focus = SampleFocus::None;

  bool operator==(const SampleView&) const = default;
};

// The sample preparation screen for the measurement chosen on the session control: a
// quencher volume of one of three strengths is pipetted into a 5 ml flask, which is then
// filled with stock solution. OK computes the quencher concentration from what was
// filled; "Save and Return" marks the sample prepared and saves. A prepared sample is
// only shown.
class SampleLogic {
 public:
  SampleLogic(SessionStore& store, Messages& messages, Navigation& navigation,
              RandomSource& random);

  SampleView RefreshSampleScreen();
  SampleView Button3aClick();  // "Add solvent"
  SampleView Button3bClick();  // "Stop"
  SampleView Button3Click();   // "OK"
  SampleView ButtonM1Click();  // "Restart"
  SampleView ButtonM3Click();  // "Return"
  SampleView ButtonM4Click();  // "Save and Return"
  SampleView Timer1Timer();
  SampleView ComboBox3aChange(int item);  // quencher volume
  SampleView ComboBox3bChange(int item);  // quencher strength

  const FillAnimation& Flask() const { return m_flask; }
  const SampleView& View() const { return m_view; }

 private:
  void Reset();
  SampleView Finish();
  int MeasurementIndex() const;

  SessionStore& m_store;
  Messages& m_messages;
  Navigation& m_navigation;
  RandomSource& m_random;

  FillAnimation m_flask;
  SampleView m_view;
};

// Quencher in the sample, mol/L, as stored: the moles of nitromethane in the pipetted
// volume (density 1127.0 g/L, molar mass 61.04 g/mol) over the filled volume in litres.
float QuencherConcentrationOf(int volumeIndex, int strengthIndex, float filledMl);
