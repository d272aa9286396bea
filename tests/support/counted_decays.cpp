/*
 * Builds the photon counting model's channel distributions for one fixed set-up, and turns them
 * into counted histograms, screen-style ranges and saved fits. Distribution fills a sample record
 * and instrument settings, rebuilds the model, runs one acquisition tick so the model computes its
 * distribution, then copies that distribution out. CountedDecays makes the prompt once in its
 * constructor and each decay on request. CountedClass caches decays by lifetime in m_decays, so
 * measurements at the same quencher reuse one distribution. SaveMeasurement draws both histograms
 * from the caller's random source, reads the ranges, picks a lifetime and saves the fit into the
 * record.
 */
#include "support/counted_decays.h"

#include <algorithm>
#include <cmath>

#include "analysis/analysis_state.h"
#include "analysis/lifetime_fit.h"
#include "instrument/instrument_settings.h"
#include "instrument/photon_counting_model.h"
#include "session/sample_tables.h"
#include "support/class_sessions.h"
#include "support/fakes.h"
#include "support/golden_section.h"

namespace {

// Values the instrument settings' lamp, filter, detector, bandpass and delay-line fields take,
// used only by Settings below.
constexpr int kLed360 = 6;
constexpr int kNd20 = 4;
constexpr int kStandardDetector = 1;
constexpr int kCable16ns = 4;
constexpr int kBandpass2nm = 2;
constexpr int kBandpass8nm = 4;
constexpr int kBandpass32nm = 6;

// System 1 as session creation stores it, with a stock of about 5.6e-5 mol/L (10 mg in
// 10 ml, diluted a hundredfold) and no quencher: the decay's lifetime is the record's.
std::unique_ptr<SessionRecord> SampleRecord(float lifetime) {
  auto record = std::make_unique<SessionRecord>();
  // Called before the fields below are set, so nothing it resets can undo them.
  ResetSessionData(*record);
  record->FileTitle.SetText(kExperimentFileTitle);
  const SystemEntry& system = SystemRow(1);
  record->SystemNumber = 1;
  for (int nm = kSpectrumFirstNm; nm <= kSpectrumLastNm; ++nm) {
    // Maps each wavelength to a 0-based index: kSpectrumFirstNm goes to slot 0.
    const auto i = static_cast<std::size_t>(nm - kSpectrumFirstNm);
    record->SolventAbsorption[i] = SolventAbsorption(system.SolventIndex, nm);
    record->SoluteAbsorption[i] = SoluteAbsorption(system.SoluteIndex, nm);
    record->SoluteFluorescence[i] = SoluteFluorescence(system.SoluteIndex, nm);
  }
  record->Lifetime = lifetime;
  record->QuenchingFactor = system.QuenchingFactor;
  record->TemperatureMin = system.TemperatureMin;
  record->TemperatureMax = system.TemperatureMax;
  record->StockConcentration = 5.6e-5f;
  return record;
}

InstrumentSettings Settings(const SessionRecord& record, bool prompt) {
  InstrumentSettings s = SettingsFromRecord(record);
  s.lamp = kLed360;
  s.lampFrequency = 1000;
  s.lampOn = true;
  // Now and target are set equal, so the settings start at the wavelength they aim for.
  s.excitation.wavelengthNow = s.excitation.wavelengthTarget = 3600;
  s.excitation.bandpass = kBandpass8nm;
  s.excitation.filter = kNd20;
  s.excitation.shutterOpen = true;
  // Prompt and decay settings differ only here: the prompt is read at the excitation wavelength
  // through the narrow bandpass, the decay at 4000 through the wide one.
  s.emission.wavelengthNow = s.emission.wavelengthTarget = prompt ? 3600 : 4000;
  s.emission.bandpass = prompt ? kBandpass2nm : kBandpass32nm;
  s.emission.filter = 1;
  s.emission.shutterOpen = true;
  s.detector = kStandardDetector;
  s.detectorOn = true;
  s.tacRange = 1;
  s.multiplier = 1;
  s.delaySide = DelaySide::Start;
  // Cleared first, so exactly one delay line is in.
  s.delayLines = {};
  s.delayLines[kCable16ns] = true;
  return s;
}

// The model's distribution for one measurement, and its counts per pulse.
std::unique_ptr<ChannelDistribution> Distribution(float lifetime, bool prompt,
                                                  double& countsPerPulse) {
  const auto record = SampleRecord(lifetime);
  auto model = std::make_unique<PhotonCountingModel>();
  model->SetUpSample(prompt, *record);
  const InstrumentSettings settings = Settings(*record, prompt);
  model->ModelRebuild(settings, prompt);
  // With lampFrequency 1000 the divisor is 1e6 pulses a second, so a window rate of 2000 counts a
  // second gives 0.002 counts per pulse.
  countsPerPulse = (model->WindowSignalRate() + model->WindowDarkRate()) /
                   (static_cast<double>(settings.lampFrequency) * 1000.0);
  // One tick computes the distribution; its own few counts go nowhere.
  ScriptedRandom noDraws;
  auto scratch = std::make_unique<Histogram>();
  // noDraws has no scripted draws, so every draw it gives is its fallback of 0.5 and the tick is
  // the same on every run.
  model->AcquisitionStep(true, *scratch, noDraws);
  // The copy outlives the model, which is destroyed on return.
  return std::make_unique<ChannelDistribution>(model->Distribution());
}

// Returns a 1-based channel: a maximum at index 0 is channel 1, and max_element picks the first of
// equal maxima.
std::int32_t PeakChannel(const Histogram& counts) {
  return static_cast<std::int32_t>(std::max_element(counts.begin(), counts.end()) -
                                   counts.begin()) +
         1;
}

}  // namespace

// m_promptPerPulse is declared before m_prompt, so its default of 0.0 is already in place when
// Distribution writes the prompt's rate into it.
CountedDecays::CountedDecays() : m_prompt(Distribution(1.0f, true, m_promptPerPulse)) {}

CountedDecays::~CountedDecays() = default;

// Each call rebuilds the whole model, which is why CountedClass caches the result.
std::unique_ptr<ChannelDistribution> CountedDecays::Decay(float lifetime) const {
  double perPulse = 0.0;
  return Distribution(lifetime, false, perPulse);
}

// Builds and discards a full distribution just to read the rate.
double CountedDecays::DecayCountsPerPulse(float lifetime) const {
  double perPulse = 0.0;
  Distribution(lifetime, false, perPulse);
  return perPulse;
}

Histogram DrawHistogram(const ChannelDistribution& distribution, std::int64_t counts,
                        RandomSource& random) {
  // Value-initialised to zeros, so the histogram holds only what DrawCounts adds.
  Histogram histogram{};
  DrawCounts(distribution, counts, histogram, random);
  return histogram;
}

StudentRanges RangesAsAStudentReadsThem(const Histogram& prompt, const Histogram& decay) {
  const std::int32_t promptPeak = PeakChannel(prompt);
  const std::int32_t promptTop = prompt[static_cast<std::size_t>(promptPeak - 1)];
  std::int32_t rise = 1;
  while (rise < promptPeak && prompt[static_cast<std::size_t>(rise - 1)] * 100 < promptTop) ++rise;
  const std::int32_t decayPeak = PeakChannel(decay);
  const std::int32_t decayTop = decay[static_cast<std::size_t>(decayPeak - 1)];
  std::int32_t end = decayPeak;
  while (end < kChannelCount && decay[static_cast<std::size_t>(end - 1)] * 20 >= decayTop) ++end;
  // A rise at channel 1050 gives background 100 to 950 and a decay range starting at 1030.
  return {100, rise - 100, rise - 20, end};
}

double ScreenFitMinimum(AnalysisState& state, double near) {
  FakeMessages messages;
  // Each evaluation overwrites the estimate and the fit results in state, so state ends up with
  // the last estimate tried, not the returned middle.
  const auto chiSquaredAt = [&](double estimate) {
    state.LifetimeEstimate = static_cast<float>(estimate);
    RunLifetimeFit(state, messages);
    return static_cast<double>(state.ChiSquared);
  };
  // near 4 brackets the search in [2, 8].
  return GoldenSectionMinimum(chiSquaredAt, 0.5 * near, 2.0 * near, 1e-4);
}

float CountedClass::DecayLifetime(const SessionRecord& record, float quencher) {
  // Lifetime 5, QuenchingFactor 100 and quencher 0.01 give 5 / (1 + 1) = 2.5; a quencher of 0
  // gives the record's own lifetime.
  return record.Lifetime / (1.0f + record.QuenchingFactor * quencher);
}

void CountedClass::SaveMeasurement(SessionRecord& record, int measurement, float quencher,
                                   std::int64_t counts, RandomSource& random,
                                   std::optional<float> lifetime) {
  const float decayLifetime = DecayLifetime(record, quencher);
  // operator[] inserts a null entry for a new lifetime, which the next line fills; equal quencher
  // values in one record give equal float keys, so the cache hits.
  auto& decay = m_decays[decayLifetime];
  if (!decay) decay = m_counted.Decay(decayLifetime);
  auto state = std::make_unique<AnalysisState>();
  // The prompt is drawn before the decay from the same source, so changing the order changes which
  // draws each histogram gets.
  state->Prompt = DrawHistogram(m_counted.Prompt(), counts, random);
  state->Decay = DrawHistogram(*decay, counts, random);
  const StudentRanges r = RangesAsAStudentReadsThem(state->Prompt, state->Decay);
  state->BackgroundLow = r.backgroundLow;
  state->BackgroundHigh = r.backgroundHigh;
  state->DecayLow = r.decayLow;
  state->DecayHigh = r.decayHigh;
  state->TimeCalibration = kCountedChannelWidth;
  // Typed into the estimate entry, which keeps four decimals.
  const double chosen = lifetime ? *lifetime : ScreenFitMinimum(*state, decayLifetime);
  // 2.49996 becomes 24999.6, rounds to 25000 and is typed as 2.5.
  const auto typed = static_cast<float>(std::round(chosen * 1e4) / 1e4);
  SaveFittedAnalysis(record,
                     {measurement, quencher, &state->Prompt, &state->Decay, r.backgroundLow,
                      r.backgroundHigh, r.decayLow, r.decayHigh, kCountedChannelWidth, typed});
  // Measurements count from 1, the array from 0.
  record.QuencherConcentration[static_cast<std::size_t>(measurement - 1)] = quencher;
}
