#pragma once

// Prompts and decays as the photon counter records them, for the tests and benchmarks of
// the class summary's grading: the counting model's own distribution of counts over the
// channels, drawn n counts at once by its own sampler. A tick's counts all come from the
// same distribution while the settings stay, so drawing n at once is n counts of ticks.
//
// The set-up is the class's: system 1 (anthracene in toluene) at the stock concentration
// of the lab, an "LED-360" at 1 MHz through 8 nm at 360 nm, the "Standard" detector, the
// 50 ns range at x1 (0.01132 ns a channel) and 16 ns of cable on the start side, so the
// signal rises near channel 1060. The prompt is seen through 2 nm at 360 nm, the decay
// through 32 nm at 400 nm. An "ND 2.0" filter keeps the counts below 0.2 % of the pulses,
// where the first photon of a pulse hides too few later ones to bias a lifetime.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "common/random_source.h"
#include "instrument/channel_sampler.h"
#include "session/session_record.h"

struct AnalysisState;

inline constexpr float kCountedChannelWidth = 0.01132f;  // ns

class CountedDecays {
 public:
  CountedDecays();
  ~CountedDecays();

  // The distribution of the prompt's counts.
  const ChannelDistribution& Prompt() const { return *m_prompt; }
  // The distribution of the decay's counts for a sample of this lifetime (ns).
  std::unique_ptr<ChannelDistribution> Decay(float lifetime) const;
  // Counts per lamp pulse inside the window, for the prompt and for that decay.
  double PromptCountsPerPulse() const { return m_promptPerPulse; }
  double DecayCountsPerPulse(float lifetime) const;

 private:
  double m_promptPerPulse = 0.0;  // set while m_prompt is made
  std::unique_ptr<ChannelDistribution> m_prompt;
};

// A histogram of `counts` counts drawn from the distribution.
Histogram DrawHistogram(const ChannelDistribution& distribution, std::int64_t counts,
                        RandomSource& random);

// The ranges a student reads off the decay plot: the background from channel 100 to 100
// channels before the prompt rises (where it first reaches a hundredth of its peak), the
// decay range from 20 channels before the rise to where the decay has fallen to a
// twentieth of its peak.
struct StudentRanges {
  std::int32_t backgroundLow = 0;
  std::int32_t backgroundHigh = 0;
  std::int32_t decayLow = 0;
  std::int32_t decayHigh = 0;
};
StudentRanges RangesAsAStudentReadsThem(const Histogram& prompt, const Histogram& decay);

// The lifetime a careful student settles on: the estimate between half and twice `near`
// whose chi-squared the screen's fit makes least, to 1e-4 ns. The state holds the
// histograms, ranges and calibration; it is left with the fit of some estimate near it.
double ScreenFitMinimum(AnalysisState& state, double near);

// A class's measurements counted by the photon counter's model: each quencher
// concentration's decay lifetime follows the session's Lifetime and QuenchingFactor, as the
// counter shortens it.
class CountedClass {
 public:
  // Counts, draws and analyses measurement 1..10 at `quencher` mol/L into the record: a
  // prompt and a decay of `counts` counts each, the ranges read off as a student reads
  // them, analysed with `lifetime` (the screen fit's minimum when there is none) and saved
  // as the screen saves it. The record's header gives the session's constants.
  void SaveMeasurement(SessionRecord& record, int measurement, float quencher, std::int64_t counts,
                       RandomSource& random, std::optional<float> lifetime = std::nullopt);

  // The lifetime of the decays at `quencher` in the record's session.
  static float DecayLifetime(const SessionRecord& record, float quencher);

 private:
  CountedDecays m_counted;
  std::map<float, std::unique_ptr<ChannelDistribution>> m_decays;
};
