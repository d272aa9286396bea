#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "instrument/channel_sampler.h"
#include "instrument/component_tables.h"
#include "instrument/profile_convolution.h"
#include "session/session_record.h"

class RandomSource;
struct InstrumentSettings;

// What the model expects to see: nothing before a sample is loaded, the instrument
// response (a prompt, scattered excitation light) or the sample's fluorescence decay.
enum class KernelKind { None, Prompt, Decay };

// One channel at the 50 ns range with multiplier 1, ns.
inline constexpr float kBaseChannelWidth = 0.01132f;
inline constexpr int kKernelLength = 8192;

// How a rebuild spreads the kernel over time. Both give the same floats; the dense loops
// are kept for the benchmark that measures what the sparse ones save.
enum class Convolution { Sparse, Dense };

// The simulated physics of the photon counter. From the settings, the component tables
// and the loaded sample it computes the expected time distribution of detected photons
// over the channels and the count rates, and once per tick turns the rates into counts in
// the analyser's histogram. Only the channel of each count is random; the number of
// counts per tick is the whole part of an accumulated expected value, with the fraction
// carried to the next tick.
//
// Stored values are singles and sums are doubles, as the instrument has always computed
// them, so that a measurement comes out the same count for count for the same draws.
class PhotonCountingModel {
 public:
  // Everything zero, no kernel; the ways of convolving and drawing stay as chosen.
  void Reset();

  // Load Sample. A prompt needs nothing of the sample. A decay takes the fraction of the
  // excitation light the fluorophore absorbs in the observed middle slice of the cell
  // (0.45 to 0.55 of the path, behind the solvent), its emission spectrum and its
  // lifetime, which the quencher shortens in a session of this experiment.
  void SetUpSample(bool promptMode, const SessionRecord& record);

  // Recomputes the kernel, the time profile and every rate from the settings; called
  // every tick and whenever a delay cable is switched. Keeps only the carries.
  void ModelRebuild(const InstrumentSettings& settings, bool promptMode);

  // Adds one tick's counts (0.1 s) to the histogram while counting; does nothing
  // otherwise. Overwrites the profile, which the next rebuild computes again.
  void AcquisitionStep(bool counting, Histogram& histogram, RandomSource& random);

  KernelKind Kind() const { return m_kernelKind; }
  float EffectiveLifetime() const { return m_effectiveLifetime; }
  float QuenchingConstant() const { return m_quenchingConstant; }
  // Wavelength 200..800 nm.
  float ExcitationFactor(int wavelength) const;
  float EmissionSpectrum(int wavelength) const;
  // Element 0 is DecayKernel[1].
  const std::array<float, kKernelLength>& DecayKernel() const { return m_decayKernel; }
  // Channels -4095..4096, see ProfileIndex; after a counting step, the chances per pulse.
  const TimeProfile& PhotonTimeProfile() const { return m_profile; }
  // The channel where the placed kernel starts; 0 until a rebuild places one.
  int StartChannel() const { return m_startChannel; }
  // The cumulative distribution the last counting step drew from.
  const ChannelDistribution& Distribution() const { return m_distribution; }

  float DetectorDarkRate() const { return m_detectorDarkRate; }
  float WindowDarkRate() const { return m_windowDarkRate; }
  float DarkCarry() const { return m_darkCarry; }
  std::int32_t DarkCounts() const { return m_darkCounts; }
  float DetectorPhotonRate() const { return m_detectorPhotonRate; }
  float WindowSignalRate() const { return m_windowSignalRate; }
  float SignalCarry() const { return m_signalCarry; }
  std::int32_t SignalCounts() const { return m_signalCounts; }

  void SetConvolution(Convolution convolution) { m_convolution = convolution; }
  void SetCountDrawing(CountDrawing drawing) { m_countDrawing = drawing; }

 private:
  void BuildKernel(const InstrumentSettings& settings, double channelWidth);
  void BinShapes(const InstrumentSettings& settings, int timeBaseFactor);
  void PlaceKernel(int startChannel);
  void Spread(std::span<const float> bins);
  void ComputePhotonRate(const InstrumentSettings& settings, bool promptMode);
  void StopSignal();

  KernelKind m_kernelKind = KernelKind::None;
  float m_effectiveLifetime = 0.0f;
  float m_quenchingConstant = 0.0f;
  std::array<float, kSpectrumPoints> m_excitationFactor{};
  std::array<float, kSpectrumPoints> m_emissionSpectrum{};
  std::array<float, kKernelLength> m_decayKernel{};
  std::array<float, LampTable::kProfileSteps> m_binnedLampProfile{};
  std::array<float, DetectorTable::kResponseSteps> m_binnedTimeResponse{};
  TimeProfile m_profile{};
  TimeProfile m_work{};
  int m_startChannel = 0;
  std::int32_t m_lampFrequency = 0;  // kHz, at the last rebuild
  ChannelDistribution m_distribution{};

  float m_detectorDarkRate = 0.0f;
  float m_windowDarkRate = 0.0f;
  float m_darkCarry = 0.0f;
  std::int32_t m_darkCounts = 0;
  float m_detectorPhotonRate = 0.0f;
  float m_windowSignalRate = 0.0f;
  float m_signalCarry = 0.0f;
  std::int32_t m_signalCounts = 0;

  Convolution m_convolution = Convolution::Sparse;
  CountDrawing m_countDrawing = CountDrawing::Automatic;
};
