#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Where a session is open for work: the computer, the program's process on it and since
// when (the local date and time as the platform writes them, UTF-8).
struct LockHolder {
  std::string host;
  std::int64_t process = 0;
  std::string since;
  // On this computer, where a lock whose process is gone is stale and taken over by itself.
  bool onThisHost = false;

  bool operator==(const LockHolder&) const = default;
};

enum class LockOutcome {
  // The lock is ours now (a stale one left by a process that is gone was taken over).
  Taken,
  // A running program on this computer has the session open.
  HeldHere,
  // A program on another computer has it open, or had it when that computer stopped: only
  // a takeover, after the user has agreed, can tell.
  HeldElsewhere,
  // No lock file can be made beside the session file (missing or read-only folder).
  Failed,
};

struct LockAttempt {
  LockOutcome outcome = LockOutcome::Failed;
  // Who holds it, for HeldHere and HeldElsewhere.
  LockHolder holder;

  bool operator==(const LockAttempt&) const = default;
};

// A session file is open for work in one place at a time: a lock file beside it names the
// computer and the process that has it open. One SessionLock holds at most one lock.
class SessionLock {
 public:
  virtual ~SessionLock() = default;
  // Takes the lock file `lockFile` unless a live process, or another computer, holds it.
  virtual LockAttempt Take(const std::filesystem::path& lockFile) = 0;
  // Removes another computer's lock on `lockFile` and takes it. HeldElsewhere again when
  // that computer still holds it as far as the file system can tell.
  virtual LockAttempt TakeOver(const std::filesystem::path& lockFile) = 0;
  // Whether the lock taken last is still ours: another place may have taken it over. A
  // lock file that has gone is taken again.
  virtual bool StillHeld() = 0;
  // Gives up the lock taken last, leaving a lock that another place has taken over alone.
  virtual void Release() = 0;
};

// Where and since when, for the messages that name an open session: "on PC-12 since
// 16/12/2026 14:03:07". A lock that names no computer or time says less.
std::string WhereOpen(const LockHolder& holder);
