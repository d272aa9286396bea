/*
 * Checks a decoded record's header in a fixed order: the title, the system number, the ranged
 * parameters, the finite ones, then the spectra. It returns the first failure as a sentence naming
 * the field and its value; an empty string means every check passed.
 */
#include "summary/session_header_check.h"

#include <algorithm>
#include <cmath>

#include "session/parameter_ranges.h"
#include "session/sample_tables.h"
#include "summary/session_summary.h"

namespace {

struct RangedParameter {
  const char* name;
  float value;
  ParameterRange range;
};

struct FiniteParameter {
  const char* name;
  float value;
};

struct StoredSpectrum {
  const char* name;
  // A reference into the record, so these entries must not outlive it.
  const Spectrum& values;
};

}  // namespace

std::string ImpossibleHeader(const SessionRecord& record) {
  if (record.FileTitle.Text() != kExperimentFileTitle)
    return std::string("its title is not \"").append(kExperimentFileTitle).append("\"");
  // SystemNumber counts from 1, so 0 is rejected as well as numbers past the table.
  if (record.SystemNumber < 1 || record.SystemNumber > SystemCount())
    return "SystemNumber " + std::to_string(record.SystemNumber) + " is outside 1.." +
           std::to_string(SystemCount());

  const RangedParameter ranged[] = {
      {"MolecularWeight", record.MolecularWeight, kMolecularWeightRange},
      {"AbsorptionScaling", record.AbsorptionScaling, kAbsorptionScalingRange},
      {"QuantumYield", record.QuantumYield, kQuantumYieldRange},
      {"Lifetime", record.Lifetime, kLifetimeRange},
      {"QuenchingFactor", record.QuenchingFactor, kQuenchingFactorRange},
  };
  // Parameters are checked in the array's order, so only the first one out of range is reported,
  // with its bounds.
  for (const RangedParameter& p : ranged) {
    if (!p.range.Contains(p.value))
      return std::string(p.name) + " " + ShortestNumber(p.value) + " is outside " +
             ShortestNumber(p.range.lowest) + ".." + ShortestNumber(p.range.highest);
  }

  // Copied from the system table, which sets no range for them.
  const FiniteParameter copied[] = {
      {"SolutePercent", record.SolutePercent},
      {"TemperatureMin", record.TemperatureMin},
      {"TemperatureMax", record.TemperatureMax},
  };
  for (const FiniteParameter& p : copied) {
    if (!std::isfinite(p.value))
      return std::string(p.name) + " " + ShortestNumber(p.value) + " is not a finite number";
  }
  const StoredSpectrum spectra[] = {
      {"SolventAbsorption", record.SolventAbsorption},
      {"SoluteAbsorption", record.SoluteAbsorption},
      {"SoluteFluorescence", record.SoluteFluorescence},
  };
  for (const StoredSpectrum& s : spectra) {
    // One non-finite entry anywhere in a spectrum is enough; the message names the spectrum but
    // not the entry.
    if (!std::all_of(s.values.begin(), s.values.end(), [](float v) { return std::isfinite(v); }))
      return std::string(s.name) + " holds a value that is not a finite number";
  }
  return {};
}
