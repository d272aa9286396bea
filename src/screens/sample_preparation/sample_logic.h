#pragma once

#include <array>
#include <string>

#include "preparation/fill_animation.h"
#include "shell/focus.h"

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

// The controls an operation can send the keyboard focus to. After "OK" it goes to "Save
// and Return", never onto "Restart".
enum class SampleControl { QuencherStrength, SaveAndReturn, Return };

// Everything the sample preparation screen shows after an operation.
struct SampleView {
  int strengthItem = 0;
  int volumeItem = 0;
  bool quencherChoicesEnabled = false;
  std::string volumeText = "Volume = 0.0";
  bool acceptVolumeEnabled = false;
  bool addSolventEnabled = false;
  bool stopAddingSolventEnabled = false;
  bool restartEnabled = false;
  bool returnEnabled = false;
  bool saveAndReturnEnabled = false;
  bool timerRunning = false;
  Focus<SampleControl> focus;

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

  SampleView SelectQuencherStrength(int item);
  SampleView SelectQuencherVolume(int item);
  // The flask is filled up with stock solution, though the button says "Add solvent".
  SampleView AddSolvent();
  SampleView StopAddingSolvent();
  SampleView AcceptVolume();

  // The menu: the sample over, and the two ways back.
  SampleView Restart();
  SampleView Return();
  SampleView SaveAndReturn();

  // One tick of the running fill, every 500 ms while the timer runs.
  SampleView Tick();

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
