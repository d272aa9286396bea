/*
 * Maps a key press to a CursorKey or to none; the keypad modifier is allowed so that keypad
 * arrows, Home and End count as well.
 */
#include "qtshell/cursor_keys.h"

#include <QKeyEvent>

std::optional<CursorKey> CursorKeyOf(const QKeyEvent& event) {
  if (event.modifiers() != Qt::NoModifier && event.modifiers() != Qt::KeypadModifier)
    return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
      return CursorKey::PreviousChannel;
    case Qt::Key_Right:
    case Qt::Key_Up:
      return CursorKey::NextChannel;
    // Page Down pages back and Page Up pages on, as Down steps back and Up steps on.
    case Qt::Key_PageDown:
      return CursorKey::PageBack;
    case Qt::Key_PageUp:
      return CursorKey::PageOn;
    case Qt::Key_Home:
      return CursorKey::FirstChannel;
    case Qt::Key_End:
      return CursorKey::LastChannel;
    default:
      return std::nullopt;
  }
}
