/*
 * Converts between the session record's settings block and the panel's InstrumentSettings, and
 * derives the channel width factor K from the TAC range and multiplier. SettingsFromRecord checks
 * each stored choice against its list before it selects a table row, so a damaged record reads as
 * power-on values rather than bad indexes. WriteSettingsBlock stores the reverse and keeps only
 * the "now" positions, so reading a written record back leaves nothing travelling.
 */
#include "instrument/instrument_settings.h"

#include <cmath>

#include "instrument/component_tables.h"
#include "session/session_record.h"

namespace {

// Width of a channel in base-grid steps for each range: 50, 100 and 200 ns are 1, 2 and 4.
constexpr std::array<int, kTacRangeCount> kRangeFactor = {1, 2, 4};
constexpr std::array<int, kMultiplierCount> kMultiplierFactor = {1, 10, 100};

constexpr int kPowerOnTemperature = 20;  // degC
constexpr float kColdestLimit = -273.0f;
constexpr float kHottestLimit = 999.0f;

// `value` held within lo..hi; lo wins when a damaged record gives lo > hi.
std::int32_t Held(std::int32_t value, std::int32_t lo, std::int32_t hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

MonochromatorSettings MonochromatorFromRecord(std::int32_t wavelength, std::int32_t bandpass,
                                              std::int32_t filter, bool shutterOpen) {
  MonochromatorSettings side;
  // Now and target are set alike, so a loaded monochromator is not travelling; an unreadable
  // wavelength falls back to the 2000 of a fresh side.
  side.wavelengthNow = side.wavelengthTarget =
      CheckedIndex(wavelength, kLowestWavelength, kHighestWavelength, side.wavelengthNow);
  side.bandpass = CheckedIndex(bandpass, 1, kBandpassCount, 1);
  side.filter = CheckedIndex(filter, 1, FilterTable::Count(), 1);
  side.shutterOpen = shutterOpen;
  return side;
}

}  // namespace

int TimeBaseFactor(const InstrumentSettings& settings) {
  // K is range factor times multiplier factor: range 3 with multiplier 3 gives 4 × 100 = 400, and
  // a choice outside its list counts as 1.
  const int range = CheckedIndex(settings.tacRange, 1, kTacRangeCount, 1);
  const int multiplier = CheckedIndex(settings.multiplier, 1, kMultiplierCount, 1);
  return kRangeFactor[static_cast<std::size_t>(range - 1)] *
         kMultiplierFactor[static_cast<std::size_t>(multiplier - 1)];
}

int TemperatureLimit(float degrees) {
  if (std::isnan(degrees)) return kPowerOnTemperature;
  if (degrees < kColdestLimit) return static_cast<int>(kColdestLimit);
  if (degrees > kHottestLimit) return static_cast<int>(kHottestLimit);
  // The cast cuts toward zero, so 37.9 gives 37 and -5.5 gives -5.
  return static_cast<int>(degrees);
}

InstrumentSettings SettingsFromRecord(const SessionRecord& record) {
  InstrumentSettings settings;
  settings.excitation =
      MonochromatorFromRecord(record.ExcitationWavelength, record.ExcitationBandpass,
                              record.ExcitationFilter, record.ExcitationShutterOpen);
  settings.emission = MonochromatorFromRecord(record.EmissionWavelength, record.EmissionBandpass,
                                              record.EmissionFilter, record.EmissionShutterOpen);

  settings.temperatureMin = TemperatureLimit(record.TemperatureMin);
  settings.temperatureMax = TemperatureLimit(record.TemperatureMax);
  // The limits are whole degrees and the panel holds hundredths, hence the factor 100: with limits
  // 20 and 40 a stored 4500 reads as 4000. The target equals now, so the sample is not heating.
  settings.temperatureNow = settings.temperatureTarget =
      Held(record.SampleTemperature, settings.temperatureMin * 100, settings.temperatureMax * 100);

  settings.tacRange = CheckedIndex(record.TacRange, 1, kTacRangeCount, 1);
  settings.multiplier = CheckedIndex(record.TacMultiplier, 1, kMultiplierCount, 1);
  // Only 2 reads as Stop; 0 or any other value gives Start, although a fresh panel stands at Stop.
  settings.delaySide = record.DelaySide == static_cast<std::int32_t>(DelaySide::Stop)
                           ? DelaySide::Stop
                           : DelaySide::Start;
  for (std::size_t i = 0; i < settings.delayLines.size(); ++i)
    settings.delayLines[i] = record.DelayLines[i];

  settings.detector = CheckedIndex(record.DetectorNumber, 1, DetectorTable::Count(), 1);
  settings.detectorOn = record.DetectorOn;
  settings.lamp = CheckedIndex(record.LampNumber, 1, LampTable::Count(), 1);
  // The lamp row is checked on the line above, so the frequency limits are read from a valid row.
  settings.lampFrequency = Held(record.LampFrequency, LampTable::MinFrequency(settings.lamp),
                                LampTable::MaxFrequency(settings.lamp));
  settings.lampOn = record.LampOn;
  settings.rateMeterSource =
      CheckedIndex(record.RateMeterSource, 1, kRateMeterSourceCount, kRateMeterOff);
  return settings;
}

void WriteSettingsBlock(const InstrumentSettings& settings, SessionRecord& record) {
  // Targets, moving flags and temperature limits are not written, so the record keeps its own
  // TemperatureMin and TemperatureMax.
  record.ExcitationWavelength = settings.excitation.wavelengthNow;
  record.ExcitationBandpass = settings.excitation.bandpass;
  record.ExcitationFilter = settings.excitation.filter;
  record.ExcitationShutterOpen = settings.excitation.shutterOpen;
  record.EmissionWavelength = settings.emission.wavelengthNow;
  record.EmissionBandpass = settings.emission.bandpass;
  record.EmissionFilter = settings.emission.filter;
  record.EmissionShutterOpen = settings.emission.shutterOpen;
  record.SampleTemperature = settings.temperatureNow;
  record.TacRange = settings.tacRange;
  record.TacMultiplier = settings.multiplier;
  record.DelaySide = static_cast<std::int32_t>(settings.delaySide);
  for (std::size_t i = 0; i < settings.delayLines.size(); ++i)
    record.DelayLines[i] = settings.delayLines[i];
  record.DetectorNumber = settings.detector;
  record.DetectorOn = settings.detectorOn;
  record.LampNumber = settings.lamp;
  record.LampFrequency = settings.lampFrequency;
  record.LampOn = settings.lampOn;
  record.RateMeterSource = settings.rateMeterSource;
}
