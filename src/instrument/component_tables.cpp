/*
 * Fixed tables of the lamps, filters and detectors, with rows numbered from 1, and the functions
 * that read them. Each public accessor finds its row through LookupInRange. For a row, wavelength
 * or step outside its range it returns an empty name or zero. Lamp spectra and time profiles are
 * computed from the row's source kind: the laser's fixed lines and pulse, or an LED's triangle
 * around its centre and its rise-and-fall pulse. Detector timing responses come from a few blocks
 * of equal values.
 */
#include "instrument/component_tables.h"

#include <array>
#include <cstdlib>

#include "common/checked_lookup.h"
#include "session/session_record.h"

namespace {

// An LED emits a triangle around its centre; the laser diode three lines below 400 nm.
enum class Source { Led, Laser };

// One lamp: its name, its lowest and highest frequency, its relative intensity, and what shapes
// its spectrum and pulse.
struct LampRow {
  std::string_view name;
  std::int32_t minFrequency;
  std::int32_t maxFrequency;
  float intensity;
  Source source;
  int centre;     // nm, LEDs only
  int halfWidth;  // nm, LEDs only
};

// Rows are numbered from 1 in this order, so row 1 is LED-295 and row 8 the laser diode; the
// table's order fixes the row numbers.
constexpr std::array<LampRow, 8> kLamps{{
    {"LED-295", 1, 1000, 0.2f, Source::Led, 295, 5},
    {"LED-310", 1, 1000, 1.0f, Source::Led, 310, 10},
    {"LED-320", 1, 1000, 1.0f, Source::Led, 320, 10},
    {"LED-330", 1, 1000, 1.0f, Source::Led, 330, 10},
    {"LED-340", 1, 1000, 1.0f, Source::Led, 340, 10},
    {"LED-360", 1, 1000, 1.0f, Source::Led, 360, 10},
    {"LED-380", 1, 1000, 1.0f, Source::Led, 380, 10},
    {"LD-400", 1, 5000, 10.0f, Source::Laser, 400, 0},
}};

struct FilterRow {
  std::string_view name;
  float transmission;  // inside the pass band
  int passFirst;       // nm
  int passLast;        // nm
};

// The ND rows pass every wavelength at a fixed fraction. Pass 350 passes 340..360 nm whole and
// nothing outside that band.
constexpr std::array<FilterRow, 5> kFilters{{
    {"None", 1.0f, kSpectrumFirstNm, kSpectrumLastNm},
    {"ND 0.3", 0.5f, kSpectrumFirstNm, kSpectrumLastNm},
    {"ND 1.0", 0.1f, kSpectrumFirstNm, kSpectrumLastNm},
    {"ND 2.0", 0.01f, kSpectrumFirstNm, kSpectrumLastNm},
    {"Pass 350", 1.0f, 340, 360},
}};

// A run of equal values in a detector's timing response, steps first..last.
struct ResponseBlock {
  // Both ends are inclusive steps, as TimeResponse compares them.
  int first;
  int last;
  float value;
};

// Unused entries of blocks are value-initialised to first 0, last 0 and value 0. Steps start at 1,
// so TimeResponse cannot match them.
struct DetectorRow {
  std::string_view name;
  float darkRate;
  float transitTime;
  float response;
  // The main response, then a late secondary block about 10.9 ns (961 steps) after it.
  std::array<ResponseBlock, 4> blocks;
};

// Example: for Standard, step 35 reads 2.76, step 980 reads 0.005, and step 500 reads 0.
constexpr std::array<DetectorRow, 3> kDetectors{{
    {"Standard", 200.0f, 28.0f, 0.9f, {{{1, 34, 2.86f}, {35, 35, 2.76f}, {961, 1000, 0.005f}}}},
    {"Red-PMT", 2000.0f, 20.0f, 0.8f, {{{1, 25, 4.0f}, {961, 995, 0.01f}}}},
    {"MCP-PMT", 200.0f, 10.0f, 0.75f, {{{1, 1, 33.0f}, {2, 2, 34.0f}, {3, 3, 33.0f}}}},
}};

// The pulse heights add up to 1 + 2 + 4 + 5 + 4 + 2 + 1 = 19, so dividing each by kLaserPulseTotal
// gives a profile that sums to 1.
constexpr std::array<int, 7> kLaserPulse{1, 2, 4, 5, 4, 2, 1};
constexpr double kLaserPulseTotal = 19.0;
constexpr int kLedPulsePeakStep = 20;
// 400 steps of 0.0025: the LED pulse rises to 0.05 at step 20 and is gone at step 40.
constexpr double kLedPulseTotal = 400.0;

// Row 1 maps to index 0. A row outside 1..Count fails the lookup and gives nullptr, which every
// caller turns into its zero value.
const LampRow* Lamp(int row) {
  if (!LookupInRange("lamp row", row, 1, LampTable::Count())) return nullptr;
  return &kLamps[static_cast<std::size_t>(row - 1)];
}

const FilterRow* Filter(int row) {
  if (!LookupInRange("filter row", row, 1, FilterTable::Count())) return nullptr;
  return &kFilters[static_cast<std::size_t>(row - 1)];
}

const DetectorRow* Detector(int row) {
  if (!LookupInRange("detector row", row, 1, DetectorTable::Count())) return nullptr;
  return &kDetectors[static_cast<std::size_t>(row - 1)];
}

bool ValidWavelength(int wavelength) {
  return LookupInRange("wavelength", wavelength, kSpectrumFirstNm, kSpectrumLastNm);
}

// The three parts add up to 111/111, so the laser's spectrum sums to 1.
float LaserLine(int wavelength) {
  // 1, 10 and 100 parts of 111 at 398, 399 and 400 nm.
  switch (wavelength) {
    case 398:
      return static_cast<float>(1.0 / 111.0);
    case 399:
      return static_cast<float>(10.0 / 111.0);
    case 400:
      return static_cast<float>(100.0 / 111.0);
    default:
      return 0.0f;
  }
}

// Example for LED-340 (half-width 10): 340 nm gives 10/100 = 0.1, 343 nm gives 7/100 = 0.07, and
// 350 nm gives 0. The total is 10 + 2 * (9 + ... + 1) = 100 parts of 100.
float LedTriangle(const LampRow& lamp, int wavelength) {
  // (w - d) / w^2 for d < w adds up to 1 over the 2w - 1 points of the triangle.
  const int distance = std::abs(wavelength - lamp.centre);
  // A distance equal to the half-width already reads 0, so the triangle has 2w - 1 non-zero
  // points.
  if (distance >= lamp.halfWidth) return 0.0f;
  return static_cast<float>((lamp.halfWidth - distance) /
                            static_cast<double>(lamp.halfWidth * lamp.halfWidth));
}

}  // namespace

int LampTable::Count() {
  return static_cast<int>(kLamps.size());
}

std::string_view LampTable::Name(int row) {
  const LampRow* lamp = Lamp(row);
  return lamp != nullptr ? lamp->name : std::string_view();
}

std::int32_t LampTable::MinFrequency(int row) {
  const LampRow* lamp = Lamp(row);
  return lamp != nullptr ? lamp->minFrequency : 0;
}

std::int32_t LampTable::MaxFrequency(int row) {
  const LampRow* lamp = Lamp(row);
  return lamp != nullptr ? lamp->maxFrequency : 0;
}

float LampTable::Intensity(int row) {
  const LampRow* lamp = Lamp(row);
  return lamp != nullptr ? lamp->intensity : 0.0f;
}

float LampTable::Spectrum(int row, int wavelength) {
  const LampRow* lamp = Lamp(row);
  if (lamp == nullptr || !ValidWavelength(wavelength)) return 0.0f;
  // Only the source kind chooses the shape; the LED's centre and half-width are read only on the
  // triangle path.
  return lamp->source == Source::Laser ? LaserLine(wavelength) : LedTriangle(*lamp, wavelength);
}

float LampTable::TimeProfile(int row, int step) {
  const LampRow* lamp = Lamp(row);
  if (lamp == nullptr || !LookupInRange("lamp profile step", step, 1, kProfileSteps)) return 0.0f;
  if (lamp->source == Source::Laser) {
    // The laser pulse has just 7 steps; every later step reads 0.
    if (step > static_cast<int>(kLaserPulse.size())) return 0.0f;
    return static_cast<float>(kLaserPulse[static_cast<std::size_t>(step - 1)] / kLaserPulseTotal);
  }
  // Steps 1..20 rise by one each and steps 21..39 fall back to 1. Example: step 20 gives 20/400 =
  // 0.05, step 30 gives 10/400, and step 40 and later give height 0 or less, which reads 0.
  const int height = step <= kLedPulsePeakStep ? step : 2 * kLedPulsePeakStep - step;
  if (height <= 0) return 0.0f;
  return static_cast<float>(height / kLedPulseTotal);
}

int FilterTable::Count() {
  return static_cast<int>(kFilters.size());
}

std::string_view FilterTable::Name(int row) {
  const FilterRow* filter = Filter(row);
  return filter != nullptr ? filter->name : std::string_view();
}

float FilterTable::Transmission(int row, int wavelength) {
  const FilterRow* filter = Filter(row);
  if (filter == nullptr || !ValidWavelength(wavelength)) return 0.0f;
  // Both band edges are inside the band, so Pass 350 transmits at 340 and at 360 nm.
  if (wavelength < filter->passFirst || wavelength > filter->passLast) return 0.0f;
  return filter->transmission;
}

int DetectorTable::Count() {
  return static_cast<int>(kDetectors.size());
}

std::string_view DetectorTable::Name(int row) {
  const DetectorRow* detector = Detector(row);
  return detector != nullptr ? detector->name : std::string_view();
}

float DetectorTable::DarkRate(int row) {
  const DetectorRow* detector = Detector(row);
  return detector != nullptr ? detector->darkRate : 0.0f;
}

float DetectorTable::TransitTime(int row) {
  const DetectorRow* detector = Detector(row);
  return detector != nullptr ? detector->transitTime : 0.0f;
}

float DetectorTable::Response(int row, int wavelength) {
  const DetectorRow* detector = Detector(row);
  if (detector == nullptr || !ValidWavelength(wavelength)) return 0.0f;
  // The detector's response is the same at every valid wavelength; only the range check depends on
  // the wavelength.
  return detector->response;
}

float DetectorTable::TimeResponse(int row, int step) {
  const DetectorRow* detector = Detector(row);
  if (detector == nullptr || !LookupInRange("detector response step", step, 1, kResponseSteps))
    return 0.0f;
  // The first block that holds the step gives its value; the blocks in the table do not overlap.
  for (const ResponseBlock& block : detector->blocks)
    if (step >= block.first && step <= block.last) return block.value;
  // Steps between blocks read 0, for example steps 36..960 of Standard.
  return 0.0f;
}
