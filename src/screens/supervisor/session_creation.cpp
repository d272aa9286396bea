/*
 * Turns the supervisor's typed entries into the header of a session record and into an optional
 * plain-text record. FillSessionHeader checks the reference first, then walks kParameterChecks top
 * to bottom: each entry is parsed, range-checked, shown again in fixed format and stored together
 * with the system fields that belong to it. The spectra are copied only after every check has
 * passed. SessionTextRecordLines and WriteSessionTextRecord read the reformatted entries that
 * FillSessionHeader returns, not the record.
 */
#include "screens/supervisor/session_creation.h"

#include "common/cp1252.h"
#include "common/format_fixed.h"
#include "common/parse_decimal.h"
#include "common/text_file.h"
#include "common/utf8_path.h"
#include "session/parameter_ranges.h"
#include "session/sample_tables.h"
#include "session/session_record.h"
#include "session/session_store.h"

namespace {

// One parameter entry: its text, its inclusive single-precision range, the message when
// it lies outside, and the record fields it sets.
struct ParameterCheck {
  // A member pointer into SessionEntries, so one loop can read each entry's text and write its
  // reformatted text back into the shown copy.
  std::string SessionEntries::*text;
  ParameterRange range;
  const char* message;
  SupervisorControl entry;
  // Some store functions also copy fields from the system row (solute percent, temperature range),
  // so those fields are written only once their parameter has passed.
  void (*store)(SessionRecord& record, const SystemEntry& system, float value);
};

// The order counts: the first failing check ends FillSessionHeader, so it decides which message
// and focus appear and which fields are already written.
const ParameterCheck kParameterChecks[] = {
    {&SessionEntries::molecularWeight, kMolecularWeightRange, "Invalid molecular weight.",
     SupervisorControl::MolecularWeight,
     [](SessionRecord& r, const SystemEntry& system, float value) {
       r.MolecularWeight = value;
       r.SolutePercent = system.SolutePercent;
     }},
    {&SessionEntries::absorptionScaling, kAbsorptionScalingRange, "Invalid absorption.",
     SupervisorControl::AbsorptionScaling,
     [](SessionRecord& r, const SystemEntry&, float value) { r.AbsorptionScaling = value; }},
    {&SessionEntries::quantumYield, kQuantumYieldRange, "Invalid quantum yield.",
     SupervisorControl::QuantumYield,
     [](SessionRecord& r, const SystemEntry&, float value) { r.QuantumYield = value; }},
    {&SessionEntries::lifetime, kLifetimeRange, "Invalid lifetime.", SupervisorControl::Lifetime,
     [](SessionRecord& r, const SystemEntry& system, float value) {
       r.Lifetime = value;
       r.TemperatureMin = system.TemperatureMin;
       r.TemperatureMax = system.TemperatureMax;
     }},
    {&SessionEntries::quenchingFactor, kQuenchingFactorRange, "Invalid quenching factor.",
     SupervisorControl::QuenchingFactor,
     [](SessionRecord& r, const SystemEntry&, float value) { r.QuenchingFactor = value; }},
};

// One slot per whole nanometre from kSpectrumFirstNm to kSpectrumLastNm inclusive, at index nm -
// kSpectrumFirstNm, so kSpectrumFirstNm + 1 lands in slot 1.
void CopySpectra(const SystemEntry& system, SessionRecord& record) {
  for (int nm = kSpectrumFirstNm; nm <= kSpectrumLastNm; ++nm) {
    const auto i = static_cast<std::size_t>(nm - kSpectrumFirstNm);
    record.SolventAbsorption[i] = SolventAbsorption(system.SolventIndex, nm);
    record.SoluteAbsorption[i] = SoluteAbsorption(system.SoluteIndex, nm);
    record.SoluteFluorescence[i] = SoluteFluorescence(system.SoluteIndex, nm);
  }
}

// A label padded to 37 characters, a colon and a blank: the value starts in column 40.
std::string RecordLine(const std::string& label, const std::string& value) {
  constexpr std::size_t kLabelWidth = 37;
  // The label must be at most 37 characters; the longest used, "Fluorescence lifetime in
  // nanoseconds", has 36 and gets one blank, then ": " puts the value in column 40.
  return label + std::string(kLabelWidth - label.size(), ' ') + ": " + value;
}

}  // namespace

HeaderResult FillSessionHeader(const SessionEntries& entries, SessionRecord& record) {
  // shown starts as a copy of the entries, so a parameter that failed or was never reached keeps
  // its typed text.
  HeaderResult result{std::nullopt, entries};
  record.FileTitle.SetText(kExperimentFileTitle);
  // The reference names the session file and is stored in Windows ANSI: it must read
  // back as it was typed, or the student could never type the file's name.
  const bool storable = ThroughCp1252(entries.reference) == entries.reference;
  // A bad reference fails before any field other than FileTitle is written.
  if (entries.reference.empty() || !IsPlainFileName(entries.reference) || !storable) {
    result.failure = CreationFailure{"Invalid filename.", SupervisorControl::Reference};
    return result;
  }

  record.SessionReference.SetText(entries.reference);
  record.Password.SetText(entries.password);
  record.StudentNames.SetText(entries.studentName);
  // The row is passed through CheckedIndex once and then used both for SystemNumber and for the
  // SystemEntry, so the stored number and the copied defaults come from the same row.
  const int systemRow = CheckedIndex(entries.systemRow, 1, SystemCount(), 1);
  record.SystemNumber = systemRow;
  const SystemEntry& system = SystemRow(systemRow);

  for (const ParameterCheck& check : kParameterChecks) {
    // The same float is range-checked, shown again and stored, so what the supervisor sees
    // afterwards matches the record.
    const float value = ParseDecimal(entries.*check.text);
    if (!check.range.Contains(value)) {
      result.failure = CreationFailure{check.message, check.entry};
      return result;
    }
    result.shown.*check.text = FormatFixed(value, 6, 2);
    check.store(record, system, value);
  }

  // Reached only when every parameter passed, so a failed creation leaves the spectra as they
  // were.
  CopySpectra(system, record);
  return result;
}

std::vector<std::string> SessionTextRecordLines(const SessionEntries& shown) {
  // Checked the same way as in FillSessionHeader, so the system name written here belongs to the
  // row that was stored.
  const int systemRow = CheckedIndex(shown.systemRow, 1, SystemCount(), 1);
  return {
      "Velqora - Kalvirotexen Experiment",
      "",
      RecordLine("Session reference", shown.reference),
      RecordLine("Password", shown.password),
      RecordLine("Student names", shown.studentName),
      "",
      RecordLine("System", std::string(SystemRow(systemRow).Name)),
      RecordLine("Molecular weight", shown.molecularWeight),
      RecordLine("Absorption scaling factor", shown.absorptionScaling),
      RecordLine("Fluorescence quantum yield", shown.quantumYield),
      RecordLine("Fluorescence lifetime in nanoseconds", shown.lifetime),
      RecordLine("Quenching factor", shown.quenchingFactor),
      "",
  };
}

bool WriteSessionTextRecord(const std::filesystem::path& sessionsFolder,
                            const SessionEntries& shown) {
  // Checked again because this can be called with any entries; the file takes the whole reference
  // plus ".txt".
  if (shown.reference.empty() || !IsPlainFileName(shown.reference)) return false;
  return WriteTextFile(sessionsFolder / Utf8Path(shown.reference + ".txt"),
                       SessionTextRecordLines(shown));
}
