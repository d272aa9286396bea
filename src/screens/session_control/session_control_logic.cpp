/*
 * Sign-in and workflow panel logic of the session control screen. Every operation starts with
 * Begin, which drops any pending focus, changes the shared m_view, and ends with Finish, which
 * rebuilds the screen reader texts from the panel and returns a copy. Sign-in runs reference, then
 * password, then the session lock, then a reload and recheck of the record under the lock, before
 * the shared signed-in flag is set and the screens are refreshed. m_reference carries the accepted
 * reference from the first step to the second. The open operations only set flags and ask
 * navigation to show another screen.
 */
#include "screens/session_control/session_control_logic.h"

#include <cassert>
#include <string>
#include <string_view>
#include <utility>

#include "common/cp1252.h"
#include "common/messages.h"
#include "session/session_record.h"
#include "session/session_store.h"
#include "shell/navigation.h"
#include "shell/screen_id.h"
#include "shell/shared_flags.h"

namespace {

// An empty reference becomes this in the record, so it can never match the empty
// reference of a record that was never loaded.
constexpr const char* kEmptyReferenceStandIn = "Dummy";
constexpr const char* kInvalidSession = "Invalid session.";
constexpr const char* kInvalidPassword = "Invalid password.";
constexpr const char* kResetQuestion = "This will erase all data.\r\nAre you sure?";
// The reference entry's hint, which the hint line frames to catch the eye at the start.
constexpr const char* kReferenceHint = "Input session name <Enter>.";
// The hint line frames it; written whole, since GCC 12 at -O2 mistakes a string built by +
// for an overflow.
constexpr const char* kReferenceHintLine =
    "HINT LINE ->   Input session name <Enter>.   <- HINT LINE";
// "HINT LINE ->" plus three spaces is 15 characters and the hint is 27, so this fails to compile
// whenever the framed line and the hint drift apart.
static_assert(std::string_view(kReferenceHintLine).substr(15, 27) == kReferenceHint);

// The one sentence naming where the lock holder has the session open, shared by the takeover
// question and the refusal message.
std::string OpenElsewhereText(const LockHolder& holder) {
  return "This session is open " + WhereOpen(holder) + ".";
}

// The controls after the hint line in tab order (the tick boxes are never enabled).
constexpr SessionScreenControl kAfterHintLine[] = {
    SessionScreenControl::PrepareStock,
    SessionScreenControl::ViewStock,
    SessionScreenControl::MeasurementNumber,
    SessionScreenControl::PrepareSample,
    SessionScreenControl::ViewSample,
    SessionScreenControl::MeasurePrompt,
    SessionScreenControl::ViewPrompt,
    SessionScreenControl::MeasureDecay,
    SessionScreenControl::ViewDecay,
    SessionScreenControl::AnalyseData,
    SessionScreenControl::ViewAnalysis,
    SessionScreenControl::Export,
    SessionScreenControl::Reset,
    SessionScreenControl::Exit,
};

// Answers from the view's own flags what the widgets show as enabled, so HintLineEntered can
// choose a focus target without asking the widgets; the name entry and the tick boxes are never
// targets.
bool IsEnabled(const SessionControlView& view, SessionScreenControl control) {
  const PanelState& panel = view.panel;
  // go reads a step's "Go" flag and seen its "View" flag from the panel's per-step state.
  const auto go = [&panel](WorkflowStep step) { return panel.steps[step].goEnabled; };
  const auto seen = [&panel](WorkflowStep step) { return panel.steps[step].viewEnabled; };
  switch (control) {
    case SessionScreenControl::Reference:
      return view.referenceEnabled;
    case SessionScreenControl::Password:
      return view.passwordEnabled;
    case SessionScreenControl::PrepareStock:
      return go(kStockStep);
    case SessionScreenControl::ViewStock:
      return seen(kStockStep);
    case SessionScreenControl::MeasurementNumber:
      return panel.listEnabled;
    case SessionScreenControl::PrepareSample:
      return go(kSampleStep);
    case SessionScreenControl::ViewSample:
      return seen(kSampleStep);
    case SessionScreenControl::MeasurePrompt:
      return go(kPromptStep);
    case SessionScreenControl::ViewPrompt:
      return seen(kPromptStep);
    case SessionScreenControl::MeasureDecay:
      return go(kDecayStep);
    case SessionScreenControl::ViewDecay:
      return seen(kDecayStep);
    case SessionScreenControl::AnalyseData:
      return go(kAnalysisStep);
    case SessionScreenControl::ViewAnalysis:
      return seen(kAnalysisStep);
    case SessionScreenControl::Export:
      return panel.exportEnabled;
    case SessionScreenControl::Reset:
      return panel.resetEnabled;
    case SessionScreenControl::Exit:
      return panel.exitEnabled;
    case SessionScreenControl::HintLine:
      return true;
    case SessionScreenControl::StudentName:
    case SessionScreenControl::StockPreparedBox:
    case SessionScreenControl::SamplePreparedBox:
    case SessionScreenControl::PromptMeasuredBox:
    case SessionScreenControl::DecayMeasuredBox:
    case SessionScreenControl::DataAnalysedBox:
      return false;
  }
  return false;
}

// A step's tick box read as its caption and the progress it shows: the box is never enabled,
// and some readers leave out whether a disabled box is ticked.
AccessibleText ProgressText(const std::string& step, bool done) {
  // For example ("Stock solution prepared", true) reads "Stock solution prepared: yes", with no
  // description.
  return {step + (done ? ": yes" : ": no"), {}};
}

// A control read with the hint it shows in the hint line.
AccessibleText Hinted(SessionScreenControl control, std::string name) {
  // The reference entry is described by the bare hint, not the framed line HintOf returns for it,
  // so the reader does not speak the frame markers.
  return {std::move(name), control == SessionScreenControl::Reference ? std::string(kReferenceHint)
                                                                      : HintOf(control)};
}

}  // namespace

// FocusOn and ControlEntered treat an empty result as no hint and leave the hint line as it was.
std::string HintOf(SessionScreenControl control) {
  switch (control) {
    case SessionScreenControl::Reference:
      return kReferenceHintLine;
    case SessionScreenControl::Password:
      return "Input your password <Enter>.";
    case SessionScreenControl::PrepareStock:
      return "Prepare a sample.";
    case SessionScreenControl::ViewStock:
      return "View the prepared stock solution.";
    case SessionScreenControl::MeasurementNumber:
      return "Select measurement number.";
    case SessionScreenControl::PrepareSample:
      return "Mix quencher and stock solution.";
    case SessionScreenControl::ViewSample:
      return "View the prepared sample.";
    case SessionScreenControl::MeasurePrompt:
      return "Measure an instrumental profile.";
    case SessionScreenControl::ViewPrompt:
      return "View the instrumental response.";
    case SessionScreenControl::MeasureDecay:
      return "Measure a fluorescence decay.";
    case SessionScreenControl::ViewDecay:
      return "View the fluorescence decay.";
    case SessionScreenControl::AnalyseData:
      return "Analyse the measured data.";
    case SessionScreenControl::ViewAnalysis:
      return "View the data analysis.";
    case SessionScreenControl::Export:
      return "Export the session to a text file.";
    case SessionScreenControl::Reset:
      return "Clear all data and start again.";
    case SessionScreenControl::Exit:
      return "End session?";
    case SessionScreenControl::StudentName:
    case SessionScreenControl::HintLine:
    case SessionScreenControl::StockPreparedBox:
    case SessionScreenControl::SamplePreparedBox:
    case SessionScreenControl::PromptMeasuredBox:
    case SessionScreenControl::DecayMeasuredBox:
    case SessionScreenControl::DataAnalysedBox:
      return {};
  }
  return {};
}

AccessibleTexts<SessionScreenControl> SessionControlTexts(const PanelState& panel) {
  using C = SessionScreenControl;
  const auto done = [&panel](WorkflowStep step) { return panel.steps[step].ticked; };
  // The step 2 rows belong to the measurement the list shows.
  const std::string m = std::to_string(panel.listIndex + 1);
  const std::string ofM = " of measurement " + m;
  const std::string forM = " for measurement " + m;
  return {
      {C::Reference, Hinted(C::Reference, "Session reference")},
      {C::Password, Hinted(C::Password, "Password")},
      {C::StudentName, {"Student name", {}}},
      {C::StockPreparedBox, ProgressText("Stock solution prepared", done(kStockStep))},
      {C::PrepareStock, Hinted(C::PrepareStock, "Step 1: prepare the stock solution (Go)")},
      {C::ViewStock, Hinted(C::ViewStock, "View the stock solution")},
      {C::MeasurementNumber, Hinted(C::MeasurementNumber, "Measurement number, 01 to 10")},
      {C::SamplePreparedBox, ProgressText("Sample Prepared" + forM, done(kSampleStep))},
      {C::PrepareSample, Hinted(C::PrepareSample, "Step 2: prepare sample " + m + " (Go)")},
      {C::ViewSample, Hinted(C::ViewSample, "View the sample" + ofM)},
      {C::PromptMeasuredBox, ProgressText("Prompt measured" + forM, done(kPromptStep))},
      {C::MeasurePrompt, Hinted(C::MeasurePrompt, "Step 2: measure the prompt" + ofM + " (Go)")},
      {C::ViewPrompt, Hinted(C::ViewPrompt, "View the prompt" + ofM)},
      {C::DecayMeasuredBox, ProgressText("Decay measured" + forM, done(kDecayStep))},
      {C::MeasureDecay, Hinted(C::MeasureDecay, "Step 2: measure the decay" + ofM + " (Go)")},
      {C::ViewDecay, Hinted(C::ViewDecay, "View the decay" + ofM)},
      {C::DataAnalysedBox, ProgressText("Data analysed" + forM, done(kAnalysisStep))},
      {C::AnalyseData, Hinted(C::AnalyseData, "Step 2: analyse measurement " + m + " (Go)")},
      {C::ViewAnalysis, Hinted(C::ViewAnalysis, "View the analysis" + ofM)},
      {C::HintLine, {"Hint line", {}}},
      {C::Export, Hinted(C::Export, "Export the session")},
      {C::Reset, Hinted(C::Reset, "Reset the session")},
      {C::Exit, Hinted(C::Exit, "Exit")},
  };
}

SessionControlLogic::SessionControlLogic(ScreenContext& context) : m_context(context) {
  // Both entries start disabled and signIn keeps its default; the reference entry is enabled only
  // by RefreshSessionPanel.
  ClearSessionPanel();
}

void SessionControlLogic::Begin() {
  // A view returned without focus tells the window to leave the focus where it is.
  m_view.focus = std::nullopt;
}

SessionControlView SessionControlLogic::Finish() {
  // Rebuilt at every finish, so the texts always follow the current listIndex and step ticks.
  m_view.accessible = SessionControlTexts(m_view.panel);
  return m_view;
}

void SessionControlLogic::FocusOn(SessionScreenControl control) {
  m_view.focus = control;
  // The control shows its hint as it takes the focus; set here too so that the hint does
  // not depend on the window being active.
  if (const std::string hint = HintOf(control); !hint.empty()) m_view.hint = hint;
}

// These only record the text and return no view; the window already shows what was typed.
void SessionControlLogic::ReferenceEdited(const std::string& text) {
  m_view.referenceText = text;
}
void SessionControlLogic::PasswordEdited(const std::string& text) {
  m_view.passwordText = text;
}

SessionControlView SessionControlLogic::SubmitReference(const std::string& text) {
  Begin();
  // Enter pressed at any other stage changes nothing apart from clearing the pending focus.
  if (m_view.signIn != SignInState::AwaitingReference) return Finish();
  m_view.referenceText = text;

  SessionStore& store = m_context.store;
  // Upper-cased as session creation does, so the typed reference names the same file.
  const std::string reference = UpperCase(text);
  // A reference naming anything but a file in the Sessions folder is refused before the
  // file system is touched.
  bool accepted = false;
  if (IsPlainFileName(reference)) {
    // Whatever the load leaves in the record, acceptance below rests only on the record's
    // reference matching the typed one.
    store.LoadSessionFile(reference);
    SessionRecord& record = store.Record();
    if (reference.empty()) record.SessionReference.SetText(kEmptyReferenceStandIn);
    accepted = record.SessionReference.Text() == reference;
  }
  if (!accepted) {
    // Without its folder no session can be found: say where it is expected.
    m_context.messages.ShowInfo(WithLine(kInvalidSession, store.MissingFolderHint()));
    FocusOn(SessionScreenControl::Reference);
    return Finish();
  }
  // Kept for the password step, which locks and reloads the file under this name.
  m_reference = reference;
  m_view.signIn = SignInState::AwaitingPassword;
  m_view.referenceEnabled = false;
  m_view.passwordEnabled = true;
  FocusOn(SessionScreenControl::Password);
  return Finish();
}

SessionControlView SessionControlLogic::SubmitPassword(const std::string& text) {
  Begin();
  if (m_view.signIn != SignInState::AwaitingPassword) return Finish();
  m_view.passwordText = text;

  // The stored password holds '?' for each character Windows ANSI lacks; the typed one
  // is read the same way before the exact comparison.
  SessionStore& store = m_context.store;
  const std::string typed = ThroughCp1252(text);
  // Compared with the record loaded at the reference step; the focus stays on the password entry
  // so the student can type again.
  if (store.Record().Password.Text() != typed) {
    m_context.messages.ShowInfo(kInvalidPassword);
    FocusOn(SessionScreenControl::Password);
    return Finish();
  }
  // OpenForWork has already shown its own message; signIn stays AwaitingPassword, so another Enter
  // retries the lock.
  if (!OpenForWork()) {
    FocusOn(SessionScreenControl::Password);
    return Finish();
  }
  // The file was read before the lock was ours, and another place may have saved it since.
  store.LoadSessionFile(m_reference);
  const SessionRecord& record = store.Record();
  if (record.SessionReference.Text() != m_reference || record.Password.Text() != typed) {
    // The lock just taken is given back, so a sign-in that fails here leaves the session free.
    store.ReleaseSession();
    m_context.messages.ShowInfo(kInvalidPassword);
    FocusOn(SessionScreenControl::Password);
    return Finish();
  }
  m_view.studentName = record.StudentNames.Text();
  m_view.passwordEnabled = false;
  m_view.signIn = SignInState::SignedIn;
  // The shared flag is what RefreshSessionPanel and the other screens read to tell the signed-in
  // state.
  m_context.flags.SignedIn = true;
  // Redraws this screen, as a signed-in panel, through its refresh.
  m_context.navigation.RefreshVisibleScreens();
  return Finish();
}

// A lock held elsewhere leads to a Yes/No question; No returns false without any further message,
// while Yes replaces the attempt with a takeover whose outcome goes through the same switch. Only
// Taken signs in.
bool SessionControlLogic::OpenForWork() {
  SessionStore& store = m_context.store;
  Messages& messages = m_context.messages;
  LockAttempt attempt = store.LockSession(m_reference);
  if (attempt.outcome == LockOutcome::HeldElsewhere) {
    // A computer that stopped without closing the program leaves its lock behind, and
    // only the people in the room can tell that from one still at work.
    const std::string question =
        OpenElsewhereText(attempt.holder) +
        "\r\nIf the program is still running there, whatever has not been saved there will "
        "be lost, and that computer can save nothing more.\r\nOpen the session here instead?";
    if (!messages.AskYesNo(question, DefaultAnswer::No)) return false;
    attempt = store.TakeOverSession(m_reference);
  }
  switch (attempt.outcome) {
    case LockOutcome::Taken:
      return true;
    case LockOutcome::HeldHere:
    // Reached when the lock is held by this program, or is still held elsewhere after the
    // takeover.
    case LockOutcome::HeldElsewhere:
      messages.ShowInfo(OpenElsewhereText(attempt.holder) +
                        "\r\nClose it there, then sign in here again.");
      return false;
    case LockOutcome::Failed:
      // Failed, and any value outside the enum, fall through to the lock-file message with its
      // folder hint.
      break;
  }
  messages.ShowInfo(WithLine(
      "The session cannot be opened for work: no lock file can be made beside it in the folder "
      "Sessions.",
      store.MissingFolderHint()));
  return false;
}

SessionControlView SessionControlLogic::ClearSessionPanel() {
  // Only the panel and the entries' enabled flags are reset; sign-in state, texts and focus are
  // left as they were.
  m_view.panel = ClearedPanelState();
  m_view.referenceEnabled = false;
  m_view.passwordEnabled = false;
  return Finish();
}

SessionControlView SessionControlLogic::RefreshSessionPanel() {
  Begin();
  ClearSessionPanel();
  const bool signedIn = m_context.flags.SignedIn;
  // Before sign-in, the panel is built with signedIn false from whatever record is loaded.
  m_view.panel = WorkflowPanelState(signedIn, m_context.store.Record());
  if (!signedIn) {
    // Any refresh before sign-in returns to the reference step, even from AwaitingPassword, and
    // empties both texts and the name.
    m_view.signIn = SignInState::AwaitingReference;
    m_view.referenceEnabled = true;
    m_view.referenceText.clear();
    m_view.passwordText.clear();
    m_view.studentName.clear();
    m_view.hint.clear();
    // The hint was just cleared, so it ends up as the reference's framed hint line.
    FocusOn(SessionScreenControl::Reference);
    return Finish();
  }
  m_view.signIn = SignInState::SignedIn;
  // Once the stock solution can be viewed, the focus goes to "View" rather than to "Go" for the
  // first step.
  FocusOn(m_view.panel.steps[kStockStep].viewEnabled ? SessionScreenControl::ViewStock
                                                     : SessionScreenControl::PrepareStock);
  return Finish();
}

SessionControlView SessionControlLogic::ShowMeasurementState(int m) {
  Begin();
  // Only the panel's step 2 rows change; the record itself is not written.
  FillMeasurementState(m_context.store.Record(), m, m_view.panel);
  return Finish();
}

SessionControlView SessionControlLogic::SelectMeasurement(int listPosition) {
  // Checked only in builds without NDEBUG; with listPosition 0 the record's CurrentMeasurement
  // becomes 1 and the rows show measurement 1.
  assert(listPosition >= 0 && listPosition < kMeasurementCount);
  Begin();
  m_context.store.Record().CurrentMeasurement = listPosition + 1;
  m_view.panel.listIndex = listPosition;
  return ShowMeasurementState(listPosition + 1);
}

SessionControlView SessionControlLogic::ControlEntered(SessionScreenControl control) {
  Begin();
  // The focus is not moved; the control already has it.
  if (const std::string hint = HintOf(control); !hint.empty()) m_view.hint = hint;
  return Finish();
}

SessionControlView SessionControlLogic::HintLineEntered() {
  Begin();
  // The entry waiting for input wins; before the first refresh neither entry is enabled and the
  // search goes on to the step controls.
  if (IsEnabled(m_view, SessionScreenControl::Reference)) {
    FocusOn(SessionScreenControl::Reference);
    return Finish();
  }
  if (IsEnabled(m_view, SessionScreenControl::Password)) {
    FocusOn(SessionScreenControl::Password);
    return Finish();
  }
  // The first enabled control wins; when none is enabled, no focus is returned and the focus stays
  // where it was.
  for (const SessionScreenControl control : kAfterHintLine) {
    if (IsEnabled(m_view, control)) {
      FocusOn(control);
      break;
    }
  }
  return Finish();
}

SessionControlView SessionControlLogic::ResetSession() {
  Begin();
  // No leaves the session untouched.
  if (!m_context.messages.AskYesNo(kResetQuestion, DefaultAnswer::No)) return Finish();
  m_context.store.ResetSessionData();
  // A failed save has shown its message; the reset stays in memory all the same.
  m_context.store.SaveSessionFile();
  // Asks navigation to show the session control screen after the reset; the view returned is the
  // one from before.
  m_context.navigation.ShowScreen(kSessionControlScreen);
  return Finish();
}

void SessionControlLogic::OpenStockSolution() {
  m_context.navigation.ShowScreen(kStockSolutionScreen);
}

void SessionControlLogic::OpenSamplePreparation() {
  m_context.navigation.ShowScreen(kSamplePreparationScreen);
}

void SessionControlLogic::OpenPromptMeasurement() {
  // Prompt and decay measurement open the same screen, and this flag, set just before, is all that
  // tells it which one is wanted.
  m_context.flags.PromptMode = true;
  m_context.navigation.ShowScreen(kPhotonCounterScreen);
}

void SessionControlLogic::OpenDecayMeasurement() {
  m_context.flags.PromptMode = false;
  m_context.navigation.ShowScreen(kPhotonCounterScreen);
}

void SessionControlLogic::OpenAnalysis() {
  m_context.navigation.ShowScreen(kDecayAnalysisScreen);
}

void SessionControlLogic::OpenExport() {
  m_context.navigation.ShowScreen(kExportScreen);
}

void SessionControlLogic::Exit() {
  // Navigation ends the program directly; the record is not saved here.
  m_context.navigation.TerminateProgram();
}
