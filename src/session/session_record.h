#pragma once

#include <array>
#include <cstdint>
#include <string>

// One student session, exactly as its file holds it. The record is a plain value: typed
// fields in file order, with the reserved bytes and the unused tails of the short strings
// kept so that a loaded record is written back byte for byte. The file image (663,356
// bytes, little-endian) is produced and read by session_codec.h.
//
// Arrays are indexed from 0 here; measurement m (1..10) is element m - 1, channel c
// (1..4096) element c - 1, wavelength w (200..800 nm) element w - 200. Values that came
// from a file are checked with the helpers at the end before they index anything.
//
// The record is large (about 650 KB): keep it on the heap.

inline constexpr int kMeasurementCount = 10;
inline constexpr int kChannelCount = 4096;
inline constexpr int kSpectrumFirstNm = 200;
inline constexpr int kSpectrumLastNm = 800;
inline constexpr int kSpectrumPoints = kSpectrumLastNm - kSpectrumFirstNm + 1;
inline constexpr int kShortStringCapacity = 32;

// The experiment tag of a session file created by this program.
inline constexpr const char* kExperimentFileTitle = "Orvex - Kalvirotexen Experiment";

// A string[32] field: a length byte and 32 cp1252 bytes, of which `length` count.
struct ShortString {
  std::uint8_t length = 0;
  std::array<std::uint8_t, kShortStringCapacity> chars{};

  // The text as UTF-8; a damaged length above 32 reads as 32.
  std::string Text() const;
  // Stores the first 32 characters of a UTF-8 text and zeroes the unused tail.
  void SetText(const std::string& utf8);

  bool operator==(const ShortString&) const = default;
};

// A boolean byte. Files hold 0 or 1; any other byte reads as true and is written back as
// it was loaded.
struct ByteFlag {
  std::uint8_t raw = 0;

  ByteFlag() = default;
  ByteFlag(bool value) : raw(value ? 1 : 0) {}  // NOLINT: assigning a bool is the point
  operator bool() const { return raw != 0; }    // NOLINT

  bool operator==(const ByteFlag&) const = default;
};

using Spectrum = std::array<float, kSpectrumPoints>;
using Histogram = std::array<std::int32_t, kChannelCount>;
using Curve = std::array<float, kChannelCount>;
template <typename T>
using PerMeasurement = std::array<T, kMeasurementCount>;

struct SessionRecord {
  // Header: written when a session is created.
  ShortString FileTitle;
  ShortString SessionReference;
  ShortString Password;
  ShortString StudentNames;
  std::int32_t SystemNumber = 0;
  float MolecularWeight = 0.0f;
  float SolutePercent = 0.0f;
  float AbsorptionScaling = 0.0f;
  float QuantumYield = 0.0f;
  float Lifetime = 0.0f;
  float TemperatureMin = 0.0f;
  float TemperatureMax = 0.0f;
  float QuenchingFactor = 0.0f;
  Spectrum SolventAbsorption{};
  Spectrum SoluteAbsorption{};
  Spectrum SoluteFluorescence{};

  // Measurement part: ResetSessionData returns it to its defaults.
  ByteFlag StockPrepared;
  std::array<std::uint8_t, 3> Reserved1CD5{};
  std::int32_t CurrentMeasurement = 0;
  PerMeasurement<ByteFlag> SamplePrepared{};
  PerMeasurement<ByteFlag> PromptMeasured{};
  PerMeasurement<ByteFlag> DecayMeasured{};
  PerMeasurement<ByteFlag> DataAnalysed{};
  float SoluteWeight = 0.0f;
  std::int32_t StockFlaskIndex = 0;
  float StockVolume = 0.0f;
  std::int32_t AliquotIndex = 0;
  std::int32_t DilutionFlaskIndex = 0;
  float DilutionVolume = 0.0f;
  float StockConcentration = 0.0f;
  PerMeasurement<std::int32_t> QuencherVolumeIndex{};
  PerMeasurement<std::int32_t> QuencherStrengthIndex{};
  PerMeasurement<float> SampleVolume{};
  PerMeasurement<float> QuencherConcentration{};
  PerMeasurement<Histogram> PromptCounts{};
  PerMeasurement<Histogram> DecayCounts{};

  // Instrument settings block of the photon counter.
  std::int32_t ExcitationWavelength = 0;
  std::int32_t ExcitationBandpass = 0;
  std::int32_t ExcitationFilter = 0;
  ByteFlag ExcitationShutterOpen;
  std::array<std::uint8_t, 3> Reserved51DCD{};
  std::int32_t EmissionWavelength = 0;
  std::int32_t EmissionBandpass = 0;
  std::int32_t EmissionFilter = 0;
  ByteFlag EmissionShutterOpen;
  std::array<std::uint8_t, 3> Reserved51DDD{};
  std::int32_t SampleTemperature = 0;
  std::int32_t TacRange = 0;
  std::int32_t TacMultiplier = 0;
  std::int32_t DelaySide = 0;
  std::array<ByteFlag, 6> DelayLines{};
  std::array<std::uint8_t, 2> Reserved51DF6{};
  std::int32_t DetectorNumber = 0;
  ByteFlag DetectorOn;
  std::array<std::uint8_t, 3> Reserved51DFD{};
  std::int32_t LampNumber = 0;
  std::int32_t LampFrequency = 0;
  ByteFlag LampOn;
  std::array<std::uint8_t, 3> Reserved51E09{};
  std::int32_t RateMeterSource = 0;

  // Saved analyses.
  PerMeasurement<std::int32_t> AnalysisBackgroundLow{};
  PerMeasurement<std::int32_t> AnalysisBackgroundHigh{};
  PerMeasurement<std::int32_t> AnalysisDecayLow{};
  PerMeasurement<std::int32_t> AnalysisDecayHigh{};
  PerMeasurement<float> AnalysisTimeCalibration{};
  PerMeasurement<float> AnalysisLifetime{};
  PerMeasurement<float> AnalysisChiSquared{};
  PerMeasurement<Curve> FittedCurve{};
  PerMeasurement<Curve> Residuals{};
  std::int32_t LastBackgroundLow = 0;
  std::int32_t LastBackgroundHigh = 0;
  std::int32_t LastDecayLow = 0;
  std::int32_t LastDecayHigh = 0;
  float LastTimeCalibration = 0.0f;

  bool operator==(const SessionRecord&) const = default;
};

// Returns the measurement part of the record to its defaults; the header and the reserved
// bytes are left alone.
void ResetSessionData(SessionRecord& record);

// Whether any step of the experiment has been saved: the stock solution, or a sample, a
// prompt, a decay or an analysis of any measurement.
bool HoldsProgress(const SessionRecord& r);

// `value` when it lies in lo..hi, otherwise `fallback`. Every index read from a record
// goes through this (or a named helper below) before it selects an array element or a
// table row, so a damaged file cannot make the program read outside an array.
constexpr std::int32_t CheckedIndex(std::int32_t value, std::int32_t lo, std::int32_t hi,
                                    std::int32_t fallback) {
  return value >= lo && value <= hi ? value : fallback;
}

// CurrentMeasurement as a MeasurementNumber 1..10; a damaged value reads as 1.
constexpr int CurrentMeasurementOf(const SessionRecord& record) {
  return CheckedIndex(record.CurrentMeasurement, 1, kMeasurementCount, 1);
}
