#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SessionRecord;

// The controls of the supervisor screen, in tab order: the identity entries, the system
// list, the parameter entries, "Generate session file", the "Save Text Record" tick and
// "Exit".
enum class SupervisorControl {
  Reference,
  Password,
  StudentName,
  System,
  MolecularWeight,
  AbsorptionScaling,
  QuantumYield,
  Lifetime,
  QuenchingFactor,
  GenerateSessionFile,
  SaveTextRecord,
  Exit,
};

// What the supervisor has entered, as the entries hold it: the reference in upper case, the
// password as typed, the system as its row (the list's position + 1).
struct SessionEntries {
  std::string reference;
  std::string password;
  std::string studentName;
  int systemRow = 1;
  std::string molecularWeight;
  std::string absorptionScaling;
  std::string quantumYield;
  std::string lifetime;
  std::string quenchingFactor;
  bool saveTextRecord = false;

  bool operator==(const SessionEntries&) const = default;
};

struct CreationFailure {
  std::string message;
  SupervisorControl focus;

  bool operator==(const CreationFailure&) const = default;
};

struct HeaderResult {
  // Empty when every check passed.
  std::optional<CreationFailure> failure;
  // The entries after the checks: each parameter that passed is shown again as
  // FormatFixed(value, 6, 2); the others keep their text.
  SessionEntries shown;
};

// Checks the entries in order and writes the header of `record` from them and from the
// chosen system, spectra included. A failed check ends it: the fields before it are
// already written, the rest are as they were. The measurement part is never touched.
HeaderResult FillSessionHeader(const SessionEntries& entries, SessionRecord& record);

// The lines of the text record Sessions/<reference>.txt, from the entries as shown after
// a successful FillSessionHeader. Values start in column 40.
std::vector<std::string> SessionTextRecordLines(const SessionEntries& shown);

// Writes the text record beside the session files, named after the whole reference (not
// cut to 32 characters), replacing a file of that name. False when it could not be
// written or the reference is not a plain file name.
[[nodiscard]] bool WriteSessionTextRecord(const std::filesystem::path& sessionsFolder,
                                          const SessionEntries& shown);
