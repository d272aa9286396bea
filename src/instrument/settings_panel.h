#pragma once

#include <string>
#include <string_view>

#include "instrument/instrument_settings.h"

struct SessionRecord;

// The colour of a movement indicator: green at rest, blinking red and maroon while its
// value travels.
enum class IndicatorColour { Green, Red, Maroon };

// The panel's four entries, named for what they hold.
enum class PanelEntry { ExcitationWavelength, EmissionWavelength, LampFrequency, Temperature };

// What the settings panel shows besides the choices: the entries, where the travelling
// values have got to, the limits, and the three movement indicators.
struct SettingsPanelTexts {
  // The entries as typed, or as their commit left them.
  std::string excitationWavelength = "200";  // nm
  std::string emissionWavelength = "200";    // nm
  std::string lampFrequency = "1000";        // kHz
  std::string temperature = "20";            // degC
  std::string excitationNow = "Wavelength: 200";
  std::string emissionNow = "Wavelength: 200";
  std::string lampLimits = "Min: 1   Max: 1000";
  std::string temperatureNow = "DegC: 20";
  std::string temperatureLimits = "Min: 20   Max: 20";
  IndicatorColour excitationIndicator = IndicatorColour::Green;
  IndicatorColour emissionIndicator = IndicatorColour::Green;
  IndicatorColour temperatureIndicator = IndicatorColour::Green;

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

  // An entry's text as the user types it.
  void EditEntry(PanelEntry entry, std::string_view text);

  // The wavelengths: 200..800 nm; the monochromator starts travelling when its target
  // differs from where it stands.
  void CommitExcitationWavelength(std::string_view text);
  void CommitEmissionWavelength(std::string_view text);
  // Within the lamp's frequency limits, in force at once.
  void CommitLampFrequency(std::string_view text);
  // Within the session's temperature range, whole degrees.
  void CommitTemperature(std::string_view text);
  // The commit of `entry`, one of the four above.
  void CommitEntry(PanelEntry entry, std::string_view text);

  // The lamp at list position `position`. Shows its limits and lowers a frequency above
  // its maximum to it; one below its minimum is left as it is.
  void ChangeLamp(int position);

  // One tick of the movements: excitation, emission, temperature.
  void AdvanceMovements();

  const InstrumentSettings& Settings() const { return m_settings; }
  // For the choices that have no rule of their own (bandpasses, filters, shutters, range,
  // multiplier, delay, detector, rate meter): the model reads them at its next rebuild.
  InstrumentSettings& Settings() { return m_settings; }
  const SettingsPanelTexts& Texts() const { return m_texts; }

 private:
  std::string& EntryText(PanelEntry entry);

  InstrumentSettings m_settings;
  SettingsPanelTexts m_texts;
};

// "Min: 1   Max: 5000": the frequency limits of lamp row `lamp`.
std::string LampLimitsText(int lamp);
