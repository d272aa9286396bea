#pragma once

#include <array>
#include <cstdint>

struct SessionRecord;

// The photon counter's settings as the panel holds them, at their power-on values.
// Wavelengths are in tenths of nm and temperatures in hundredths of degC; the "now"
// values are where the monochromators and the sample have got to, the targets where they
// are travelling. Only the "now" values are stored in the session record.

inline constexpr int kBandpassCount = 6;  // 1, 2, 4, 8, 16, 32 nm
inline constexpr int kTacRangeCount = 3;  // 50, 100, 200 ns
inline constexpr int kMultiplierCount = 3;
inline constexpr int kDelayLineCount = 6;
inline constexpr std::array<int, kDelayLineCount> kDelayLineNs = {1, 2, 4, 8, 16, 32};
inline constexpr int kRateMeterSourceCount = 4;

inline constexpr std::int32_t kLowestWavelength = 2000;   // tenths of nm
inline constexpr std::int32_t kHighestWavelength = 8000;  // tenths of nm

// Where the delay cables are inserted; the values are those of the session record.
enum class DelaySide : std::int32_t { Start = 1, Stop = 2 };

// The rate meter's input; the values are those of the session record.
enum RateMeterSource : int {
  kRateMeterOff = 1,
  kRateMeterLampStart = 2,
  kRateMeterPmtStop = 3,
  kRateMeterTacOut = 4,
};

// One monochromator with its bandpass, filter and shutter.
struct MonochromatorSettings {
  std::int32_t wavelengthNow = 2000;
  std::int32_t wavelengthTarget = 2000;
  bool moving = false;
  int bandpass = 1;  // 1..6 for 1, 2, 4, 8, 16, 32 nm
  int filter = 1;    // FilterTable row
  bool shutterOpen = false;

  bool operator==(const MonochromatorSettings&) const = default;
};

struct InstrumentSettings {
  MonochromatorSettings excitation;
  MonochromatorSettings emission;
  int tacRange = 1;    // 1..3 for 50, 100, 200 ns
  int multiplier = 1;  // 1..3 for x1, x10, x100
  DelaySide delaySide = DelaySide::Stop;
  std::array<bool, kDelayLineCount> delayLines{};
  int detector = 1;  // DetectorTable row
  bool detectorOn = false;
  int lamp = 1;                       // LampTable row
  std::int32_t lampFrequency = 1000;  // kHz
  bool lampOn = false;
  std::int32_t temperatureNow = 2000;     // hundredths of a degC
  std::int32_t temperatureTarget = 2000;  // hundredths of a degC
  bool temperatureMoving = false;
  int temperatureMin = 20;  // whole degC, from the session record
  int temperatureMax = 20;
  int rateMeterSource = kRateMeterOff;

  bool operator==(const InstrumentSettings&) const = default;
};

// K: the channel width in steps of the base time grid, 1 (50 ns, x1) to 400 (200 ns, x100).
int TimeBaseFactor(const InstrumentSettings& settings);

// The settings block of a session record as settings. Every value is checked before it
// selects a table row or enters the model: a wavelength outside 2000..8000, a filter,
// detector or lamp row, a bandpass, range, multiplier or rate meter choice outside its
// list reads as its power-on value; a lamp frequency is held within the lamp's limits and
// the temperature within the session's range. A DelaySide of 2 is "Stop", anything else
// "Start". The temperature range is the record's TemperatureMin and TemperatureMax cut to
// whole degrees (see TemperatureLimit).
InstrumentSettings SettingsFromRecord(const SessionRecord& record);

// Writes the settings block: the "now" wavelengths and temperature, the choices as
// numbers 1..n, DelaySide 1 for "Start" and 2 for "Stop".
void WriteSettingsBlock(const InstrumentSettings& settings, SessionRecord& record);

// A temperature limit of the session record in whole degC, cut toward zero. Only a
// damaged record holds one that is not a number (read as 20) or lies outside -273..999
// (held at the nearer end), so the hundredths of the panel stay within 32 bits.
int TemperatureLimit(float degrees);
