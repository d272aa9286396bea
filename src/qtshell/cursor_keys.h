#pragma once

// Which cursor key a key press on a focused drawing is: Left and Down step back, Right and Up
// step on, Page Down and Page Up a page, Home and End to either end; none with a modifier.

#include <optional>

#include "shell/cursor_key.h"

class QKeyEvent;

std::optional<CursorKey> CursorKeyOf(const QKeyEvent& event);
