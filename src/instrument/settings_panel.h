#pragma once

#include <string>
#include <string_view>

#include "instrument/instrument_settings.h"

struct SessionRecord;

// The colour of a movement indicator: green at rest, blinking red and maroon while its
// value travels.
enum class IndicatorColour { Green, Red, Maroon };

// What the settings panel shows besides the choices: the entries, the labels that follow
// the travelling values and the three movement indicators.
struct SettingsPanelTexts {
  std::string edit1 = "200";   // excitation wavelength, nm
  std::string edit2 = "200";   // emission wavelength, nm
  std::string edit3 = "1000";  // lamp frequency, kHz
  std::string edit5 = "20";    // temperature, degC
  std::string label02 = "Wavelength: 200";
  std::string label05 = "Wavelength: 200";
  std::string label09 = "Min: 1   Max: 1000";
  std::string label21 = "DegC: 20";
  std::string label22 = "Min: 20   Max: 20";
  IndicatorColour shape1 = IndicatorColour::Green;
  IndicatorColour shape2 = IndicatorColour::Green;
  IndicatorColour shape3 = IndicatorColour::Green;

  bool operator==(const SettingsPanelTexts&) const = default;
};

// The instrument settings panel: the settings, their entries and their slow movements.
// The two monochromators travel 1 nm and the sample temperature 0.01 degC per tick; the
// counting model always uses where they have got to.
//
// The entries commit on Enter or when they lose the focus. A text that is not a whole
// number becomes "Error" and changes nothing; a number outside its limits is held at the
// nearer limit and the limit is written back into the entry; a number within them stays
// as typed.
class SettingsPanel {
 public:
  // Power-on settings and texts.
  void Reset();
  // Loads the settings block of the record with its texts (see SettingsFromRecord for
  // how damaged values are read).
  void LoadSettings(const SessionRecord& record);
  // Writes the settings block; the caller saves the session file.
  void WriteSettings(SessionRecord& record) const;

  // The entries' texts as the user types them.
  void EditText(int edit, std::string_view text);

  // Edit1Exit and Edit2Exit: 200..800 nm; the monochromator starts travelling when its
  // target differs from where it stands.
  void CommitExcitationWavelength(std::string_view text);
  void CommitEmissionWavelength(std::string_view text);
  // Edit3Exit: within the lamp's frequency limits, in force at once.
  void CommitLampFrequency(std::string_view text);
  // Edit5Exit: within the session's temperature range, whole degrees.
  void CommitTemperature(std::string_view text);

  // ComboBox4Change: the lamp at list position `position`. Shows its limits and lowers a
  // frequency above its maximum to it; one below its minimum is left as it is.
  void ChangeLamp(int position);

  // One tick of the movements: excitation, emission, temperature.
  void AdvanceMovements();

  const InstrumentSettings& Settings() const { return m_settings; }
  // For the choices that have no rule of their own (bandpasses, filters, shutters, range,
  // multiplier, delay, detector, rate meter): the model reads them at its next rebuild.
  InstrumentSettings& Settings() { return m_settings; }
  const SettingsPanelTexts& Texts() const { return m_texts; }

 private:
  InstrumentSettings m_settings;
  SettingsPanelTexts m_texts;
};

// "Min: 1   Max: 5000": the frequency limits of lamp row `lamp`.
std::string LampLimitsText(int lamp);
