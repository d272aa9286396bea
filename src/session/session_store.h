#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "session/session_record.h"

class Messages;

// The one in-memory session record and its file Sessions/<reference>.qvx under the
// working directory. Loading is all or nothing; saving never leaves a half-written file.
class SessionStore {
 public:
  // `workingDirectory` holds the Sessions folder; the program passes its current
  // directory. The store never creates the folder.
  SessionStore(std::filesystem::path workingDirectory, Messages& messages);
  ~SessionStore();

  SessionRecord& Record() { return *m_record; }
  const SessionRecord& Record() const { return *m_record; }

  // Reads Sessions/<reference>.qvx into the record. A missing file, an unreadable one, or
  // one shorter than a whole record leaves the record as it was; no message is shown.
  // A reference that is not a plain file name loads nothing. Returns whether it loaded.
  bool LoadSessionFile(const std::string& reference);

  // Writes the whole record to Sessions/<SessionReference>.qvx. On failure shows
  // "File creation failed." and returns false; the previous file stays intact.
  bool SaveSessionFile();

  void ResetSessionData();

  std::filesystem::path SessionFilePath(const std::string& reference) const;
  const std::filesystem::path& SessionsFolder() const { return m_sessionsFolder; }

 private:
  std::filesystem::path m_sessionsFolder;
  Messages& m_messages;
  std::unique_ptr<SessionRecord> m_record;
};

// True for a reference that names a file inside the Sessions folder: not empty after the
// caller's own rules, and without "\", "/", ":" or a NUL character.
bool IsPlainFileName(const std::string& reference);
