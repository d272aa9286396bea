#include "qtshell/qt_session_lock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSysInfo>

#include "qtshell/qt_clock.h"

namespace {

QString FileName(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::unique_ptr<QLockFile> MakeLock(const std::filesystem::path& lockFile) {
  auto lock = std::make_unique<QLockFile>(FileName(lockFile));
  // A session stays open for hours: only a lock whose process is gone is stale, never one
  // that is merely old.
  lock->setStaleLockTime(0);
  return lock;
}

// Who holds the lock file `lock` failed to take. An unreadable lock file (one being
// written, or damaged) names no computer and counts as held elsewhere.
LockHolder HolderOf(const QLockFile& lock) {
  LockHolder holder;
  qint64 pid = 0;
  QString host;
  QString program;
  if (lock.getLockInfo(&pid, &host, &program)) {
    holder.host = host.toStdString();
    holder.process = pid;
    holder.onThisHost = host == QSysInfo::machineHostName();
  }
  const QFileInfo file(lock.fileName());
  if (file.exists())
    holder.since = QtClock::DateTimeText(file.lastModified(), QLocale::system()).toStdString();
  return holder;
}

}  // namespace

QtSessionLock::QtSessionLock() = default;

QtSessionLock::~QtSessionLock() {
  Release();
}

LockAttempt QtSessionLock::Take(const std::filesystem::path& lockFile) {
  return Attempt(lockFile, false);
}

LockAttempt QtSessionLock::TakeOver(const std::filesystem::path& lockFile) {
  return Attempt(lockFile, true);
}

LockAttempt QtSessionLock::Attempt(const std::filesystem::path& lockFile, bool takeOver) {
  Release();
  std::unique_ptr<QLockFile> lock = MakeLock(lockFile);
  if (!lock->tryLock(0)) {
    if (lock->error() != QLockFile::LockFailedError) return {LockOutcome::Failed, {}};
    const LockHolder holder = HolderOf(*lock);
    // A running program on this computer is never pushed aside.
    if (holder.onThisHost) return {LockOutcome::HeldHere, holder};
    // QLockFile removes the lock only when no process anywhere holds the file's native
    // lock, as far as the file system shares it.
    if (!takeOver || !lock->removeStaleLockFile() || !lock->tryLock(0))
      return {LockOutcome::HeldElsewhere, holder};
  }
  m_lock = std::move(lock);
  return {LockOutcome::Taken, {}};
}

bool QtSessionLock::NamesThisProcess() const {
  qint64 pid = 0;
  QString host;
  QString program;
  return m_lock->getLockInfo(&pid, &host, &program) && pid == QCoreApplication::applicationPid() &&
         host == QSysInfo::machineHostName();
}

bool QtSessionLock::StillHeld() {
  if (!m_lock) return false;
  if (NamesThisProcess()) return true;
  if (QFileInfo::exists(m_lock->fileName())) return false;
  // Someone removed the lock file by hand: nobody else has the session open, so it is
  // taken again.
  const std::filesystem::path lockFile(QFile::encodeName(m_lock->fileName()).toStdString());
  Abandon();
  std::unique_ptr<QLockFile> lock = MakeLock(lockFile);
  if (!lock->tryLock(0)) return false;
  m_lock = std::move(lock);
  return true;
}

void QtSessionLock::Release() {
  if (!m_lock) return;
  if (!NamesThisProcess()) {
    Abandon();
    return;
  }
  m_lock->unlock();
  m_lock.reset();
}

void QtSessionLock::Abandon() {
  // Kept, never destroyed: its destructor would remove the lock file of whoever holds the
  // session now. One small object and a file handle until the program ends.
  static_cast<void>(m_lock.release());
}
