// One session is open for work in one place at a time. Here the other place is a real
// process (kx_hold_session) that holds a session through the real store and lock, or a lock
// file as a program on another computer leaves it on a shared folder.

#include "qtshell/qt_session_lock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <QApplication>
#include <QLineEdit>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "built_programs.h"
#include "qtshell/upper_case_line_edit.h"
#include "screens/session_control/tfrmsc.h"
#include "screens/splash/tfrmsp.h"
#include "session/session_store.h"
#include "shell/navigator.h"
#include "shell/screen_id.h"
#include "shell/shared_flags.h"
#include "support/child_process.h"
#include "support/fakes.h"
#include "support/session_files.h"
#include "support/temp_work_dir.h"
#include "support/test_program.h"

namespace {

// The holding process: started on a session, killed at the end of the test at the latest.
class OtherPlace {
 public:
  // Returns once the child holds the session's lock, or has given up.
  OtherPlace(const std::filesystem::path& workDir, const std::string& reference) {
    const ReadyChild child = StartReadyChild(KX_HOLD_SESSION, {workDir.string(), reference});
    m_pid = child.pid;
    m_holds = child.said == "1";
  }
  ~OtherPlace() { Kill(); }

  bool Holds() const { return m_holds; }
  pid_t Pid() const { return m_pid; }
  // As a crash or a power cut: the lock file stays behind.
  void Kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
  }

 private:
  pid_t m_pid = -1;
  bool m_holds = false;
};

// A lock file as a program on another computer leaves it on a shared folder.
void WriteForeignLock(const std::filesystem::path& lockFile) {
  std::ofstream(lockFile) << "4242\nkalvirotexen\nphysics-lab-12\n"
                          << "0123456789abcdef0123456789abcdef\nfedcba9876543210\n";
}

class QtSessionLockTest : public ::testing::Test {
 protected:
  QtSessionLockTest() { WriteTestSession(dir.Path()); }

  std::filesystem::path LockFile() const { return dir.Sessions() / "ABC.qvx.lock"; }

  TempWorkDir dir;
  QtSessionLock lock;
};

TEST_F(QtSessionLockTest, ARunningProgramHereKeepsTheSessionUntilItIsKilled) {
  OtherPlace other(dir.Path(), "ABC");
  ASSERT_TRUE(other.Holds());

  const LockAttempt refused = lock.Take(LockFile());
  EXPECT_EQ(refused.outcome, LockOutcome::HeldHere);
  EXPECT_EQ(refused.holder.process, other.Pid());
  EXPECT_EQ(refused.holder.host, QSysInfo::machineHostName().toStdString());
  EXPECT_TRUE(refused.holder.onThisHost);
  EXPECT_FALSE(refused.holder.since.empty());
  // Never pushed aside on this computer, not even when asked to.
  EXPECT_EQ(lock.TakeOver(LockFile()).outcome, LockOutcome::HeldHere);

  // A killed program's lock is stale and taken over without a question.
  other.Kill();
  ASSERT_TRUE(std::filesystem::exists(LockFile()));
  EXPECT_EQ(lock.Take(LockFile()).outcome, LockOutcome::Taken);
  EXPECT_TRUE(lock.StillHeld());
  lock.Release();
  EXPECT_FALSE(std::filesystem::exists(LockFile()));
}

TEST_F(QtSessionLockTest, AnotherComputersLockIsTakenOverOnlyWhenAsked) {
  WriteForeignLock(LockFile());
  const LockAttempt refused = lock.Take(LockFile());
  EXPECT_EQ(refused.outcome, LockOutcome::HeldElsewhere);
  EXPECT_EQ(refused.holder.host, "physics-lab-12");
  EXPECT_FALSE(refused.holder.onThisHost);

  EXPECT_EQ(lock.TakeOver(LockFile()).outcome, LockOutcome::Taken);
  EXPECT_TRUE(lock.StillHeld());
  // The lock file now names this program, so a second program here is refused.
  OtherPlace other(dir.Path(), "ABC");
  EXPECT_FALSE(other.Holds());
}

TEST_F(QtSessionLockTest, ALockTakenOverElsewhereIsNoLongerHeldAndIsLeftAlone) {
  ASSERT_EQ(lock.Take(LockFile()).outcome, LockOutcome::Taken);
  // The other computer's program takes the session over.
  std::filesystem::remove(LockFile());
  WriteForeignLock(LockFile());
  EXPECT_FALSE(lock.StillHeld());
  lock.Release();
  EXPECT_TRUE(std::filesystem::exists(LockFile()));
}

TEST_F(QtSessionLockTest, ALockFileRemovedByHandIsTakenAgain) {
  ASSERT_EQ(lock.Take(LockFile()).outcome, LockOutcome::Taken);
  std::filesystem::remove(LockFile());
  EXPECT_TRUE(lock.StillHeld());
  EXPECT_TRUE(std::filesystem::exists(LockFile()));
}

TEST_F(QtSessionLockTest, NoLockWithoutTheSessionsFolder) {
  std::filesystem::remove_all(dir.Sessions());
  EXPECT_EQ(lock.Take(LockFile()).outcome, LockOutcome::Failed);
}

TEST_F(QtSessionLockTest, AStoreThatLostItsSessionSavesNothing) {
  FakeMessages messages;
  SessionStore store(dir.Path(), messages, lock);
  ASSERT_EQ(store.LockSession("ABC").outcome, LockOutcome::Taken);
  ASSERT_TRUE(store.LoadSessionFile("ABC"));
  const std::vector<std::byte> before = ReadFileBytes(dir.Sessions() / "ABC.qvx");

  std::filesystem::remove(LockFile());
  WriteForeignLock(LockFile());
  store.Record().StockPrepared = true;
  EXPECT_FALSE(store.SaveSessionFile());
  EXPECT_EQ(messages.infos,
            std::vector<std::string>{
                "File creation failed.\r\nThis session has been opened for work in another "
                "place since it was opened here, so nothing was saved here."});
  EXPECT_EQ(ReadFileBytes(dir.Sessions() / "ABC.qvx"), before);
}

// Two programs on one session file: the second student's sign-in is refused while the first
// program runs, and goes through once it has been killed.
TEST_F(QtSessionLockTest, ASecondProgramCannotSignInWhileTheFirstHasTheSessionOpen) {
  OtherPlace other(dir.Path(), "ABC");
  ASSERT_TRUE(other.Holds());

  FakeMessages messages;
  ScriptedRandom random;
  Program program(TestProgramOptions(dir.Path(), random, &messages));
  program.Splash().Timer1->stop();
  program.Navigation().ShowScreen(kSessionControlScreen);
  auto& screen = static_cast<TFRMSC&>(program.Screen(kSessionControlScreen));
  const auto type = [](QLineEdit* entry, const char* text) {
    entry->setText(QString::fromLatin1(text));
    QTest::keyClick(entry, Qt::Key_Return);
  };
  type(screen.Edit1, "ABC");
  type(screen.Edit2, "secret");
  EXPECT_FALSE(program.Flags().SignedIn);
  ASSERT_EQ(messages.infos.size(), 1u);
  const std::string host = QSysInfo::machineHostName().toStdString();
  EXPECT_EQ(
      messages.infos[0].rfind("This session is open on " + host + " (this computer) since ", 0), 0u)
      << messages.infos[0];
  EXPECT_TRUE(screen.Edit2->isEnabled());

  other.Kill();
  type(screen.Edit2, "secret");
  EXPECT_TRUE(program.Flags().SignedIn);
  EXPECT_TRUE(std::filesystem::exists(LockFile()));
}

}  // namespace
