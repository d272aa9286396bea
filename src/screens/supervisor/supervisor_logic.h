#pragma once

#include <string>
#include <vector>

#include "screens/supervisor/session_creation.h"
#include "shell/accessible_text.h"
#include "shell/focus.h"

class Messages;
class Navigation;
class SessionStore;

// Everything the supervisor screen shows.
struct SupervisorView {
  std::vector<std::string> systemNames;  // the system list's items
  SessionEntries entries;                // the entries' texts, the chosen system, the tick
  Focus<SupervisorControl> focus;
  // Information boxes to show, in order, once the focus has moved.
  std::vector<std::string> messages;
  // What a screen reader reads for each control: the parameter entries name their unit and
  // the range the check accepts.
  AccessibleTexts<SupervisorControl> accessible;

  bool operator==(const SupervisorView&) const = default;
};

// What a screen reader reads for every control of the supervisor screen, in reading order.
AccessibleTexts<SupervisorControl> SupervisorTexts();

// The supervisor screen without its window: the entries as typed, the system defaults,
// the focus moves and the creation of a session file (with its optional text record)
// from the one in-memory session record.
class SupervisorLogic {
 public:
  // `messages` asks before a session file is replaced; the other messages go into the view.
  SupervisorLogic(SessionStore& store, Messages& messages, Navigation& navigation);

  // Creation step: the system list with the first system chosen.
  SupervisorView Create();
  // Empty identity entries, first system with its defaults, and the measurement part of
  // the record back at its defaults. The "Save Text Record" tick stays as it was.
  SupervisorView RefreshScreen();
  // The five parameter entries from the system row's defaults.
  SupervisorView FillSystemDefaults(int row);
  // The supervisor chose a system: `listPosition` 0 is the first; its defaults fill the
  // parameter entries.
  SupervisorView SelectSystem(int listPosition);

  // The user changed an entry's text or the "Save Text Record" tick.
  SupervisorView EntryEdited(SupervisorControl entry, const std::string& text);
  SupervisorView SetSaveTextRecord(bool ticked);

  // Enter in an entry, or Enter or Backspace in the system list, moves the focus to the
  // next control in tab order; any other key changes nothing.
  SupervisorView KeyPress(SupervisorControl control, char key);

  // Checks the entries, fills the record's header, saves the session file and, when
  // ticked, writes the text record. A session file that exists already is replaced only
  // after a question (No by default), and never while it is open for work somewhere.
  SupervisorView CreateSessionFile();

  // "Exit" ends the program.
  void Exit();

  const SupervisorView& View() const { return m_view; }

 private:
  // Starts an operation: no focus move and no message unless it sets them.
  SupervisorView& Begin();
  // Whether the session file of `reference`, if there is one, may be replaced: asks the
  // supervisor, saying whether a student has saved work in it.
  bool MayReplace(const std::string& reference);

  SessionStore& m_store;
  Messages& m_messages;
  Navigation& m_navigation;
  SupervisorView m_view;
};
