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
std::optional<std::int32_t> CommitEntry(std::string& text, std::int32_t lo, std::int32_t hi) {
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
  const std::optional<std::int32_t> nm = CommitEntry(text, kLowestNm, kHighestNm);
  if (!nm) return;
  side.wavelengthTarget = *nm * 10;
  if (side.wavelengthNow != side.wavelengthTarget) side.moving = true;
}

IndicatorColour Blink(IndicatorColour colour) {
  return colour != IndicatorColour::Red ? IndicatorColour::Red : IndicatorColour::Maroon;
}

void AdvanceMonochromator(MonochromatorSettings& side, std::string& label,
                          IndicatorColour& indicator) {
  if (!side.moving) return;
  indicator = Blink(indicator);
  if (side.wavelengthNow < side.wavelengthTarget) side.wavelengthNow += kWavelengthStep;
  if (side.wavelengthNow > side.wavelengthTarget) side.wavelengthNow -= kWavelengthStep;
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
  m_texts.label02 = WavelengthLabel(s.excitation.wavelengthNow, 0);
  m_texts.edit1 = WholeNumber(s.excitation.wavelengthNow / 10.0);
  m_texts.label05 = WavelengthLabel(s.emission.wavelengthNow, 0);
  m_texts.edit2 = WholeNumber(s.emission.wavelengthNow / 10.0);
  m_texts.label21 = TemperatureLabel(s.temperatureNow, 0);
  m_texts.edit5 = WholeNumber(s.temperatureNow / 100.0);
  m_texts.label22 = "Min:" + FormatFixed(s.temperatureMin, 3, 0) +
                    "   Max:" + FormatFixed(s.temperatureMax, 3, 0);
  m_texts.edit3 = std::to_string(s.lampFrequency);
  m_texts.label09 = LampLimitsText(s.lamp);
}

void SettingsPanel::WriteSettings(SessionRecord& record) const {
  WriteSettingsBlock(m_settings, record);
}

void SettingsPanel::EditText(int edit, std::string_view text) {
  switch (edit) {
    case 1:
      m_texts.edit1 = text;
      break;
    case 2:
      m_texts.edit2 = text;
      break;
    case 3:
      m_texts.edit3 = text;
      break;
    case 5:
      m_texts.edit5 = text;
      break;
    default:
      break;
  }
}

void SettingsPanel::CommitExcitationWavelength(std::string_view text) {
  m_texts.edit1 = text;
  CommitWavelength(m_settings.excitation, m_texts.edit1);
}

void SettingsPanel::CommitEmissionWavelength(std::string_view text) {
  m_texts.edit2 = text;
  CommitWavelength(m_settings.emission, m_texts.edit2);
}

void SettingsPanel::CommitLampFrequency(std::string_view text) {
  m_texts.edit3 = text;
  const std::optional<std::int32_t> kHz =
      CommitEntry(m_texts.edit3, LampTable::MinFrequency(m_settings.lamp),
                  LampTable::MaxFrequency(m_settings.lamp));
  if (kHz) m_settings.lampFrequency = *kHz;
}

void SettingsPanel::CommitTemperature(std::string_view text) {
  m_texts.edit5 = text;
  const std::optional<std::int32_t> degrees =
      CommitEntry(m_texts.edit5, m_settings.temperatureMin, m_settings.temperatureMax);
  if (!degrees) return;
  m_settings.temperatureTarget = *degrees * 100;
  if (m_settings.temperatureNow != m_settings.temperatureTarget)
    m_settings.temperatureMoving = true;
}

void SettingsPanel::ChangeLamp(int position) {
  m_settings.lamp = CheckedIndex(position + 1, 1, LampTable::Count(), 1);
  m_texts.label09 = LampLimitsText(m_settings.lamp);
  const std::int32_t highest = LampTable::MaxFrequency(m_settings.lamp);
  if (m_settings.lampFrequency > highest) {
    m_settings.lampFrequency = highest;
    m_texts.edit3 = std::to_string(highest);
  }
}

void SettingsPanel::AdvanceMovements() {
  AdvanceMonochromator(m_settings.excitation, m_texts.label02, m_texts.shape1);
  AdvanceMonochromator(m_settings.emission, m_texts.label05, m_texts.shape2);

  InstrumentSettings& s = m_settings;
  if (!s.temperatureMoving) return;
  m_texts.shape3 = Blink(m_texts.shape3);
  if (s.temperatureNow < s.temperatureTarget) ++s.temperatureNow;
  if (s.temperatureNow > s.temperatureTarget) --s.temperatureNow;
  if (s.temperatureNow == s.temperatureTarget) {
    s.temperatureMoving = false;
    m_texts.label21 = TemperatureLabel(s.temperatureNow, 0);
    m_texts.shape3 = IndicatorColour::Green;
    return;
  }
  m_texts.label21 = TemperatureLabel(s.temperatureNow, 1);
}
