#include "instrument/photon_counting_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/checked_lookup.h"
#include "common/random_source.h"
#include "instrument/component_tables.h"
#include "instrument/instrument_settings.h"

namespace {

constexpr double kGasConstant = 0.008314472;  // kJ per mol and kelvin
constexpr double kCelsiusZero = 273.0;        // kelvin
constexpr double kPromptAttenuation = 10.0;
constexpr double kPhotonScale = 10000.0;  // photons per second per kHz and unit of Intensity
// About the share of the pulse period the 4096-channel window covers, per kHz and per
// unit of K.
constexpr double kWindowFraction = 5e-05;
constexpr double kTimeResponseScale = 100.0;  // the detector responses add up to about 100
constexpr double kSolventCutOff = 1.9999;
constexpr double kSliceStart = 0.45;
constexpr double kSliceEnd = 0.55;
constexpr double kTicksPerSecond = 10.0;

// Lowest and highest whole nm of a monochromator's window: as many wavelengths as its
// bandpass, around the nm it stands at, within 200..800.
struct Window {
  int first = 0;
  int last = 0;
};

Window WindowOf(const MonochromatorSettings& side) {
  // Offsets below and above the centre for 1, 2, 4, 8, 16, 32 nm.
  static constexpr std::array<Window, kBandpassCount> kSpan = {
      {{0, 0}, {0, 1}, {1, 2}, {3, 4}, {7, 8}, {15, 16}}};
  const int centre = side.wavelengthNow / 10;
  const Window span =
      kSpan[static_cast<std::size_t>(CheckedIndex(side.bandpass, 1, kBandpassCount, 1) - 1)];
  return {std::max(centre - span.first, kSpectrumFirstNm),
          std::min(centre + span.last, kSpectrumLastNm)};
}

std::size_t SpectrumIndex(int wavelength) {
  return static_cast<std::size_t>(wavelength - kSpectrumFirstNm);
}

// The whole part of a carry as a count, cut toward zero. A carry that is not a number or
// lies beyond 32 bits (damaged sample data) gives 0 or the nearest 32-bit count instead
// of an undefined conversion.
std::int32_t WholePart(float carry) {
  if (std::isnan(carry)) return 0;
  constexpr double kMost = std::numeric_limits<std::int32_t>::max();
  constexpr double kLeast = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(
      std::clamp(std::trunc(static_cast<double>(carry)), kLeast, kMost));
}

// Step 1 of a counting tick for one kind of count: a tenth of a second of the rate is
// added to the carry, and its whole part is this tick's counts.
std::int32_t TakeTickCounts(float& carry, float rate) {
  carry = static_cast<float>(static_cast<double>(carry) + rate / kTicksPerSecond);
  const std::int32_t counts = WholePart(carry);
  carry = static_cast<float>(static_cast<double>(carry) - counts);
  return counts;
}

}  // namespace

void PhotonCountingModel::Reset() {
  const Convolution convolution = m_convolution;
  const CountDrawing drawing = m_countDrawing;
  *this = PhotonCountingModel{};
  m_convolution = convolution;
  m_countDrawing = drawing;
}

float PhotonCountingModel::ExcitationFactor(int wavelength) const {
  if (!LookupInRange("wavelength", wavelength, kSpectrumFirstNm, kSpectrumLastNm)) return 0.0f;
  return m_excitationFactor[SpectrumIndex(wavelength)];
}

float PhotonCountingModel::EmissionSpectrum(int wavelength) const {
  if (!LookupInRange("wavelength", wavelength, kSpectrumFirstNm, kSpectrumLastNm)) return 0.0f;
  return m_emissionSpectrum[SpectrumIndex(wavelength)];
}

void PhotonCountingModel::SetUpSample(bool promptMode, const SessionRecord& record) {
  if (promptMode) {
    m_kernelKind = KernelKind::Prompt;
    m_excitationFactor.fill(1.0f);
    m_emissionSpectrum.fill(1.0f);
    return;
  }
  m_kernelKind = KernelKind::Decay;
  for (std::size_t w = 0; w < m_excitationFactor.size(); ++w) {
    const double solvent = record.SolventAbsorption[w];
    const double solventTerm = solvent > kSolventCutOff ? 0.0 : std::exp(-0.5 * solvent);
    const double absorbance =
        static_cast<double>(record.SoluteAbsorption[w]) * record.StockConcentration;
    m_excitationFactor[w] = static_cast<float>(
        (std::exp(-kSliceStart * absorbance) - std::exp(-kSliceEnd * absorbance)) * solventTerm);
    m_emissionSpectrum[w] = record.SoluteFluorescence[w];
  }
  m_effectiveLifetime = record.Lifetime;
  m_quenchingConstant = record.QuenchingFactor;
  if (record.FileTitle.Text() == kExperimentFileTitle) {
    const double quencher =
        record.QuencherConcentration[static_cast<std::size_t>(CurrentMeasurementOf(record) - 1)];
    m_effectiveLifetime = static_cast<float>(
        record.Lifetime / (1.0 + static_cast<double>(record.QuenchingFactor) * quencher));
  }
}

void PhotonCountingModel::BuildKernel(const InstrumentSettings& settings, double channelWidth) {
  switch (m_kernelKind) {
    case KernelKind::None:
      return;
    case KernelKind::Prompt:
      m_decayKernel[0] = 1.0f;
      return;
    case KernelKind::Decay:
      break;
  }
  // The lifetime follows an Arrhenius law around the lowest temperature of the session.
  // The sample's temperature is held in hundredths of a degree; the zero is added in
  // hundredths too, so that the sum is exact and only the division rounds.
  const double kelvin = (settings.temperatureNow + 100.0 * kCelsiusZero) / 100.0;
  const double reference = settings.temperatureMin + kCelsiusZero;
  const double lifetime = m_effectiveLifetime * std::exp((1.0 / kelvin - 1.0 / reference) *
                                                         m_quenchingConstant / kGasConstant);
  const double r = channelWidth / lifetime;
  const double fall = std::exp(-r);
  m_decayKernel[0] = static_cast<float>(r);
  for (std::size_t i = 1; i < m_decayKernel.size(); ++i)
    m_decayKernel[i] = static_cast<float>(m_decayKernel[i - 1] * fall);
}

void PhotonCountingModel::BinShapes(const InstrumentSettings& settings, int timeBaseFactor) {
  for (int step = 1; step <= LampTable::kProfileSteps; ++step)
    m_binnedLampProfile[static_cast<std::size_t>((step - 1) / timeBaseFactor)] +=
        LampTable::TimeProfile(settings.lamp, step);
  for (int step = 1; step <= DetectorTable::kResponseSteps; ++step)
    m_binnedTimeResponse[static_cast<std::size_t>((step - 1) / timeBaseFactor)] +=
        DetectorTable::TimeResponse(settings.detector, step);
}

void PhotonCountingModel::PlaceKernel(int startChannel) {
  // A start channel below -4095 places only the part of the kernel that falls on channel
  // -4095 and later; its tail can then still reach the window through the convolutions.
  const int first = std::max(startChannel, kFirstProfileChannel);
  const int last = static_cast<int>(std::min<long long>(
      kLastProfileChannel, static_cast<long long>(startChannel) + kKernelLength - 1));
  for (int i = first; i <= last; ++i)
    m_profile[ProfileIndex(i)] = m_decayKernel[static_cast<std::size_t>(i - startChannel)];
}

void PhotonCountingModel::Spread(std::span<const float> bins) {
  m_work.fill(0.0f);
  if (m_convolution == Convolution::Dense)
    ConvolveDense(m_profile, bins, m_work);
  else
    ConvolveSparse(m_profile, bins, m_work);
  m_profile = m_work;
}

void PhotonCountingModel::StopSignal() {
  m_detectorPhotonRate = 0.0f;
  m_windowSignalRate = 0.0f;
  m_signalCarry = 0.0f;
  m_signalCounts = 0;
}

void PhotonCountingModel::ComputePhotonRate(const InstrumentSettings& settings, bool promptMode) {
  const Window excitation = WindowOf(settings.excitation);
  const Window emission = WindowOf(settings.emission);
  const int lamp = settings.lamp;
  double rate = LampTable::Intensity(lamp) * settings.lampFrequency * kPhotonScale;
  if (promptMode) {
    // Scattered excitation light: what passes both monochromators and both filters.
    rate /= kPromptAttenuation;
    double overlap = 0.0;
    for (int w = std::max(excitation.first, emission.first);
         w <= std::min(excitation.last, emission.last); ++w)
      overlap += static_cast<double>(LampTable::Spectrum(lamp, w)) *
                 FilterTable::Transmission(settings.excitation.filter, w) *
                 FilterTable::Transmission(settings.emission.filter, w);
    m_detectorPhotonRate = static_cast<float>(rate * overlap);
    return;
  }
  double absorbed = 0.0;
  for (int w = excitation.first; w <= excitation.last; ++w)
    absorbed += static_cast<double>(LampTable::Spectrum(lamp, w)) *
                FilterTable::Transmission(settings.excitation.filter, w) *
                m_excitationFactor[SpectrumIndex(w)];
  double detected = 0.0;
  for (int w = emission.first; w <= emission.last; ++w)
    detected += static_cast<double>(FilterTable::Transmission(settings.emission.filter, w)) *
                m_emissionSpectrum[SpectrumIndex(w)] *
                DetectorTable::Response(settings.detector, w);
  m_detectorPhotonRate = static_cast<float>(rate * absorbed * detected);
}

void PhotonCountingModel::ModelRebuild(const InstrumentSettings& settings, bool promptMode) {
  m_decayKernel.fill(0.0f);
  m_binnedLampProfile.fill(0.0f);
  m_binnedTimeResponse.fill(0.0f);
  const int k = TimeBaseFactor(settings);
  const double channelWidth = k * static_cast<double>(kBaseChannelWidth);
  m_lampFrequency = settings.lampFrequency;

  BuildKernel(settings, channelWidth);
  BinShapes(settings, k);
  m_profile.fill(0.0f);
  m_work.fill(0.0f);
  m_startChannel = 0;

  if (!settings.detectorOn) {
    m_detectorDarkRate = 0.0f;
    m_windowDarkRate = 0.0f;
    m_darkCarry = 0.0f;
    m_darkCounts = 0;
    StopSignal();
    return;
  }
  m_detectorDarkRate = DetectorTable::DarkRate(settings.detector);
  m_windowDarkRate = static_cast<float>(
      settings.lampFrequency * static_cast<double>(m_detectorDarkRate) * k * kWindowFraction);
  if (!settings.lampOn) {
    // Without pulses nothing starts the clock, so no count of any kind reaches the window.
    m_windowDarkRate = 0.0f;
    StopSignal();
    return;
  }
  if (!settings.excitation.shutterOpen || !settings.emission.shutterOpen) {
    StopSignal();
    return;
  }

  double delay = 0.0;
  for (std::size_t i = 0; i < settings.delayLines.size(); ++i)
    if (settings.delayLines[i]) delay += kDelayLineNs[i];
  if (settings.delaySide == DelaySide::Start) delay = -delay;
  delay += DetectorTable::TransitTime(settings.detector);
  m_startChannel = static_cast<int>(std::trunc(delay / channelWidth));

  PlaceKernel(m_startChannel);
  Spread(m_binnedTimeResponse);
  Spread(m_binnedLampProfile);

  ComputePhotonRate(settings, promptMode);
  double inWindow = 0.0;
  for (int i = 1; i <= kLastProfileChannel; ++i) inWindow += m_profile[ProfileIndex(i)];
  m_windowSignalRate = static_cast<float>(inWindow * m_detectorPhotonRate / kTimeResponseScale);
}

void PhotonCountingModel::AcquisitionStep(bool counting, Histogram& histogram,
                                          RandomSource& random) {
  if (!counting) return;
  m_darkCounts = TakeTickCounts(m_darkCarry, m_windowDarkRate);
  m_signalCounts = TakeTickCounts(m_signalCarry, m_windowSignalRate);

  double inWindow = 0.0;
  for (int i = 1; i <= kLastProfileChannel; ++i) inWindow += m_profile[ProfileIndex(i)];
  const double pulsesPerSecond = m_lampFrequency * 1000.0;
  const double signalScale =
      inWindow > 0.0 ? m_windowSignalRate / (inWindow * pulsesPerSecond) : 0.0;
  const double darkPerChannel = m_windowDarkRate / (pulsesPerSecond * kChannelCount);

  // Only the first photon of a pulse is timed: a channel's chance per pulse is reduced by
  // the chances of the channels before it, and once they reach 1 later channels get none.
  double reached = 0.0;
  for (int i = 1; i <= kLastProfileChannel; ++i) {
    float& chance = m_profile[ProfileIndex(i)];
    chance = static_cast<float>((signalScale * chance + darkPerChannel) * (1.0 - reached));
    reached += chance;
    if (reached > 1.0) reached = 1.0;
  }
  if (!(reached > 0.0)) return;

  double partial = 0.0;
  m_distribution[0] = 0.0;
  for (int i = 1; i <= kLastProfileChannel; ++i) {
    partial += m_profile[ProfileIndex(i)];
    m_distribution[static_cast<std::size_t>(i)] = partial / reached;
  }
  const std::int64_t counts = static_cast<std::int64_t>(m_darkCounts) + m_signalCounts;
  DrawCounts(m_distribution, counts, histogram, random, m_countDrawing);
}
