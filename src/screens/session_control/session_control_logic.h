#pragma once

#include <string>

#include "screens/session_control/workflow_panel.h"
#include "shell/accessible_text.h"
#include "shell/focus.h"
#include "shell/screen_context.h"

// Where the sign-in stands. Each step forward needs Enter with a matching text; there is
// no way back short of ending the program.
enum class SignInState { AwaitingReference, AwaitingPassword, SignedIn };

// The controls of the session control screen, in tab order: the sign-in entries, the hint
// line, the tick boxes of the steps (which only show progress), the "Go" and "View" buttons
// of each step (the measurement list after those of the first), "Export", "Reset" and
// "Exit".
enum class SessionScreenControl {
  Reference,
  Password,
  StudentName,
  HintLine,
  StockPreparedBox,
  SamplePreparedBox,
  PromptMeasuredBox,
  DecayMeasuredBox,
  DataAnalysedBox,
  PrepareStock,
  ViewStock,
  MeasurementNumber,
  PrepareSample,
  ViewSample,
  MeasurePrompt,
  ViewPrompt,
  MeasureDecay,
  ViewDecay,
  AnalyseData,
  ViewAnalysis,
  Export,
  Reset,
  Exit,
};

// Everything the session control screen shows after an operation.
struct SessionControlView {
  SignInState signIn = SignInState::AwaitingReference;
  bool referenceEnabled = false;
  bool passwordEnabled = false;
  std::string referenceText;
  std::string passwordText;
  std::string studentName;
  std::string hint;
  PanelState panel;
  Focus<SessionScreenControl> focus;
  // What a screen reader reads for each control: the step buttons and boxes name the
  // selected measurement, the boxes say whether their step is done, and a control that has
  // a hint is described by it.
  AccessibleTexts<SessionScreenControl> accessible;
  bool operator==(const SessionControlView&) const = default;
};

// The hint a control shows in the hint line when it takes the focus; empty for none.
std::string HintOf(SessionScreenControl control);

// What a screen reader reads for every control of the screen, in reading order, with the
// panel as it stands.
AccessibleTexts<SessionScreenControl> SessionControlTexts(const PanelState& panel);

// Sign-in and workflow panel of the session control screen. The student types the
// session reference, which loads the session file, then its password; once signed in, the
// panel shows the step flags of the record for the selected measurement and leads to the
// working screens.
class SessionControlLogic {
 public:
  explicit SessionControlLogic(ScreenContext& context);

  const SessionControlView& View() const { return m_view; }

  // The texts as the student edits them; they stay until a refresh before sign-in
  // empties them.
  void ReferenceEdited(const std::string& text);
  void PasswordEdited(const std::string& text);

  // Enter in the reference entry: loads Sessions/<reference>.qvx, the reference being the
  // text upper-cased as session creation does it, and accepts it when the record then holds
  // exactly that reference.
  SessionControlView SubmitReference(const std::string& text);
  // Enter in the password entry: signs in when the record's password matches exactly and
  // the session is not open for work in another place. Signing in keeps the session's lock
  // until the program ends; the record is read again under it.
  SessionControlView SubmitPassword(const std::string& text);

  SessionControlView ClearSessionPanel();
  // The screen's refresh: the sign-in box before sign-in, the workflow panel after it.
  SessionControlView RefreshSessionPanel();
  // Sets the step 2 rows for measurement m, 1..10.
  SessionControlView ShowMeasurementState(int m);
  // The measurement list's change: `listPosition` 0 is "01". In memory only; the next save
  // of any screen stores it.
  SessionControlView SelectMeasurement(int listPosition);

  // A control took the focus: its hint, if it has one, replaces the hint line.
  SessionControlView ControlEntered(SessionScreenControl control);
  // The hint line took the focus: it passes it on to the entry that is waiting for
  // input, or else to the next enabled control in tab order.
  SessionControlView HintLineEntered();

  // "Reset": after a Yes, returns the measurement part of the record to its defaults and
  // saves it at once; the student stays signed in.
  SessionControlView ResetSession();

  // The step buttons; "Go" and "View" of a step open the same screen.
  void OpenStockSolution();
  void OpenSamplePreparation();
  void OpenPromptMeasurement();
  void OpenDecayMeasurement();
  void OpenAnalysis();
  void OpenExport();
  // "Exit": ends the program at once, without saving.
  void Exit();

 private:
  // Starts an operation: the focus stays unless the operation moves it.
  void Begin();
  void FocusOn(SessionScreenControl control);
  // Ends an operation: what is read follows what it changed.
  SessionControlView Finish();
  // Takes the session's lock, asking before it takes over another computer's; false, after
  // saying why, when the session stays open elsewhere.
  bool OpenForWork();

  ScreenContext& m_context;
  SessionControlView m_view;
  // The reference the record was loaded for at the reference step.
  std::string m_reference;
};
