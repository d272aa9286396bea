#pragma once

#include <array>
#include <string>

#include "preparation/fill_animation.h"
#include "shell/accessible_text.h"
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

// The screen's controls that the keyboard reaches, and the flask's reading, in the screen's
// reading order. After "OK" the focus goes to "Save and Return", never onto "Restart".
enum class SampleControl {
  QuencherStrength,
  QuencherVolume,
  AddSolvent,
  StopAddingSolvent,
  VolumeReading,
  AcceptVolume,
  Restart,
  Return,
  SaveAndReturn
};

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
  // What a screen reader reads for each control. The flask's reading follows a running fill
  // at most once a second.
  AccessibleTexts<SampleControl> accessible;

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

  // One tick of the running fill, every 500 ms while the timer runs. The reading a screen
  // reader hears follows every second tick.
  SampleView Tick();

  const FillAnimation& Flask() const { return m_flask; }
  const SampleView& View() const { return m_view; }

 private:
  void Reset();
  // Whether the reading a screen reader hears shows the volume now, or keeps what it said
  // until a second has passed.
  enum class Reading { Now, Later };
  SampleView Finish(Reading reading = Reading::Now);
  AccessibleTexts<SampleControl> DescribeControls() const;
  int MeasurementIndex() const;

  SessionStore& m_store;
  Messages& m_messages;
  Navigation& m_navigation;
  RandomSource& m_random;

  FillAnimation m_flask;
  SampleView m_view;
  // The volume as a screen reader last heard it, and the ticks since.
  std::string m_spokenVolume = m_view.volumeText;
  int m_quietTicks = 0;
};

// Quencher in the sample, mol/L, as stored: the moles of nitromethane in the pipetted
// volume (density 1127.0 g/L, molar mass 61.04 g/mol) over the filled volume in litres.
float QuencherConcentrationOf(int volumeIndex, int strengthIndex, float filledMl);
