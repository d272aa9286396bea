#pragma once

// The keys that move a drawing's cursor while the drawing has the focus: the arrow keys a
// step, Page Up and Page Down a page, Home and End to either end. How far each goes is the
// screen's logic's to say.
enum class CursorKey { PreviousChannel, NextChannel, PageBack, PageOn, FirstChannel, LastChannel };
