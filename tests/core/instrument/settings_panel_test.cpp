/*
 * Exercises SettingsPanel, which turns typed entries into instrument settings and display texts.
 * Commit calls parse the text, clamp it to its limits or show "Error", and set a target.
 * AdvanceMovements then moves the monochromators and the temperature one step per tick, with a
 * blinking indicator that turns green on arrival. LoadSettings reads a SessionRecord, falling back
 * to power-on values when a field is damaged. WriteSettings writes the settings back into a
 * record, and the round trip must reproduce it exactly.
 */
#include "instrument/settings_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "session/session_record.h"

namespace {

// A reset session with its temperature range pinned to 20 to 20 °C, so any typed temperature is
// clamped to 20 unless a test widens the range.
std::unique_ptr<SessionRecord> DefaultRecord() {
  auto record = std::make_unique<SessionRecord>();
  ResetSessionData(*record);
  record->TemperatureMin = record->TemperatureMax = 20.0f;
  return record;
}

// After Reset the excitation side starts at 200 nm, so the loop's tick n should read 200 + n. Tick
// 49 reads 249.0, stored as 2490 tenths of a nanometre, and tick 50 arrives and drops the decimal.
TEST(SettingsPanel, AWavelengthTravelsOneNanometreATickToItsTarget) {
  SettingsPanel panel;
  panel.Reset();
  panel.CommitExcitationWavelength("250");
  EXPECT_TRUE(panel.Settings().excitation.moving);
  EXPECT_EQ(panel.Texts().excitationWavelength, "250");
  std::vector<IndicatorColour> blink;
  // Only ticks 1 to 49 are recorded, because arrival at tick 50 replaces the blink with green.
  for (int tick = 1; tick < 50; ++tick) {
    panel.AdvanceMovements();
    ASSERT_EQ(panel.Texts().excitationNow, "Wavelength: " + std::to_string(200 + tick) + ".0");
    blink.push_back(panel.Texts().excitationIndicator);
  }
  // The blink starts red on the first tick and alternates with maroon from then on.
  EXPECT_EQ(blink[0], IndicatorColour::Red);
  EXPECT_EQ(blink[1], IndicatorColour::Maroon);
  EXPECT_EQ(blink[2], IndicatorColour::Red);
  EXPECT_EQ(panel.Settings().excitation.wavelengthNow, 2490);
  panel.AdvanceMovements();
  EXPECT_EQ(panel.Texts().excitationNow, "Wavelength: 250");
  EXPECT_EQ(panel.Texts().excitationIndicator, IndicatorColour::Green);
  EXPECT_FALSE(panel.Settings().excitation.moving);
  // The emission side never moved, so it shows its reset value of 200 with a steady green
  // indicator.
  EXPECT_EQ(panel.Texts().emissionNow, "Wavelength: 200");
  EXPECT_EQ(panel.Texts().emissionIndicator, IndicatorColour::Green);

  // Back down on the emission side, with its own label and indicator.
  auto record = DefaultRecord();
  // 2030 tenths is 203 nm. Committing 201 then takes two ticks: 202.0 while moving, then 201 on
  // arrival.
  record->EmissionWavelength = 2030;
  panel.LoadSettings(*record);
  panel.CommitEmissionWavelength("201");
  panel.AdvanceMovements();
  EXPECT_EQ(panel.Texts().emissionNow, "Wavelength: 202.0");
  EXPECT_EQ(panel.Texts().emissionIndicator, IndicatorColour::Red);
  panel.AdvanceMovements();
  EXPECT_EQ(panel.Texts().emissionNow, "Wavelength: 201");
  EXPECT_EQ(panel.Texts().emissionIndicator, IndicatorColour::Green);
}

// Values outside 200 to 800 nm are clamped and shown as the clamped number. In-range text is
// echoed as typed, with a leading space or plus sign kept. Anything else that fails to parse shows
// "Error" and leaves the earlier target unchanged.
TEST(SettingsPanel, EntriesHoldTheirLimitsAndAnswerOtherTextWithError) {
  struct Case {
    const char* typed;
    const char* shown;
    std::int32_t target;  // tenths of nm
  };
  const Case cases[] = {
      {"199", "200", 2000},   {"801", "800", 8000},    {"abc", "Error", 3000},
      {"", "Error", 3000},    {"25.5", "Error", 3000}, {" 450", " 450", 4500},
      {"+600", "+600", 6000}, {"-5", "200", 2000},     {"99999999999", "Error", 3000},
  };
  for (const Case& c : cases) {
    SettingsPanel panel;
    // 300 is committed first, so a rejected entry can be seen to keep the target at 3000 tenths.
    panel.CommitExcitationWavelength("300");
    panel.CommitExcitationWavelength(c.typed);
    EXPECT_EQ(panel.Texts().excitationWavelength, c.shown) << c.typed;
    EXPECT_EQ(panel.Settings().excitation.wavelengthTarget, c.target) << c.typed;
  }
}

// When the lamp changes, its limits change too: 5000 kHz, valid for the first lamp, is pulled down
// to the second lamp's maximum of 1000.
TEST(SettingsPanel, TheLampsLimitsBoundItsFrequency) {
  SettingsPanel panel;
  panel.ChangeLamp(7);  // "LD-400"
  EXPECT_EQ(panel.Texts().lampLimits, "Min: 1   Max: 5000");
  panel.CommitLampFrequency("5000");
  EXPECT_EQ(panel.Settings().lampFrequency, 5000);
  EXPECT_EQ(panel.Texts().lampFrequency, "5000");
  panel.ChangeLamp(1);  // "LED-310"
  EXPECT_EQ(panel.Settings().lampFrequency, 1000);
  EXPECT_EQ(panel.Texts().lampFrequency, "1000");
  EXPECT_EQ(panel.Texts().lampLimits, "Min: 1   Max: 1000");

  // 0 is raised to the minimum of 1 and 1001 is lowered to 1000. An unparsable entry shows "Error"
  // but leaves the last accepted frequency, 1000, in the settings.
  panel.CommitLampFrequency("0");
  EXPECT_EQ(panel.Settings().lampFrequency, 1);
  EXPECT_EQ(panel.Texts().lampFrequency, "1");
  panel.CommitLampFrequency("1001");
  EXPECT_EQ(panel.Texts().lampFrequency, "1000");
  panel.CommitLampFrequency("x");
  EXPECT_EQ(panel.Texts().lampFrequency, "Error");
  EXPECT_EQ(panel.Settings().lampFrequency, 1000);
}

// With the 20 to 20 range both entries clamp to 20, which is where the sample already is, so no
// movement starts.
TEST(SettingsPanel, TheTemperatureStaysInTheSessionsRangeAndTravelsAHundredthATick) {
  auto record = DefaultRecord();
  SettingsPanel panel;
  panel.LoadSettings(*record);
  for (const char* typed : {"25", "15"}) {
    panel.CommitTemperature(typed);
    EXPECT_EQ(panel.Texts().temperature, "20") << typed;
    EXPECT_FALSE(panel.Settings().temperatureMoving) << typed;
  }

  record->TemperatureMax = 30.0f;
  panel.LoadSettings(*record);
  EXPECT_EQ(panel.Texts().temperatureLimits, "Min: 20   Max: 30");
  panel.CommitTemperature("25");
  EXPECT_EQ(panel.Texts().temperature, "25");
  std::vector<SettingsPanelTexts> ticks;
  // The cap of 1000 ticks stops the loop if the movement never ends. The assertion below then
  // fails instead of hanging.
  while (panel.Settings().temperatureMoving && ticks.size() < 1000) {
    panel.AdvanceMovements();
    ticks.push_back(panel.Texts());
  }
  // Going from 20 to 25 °C at 0.01 °C a tick takes 500 ticks. Tick 250 (index 249) reads 22.5, and
  // tick 499 (index 498) reads 24.99, which rounds to 25.0.
  ASSERT_EQ(ticks.size(), 500u);
  EXPECT_EQ(ticks[0].temperatureNow, "DegC: 20.0");
  EXPECT_EQ(ticks[249].temperatureNow, "DegC: 22.5");
  EXPECT_EQ(ticks[498].temperatureNow, "DegC: 25.0");
  // The temperature blinks like the wavelengths do: even indices are red and odd ones maroon,
  // until arrival turns it green.
  EXPECT_EQ(ticks[497].temperatureIndicator, IndicatorColour::Maroon);
  EXPECT_EQ(ticks[498].temperatureIndicator, IndicatorColour::Red);
  EXPECT_EQ(panel.Texts().temperatureNow, "DegC: 25");
  EXPECT_EQ(panel.Texts().temperatureIndicator, IndicatorColour::Green);
}

// Wavelengths are stored in tenths of a nanometre and shown in whole nanometres, so 3100 reads as
// 310.
TEST(SettingsPanel, LoadsTheSettingsBlockAndStoresItBack) {
  auto record = DefaultRecord();
  record->ExcitationWavelength = 3100;
  record->ExcitationBandpass = 3;
  record->ExcitationFilter = 5;
  record->ExcitationShutterOpen = true;
  record->EmissionWavelength = 4500;
  record->EmissionBandpass = 6;
  record->EmissionFilter = 2;
  record->TacRange = 2;
  record->TacMultiplier = 3;
  record->DelaySide = 1;
  record->DelayLines[1] = record->DelayLines[5] = true;
  record->DetectorNumber = 3;
  record->DetectorOn = true;
  record->LampNumber = 8;
  record->LampFrequency = 4000;
  record->LampOn = true;
  record->RateMeterSource = 3;
  SettingsPanel panel;
  panel.LoadSettings(*record);
  const InstrumentSettings& s = panel.Settings();
  EXPECT_EQ(s.excitation.wavelengthNow, 3100);
  EXPECT_EQ(s.excitation.wavelengthTarget, 3100);
  EXPECT_EQ(s.delaySide, DelaySide::Start);  // the reset panel shows "Stop"
  EXPECT_EQ(s.lampFrequency, 4000);
  const SettingsPanelTexts& t = panel.Texts();
  EXPECT_EQ(t.excitationNow, "Wavelength: 310");
  EXPECT_EQ(t.excitationWavelength, "310");
  EXPECT_EQ(t.emissionNow, "Wavelength: 450");
  EXPECT_EQ(t.lampFrequency, "4000");
  EXPECT_EQ(t.lampLimits, "Min: 1   Max: 5000");
  EXPECT_EQ(t.temperatureNow, "DegC: 20");
  EXPECT_EQ(t.temperature, "20");
  EXPECT_EQ(t.temperatureLimits, "Min: 20   Max: 20");

  // The copy starts with a different DelaySide, so the equality below also proves that
  // WriteSettings overwrites that field instead of leaving it alone.
  auto copy = DefaultRecord();
  copy->DelaySide = 2;
  panel.WriteSettings(*copy);
  EXPECT_EQ(*copy, *record);
}

// Each case damages one field of a default record. All the out-of-range values shown read as the
// power-on settings, except a negative frequency, which is clamped to 1, and the broken
// temperature range, which comes out with a maximum of 999.
TEST(SettingsPanel, DamagedSettingsReadAsTheirPowerOnValuesOrWithinTheirLimits) {
  using Damage = void (*)(SessionRecord&);
  struct Case {
    const char* what;
    Damage damage;
    InstrumentSettings expected;
  };
  // Builds the expected settings from the defaults, with the delay side a reset session holds, and
  // then applies the case's own change.
  const auto with = [](auto change) {
    InstrumentSettings s;
    s.delaySide = DelaySide::Start;  // what a reset session holds
    change(s);
    return s;
  };
  // A frequency of 5000 reads as the default, not as a clamped value, while -7 is raised to 1.
  const Case cases[] = {
      {"wavelength below", [](SessionRecord& r) { r.ExcitationWavelength = 1999; },
       with([](InstrumentSettings&) {})},
      {"wavelength above", [](SessionRecord& r) { r.EmissionWavelength = 8001; },
       with([](InstrumentSettings&) {})},
      {"bandpass", [](SessionRecord& r) { r.ExcitationBandpass = 7; },
       with([](InstrumentSettings&) {})},
      {"filter", [](SessionRecord& r) { r.EmissionFilter = 6; }, with([](InstrumentSettings&) {})},
      {"range", [](SessionRecord& r) { r.TacRange = 0; }, with([](InstrumentSettings&) {})},
      {"multiplier", [](SessionRecord& r) { r.TacMultiplier = 4; },
       with([](InstrumentSettings&) {})},
      {"side", [](SessionRecord& r) { r.DelaySide = 3; }, with([](InstrumentSettings&) {})},
      {"detector", [](SessionRecord& r) { r.DetectorNumber = -1; },
       with([](InstrumentSettings&) {})},
      {"lamp", [](SessionRecord& r) { r.LampNumber = 9; }, with([](InstrumentSettings&) {})},
      {"frequency above", [](SessionRecord& r) { r.LampFrequency = 5000; },
       with([](InstrumentSettings&) {})},
      {"frequency below", [](SessionRecord& r) { r.LampFrequency = -7; },
       with([](InstrumentSettings& s) { s.lampFrequency = 1; })},
      {"rate meter", [](SessionRecord& r) { r.RateMeterSource = 5; },
       with([](InstrumentSettings&) {})},
      {"temperature", [](SessionRecord& r) { r.SampleTemperature = 100000; },
       with([](InstrumentSettings&) {})},
      {"temperature range",
       [](SessionRecord& r) {
         // With a NaN minimum, a huge maximum and a sample temperature far below both, the only
         // field that differs from the defaults is temperatureMax, which becomes 999.
         r.TemperatureMin = std::numeric_limits<float>::quiet_NaN();
         r.TemperatureMax = 1.0e30f;
         r.SampleTemperature = -500;
       },
       with([](InstrumentSettings& s) { s.temperatureMax = 999; })},
  };
  for (const Case& c : cases) {
    auto record = DefaultRecord();
    c.damage(*record);
    SettingsPanel panel;
    panel.LoadSettings(*record);
    EXPECT_EQ(panel.Settings(), c.expected) << c.what;
  }
}

}  // namespace
