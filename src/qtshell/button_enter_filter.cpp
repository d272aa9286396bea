/*
 * Turns Return or Enter pressed on an enabled, visible push button into a click and swallows the
 * key; every other event passes on.
 */
#include "qtshell/button_enter_filter.h"

#include <QKeyEvent>
#include <QPushButton>

bool ButtonEnterFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  auto* button = qobject_cast<QPushButton*>(watched);
  if (button == nullptr || !button->isEnabled() || !button->isVisible()) return false;
  // A held key clicks once, not once per repeat.
  if (!key->isAutoRepeat()) button->click();
  return true;
}
