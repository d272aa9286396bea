/*
 * Formats a LockHolder as a phrase: its host or another computer, a this-computer mark, and the
 * time when known.
 */
#include "session/session_lock.h"

std::string WhereOpen(const LockHolder& holder) {
  std::string text = holder.host.empty() ? "on another computer" : "on " + holder.host;
  if (holder.onThisHost) text += " (this computer)";
  if (!holder.since.empty()) text += " since " + holder.since;
  return text;
}
