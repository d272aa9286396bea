#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SessionRecord;

// The controls of the supervisor screen in tab order; None leaves the focus where it is.
enum class SupervisorControl {
  None,
  EditT1,
  EditT2,
  EditT3,
  ComboBox1,
  EditP1,
  EditP3,
  EditP4,
  EditP5,
  EditP8,
  Button1,
  CheckBox1,
  Button2,
};

// What the supervisor has entered, as the entries hold it.
struct SessionEntries {
  std::string reference;          // EditT1, upper case
  std::string password;           // EditT2, as typed
  std::string studentName;        // EditT3
  int systemRow = 1;              // ComboBox1: list position + 1
  std::string molecularWeight;    // EditP1
  std::string absorptionScaling;  // EditP3
  std::string quantumYield;       // EditP4
  std::string lifetime;           // EditP5
  std::string quenchingFactor;    // EditP8
  bool saveTextRecord = false;    // CheckBox1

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
