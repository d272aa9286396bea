#pragma once

#include <cstdint>

#include "session/session_record.h"

class McaPicture;

// The analyser's display: column x (1..512) shows the eight channels 8(x - 1) + 1 .. 8x,
// one dot each, over a baseline on row 198; row 0 is the top.
inline constexpr int kMcaColumns = 512;
inline constexpr int kChannelsPerColumn = 8;
inline constexpr int kMcaBaseline = 198;

// The vertical scales, in the order of their buttons.
enum class McaScale { Log, Full100, Full1k, Full10k, Full100k, Full1M };
inline constexpr int kMcaScaleCount = 6;

// Height of a count's dot above the baseline, in rows, rounded to single precision.
// "Log": 33.333 rows a decade with one count 10 rows up, 0 for no count, and no limit at
// the top. The linear scales: the full scale of the button at 198 rows, and no higher.
float McaDotHeight(std::int32_t count, McaScale scale);

// The row of a count's dot: 198 - trunc(height). From about 4.7e5 counts on the "Log"
// scale the row is negative and the dot lies above the picture.
int McaDotRow(std::int32_t count, McaScale scale);

// Whether a count's height cannot be read off the display: on a linear scale a count above
// the full scale is held on the top row, and on "Log" one of about 4.7e5 or more lies above
// the picture.
bool McaOffScale(std::int32_t count, McaScale scale);

// The display column (1..512) that shows a channel (1..4096).
int McaColumnOf(int channel);

// The whole picture white, before a full redraw.
void ClearMca(McaPicture& picture);

// One tick's drawing over what the picture holds: in every column a line from row 198 up
// to row 2, black in the cursor's column and white elsewhere, then the dots of its eight
// channels, blue for a prompt and red for a decay. Rows 0 and 1 are not repainted, so a
// dot drawn there stays until the next clear.
void DrawMca(McaPicture& picture, const Histogram& histogram, McaScale scale, int cursorChannel,
             bool promptMode);
