/*
 * Writes the Markdown figures page in three parts. For four panel variants it turns the panel into
 * instrument settings, runs the photon counting model for one tick on the unquenched records of
 * two built-in systems, and tabulates counts per flash, the peak channel's rate and the time to
 * 10,000 counts in the peak. It then copies the prompt and decay figures from the run's log and
 * sets the Auto and best lifetimes against the session's own. Last, it refits the analysis at five
 * lifetimes about the best and lists their chi-squared.
 */
#include "guide/guide_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "analysis/lifetime_fit.h"
#include "common/uniform_random_source.h"
#include "instrument/instrument_settings.h"
#include "instrument/photon_counting_model.h"
#include "session/sample_tables.h"
#include "session/session_record.h"
#include "support/fakes.h"

namespace {

// The panel as a student sets it (lab_session.h names the list items), shutters open,
// lamp and detector on. The monochromators have arrived.
InstrumentSettings FromPanel(const CounterSettings& panel) {
  InstrumentSettings settings;
  // The panel holds list positions from 0 while the settings count from 1, hence the +1 here and
  // on bandpass, filter, range and multiplier.
  settings.lamp = panel.lamp + 1;
  settings.lampFrequency = std::atoi(panel.frequency);
  settings.lampOn = true;
  settings.detector = 1;  // "Standard"
  settings.detectorOn = true;
  const auto set = [](MonochromatorSettings& side, const char* nm, int bandpass, int filter) {
    // The panel's wavelength text is in nm and the settings hold ten times it, so "359" becomes
    // 3590; current and target are set equal.
    side.wavelengthNow = side.wavelengthTarget = 10 * std::atoi(nm);
    side.bandpass = bandpass + 1;
    side.filter = filter + 1;
    side.shutterOpen = true;
  };
  set(settings.excitation, panel.excitation, panel.excitationBandpass, panel.excitationFilter);
  set(settings.emission, panel.emission, panel.emissionBandpass, panel.emissionFilter);
  settings.tacRange = panel.range + 1;
  settings.multiplier = panel.multiplier + 1;
  settings.delaySide = panel.startSide ? DelaySide::Start : DelaySide::Stop;
  // A negative cable index means no cable; otherwise only that one delay line is switched in.
  if (panel.cable >= 0) settings.delayLines[static_cast<std::size_t>(panel.cable)] = true;
  return settings;
}

struct Rates {
  double countsPerFlash = 0.0;
  double peakPerSecond = 0.0;  // counts a second in the fullest channel
};

// The rates the model expects once counting runs: the counts of a tick are drawn from the
// distribution the model builds, first-photon losses included, so the fullest channel's
// share of it times the window's rate is the peak's rate.
Rates ExpectedRates(const SessionRecord& record, const InstrumentSettings& settings) {
  PhotonCountingModel model;
  model.SetUpSample(false, record);
  UniformRandomSource random(1);
  Histogram scratch{};
  // The rebuild and one acquisition step leave the distribution for these settings in the model;
  // the tick's own counts fall into scratch and are dropped.
  model.ModelRebuild(settings, false);
  model.AcquisitionStep(true, scratch, random);
  const ChannelDistribution& p = model.Distribution();
  double largestShare = 0.0;
  // The distribution is read as cumulative, so a channel's share is p[c] − p[c−1], each clamped to
  // 1; values 0.30 and 0.34 give a share of 0.04.
  for (int channel = 1; channel <= kChannelCount; ++channel)
    largestShare =
        std::max(largestShare, std::min(p[static_cast<std::size_t>(channel)], 1.0) -
                                   std::min(p[static_cast<std::size_t>(channel - 1)], 1.0));
  const double window = static_cast<double>(model.WindowSignalRate()) + model.WindowDarkRate();
  // lampFrequency is in kHz, so at 1000 kHz there are 10^6 flashes a second, and a window rate of
  // 20,000 a second gives 0.02, printed as 2.00 %.
  return {window / (settings.lampFrequency * 1000.0), window * largestShare};
}

// The record of system `row` with the same stock solution and no quencher.
std::unique_ptr<SessionRecord> SystemRecord(const SessionRecord& record, int row) {
  // Works on a copy so the caller's record keeps its own system; the lifetime, quenching factor
  // and all three spectra come from system row `row`, indexed from kSpectrumFirstNm.
  auto copy = std::make_unique<SessionRecord>(record);
  const SystemEntry& system = SystemRow(row);
  copy->Lifetime = system.Lifetime;
  copy->QuenchingFactor = system.QuenchingFactor;
  for (int nm = kSpectrumFirstNm; nm <= kSpectrumLastNm; ++nm) {
    const auto i = static_cast<std::size_t>(nm - kSpectrumFirstNm);
    copy->SolventAbsorption[i] = SolventAbsorption(system.SolventIndex, nm);
    copy->SoluteAbsorption[i] = SoluteAbsorption(system.SoluteIndex, nm);
    copy->SoluteFluorescence[i] = SoluteFluorescence(system.SoluteIndex, nm);
  }
  // Points at measurement 1 and clears the first quencher concentration, so the model sees the
  // sample without quencher.
  copy->CurrentMeasurement = 1;
  copy->QuencherConcentration[0] = 0.0f;
  return copy;
}

std::string Format(const char* format, double value) {
  char text[64];
  // snprintf cuts off anything past 63 characters and always ends the text.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// 3.66 × 10^-5^, as the guide's Markdown writes a power of ten.
std::string Scientific(double value) {
  // Zero, negative and NaN values fall back to %g, since the logarithm below needs a positive
  // value.
  if (!(value > 0.0)) return Format("%g", value);
  // For 3.66e-5, log10 is about −4.44, the floor is −5, the mantissa 3.66, giving "3.66 × 10^−5^"
  // with a Unicode minus.
  const int exponent = static_cast<int>(std::floor(std::log10(value)));
  return Format("%.2f", value / std::pow(10.0, exponent)) + " × 10^" +
         (exponent < 0 ? "−" + std::to_string(-exponent) : std::to_string(exponent)) + "^";
}

std::string Duration(double seconds) {
  // A peak rate of zero makes 10000 / rate infinite, shown as "never".
  if (!std::isfinite(seconds)) return "never";
  // Below 100 s the time is shown in seconds, otherwise in whole minutes: 240 s gives "4 min".
  if (seconds < 100.0) return Format("%.0f s", seconds);
  return Format("%.0f min", seconds / 60.0);
}

std::string Percent(double fraction) {
  // The sign is always written: 0.0123 gives "+1.2 %".
  return Format("%+.1f %%", 100.0 * fraction);
}

// One row of the count rate table: the texts of its first three columns and its note, with the
// panel that produces them.
struct Variant {
  const char* excitation;
  const char* emission;
  const char* range;
  const char* note;
  CounterSettings panel;
};

}  // namespace

std::string FiguresPage(const SessionRecord& record, const GuideRun& run) {
  std::ostringstream page;
  page << "---\ntitle: The figures behind this guide\nlang: en\n---\n\n"
          "The guide rounds its numbers off. Here they are as the program's own model gave "
          "them when this guide was built, for the session of its pictures. Your own "
          "session will differ a little: your stock solution, your counts.\n\n";

  // The variants all start from the decay settings (GuideSettings(false)) and change only
  // bandpasses and range; the second row keeps them unchanged.
  CounterSettings powerOn = GuideSettings(false);
  powerOn.excitationBandpass = powerOn.emissionBandpass = 0;  // 1 nm
  powerOn.range = 0;                                          // 50ns
  CounterSettings eightEight = GuideSettings(false);
  eightEight.excitationBandpass = eightEight.emissionBandpass = 3;  // 8 nm
  eightEight.range = 0;
  CounterSettings guideAt50 = GuideSettings(false);
  guideAt50.range = 0;
  const Variant variants[] = {
      {"1 nm", "1 nm", "50ns", "the power-on bandpasses and range", powerOn},
      {"4 nm", "8 nm", "100ns", "**the guide's settings**", GuideSettings(false)},
      {"4 nm", "8 nm", "50ns", "the guide's bandpasses at the shorter range", guideAt50},
      {"8 nm", "8 nm", "50ns", "both bandpasses at 8 nm", eightEight},
  };
  // Rows 1 and 2 of the system table, which the table's header names toluene and triacetin.
  const auto toluene = SystemRecord(record, 1);
  const auto triacetin = SystemRecord(record, 2);
  page << "## Count rates {#count-rates}\n\n"
          "The decay of the sample without quencher (the slowest to fill its peak), made from "
          "the stock solution of the guide's session ("
       << Scientific(record.StockConcentration)
       << " mol/L), with the lamp LED-360 at 1000 kHz, the Standard detector, no cable and "
          "no filter. *Counts per flash* is what [TAC-out]{.control} reads over what "
          "[Lamp/Start]{.control} reads; above 5 % the decay suffers from pile-up.\n\n"
          "| Excitation | Emission | TAC range | Counts per flash (toluene) | Peak channel, counts "
          "a second, toluene / triacetin | 10,000 in the peak after, toluene / triacetin | |\n"
          "|-----|-----|-----|------|--------|--------|----------|\n";
  // Each variant's settings run through both systems' models; counts per flash is shown for
  // toluene only.
  for (const Variant& variant : variants) {
    const InstrumentSettings settings = FromPanel(variant.panel);
    const Rates first = ExpectedRates(*toluene, settings);
    const Rates second = ExpectedRates(*triacetin, settings);
    page << "| " << variant.excitation << " | " << variant.emission << " | " << variant.range
         << " | " << Format("%.2f %%", 100.0 * first.countsPerFlash) << " | "
         << Format("%.1f", first.peakPerSecond) << " / " << Format("%.1f", second.peakPerSecond)
         << " | " << Duration(10000.0 / first.peakPerSecond) << " / "
         << Duration(10000.0 / second.peakPerSecond) << " | " << variant.note << " |\n";
  }

  const MeasurementLog& log = run.log;
  page << "\n## The guide's recording {#recording}\n\n"
          "The session of the pictures recorded measurement 01 (no quencher, toluene) with "
          "the guide's settings, a tick being a tenth of a second of the instrument's "
          "time:\n\n"
          "| | Counts per flash | Ticks to 10,000 in the peak |\n|---|---|---|\n"
       << "| Prompt | " << Format("%.2f %%", 100.0 * log.promptCountsPerPulse) << " | "
       << log.promptTicks << " |\n"
       << "| Decay | " << Format("%.2f %%", 100.0 * log.decayCountsPerPulse) << " | "
       << log.decayTicks << " |\n";

  const double truth = run.trueLifetime;
  // bestEstimate is kept as text and printed as it is; strtod reads its leading number for the
  // percentage beside it.
  const double best = std::strtod(log.bestEstimate.c_str(), nullptr);
  page << "\n## The analysis {#analysis}\n\n"
          "Time calibration "
       << GuideSettings(false).channelWidth << " ns, background range " << log.backgroundLow
       << " to " << log.backgroundHigh << ", decay range " << log.decayLow << " to "
       << log.decayHigh
       << " (to a twentieth of the peak).\n\n"
          "| | Lifetime (ns) | From the session's lifetime |\n|---|---|---|\n"
       << "| The session's lifetime (hidden from the student) | " << Format("%.4f", truth)
       << " | |\n"
       << "| [Auto]{.control} | " << Format("%.4f", log.autoEstimate) << " | "
       << Percent(log.autoEstimate / truth - 1.0) << " |\n"
       << "| The smallest chi-squared | " << log.bestEstimate << " | "
       << Percent(best / truth - 1.0) << " |\n\n"
       << "The chi-squared about the best lifetime:\n\n"
          "| Lifetime | Chi-squared |\n|---|---|\n";
  // The fit's messages go to a FakeMessages and never reach the page.
  FakeMessages quiet;
  // Each step refits a fresh copy of the fitted state with the lifetime moved 2 % and 1 % either
  // side of the best: a best of 4.0 ns gives 3.92, 3.96, 4.00, 4.04 and 4.08 ns.
  for (const double step : {-0.02, -0.01, 0.0, 0.01, 0.02}) {
    AnalysisState state = run.fitted;
    state.LifetimeEstimate = static_cast<float>(best * (1.0 + step));
    RunLifetimeFit(state, quiet);
    // step equals 0.0 exactly only for the middle literal, which is marked as the best.
    page << "| " << Format("%.4f ns", state.LifetimeEstimate)
         << (step == 0.0 ? " (best)" : " (" + Percent(step) + ")") << " | "
         << Format("%.4f", state.ChiSquared) << " |\n";
  }
  return page.str();
}
