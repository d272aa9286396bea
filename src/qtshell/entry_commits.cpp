/*
 * Filters the watched entries' events. A key press that FormKey reads as Enter calls the enter
 * callback. A focus loss for any reason but window deactivation or a popup calls the leave
 * callback with the widget that now holds the focus.
 */
#include "qtshell/entry_commits.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/keys.h"

bool LeavingCommitsEntry(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

char FormKey(int qtKey) {
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return kEnterKey;
  if (qtKey == Qt::Key_Backspace) return kBackspaceKey;
  return 0;
}

EntryCommits::EntryCommits(QObject* parent, OnEnter onEnter, OnLeave onLeave)
    : QObject(parent), m_onEnter(std::move(onEnter)), m_onLeave(std::move(onLeave)) {}

void EntryCommits::Watch(QLineEdit* entry) {
  entry->installEventFilter(this);
}

bool EntryCommits::eventFilter(QObject* watched, QEvent* event) {
  auto* entry = qobject_cast<QLineEdit*>(watched);
  if (entry == nullptr) return false;
  if (event->type() == QEvent::KeyPress &&
      FormKey(static_cast<QKeyEvent*>(event)->key()) == kEnterKey) {
    if (m_onEnter) m_onEnter(entry);
  } else if (event->type() == QEvent::FocusOut &&
             LeavingCommitsEntry(static_cast<QFocusEvent*>(event)->reason())) {
    // By now the focus has moved on, and the application names its new holder.
    if (m_onLeave) m_onLeave(entry, QApplication::focusWidget());
  }
  // Returning false lets the entry handle the key or focus change itself, so it receives Enter
  // after the callback has run.
  return false;
}
