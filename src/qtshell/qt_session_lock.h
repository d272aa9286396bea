#pragma once

// The session lock as Qt's QLockFile makes it: the lock file names the process, the
// program and the computer, and a lock whose process is gone from this computer (or that
// was made before this computer last started) is stale and taken over by itself.

#include <QString>
#include <memory>

#include "session/session_lock.h"

class QLockFile;

class QtSessionLock final : public SessionLock {
 public:
  QtSessionLock();
  ~QtSessionLock() override;

  LockAttempt Take(const std::filesystem::path& lockFile) override;
  LockAttempt TakeOver(const std::filesystem::path& lockFile) override;
  bool StillHeld() override;
  void Release() override;

 private:
  LockAttempt Attempt(const std::filesystem::path& lockFile, bool takeOver);
  bool NamesThisProcess() const;
  // Lets go of a lock that another place has taken over without removing that place's
  // lock file, which QLockFile's unlock would do.
  void Abandon();

  std::unique_ptr<QLockFile> m_lock;
};
