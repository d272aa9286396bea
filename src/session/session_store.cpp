/*
 * Keeps the one session record in memory, reads it from and writes it to a fixed-size file image
 * in the Sessions folder, and ties the session being worked on to a SessionLock. Loading and
 * peeking read at most kSessionImageSize bytes and pass them to DecodeSessionRecord. Saving
 * encodes the record and hands the image to WriteFileReplacing. LockSession and TakeOverSession
 * first give up any lock held, then remember the reference only when the lock is taken.
 * SaveSessionFile uses that remembered reference and StillHeld to refuse a save after another
 * place has taken the session over.
 */
#include "session/session_store.h"

#include <array>
#include <fstream>
#include <vector>

#include "common/file_replace.h"
#include "common/messages.h"
#include "common/utf8_path.h"
#include "session/session_codec.h"

namespace {

constexpr const char* kSaveFailed = "File creation failed.";
constexpr const char* kTakenOver =
    "This session has been opened for work in another place since it was opened here, so "
    "nothing was saved here.";

// For a store that works alone on its folder: every lock is taken and kept.
class NoSessionLock final : public SessionLock {
 public:
  // Every call reports success, so a store built without a lock locks and saves any plain
  // reference.
  LockAttempt Take(const std::filesystem::path&) override { return {LockOutcome::Taken, {}}; }
  LockAttempt TakeOver(const std::filesystem::path&) override { return {LockOutcome::Taken, {}}; }
  bool StillHeld() override { return true; }
  void Release() override {}
};

}  // namespace

bool IsPlainFileName(const std::string& reference) {
  // The length 4 is needed to keep the NUL character in the set, since a plain C string would end
  // before it. An empty reference passes this test, so callers that need a name reject it
  // themselves.
  return reference.find_first_of(std::string("\\/:\0", 4)) == std::string::npos;
}

// m_ownLock is declared before m_lock, so it already exists when m_lock is bound to it.
SessionStore::SessionStore(std::filesystem::path workingDirectory, Messages& messages)
    : m_sessionsFolder(std::move(workingDirectory) / "Sessions"),
      m_messages(messages),
      m_ownLock(std::make_unique<NoSessionLock>()),
      m_lock(*m_ownLock),
      m_record(std::make_unique<SessionRecord>()) {}

// m_ownLock stays null here. The destructor may call Release on this lock, so it must outlive the
// store.
SessionStore::SessionStore(std::filesystem::path workingDirectory, Messages& messages,
                           SessionLock& lock)
    : m_sessionsFolder(std::move(workingDirectory) / "Sessions"),
      m_messages(messages),
      m_lock(lock),
      m_record(std::make_unique<SessionRecord>()) {}

SessionStore::~SessionStore() {
  // Gives up the lock if one is held, so a store never leaves its lock taken when it ends.
  ReleaseSession();
}

std::filesystem::path SessionStore::SessionFilePath(const std::string& reference) const {
  // For example, the reference "A1" gives Sessions/A1.qvx.
  return m_sessionsFolder / Utf8Path(reference + ".qvx");
}

std::filesystem::path SessionStore::LockFilePath(const std::string& reference) const {
  return m_sessionsFolder / Utf8Path(reference + ".qvx.lock");
}

std::string SessionStore::MissingFolderHint() const {
  std::error_code ec;
  // With the error_code overload, a folder that cannot be checked counts as missing and gets the
  // hint.
  if (std::filesystem::is_directory(m_sessionsFolder, ec)) return {};
  const std::filesystem::path expected =
      std::filesystem::absolute(m_sessionsFolder, ec).lexically_normal();
  // If absolute fails, the hint shows the folder path as the store holds it.
  const std::u8string where = (ec ? m_sessionsFolder : expected).u8string();
  // The UTF-8 bytes are copied one by one, so non-ASCII folder names keep their encoding.
  return "The folder Sessions is missing: it is expected at " +
         std::string(where.begin(), where.end()) + ".";
}

void SessionStore::ShowSaveFailure() const {
  m_messages.ShowInfo(WithLine(kSaveFailed, MissingFolderHint()));
}

bool SessionStore::LoadSessionFile(const std::string& reference) {
  return PeekSessionFile(reference, *m_record);
}

bool SessionStore::PeekSessionFile(const std::string& reference, SessionRecord& record) const {
  if (!IsPlainFileName(reference)) return false;
  std::ifstream in(SessionFilePath(reference), std::ios::binary);
  if (!in) return false;
  // A file longer than the image is read only up to kSessionImageSize bytes. A shorter file
  // shrinks the image to what was read, for example 10 bytes, so the decoder sees a short image
  // and can reject it.
  std::vector<std::byte> image(kSessionImageSize);
  in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
  image.resize(static_cast<std::size_t>(in.gcount()));
  return DecodeSessionRecord(image, record);
}

bool SessionStore::SaveSessionFile() {
  // The name comes from the record, which may come from a file: it must stay inside the
  // Sessions folder whatever it holds.
  const std::string reference = m_record->SessionReference.Text();
  // The error itself is not shown. A failing check is reported as a missing folder.
  std::error_code ec;
  if (!IsPlainFileName(reference) || !std::filesystem::is_directory(m_sessionsFolder, ec)) {
    ShowSaveFailure();
    return false;
  }
  // Two places saving one session in turn would each overwrite what the other saved.
  if (!m_lockedReference.empty() && reference == m_lockedReference && !m_lock.StillHeld()) {
    // The check applies only when saving the reference this store locked. A record whose reference
    // differs is saved without it.
    m_messages.ShowInfo(WithLine(kSaveFailed, kTakenOver));
    return false;
  }
  std::vector<std::byte> image(kSessionImageSize);
  // The span has a fixed extent, so the image must be exactly kSessionImageSize bytes.
  EncodeSessionRecord(*m_record, std::span<std::byte, kSessionImageSize>(image));
  if (!WriteFileReplacing(SessionFilePath(reference), image)) {
    ShowSaveFailure();
    return false;
  }
  return true;
}

LockAttempt SessionStore::Locked(const std::string& reference, LockAttempt attempt) {
  // Only the outcome Taken records the reference. Any other outcome leaves m_lockedReference
  // empty, because the earlier ReleaseSession cleared it.
  if (attempt.outcome == LockOutcome::Taken) m_lockedReference = reference;
  return attempt;
}

LockAttempt SessionStore::LockSession(const std::string& reference) {
  // The earlier lock is given up even when the new reference turns out to be invalid or the lock
  // is refused.
  ReleaseSession();
  // The empty check is here because IsPlainFileName accepts an empty string.
  if (!IsPlainFileName(reference) || reference.empty()) return {LockOutcome::Failed, {}};
  return Locked(reference, m_lock.Take(LockFilePath(reference)));
}

LockAttempt SessionStore::TakeOverSession(const std::string& reference) {
  ReleaseSession();
  if (!IsPlainFileName(reference) || reference.empty()) return {LockOutcome::Failed, {}};
  return Locked(reference, m_lock.TakeOver(LockFilePath(reference)));
}

void SessionStore::ReleaseSession() {
  // With nothing locked, Release is not called, so each taken lock is released once.
  if (m_lockedReference.empty()) return;
  m_lock.Release();
  m_lockedReference.clear();
}

void SessionStore::ResetSessionData() {
  ::ResetSessionData(*m_record);
}
