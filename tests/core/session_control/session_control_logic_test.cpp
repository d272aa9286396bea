/*
 * Tests SessionControlLogic, the screen logic that signs a student in to a session and then drives
 * its workflow panel. Input goes through SubmitReference, which loads the session file named after
 * the typed reference, and then SubmitPassword, which compares the password exactly, takes a lock
 * beside the session file and reads the file again under it. Each call returns a
 * SessionControlView with enabled controls, focus, hint and accessible texts. ScreenServices
 * shares a work directory, store, flags and fakes for messages, navigation and locks, so tests can
 * script lock outcomes and question answers and check which screens are shown. Later tests cover
 * step buttons, PromptMode and ResetSession.
 */
#include "screens/session_control/session_control_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screens/supervisor/supervisor_logic.h"
#include "session/session_codec.h"
#include "session/session_store.h"
#include "shell/navigation.h"
#include "shell/screen_id.h"
#include "shell/shared_flags.h"
#include "support/fakes.h"
#include "support/read_aloud.h"
#include "support/screen_services.h"
#include "support/session_files.h"
#include "support/temp_work_dir.h"

namespace {

using Control = SessionScreenControl;

// Hint expected while the reference entry waits for input, as set by the refresh in the fixture
// constructor.
const std::string kEdit1Hint = "HINT LINE ->   Input session name <Enter>.   <- HINT LINE";

// ScreenServices provides the dir, store, flags, messages, navigation, lock and context members
// used throughout these tests.
class SessionControlLogicTest : public ::testing::Test, protected ScreenServices {
 protected:
  // Refreshes once, so every test starts from the view shown before sign-in.
  SessionControlLogicTest() { logic.RefreshSessionPanel(); }

  // Signs in to the default test session, which must exist.
  void SignIn() {
    // A failing ASSERT here returns from SignIn only; the calling test is still marked failed.
    ASSERT_EQ(logic.SubmitReference("ABC").signIn, SignInState::AwaitingPassword);
    logic.SubmitPassword("secret");
    ASSERT_TRUE(flags.SignedIn);
  }

  std::filesystem::path SessionFile(const std::string& reference) const {
    return dir.Sessions() / (reference + ".qvx");
  }

  // Built after the ScreenServices base, because bases are built before members, so the context it
  // receives is already set up.
  SessionControlLogic logic{context};
};

TEST_F(SessionControlLogicTest, RefreshBeforeSignInAwaitsTheReference) {
  const SessionControlView& view = logic.View();
  EXPECT_EQ(view.signIn, SignInState::AwaitingReference);
  EXPECT_TRUE(view.referenceEnabled);
  EXPECT_FALSE(view.passwordEnabled);
  EXPECT_EQ(view.focus, Control::Reference);
  EXPECT_EQ(view.hint, kEdit1Hint);
  // Before sign-in the panel is the one WorkflowPanelState gives for a signed-out record.
  EXPECT_EQ(view.panel, WorkflowPanelState(false, store.Record()));
}

struct ReferenceCase {
  const char* name;
  std::string typed;
  bool accepted;
};

TEST_F(SessionControlLogicTest, SubmitReferenceAcceptsOnlyTheReferenceStoredInItsFile) {
  // Each odd file stores its own name as reference, so a refusal can only come from checks on the
  // typed text; XYZ is a byte copy of ABC and so still holds ABC.
  WriteTestSession(dir.Path());
  // A copy under another name, and files whose names hold characters a reference must
  // not: each holds its own name as reference, so loading it would let it in.
  std::filesystem::copy_file(SessionFile("ABC"), SessionFile("XYZ"));
  // The subfolder makes SUB/DEF name a file that really exists, so refusing it is not just a
  // missing file.
  std::filesystem::create_directory(dir.Sessions() / "SUB");
  for (const std::string name : {"SUB/DEF", "A\\B", "C:D"})
    WriteTestSessionImage(SessionFile(name), {.reference = name});
  ASSERT_TRUE(std::filesystem::exists(SessionFile("SUB/DEF")));

  const ReferenceCase cases[] = {
      {"empty reference", "", false},
      {"file missing", "NOPE", false},
      {"file copied under another name", "XYZ", false},
      {"slash", "SUB/DEF", false},
      {"backslash", "A\\B", false},
      {"colon", "C:D", false},
      {"longer than the stored reference", "ABCD", false},
      {"the stored reference", "ABC", true},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    messages.infos.clear();
    const SessionControlView view = logic.SubmitReference(c.typed);
    // The typed text stays in the entry whether it was accepted or refused.
    EXPECT_EQ(view.referenceText, c.typed);
    if (c.accepted) {
      EXPECT_TRUE(messages.infos.empty());
      EXPECT_EQ(view.signIn, SignInState::AwaitingPassword);
      EXPECT_FALSE(view.referenceEnabled);
      EXPECT_TRUE(view.passwordEnabled);
      EXPECT_EQ(view.focus, Control::Password);
      EXPECT_EQ(view.hint, "Input your password <Enter>.");
    } else {
      EXPECT_EQ(messages.infos, std::vector<std::string>{"Invalid session."});
      EXPECT_EQ(view.signIn, SignInState::AwaitingReference);
      EXPECT_TRUE(view.referenceEnabled);
      EXPECT_FALSE(view.passwordEnabled);
      EXPECT_EQ(view.focus, Control::Reference);
    }
    // The reference step alone never signs in.
    EXPECT_FALSE(flags.SignedIn);
  }
}

TEST_F(SessionControlLogicTest, ALowerCaseReferenceIsUpperCasedAsOnCreation) {
  WriteTestSession(dir.Path());
  // The lower-case text is accepted because it matches the ABC file once upper-cased.
  const SessionControlView view = logic.SubmitReference("abc");
  EXPECT_EQ(view.signIn, SignInState::AwaitingPassword);
  EXPECT_TRUE(messages.infos.empty());
}

// Typed texts as they reach the logic; the entries show the reference in upper case.
TEST_F(SessionControlLogicTest, SignInFindsASessionCreatedFromTheSameTypedTexts) {
  const std::string reference = "lab\xC3\xA9\xC3\x9F";  // "labéß"
  const std::string password = "\xCE\xA9mega";          // "Ωmega": Ω is not in Windows-1252
  {
    // The supervisor screen creates the session from the same typed texts, using its own store in
    // a scope that ends before sign-in begins.
    FakeNavigation supervisorNavigation;
    SessionStore supervisorStore(dir.Path(), messages);
    SupervisorLogic supervisor(supervisorStore, messages, supervisorNavigation);
    supervisor.Create();
    supervisor.RefreshScreen();
    supervisor.EntryEdited(SupervisorControl::Reference, reference);
    supervisor.EntryEdited(SupervisorControl::Password, password);
    ASSERT_EQ(supervisor.CreateSessionFile().messages,
              std::vector<std::string>{"Session file created."});
  }
  // The file is named after the upper-cased reference.
  EXPECT_TRUE(std::filesystem::exists(SessionFile("LAB\xC3\x89SS")));

  EXPECT_EQ(logic.SubmitReference(reference).signIn, SignInState::AwaitingPassword);
  // The comparison stays exact: the same word in capitals is another password.
  logic.SubmitPassword("\xCE\xA9MEGA");
  EXPECT_EQ(messages.infos.back(), "Invalid password.");
  EXPECT_EQ(logic.SubmitPassword(password).signIn, SignInState::SignedIn);
  EXPECT_TRUE(flags.SignedIn);
}

TEST_F(SessionControlLogicTest, SeparatorsAndColonsLoadNothing) {
  WriteTestSessionImage(SessionFile("C:D"), {.reference = "C:D"});
  for (const std::string typed : {"C:D", "../Sessions/C:D", "x/y", "x\\y"}) {
    // The file C:D exists and holds a matching reference, yet no typed form of it loads: the
    // record's reference stays empty after each try.
    logic.SubmitReference(typed);
    EXPECT_TRUE(store.Record().SessionReference.Text().empty()) << typed;
  }
}

TEST_F(SessionControlLogicTest, EmptyReferenceAtTheStartIsRefusedAndStoredAsDummy) {
  logic.SubmitReference("");
  EXPECT_EQ(messages.infos, std::vector<std::string>{"Invalid session."});
  // The refused empty reference is kept in the record as Dummy.
  EXPECT_EQ(store.Record().SessionReference.Text(), "Dummy");
  // The never-loaded record has an empty password: it must stay out of reach.
  EXPECT_EQ(logic.SubmitPassword("").signIn, SignInState::AwaitingReference);
  EXPECT_FALSE(flags.SignedIn);
}

TEST_F(SessionControlLogicTest, PasswordIsComparedExactlyAndMayBeRetriedWithoutLimit) {
  WriteTestSession(dir.Path());
  logic.SubmitReference("ABC");
  // Wrong forms tried: case changes, a trailing space, a prefix, the empty text and a longer text;
  // each is refused with the same message and can be followed by another try.
  for (const std::string wrong : {"SECRET", "Secret", "secret ", "secre", "", "secret2"}) {
    messages.infos.clear();
    const SessionControlView view = logic.SubmitPassword(wrong);
    EXPECT_EQ(messages.infos, std::vector<std::string>{"Invalid password."}) << wrong;
    EXPECT_EQ(view.signIn, SignInState::AwaitingPassword);
    EXPECT_TRUE(view.passwordEnabled);
    EXPECT_EQ(view.passwordText, wrong);
    EXPECT_EQ(view.focus, Control::Password);
  }
  // No way back to the reference once it was accepted.
  messages.infos.clear();
  EXPECT_EQ(logic.SubmitReference("XYZ").signIn, SignInState::AwaitingPassword);
  EXPECT_TRUE(messages.infos.empty());
  EXPECT_FALSE(flags.SignedIn);
  // No screen refresh happens until the sign-in succeeds, and then exactly one.
  EXPECT_EQ(navigation.refreshes, 0);

  const SessionControlView view = logic.SubmitPassword("secret");
  EXPECT_TRUE(messages.infos.empty());
  EXPECT_TRUE(flags.SignedIn);
  EXPECT_EQ(view.signIn, SignInState::SignedIn);
  EXPECT_EQ(view.studentName, "Ada Lovelace");
  EXPECT_FALSE(view.referenceEnabled);
  EXPECT_FALSE(view.passwordEnabled);
  EXPECT_EQ(navigation.refreshes, 1);
}

TEST_F(SessionControlLogicTest, SignedInRefreshShowsThePanelAndKeepsTheEntries) {
  WriteTestSession(dir.Path());
  SignIn();
  SessionControlView view = logic.RefreshSessionPanel();
  // Once signed in, focus goes to the first step not yet done: PrepareStock here, ViewStock after
  // the stock solution is marked prepared.
  EXPECT_EQ(view.panel, WorkflowPanelState(true, store.Record()));
  EXPECT_EQ(view.focus, Control::PrepareStock);
  EXPECT_EQ(view.hint, "Prepare a sample.");
  EXPECT_EQ(view.referenceText, "ABC");
  EXPECT_EQ(view.passwordText, "secret");
  EXPECT_EQ(view.studentName, "Ada Lovelace");

  store.Record().StockPrepared = true;
  view = logic.RefreshSessionPanel();
  EXPECT_EQ(view.focus, Control::ViewStock);
  EXPECT_TRUE(view.panel.listEnabled);
}

TEST_F(SessionControlLogicTest, SelectMeasurementChangesTheRecordInMemoryOnly) {
  WriteTestSession(dir.Path(), {}, [](SessionRecord& r) {
    r.StockPrepared = true;
    r.SamplePrepared[0] = r.PromptMeasured[0] = r.DecayMeasured[0] = r.DataAnalysed[0] = true;
  });
  const auto fileBefore = ReadFileBytes(SessionFile("ABC"));
  SignIn();
  logic.RefreshSessionPanel();

  // The index is zero-based: index 1 selects measurement 2, which has nothing done, so its sample
  // row has only Go enabled, while measurement 1's done flags must not carry over.
  SessionControlView view = logic.SelectMeasurement(1);
  EXPECT_EQ(store.Record().CurrentMeasurement, 2);
  EXPECT_EQ(view.panel, WorkflowPanelState(true, store.Record()));
  EXPECT_EQ(view.panel.steps[kSampleStep], (StepState{false, true, false}));
  // Choosing a measurement moves the focus nowhere.
  EXPECT_FALSE(view.focus.has_value());

  view = logic.SelectMeasurement(0);
  EXPECT_EQ(store.Record().CurrentMeasurement, 1);
  for (int step = kSampleStep; step < kWorkflowStepCount; ++step)
    EXPECT_EQ(view.panel.steps[static_cast<std::size_t>(step)], (StepState{true, false, true}));
  // Selecting changes only the record in memory; the file stays byte for byte the same.
  EXPECT_EQ(ReadFileBytes(SessionFile("ABC")), fileBefore);
}

TEST_F(SessionControlLogicTest, HintLinePassesTheFocusToTheControlWaitingForInput) {
  WriteTestSession(dir.Path());
  // The hint line hands focus to whichever control is waiting: reference, then password, then the
  // first open workflow step.
  EXPECT_EQ(logic.HintLineEntered().focus, Control::Reference);
  logic.SubmitReference("ABC");
  EXPECT_EQ(logic.HintLineEntered().focus, Control::Password);
  SignIn();
  logic.RefreshSessionPanel();
  EXPECT_EQ(logic.HintLineEntered().focus, Control::PrepareStock);
  store.Record().StockPrepared = true;
  logic.RefreshSessionPanel();
  EXPECT_EQ(logic.HintLineEntered().focus, Control::ViewStock);
}

TEST_F(SessionControlLogicTest, HintStaysUntilAnotherControlWithAHintTakesTheFocus) {
  // Exit has a hint; HintLine and StudentName have none, so the last hint stays until
  // MeasurementNumber brings its own.
  EXPECT_EQ(logic.ControlEntered(Control::Exit).hint, "End session?");
  EXPECT_EQ(logic.ControlEntered(Control::HintLine).hint, "End session?");
  EXPECT_EQ(logic.ControlEntered(Control::StudentName).hint, "End session?");
  EXPECT_EQ(logic.ControlEntered(Control::MeasurementNumber).hint, "Select measurement number.");
}

TEST_F(SessionControlLogicTest, ControlsAreReadWithTheChosenMeasurementAndItsProgress) {
  WriteTestSession(dir.Path(), {}, [](SessionRecord& r) {
    r.StockPrepared = true;
    r.SamplePrepared[2] = r.DecayMeasured[2] = true;
  });
  // Every control, the never-enabled ones included, has a name of its own from the start.
  EXPECT_EQ(logic.View().accessible.size(), 23u);
  EXPECT_EQ(NamingFaults(logic.View().accessible), std::vector<std::string>{});
  EXPECT_EQ(TextOf(logic.View().accessible, Control::Reference),
            (AccessibleText{"Session reference", "Input session name <Enter>."}));
  SignIn();
  logic.RefreshSessionPanel();

  struct Read {
    Control control;
    AccessibleText text;
  };
  const auto expectRead = [](const SessionControlView& view, const std::vector<Read>& reads) {
    EXPECT_EQ(NamingFaults(view.accessible), std::vector<std::string>{});
    for (const Read& read : reads)
      EXPECT_EQ(TextOf(view.accessible, read.control), read.text) << read.text.name;
  };
  // Index 2 selects measurement 3, whose sample and decay flags were set at array index 2.
  expectRead(
      logic.SelectMeasurement(2),
      {
          {Control::StockPreparedBox, {"Stock solution prepared: yes", {}}},
          {Control::ViewStock, {"View the stock solution", "View the prepared stock solution."}},
          {Control::SamplePreparedBox, {"Sample Prepared for measurement 3: yes", {}}},
          {Control::PrepareSample,
           {"Step 2: prepare sample 3 (Go)", "Mix quencher and stock solution."}},
          {Control::PromptMeasuredBox, {"Prompt measured for measurement 3: no", {}}},
          {Control::MeasurePrompt,
           {"Step 2: measure the prompt of measurement 3 (Go)",
            "Measure an instrumental profile."}},
          {Control::DecayMeasuredBox, {"Decay measured for measurement 3: yes", {}}},
          {Control::ViewDecay, {"View the decay of measurement 3", "View the fluorescence decay."}},
          {Control::DataAnalysedBox, {"Data analysed for measurement 3: no", {}}},
          {Control::ViewAnalysis,
           {"View the analysis of measurement 3", "View the data analysis."}},
          {Control::Exit, {"Exit", "End session?"}},
      });
  // Another measurement: the same controls read its number and its progress.
  expectRead(logic.SelectMeasurement(9),
             {
                 {Control::SamplePreparedBox, {"Sample Prepared for measurement 10: no", {}}},
                 {Control::PrepareSample,
                  {"Step 2: prepare sample 10 (Go)", "Mix quencher and stock solution."}},
                 {Control::DecayMeasuredBox, {"Decay measured for measurement 10: no", {}}},
                 {Control::AnalyseData,
                  {"Step 2: analyse measurement 10 (Go)", "Analyse the measured data."}},
             });
}

struct ActionCase {
  const char* name;
  // Pointer to the member function the case calls on the logic.
  void (SessionControlLogic::*action)();
  int screen;
  bool promptModeAfter;  // PromptMode starts as the opposite of this
  bool setsPromptMode;
};

TEST_F(SessionControlLogicTest, StepButtonsOpenTheirScreens) {
  const ActionCase cases[] = {
      {"stock solution", &SessionControlLogic::OpenStockSolution, kStockSolutionScreen, false,
       false},
      {"sample", &SessionControlLogic::OpenSamplePreparation, kSamplePreparationScreen, false,
       false},
      {"prompt", &SessionControlLogic::OpenPromptMeasurement, kPhotonCounterScreen, true, true},
      {"decay", &SessionControlLogic::OpenDecayMeasurement, kPhotonCounterScreen, false, true},
      {"analysis", &SessionControlLogic::OpenAnalysis, kDecayAnalysisScreen, false, false},
      {"export", &SessionControlLogic::OpenExport, kExportScreen, false, false},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    navigation.shown.clear();
    // PromptMode starts opposite to promptModeAfter: a button that leaves it alone keeps that
    // value, and a button that sets it has to change it. For decay, false is expected after
    // starting from true.
    flags.PromptMode = !c.promptModeAfter;
    (logic.*c.action)();
    EXPECT_EQ(navigation.shown, std::vector<int>{c.screen});
    EXPECT_EQ(flags.PromptMode, c.setsPromptMode ? c.promptModeAfter : !c.promptModeAfter);
  }
  EXPECT_FALSE(navigation.terminated);
  // Only Exit ends the program; none of the step buttons above did.
  logic.Exit();
  EXPECT_TRUE(navigation.terminated);
}

// Records PromptMode as the photon counter would read it when it opens.
class PromptModeAtShowScreen final : public Navigation {
 public:
  explicit PromptModeAtShowScreen(const SharedFlags& flags) : m_flags(flags) {}
  // Reads the flag at the moment ShowScreen is called, so the value seen is what the photon
  // counter would get when it opens.
  void ShowScreen(int) override { modes.push_back(m_flags.PromptMode); }
  void RefreshVisibleScreens() override {}
  void TerminateProgram() override {}
  std::vector<bool> modes;

 private:
  const SharedFlags& m_flags;
};

TEST(SessionControlPromptMode, IsSetBeforeThePhotonCounterOpens) {
  TempWorkDir dir;
  FakeMessages messages;
  ScriptedRandom random;
  SharedFlags flags;
  PromptModeAtShowScreen navigation(flags);
  SessionStore store(dir.Path(), messages);
  ScreenContext context{store, flags, messages, navigation, random};
  SessionControlLogic logic(context);

  flags.PromptMode = false;
  logic.OpenPromptMeasurement();
  logic.OpenDecayMeasurement();
  // Prompt sets the flag to true and decay to false, each before its screen is shown.
  EXPECT_EQ(navigation.modes, (std::vector<bool>{true, false}));
}

// One session is open for work in one place: the password step takes the lock beside the
// session file, and reads the file again under it.
class SignInLockTest : public SessionControlLogicTest {
 protected:
  SignInLockTest() {
    WriteTestSession(dir.Path());
    logic.SubmitReference("ABC");
  }
  // Builds a lock attempt with fixed holder details; the last field says whether the holder is
  // this computer.
  static LockAttempt Held(LockOutcome outcome, bool onThisHost) {
    return {outcome, {"lab-pc-07", 4242, "16/12/2026 09:15:00", onThisHost}};
  }
  void ExpectStillAwaitingThePassword() {
    EXPECT_FALSE(flags.SignedIn);
    EXPECT_EQ(logic.View().signIn, SignInState::AwaitingPassword);
    EXPECT_TRUE(logic.View().passwordEnabled);
    EXPECT_EQ(logic.View().focus, Control::Password);
  }

  // Built from the holder details in Held; the take-over question adds two more lines.
  const std::string kOpenElsewhere = "This session is open on lab-pc-07 since 16/12/2026 09:15:00.";
  const std::string kTakeOverQuestion =
      kOpenElsewhere +
      "\r\nIf the program is still running there, whatever has not been saved there will be "
      "lost, and that computer can save nothing more.\r\nOpen the session here instead?";
};

TEST_F(SignInLockTest, SigningInLocksTheSessionAndReadsItAgainUnderTheLock) {
  // Another place saved sample 4 after this one read the file at the reference step.
  WriteTestSession(dir.Path(), {}, [](SessionRecord& r) { r.SamplePrepared[3] = true; });
  logic.SubmitPassword("secret");
  EXPECT_TRUE(flags.SignedIn);
  // The lock file is the session file name with .lock appended.
  EXPECT_EQ(lock.taken, std::vector{dir.Sessions() / "ABC.qvx.lock"});
  EXPECT_TRUE(store.Record().SamplePrepared[3]);
  EXPECT_TRUE(messages.infos.empty());
}

TEST_F(SignInLockTest, AWrongPasswordTakesNoLock) {
  // A wrong password stops before any lock is taken.
  logic.SubmitPassword("Secret");
  EXPECT_TRUE(lock.taken.empty());
  ExpectStillAwaitingThePassword();
}

TEST_F(SignInLockTest, ASessionOpenOnThisComputerIsRefusedWithWhereAndSince) {
  lock.takeAnswers = {Held(LockOutcome::HeldHere, true)};
  // Held on this computer: the user is only told where and since when, and is not asked to take
  // over.
  logic.SubmitPassword("secret");
  EXPECT_EQ(
      messages.infos,
      std::vector<std::string>{"This session is open on lab-pc-07 (this computer) since "
                               "16/12/2026 09:15:00.\r\nClose it there, then sign in here again."});
  EXPECT_TRUE(messages.questions.empty());
  ExpectStillAwaitingThePassword();

  // Once it is closed there, the same password goes through.
  logic.SubmitPassword("secret");
  EXPECT_TRUE(flags.SignedIn);
}

TEST_F(SignInLockTest, AnotherComputersSessionIsTakenOverOnlyAfterAYes) {
  lock.takeAnswers = {Held(LockOutcome::HeldElsewhere, false),
                      Held(LockOutcome::HeldElsewhere, false)};
  // Two attempts each meet a lock held elsewhere: the first question is answered No, the second
  // Yes.
  messages.answers = {false, true};
  logic.SubmitPassword("secret");
  EXPECT_EQ(messages.questions, std::vector<std::string>{kTakeOverQuestion});
  // No is the default answer, so pressing Enter keeps the other computer's session.
  EXPECT_EQ(messages.questionDefaults, std::vector<DefaultAnswer>{DefaultAnswer::No});
  EXPECT_TRUE(lock.takenOver.empty());
  ExpectStillAwaitingThePassword();

  logic.SubmitPassword("secret");
  EXPECT_EQ(lock.takenOver, std::vector{dir.Sessions() / "ABC.qvx.lock"});
  EXPECT_TRUE(flags.SignedIn);
}

TEST_F(SignInLockTest, ATakeOverThatFailsSaysTheSessionIsStillOpenThere) {
  lock.takeAnswers = {Held(LockOutcome::HeldElsewhere, false)};
  // The take-over itself still finds the lock held elsewhere, so the user sees the where-and-since
  // line with the close-it-there advice.
  lock.takeOverAnswers = {Held(LockOutcome::HeldElsewhere, false)};
  messages.answers = {true};
  logic.SubmitPassword("secret");
  EXPECT_EQ(messages.infos, std::vector<std::string>{
                                kOpenElsewhere + "\r\nClose it there, then sign in here again."});
  ExpectStillAwaitingThePassword();
}

TEST_F(SignInLockTest, NoLockFileNoWork) {
  // Failed means no lock file could be made; sign-in stops and the password step stays open.
  lock.takeAnswers = {{LockOutcome::Failed, {}}};
  logic.SubmitPassword("secret");
  EXPECT_EQ(messages.infos,
            std::vector<std::string>{"The session cannot be opened for work: no lock file can be "
                                     "made beside it in the folder Sessions."});
  ExpectStillAwaitingThePassword();
}

TEST_F(SignInLockTest, ASaveAfterAnotherPlaceTookTheSessionOverIsRefused) {
  logic.SubmitPassword("secret");
  ASSERT_TRUE(flags.SignedIn);
  const auto before = ReadFileBytes(SessionFile("ABC"));
  // The fake reports the lock lost, so the save must be refused and the file left unchanged.
  lock.stillHeld = false;
  store.Record().StockPrepared = true;
  EXPECT_FALSE(store.SaveSessionFile());
  EXPECT_EQ(ReadFileBytes(SessionFile("ABC")), before);
  ASSERT_EQ(messages.infos.size(), 1u);
  // rfind with start 0 checks that the message begins with the save-failure line; the rest of it
  // is not fixed here.
  EXPECT_EQ(messages.infos[0].rfind("File creation failed.\r\n", 0), 0u);
}

TEST(SessionControlWithoutSessionsFolder, SignInSaysWhereTheFolderIsExpected) {
  // Without a Sessions folder the reference cannot load, and the message adds where the folder is
  // expected.
  TempWorkDir dir(/*withSessions=*/false);
  FakeMessages messages;
  ScriptedRandom random;
  SharedFlags flags;
  FakeNavigation navigation;
  SessionStore store(dir.Path(), messages);
  ScreenContext context{store, flags, messages, navigation, random};
  SessionControlLogic logic(context);
  logic.RefreshSessionPanel();
  logic.SubmitReference("ABC");
  EXPECT_EQ(messages.infos,
            std::vector<std::string>{"Invalid session.\r\n" + MissingSessionsHint(dir.Path())});
}

class ResetSessionTest : public SessionControlLogicTest {
 protected:
  // Puts the record away from its reset state in several fields, then signs in and refreshes, so a
  // reset has visible effects.
  ResetSessionTest() {
    WriteTestSession(dir.Path(), {}, [](SessionRecord& r) {
      r.StockPrepared = true;
      r.CurrentMeasurement = 3;
      r.SamplePrepared[2] = true;
      r.StockConcentration = 1.5e-4f;
      r.DecayCounts[2][100] = 42;
    });
    SignIn();
    logic.RefreshSessionPanel();
  }
};

TEST_F(ResetSessionTest, NoChangesNothing) {
  const auto fileBefore = ReadFileBytes(SessionFile("ABC"));
  const auto recordBefore = std::make_unique<SessionRecord>(store.Record());
  // The scripted No keeps record, file and screens exactly as they were.
  messages.answers = {false};
  logic.ResetSession();
  EXPECT_EQ(messages.questions,
            std::vector<std::string>{"This will erase all data.\r\nAre you sure?"});
  // Enter on the question keeps the work.
  EXPECT_EQ(messages.questionDefaults, std::vector<DefaultAnswer>{DefaultAnswer::No});
  EXPECT_TRUE(store.Record() == *recordBefore);
  EXPECT_EQ(ReadFileBytes(SessionFile("ABC")), fileBefore);
  EXPECT_TRUE(navigation.shown.empty());
}

TEST_F(ResetSessionTest, YesResetsSavesAndRedrawsWithTheStudentSignedIn) {
  messages.answers = {true};
  logic.ResetSession();
  EXPECT_FALSE(store.Record().StockPrepared);
  EXPECT_EQ(store.Record().CurrentMeasurement, 1);
  // The reset keeps the session reference, so the student stays signed in to the same session.
  EXPECT_EQ(store.Record().SessionReference.Text(), "ABC");

  const auto image = ReadFileBytes(SessionFile("ABC"));
  auto onDisk = std::make_unique<SessionRecord>();
  // Decoding the saved file shows the reset record was written out, decay counts included.
  ASSERT_TRUE(DecodeSessionRecord(image, *onDisk));
  EXPECT_TRUE(*onDisk == store.Record());
  EXPECT_EQ(onDisk->DecayCounts[2][100], 0);

  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
  EXPECT_TRUE(flags.SignedIn);
  const SessionControlView view = logic.RefreshSessionPanel();
  EXPECT_EQ(view.panel, WorkflowPanelState(true, store.Record()));
  EXPECT_EQ(view.focus, Control::PrepareStock);
}

TEST_F(ResetSessionTest, FailedSaveStillResetsAndRedraws) {
  // Removing the folder makes the save fail, yet the reset still stands in memory and the screen
  // is shown again.
  std::filesystem::remove_all(dir.Sessions());
  messages.answers = {true};
  logic.ResetSession();
  EXPECT_EQ(messages.infos, std::vector<std::string>{"File creation failed.\r\n" +
                                                     MissingSessionsHint(dir.Path())});
  EXPECT_FALSE(store.Record().StockPrepared);
  EXPECT_EQ(navigation.shown, std::vector<int>{kSessionControlScreen});
}

}  // namespace
