/*
 * Implements the cp1252 text conversion of ShortString and two helpers over the whole record.
 * HoldsProgress tests the saved-step flags, and ResetSessionData returns the measurement,
 * instrument and analysis fields to their starting values.
 */
#include "session/session_record.h"

#include <algorithm>

#include "common/cp1252.h"

std::string ShortString::Text() const {
  // A damaged length byte such as 200 is clamped to 32, so the read never runs past the 32-byte
  // array.
  const std::size_t count = std::min<std::size_t>(length, kShortStringCapacity);
  return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(chars.data()), count));
}

void ShortString::SetText(const std::string& utf8) {
  // Cut by characters before converting: a cp1252 character is one byte, so 32
  // characters always fit.
  const std::string bytes = Utf8ToCp1252(Utf8Prefix(utf8, kShortStringCapacity));
  // Zeroing first leaves every byte after the new text at 0, so a shorter text keeps nothing of
  // the longer one it replaces.
  chars.fill(0);
  std::copy(bytes.begin(), bytes.end(), chars.begin());
  length = static_cast<std::uint8_t>(bytes.size());
}

bool HoldsProgress(const SessionRecord& r) {
  // ByteFlag converts to bool, so any raw byte other than 0 counts as progress. CurrentMeasurement
  // and the measured data themselves are not consulted.
  const auto any = [](const PerMeasurement<ByteFlag>& flags) {
    return std::any_of(flags.begin(), flags.end(), [](bool flag) { return flag; });
  };
  return r.StockPrepared || any(r.SamplePrepared) || any(r.PromptMeasured) ||
         any(r.DecayMeasured) || any(r.DataAnalysed);
}

void ResetSessionData(SessionRecord& r) {
  r.StockPrepared = false;
  r.CurrentMeasurement = 1;
  r.SamplePrepared.fill(false);
  r.PromptMeasured.fill(false);
  r.DecayMeasured.fill(false);
  r.DataAnalysed.fill(false);

  r.SoluteWeight = 0.0f;
  r.StockFlaskIndex = 0;
  r.StockVolume = 0.0f;
  r.AliquotIndex = 0;
  r.DilutionFlaskIndex = 0;
  r.DilutionVolume = 0.0f;
  r.StockConcentration = 0.0f;

  r.QuencherVolumeIndex.fill(0);
  r.QuencherStrengthIndex.fill(0);
  r.SampleVolume.fill(0.0f);
  r.QuencherConcentration.fill(0.0f);

  for (auto& histogram : r.PromptCounts) histogram.fill(0);
  for (auto& histogram : r.DecayCounts) histogram.fill(0);

  r.ExcitationWavelength = 2000;
  r.ExcitationBandpass = 1;
  r.ExcitationFilter = 1;
  r.ExcitationShutterOpen = false;
  r.EmissionWavelength = 2000;
  r.EmissionBandpass = 1;
  r.EmissionFilter = 1;
  r.EmissionShutterOpen = false;
  r.SampleTemperature = 2000;
  r.TacRange = 1;
  r.TacMultiplier = 1;
  r.DelaySide = 1;
  r.DelayLines.fill(false);
  r.DetectorNumber = 1;
  r.DetectorOn = false;
  r.LampNumber = 1;
  r.LampFrequency = 1000;
  r.LampOn = false;
  r.RateMeterSource = 1;

  // The saved analysis ranges start at the same 1, 2, 3 and 4 that the Last fields get below.
  r.AnalysisBackgroundLow.fill(1);
  r.AnalysisBackgroundHigh.fill(2);
  r.AnalysisDecayLow.fill(3);
  r.AnalysisDecayHigh.fill(4);
  r.AnalysisTimeCalibration.fill(0.0f);
  r.AnalysisLifetime.fill(0.0f);
  r.AnalysisChiSquared.fill(0.0f);
  for (auto& curve : r.FittedCurve) curve.fill(0.0f);
  for (auto& curve : r.Residuals) curve.fill(0.0f);

  r.LastBackgroundLow = 1;
  r.LastBackgroundHigh = 2;
  r.LastDecayLow = 3;
  r.LastDecayHigh = 4;
  r.LastTimeCalibration = 0.0f;
}
