#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "session/session_lock.h"
#include "session/session_record.h"

class Messages;

// The one in-memory session record and its file Sessions/<reference>.qvx under the
// working directory. Loading is all or nothing; saving never leaves a half-written file.
class SessionStore {
 public:
  // `workingDirectory` holds the Sessions folder; the program passes its current
  // directory. The store never creates the folder. Without `lock`, sessions are opened
  // without a lock file, as tools and tests that work alone on a folder do.
  SessionStore(std::filesystem::path workingDirectory, Messages& messages);
  SessionStore(std::filesystem::path workingDirectory, Messages& messages, SessionLock& lock);
  ~SessionStore();
  SessionStore(const SessionStore&) = delete;
  SessionStore& operator=(const SessionStore&) = delete;

  SessionRecord& Record() { return *m_record; }
  const SessionRecord& Record() const { return *m_record; }

  // Reads Sessions/<reference>.qvx into the record. A missing file, an unreadable one, or
  // one shorter than a whole record leaves the record as it was; no message is shown.
  // A reference that is not a plain file name loads nothing. Returns whether it loaded.
  bool LoadSessionFile(const std::string& reference);

  // Reads Sessions/<reference>.qvx into `record` without touching the store's own; false
  // when there is no whole record to read.
  bool PeekSessionFile(const std::string& reference, SessionRecord& record) const;

  // Writes the whole record to Sessions/<SessionReference>.qvx. On failure shows
  // "File creation failed." (with the reason where it is known) and returns false; the
  // previous file stays intact. While a session is locked here, a save after another
  // place has taken the session over is refused the same way.
  bool SaveSessionFile();

  // Opens Sessions/<reference>.qvx for work here: takes the lock file beside it, which is
  // kept until ReleaseSession or the end of the store. A lock held before is given up.
  LockAttempt LockSession(const std::string& reference);
  // Takes over the lock another computer holds on the session, after the user agreed.
  LockAttempt TakeOverSession(const std::string& reference);
  void ReleaseSession();
  // "File creation failed.", with the reason on a second line when the Sessions folder is
  // missing.
  void ShowSaveFailure() const;
  // The line that tells where the Sessions folder is expected, when it is missing; empty
  // when it is there.
  std::string MissingFolderHint() const;

  void ResetSessionData();

  std::filesystem::path SessionFilePath(const std::string& reference) const;
  // Sessions/<reference>.qvx.lock: beside the session file, never taken for one.
  std::filesystem::path LockFilePath(const std::string& reference) const;
  const std::filesystem::path& SessionsFolder() const { return m_sessionsFolder; }

 private:
  LockAttempt Locked(const std::string& reference, LockAttempt attempt);

  std::filesystem::path m_sessionsFolder;
  Messages& m_messages;
  std::unique_ptr<SessionLock> m_ownLock;
  SessionLock& m_lock;
  std::unique_ptr<SessionRecord> m_record;
  // The reference whose lock this store holds; empty while it holds none.
  std::string m_lockedReference;
};

// True for a reference that names a file inside the Sessions folder: not empty after the
// caller's own rules, and without "\", "/", ":" or a NUL character.
bool IsPlainFileName(const std::string& reference);
