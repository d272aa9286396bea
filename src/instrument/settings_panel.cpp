/*
 * Keeps the instrument settings and the panel texts that show them in step. Each commit stores the
 * typed text, checks it against its limits with CommitNumber and writes back "Error" or the limit
 * it was held at. A wavelength or temperature commit only sets a target and raises a moving flag.
 * AdvanceMovements, called once per tick, then steps each value one unit toward its target, blinks
 * its indicator and relabels it. The lamp frequency has no travel and takes effect on commit.
 * Wavelengths are kept in tenths of nm and temperatures in hundredths of a degree, while entries
 * hold whole nm and whole degrees.
 */
#include "instrument/settings_panel.h"

#include <optional>

#include "common/format_fixed.h"
#include "common/parse_integer.h"
#include "instrument/component_tables.h"
#include "session/session_record.h"

namespace {

constexpr const char* kNotANumber = "Error";
constexpr const char* kWavelengthPrefix = "Wavelength: ";
constexpr const char* kTemperaturePrefix = "DegC: ";
constexpr std::int32_t kLowestNm = 200;
constexpr std::int32_t kHighestNm = 800;
constexpr std::int32_t kWavelengthStep = 10;  // tenths of nm per tick

std::string WholeNumber(double value) {
  return FormatFixed(value, 0, 0);
}

std::string WavelengthLabel(std::int32_t tenths, int decimals) {
  return kWavelengthPrefix + FormatFixed(tenths / 10.0, 0, decimals);
}

std::string TemperatureLabel(std::int32_t hundredths, int decimals) {
  return kTemperaturePrefix + FormatFixed(hundredths / 100.0, 0, decimals);
}

// The number typed into `text`, held within lo..hi with the limit written back; nothing
// when the text is not a whole number, which then reads "Error".
std::optional<std::int32_t> CommitNumber(std::string& text, std::int32_t lo, std::int32_t hi) {
  // With lo 200 and hi 800, "900" becomes "800" in the entry and gives 800, and "150" gives 200.
  // "450" is left as typed and gives 450. Text that does not parse gives nothing and leaves the
  // setting alone.
  const std::optional<std::int32_t> typed = ParseInteger(text);
  if (!typed) {
    text = kNotANumber;
    return std::nullopt;
  }
  if (*typed < lo) {
    text = std::to_string(lo);
    return lo;
  }
  if (*typed > hi) {
    text = std::to_string(hi);
    return hi;
  }
  return typed;
}

void CommitWavelength(MonochromatorSettings& side, std::string& text) {
  const std::optional<std::int32_t> nm = CommitNumber(text, kLowestNm, kHighestNm);
  if (!nm) return;
  // Whole nm to tenths: 450 nm becomes a target of 4500.
  side.wavelengthTarget = *nm * 10;
  // A target equal to where the monochromator stands starts no movement, so its indicator stays as
  // it is.
  if (side.wavelengthNow != side.wavelengthTarget) side.moving = true;
}

IndicatorColour Blink(IndicatorColour colour) {
  // Any colour other than red turns red, and red turns maroon. A resting green indicator therefore
  // goes red, maroon, red, maroon, and so on, one change per tick.
  return colour != IndicatorColour::Red ? IndicatorColour::Red : IndicatorColour::Maroon;
}

void AdvanceMonochromator(MonochromatorSettings& side, std::string& label,
                          IndicatorColour& indicator) {
  if (!side.moving) return;
  indicator = Blink(indicator);
  // One step of 10 tenths, or 1 nm, per tick. From 4500 toward 4520: 4510 on the first tick and
  // 4520 on the second.
  if (side.wavelengthNow < side.wavelengthTarget) side.wavelengthNow += kWavelengthStep;
  if (side.wavelengthNow > side.wavelengthTarget) side.wavelengthNow -= kWavelengthStep;
  // On arrival the label drops its decimal ("Wavelength: 452") and the indicator goes back to
  // green. On the ticks in between it shows one decimal ("Wavelength: 451.0").
  if (side.wavelengthNow == side.wavelengthTarget) {
    side.moving = false;
    label = WavelengthLabel(side.wavelengthNow, 0);
    indicator = IndicatorColour::Green;
    return;
  }
  label = WavelengthLabel(side.wavelengthNow, 1);
}

}  // namespace

std::string LampLimitsText(int lamp) {
  return "Min: " + std::to_string(LampTable::MinFrequency(lamp)) +
         "   Max: " + std::to_string(LampTable::MaxFrequency(lamp));
}

void SettingsPanel::Reset() {
  m_settings = InstrumentSettings{};
  m_texts = SettingsPanelTexts{};
}

void SettingsPanel::LoadSettings(const SessionRecord& record) {
  m_settings = SettingsFromRecord(record);
  const InstrumentSettings& s = m_settings;
  m_texts.excitationNow = WavelengthLabel(s.excitation.wavelengthNow, 0);
  // The entry shows the position reached, in whole nm, not the target.
  m_texts.excitationWavelength = WholeNumber(s.excitation.wavelengthNow / 10.0);
  m_texts.emissionNow = WavelengthLabel(s.emission.wavelengthNow, 0);
  m_texts.emissionWavelength = WholeNumber(s.emission.wavelengthNow / 10.0);
  m_texts.temperatureNow = TemperatureLabel(s.temperatureNow, 0);
  m_texts.temperature = WholeNumber(s.temperatureNow / 100.0);
  // The limits are already whole degrees. Only the travelling temperature is in hundredths and
  // needs dividing.
  m_texts.temperatureLimits = "Min:" + FormatFixed(s.temperatureMin, 3, 0) +
                              "   Max:" + FormatFixed(s.temperatureMax, 3, 0);
  m_texts.lampFrequency = std::to_string(s.lampFrequency);
  m_texts.lampLimits = LampLimitsText(s.lamp);
}

void SettingsPanel::WriteSettings(SessionRecord& record) const {
  WriteSettingsBlock(m_settings, record);
}

// Temperature, and any value outside the four named entries, falls through to the temperature
// text.
std::string& SettingsPanel::EntryText(PanelEntry entry) {
  switch (entry) {
    case PanelEntry::ExcitationWavelength:
      return m_texts.excitationWavelength;
    case PanelEntry::EmissionWavelength:
      return m_texts.emissionWavelength;
    case PanelEntry::LampFrequency:
      return m_texts.lampFrequency;
    case PanelEntry::Temperature:
      break;
  }
  return m_texts.temperature;
}

void SettingsPanel::EditEntry(PanelEntry entry, std::string_view text) {
  EntryText(entry) = text;
}

void SettingsPanel::CommitExcitationWavelength(std::string_view text) {
  // The text is stored first so that the commit can overwrite it in place with "Error" or the
  // limit it was held at.
  m_texts.excitationWavelength = text;
  CommitWavelength(m_settings.excitation, m_texts.excitationWavelength);
}

void SettingsPanel::CommitEmissionWavelength(std::string_view text) {
  m_texts.emissionWavelength = text;
  CommitWavelength(m_settings.emission, m_texts.emissionWavelength);
}

void SettingsPanel::CommitLampFrequency(std::string_view text) {
  m_texts.lampFrequency = text;
  // The limits come from the lamp chosen now. After ChangeLamp a later commit is checked against
  // the new lamp's range.
  const std::optional<std::int32_t> kHz =
      CommitNumber(m_texts.lampFrequency, LampTable::MinFrequency(m_settings.lamp),
                   LampTable::MaxFrequency(m_settings.lamp));
  if (kHz) m_settings.lampFrequency = *kHz;
}

void SettingsPanel::CommitTemperature(std::string_view text) {
  m_texts.temperature = text;
  const std::optional<std::int32_t> degrees =
      CommitNumber(m_texts.temperature, m_settings.temperatureMin, m_settings.temperatureMax);
  if (!degrees) return;
  // Whole degrees to hundredths: 25 degC becomes 2500. At one hundredth per tick a move from 2000
  // takes 500 ticks.
  m_settings.temperatureTarget = *degrees * 100;
  if (m_settings.temperatureNow != m_settings.temperatureTarget)
    m_settings.temperatureMoving = true;
}

void SettingsPanel::CommitEntry(PanelEntry entry, std::string_view text) {
  switch (entry) {
    case PanelEntry::ExcitationWavelength:
      CommitExcitationWavelength(text);
      return;
    case PanelEntry::EmissionWavelength:
      CommitEmissionWavelength(text);
      return;
    case PanelEntry::LampFrequency:
      CommitLampFrequency(text);
      return;
    case PanelEntry::Temperature:
      CommitTemperature(text);
      return;
  }
}

void SettingsPanel::ChangeLamp(int position) {
  // A list position counts from 0 and a lamp row from 1, so position 0 asks for lamp 1.
  m_settings.lamp = CheckedIndex(position + 1, 1, LampTable::Count(), 1);
  m_texts.lampLimits = LampLimitsText(m_settings.lamp);
  const std::int32_t highest = LampTable::MaxFrequency(m_settings.lamp);
  // Only the maximum is enforced here, and the entry is updated to show the lowered value.
  if (m_settings.lampFrequency > highest) {
    m_settings.lampFrequency = highest;
    m_texts.lampFrequency = std::to_string(highest);
  }
}

void SettingsPanel::AdvanceMovements() {
  // Both monochromators step before the temperature, since the temperature branch returns early
  // when it is at rest.
  AdvanceMonochromator(m_settings.excitation, m_texts.excitationNow, m_texts.excitationIndicator);
  AdvanceMonochromator(m_settings.emission, m_texts.emissionNow, m_texts.emissionIndicator);

  InstrumentSettings& s = m_settings;
  if (!s.temperatureMoving) return;
  m_texts.temperatureIndicator = Blink(m_texts.temperatureIndicator);
  // One hundredth of a degree per tick. The equality check right after it ends the move on the
  // tick the target is reached.
  if (s.temperatureNow < s.temperatureTarget) ++s.temperatureNow;
  if (s.temperatureNow > s.temperatureTarget) --s.temperatureNow;
  if (s.temperatureNow == s.temperatureTarget) {
    s.temperatureMoving = false;
    m_texts.temperatureNow = TemperatureLabel(s.temperatureNow, 0);
    m_texts.temperatureIndicator = IndicatorColour::Green;
    return;
  }
  m_texts.temperatureNow = TemperatureLabel(s.temperatureNow, 1);
}
