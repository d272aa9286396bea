/*
 * Keeps the supervisor screen's state in one SupervisorView and changes it through operations that
 * each begin with Begin, which drops the previous focus move and messages, then edit the view in
 * place and return a copy for the window to apply. Entry texts are held as typed, with the
 * reference in upper case, and are checked only when CreateSessionFile calls FillSessionHeader.
 * After that the session is locked, an existing file is replaced only after a Yes, the file is
 * saved, the lock is released and, when ticked, the text record is written. The accessible texts
 * are built once, in the constructor.
 */
#include "screens/supervisor/supervisor_logic.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "common/cp1252.h"
#include "common/format_fixed.h"
#include "common/keys.h"
#include "common/messages.h"
#include "session/parameter_ranges.h"
#include "session/sample_tables.h"
#include "session/session_store.h"
#include "shell/navigation.h"

namespace {

// Must list every control the way SupervisorControl declares them; NextInTabOrder relies on it to
// find the control after the current one.
constexpr SupervisorControl kTabOrder[] = {
    SupervisorControl::Reference,       SupervisorControl::Password,
    SupervisorControl::StudentName,     SupervisorControl::System,
    SupervisorControl::MolecularWeight, SupervisorControl::AbsorptionScaling,
    SupervisorControl::QuantumYield,    SupervisorControl::Lifetime,
    SupervisorControl::QuenchingFactor, SupervisorControl::GenerateSessionFile,
    SupervisorControl::SaveTextRecord,  SupervisorControl::Exit,
};

// Gives no focus move for a control missing from the table; after the last control it wraps round,
// so Exit leads to Reference.
Focus<SupervisorControl> NextInTabOrder(SupervisorControl control) {
  const auto* at = std::find(std::begin(kTabOrder), std::end(kTabOrder), control);
  if (at == std::end(kTabOrder)) return std::nullopt;
  return ++at == std::end(kTabOrder) ? kTabOrder[0] : *at;
}

// Only the text entries map to a string; the system list, the buttons and the tick give nullptr,
// which EntryEdited and KeyPress use to ignore them.
std::string* EntryText(SessionEntries& entries, SupervisorControl entry) {
  switch (entry) {
    case SupervisorControl::Reference:
      return &entries.reference;
    case SupervisorControl::Password:
      return &entries.password;
    case SupervisorControl::StudentName:
      return &entries.studentName;
    case SupervisorControl::MolecularWeight:
      return &entries.molecularWeight;
    case SupervisorControl::AbsorptionScaling:
      return &entries.absorptionScaling;
    case SupervisorControl::QuantumYield:
      return &entries.quantumYield;
    case SupervisorControl::Lifetime:
      return &entries.lifetime;
    case SupervisorControl::QuenchingFactor:
      return &entries.quenchingFactor;
    default:
      return nullptr;
  }
}

// A parameter entry read with its unit and the range its check accepts, both bounds
// included.
AccessibleText ParameterText(const std::string& quantity, ParameterRange range) {
  // The bounds come from the same ParameterRange that FillSessionHeader checks, so what a screen
  // reader announces and what the check accepts agree.
  const auto bound = [](float value) { return FormatFixed(value, 0, 1); };
  return {quantity + ", " + bound(range.lowest) + " to " + bound(range.highest),
          "Checked when the session file is generated."};
}

}  // namespace

AccessibleTexts<SupervisorControl> SupervisorTexts() {
  using C = SupervisorControl;
  return {
      {C::Reference, {"Session reference", "Names the session file; letters become capitals."}},
      {C::Password, {"Password", "Shown as typed; capitals and small letters differ."}},
      {C::StudentName, {"Student name", {}}},
      {C::System,
       {"Sample system", "Choosing a system fills the five sample parameters with its defaults."}},
      {C::MolecularWeight,
       ParameterText("Molecular weight of fluorophore, g/mol", kMolecularWeightRange)},
      {C::AbsorptionScaling, ParameterText("Absorption scaling factor", kAbsorptionScalingRange)},
      {C::QuantumYield, ParameterText("Fluorescence quantum yield", kQuantumYieldRange)},
      {C::Lifetime,
       ParameterText("Fluorescence lifetime at 20 degrees Celsius in nanoseconds", kLifetimeRange)},
      {C::QuenchingFactor, ParameterText("Quenching factor, L/mol", kQuenchingFactorRange)},
      {C::GenerateSessionFile,
       {"Generate session file",
        "Checks the entries and writes the session file into the folder Sessions."}},
      {C::SaveTextRecord,
       {"Save Text Record",
        "Also writes the session's reference, password and parameters "
        "to a text file beside it."}},
      {C::Exit, {"Exit", "Ends the program."}},
  };
}

SupervisorLogic::SupervisorLogic(SessionStore& store, Messages& messages, Navigation& navigation)
    : m_store(store), m_messages(messages), m_navigation(navigation) {
  // No operation changes the accessible texts afterwards.
  m_view.accessible = SupervisorTexts();
}

SupervisorView& SupervisorLogic::Begin() {
  // Returns m_view itself, so every operation edits the lasting state and only its returned copy
  // goes to the window.
  m_view.focus = std::nullopt;
  m_view.messages.clear();
  return m_view;
}

SupervisorView SupervisorLogic::Create() {
  SupervisorView& view = Begin();
  view.systemNames.clear();
  // Rows are numbered from 1, so list position 0 shows row 1.
  for (int row = 1; row <= SystemCount(); ++row) view.systemNames.emplace_back(SystemRow(row).Name);
  view.entries.systemRow = 1;
  return view;
}

SupervisorView SupervisorLogic::RefreshScreen() {
  SupervisorView& view = Begin();
  view.entries.reference.clear();
  view.entries.password.clear();
  view.entries.studentName.clear();
  view.entries.systemRow = 1;
  // Also calls Begin again, which only clears the focus and the messages once more. The password
  // is cleared as well; the "Save Text Record" tick is left alone.
  FillSystemDefaults(1);
  m_store.ResetSessionData();
  return view;
}

SupervisorView SupervisorLogic::FillSystemDefaults(int row) {
  SupervisorView& view = Begin();
  const SystemEntry& system = SystemRow(row);
  view.entries.molecularWeight = FormatFixed(system.MolecularWeight, 6, 2);
  view.entries.absorptionScaling = FormatFixed(system.AbsorptionScaling, 6, 2);
  view.entries.quantumYield = FormatFixed(system.QuantumYield, 6, 2);
  view.entries.lifetime = FormatFixed(system.Lifetime, 6, 2);
  view.entries.quenchingFactor = FormatFixed(system.QuenchingFactor, 6, 2);
  return view;
}

SupervisorView SupervisorLogic::SelectSystem(int listPosition) {
  // A position outside the list, such as -1, gives row 0 or a row beyond SystemCount(); the view
  // is then returned with nothing changed but the focus and the messages cleared.
  const int row = listPosition + 1;
  if (row < 1 || row > SystemCount()) return Begin();
  m_view.entries.systemRow = row;
  return FillSystemDefaults(row);
}

SupervisorView SupervisorLogic::EntryEdited(SupervisorControl entry, const std::string& text) {
  SupervisorView& view = Begin();
  if (std::string* field = EntryText(view.entries, entry))
    // The reference entry shows every letter in upper case already; the rule is applied
    // here too, so that creation and sign-in turn a typed reference into the same one.
    *field = entry == SupervisorControl::Reference ? UpperCase(text) : text;
  return view;
}

SupervisorView SupervisorLogic::SetSaveTextRecord(bool ticked) {
  SupervisorView& view = Begin();
  view.entries.saveTextRecord = ticked;
  return view;
}

SupervisorView SupervisorLogic::KeyPress(SupervisorControl control, char key) {
  SupervisorView& view = Begin();
  const bool inList = control == SupervisorControl::System;
  // Backspace moves on only in the system list; in a text entry it is left to edit the text. Enter
  // in a button or the tick finds no entry text and is not the list, so the focus stays.
  const bool movesOn = key == kEnterKey || (key == kBackspaceKey && inList);
  if (movesOn && (EntryText(view.entries, control) != nullptr || inList))
    view.focus = NextInTabOrder(control);
  return view;
}

SupervisorView SupervisorLogic::CreateSessionFile() {
  SupervisorView& view = Begin();
  // Even on failure, the fields before the failing check are written into the record, and the
  // entries that passed come back reformatted.
  HeaderResult header = FillSessionHeader(view.entries, m_store.Record());
  view.entries = std::move(header.shown);
  if (header.failure) {
    view.focus = header.failure->focus;
    view.messages.push_back(header.failure->message);
    return view;
  }
  // Held while the file is written, so no student signs in to a half-replaced session.
  const std::string reference = m_store.Record().SessionReference.Text();
  // After success the record's reference equals the upper-cased entry, so the lock and the file
  // name use the same text.
  const LockAttempt lock = m_store.LockSession(reference);
  // The store shows its own message here, so nothing is added to the view.
  if (lock.outcome == LockOutcome::Failed) {
    m_store.ShowSaveFailure();
    return view;
  }
  // Any outcome other than Taken means another place holds the session, and the message names
  // where.
  if (lock.outcome != LockOutcome::Taken) {
    view.messages.push_back("The session " + reference + " is open for work " +
                            WhereOpen(lock.holder) +
                            ".\r\nIt cannot be replaced while it is open there.");
    return view;
  }
  // The lock is released on a No, so a refused replacement leaves nothing held.
  if (!MayReplace(reference)) {
    m_store.ReleaseSession();
    return view;
  }
  // SaveSessionFile reports its own failure.
  const bool saved = m_store.SaveSessionFile();
  // Released whether or not the save succeeded.
  m_store.ReleaseSession();
  if (saved) view.messages.emplace_back("Session file created.");
  // Without the text record the supervisor would hand out a password that is written
  // nowhere but in the session file, so its failure is reported too.
  if (view.entries.saveTextRecord &&
      !WriteSessionTextRecord(m_store.SessionsFolder(), view.entries))
    view.messages.emplace_back("File creation failed.");
  return view;
}

bool SupervisorLogic::MayReplace(const std::string& reference) {
  std::error_code ec;
  // With no file of that name there is nothing to replace, so no question is asked.
  if (!std::filesystem::exists(m_store.SessionFilePath(reference), ec)) return true;
  // A separate record is filled, so the header just written into m_store's record is left
  // untouched.
  auto existing = std::make_unique<SessionRecord>();
  std::string what;
  // When the existing file cannot be read, the question can only name the file, not its student or
  // its saved work.
  if (!m_store.PeekSessionFile(reference, *existing)) {
    what = "A file named " + reference + ".qvx already exists in the folder Sessions.";
  } else {
    const std::string student = existing->StudentNames.Text();
    what = "The session " + reference + (student.empty() ? "" : " (" + student + ")") +
           (HoldsProgress(*existing) ? " already exists, and work has been saved in it."
                                     : " already exists; no work has been saved in it yet.");
  }
  // Pressing Enter in the question answers No, so nothing is replaced unless Yes is chosen.
  return m_messages.AskYesNo(what + "\r\nReplace it with a new session?", DefaultAnswer::No);
}

void SupervisorLogic::Exit() {
  m_navigation.TerminateProgram();
}
