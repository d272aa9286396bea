// The other place in the session lock tests: a program that opens a session for work, as a
// signed-in student's program does, and keeps it open until it is killed. Started as
//   kx_hold_session WORKDIR REFERENCE READY_FD
// it takes the session's lock through the real store, then closes READY_FD to tell the
// parent whether it holds the lock: it writes "1" first when it does.

#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>

#include "common/messages.h"
#include "qtshell/qt_session_lock.h"
#include "session/session_store.h"

namespace {

class QuietMessages final : public Messages {
 public:
  void ShowInfo(const std::string&) override {}
  bool AskYesNo(const std::string&, DefaultAnswer) override { return false; }
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) return 2;
  QCoreApplication application(argc, argv);
  const int ready = std::atoi(argv[3]);
  QuietMessages messages;
  QtSessionLock lock;
  SessionStore store(argv[1], messages, lock);
  const bool held = store.LockSession(argv[2]).outcome == LockOutcome::Taken;
  if (held) (void)::write(ready, "1", 1);
  ::close(ready);
  if (!held) return 1;
  for (;;) ::pause();
}
