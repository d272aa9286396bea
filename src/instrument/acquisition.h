#pragma once

#include <cstdint>
#include <string>

#include "instrument/mca_display.h"
#include "instrument/mca_picture.h"
#include "session/session_record.h"

class PhotonCountingModel;
class RandomSource;
struct InstrumentSettings;

// The readouts beside the display, as the last tick or cursor move left them.
struct AcquisitionReadouts {
  std::string cursorChannel = "1";
  std::string cursorCount = "0";
  std::string peak = "1 / 0";  // channel / count
  std::string rate = "Rate: 0";
  int cursorArrows = 1;  // the position of the arrows that step the cursor

  bool operator==(const AcquisitionReadouts&) const = default;
};

// The multichannel analyser: its memory of 4096 channels, counting on or off, the display
// with its scale and cursor, the running peak and the rate meter's readout. The tick's
// steps are separate operations, called in the tick's order by the screen.
class Acquisition {
 public:
  // Not counting, memory empty, peak on channel 1 with 0 counts, cursor on channel 1, scale
  // "Log", and the display to be cleared at the next tick. The cursor's arrows keep their
  // position.
  void Reset();

  // Start/Stop; the display is redrawn whole at the next tick.
  void StartStop();
  void StopCounting() { m_counting = false; }
  // Clear: memory empty, peak back to channel 1 with 0 counts, display redrawn whole.
  // Counting goes on if it was on.
  void Clear();
  void SelectScale(McaScale scale);
  // Load Sample: the peak search starts again from channel 1 with 0 counts.
  void ResetPeak();
  // The drawing area was uncovered: the next tick redraws it whole.
  void RequestRedraw() { m_redrawPending = true; }

  // The cursor's arrows moved by `step` (no wrap at 1 and 4096); the cursor follows them.
  void StepCursor(int step);
  // A click `x` pixels from the drawing area's left edge puts the cursor on the last
  // channel of column x, held within columns 1..512, and the arrows with it.
  void ClickDisplay(int x);

  // A stored measurement to look at.
  void ShowStored(const Histogram& counts) { m_memory = counts; }

  // The tick's steps.
  void ClearIfPending();
  void Draw(bool promptMode);
  // Strictly larger counts only: among equal maxima the channel found first keeps the
  // title, and an older peak keeps it against a later channel that only equals it.
  void FindPeak();
  void ReadCursor();
  void ShowRate(std::int64_t reading);

  Histogram& Memory() { return m_memory; }
  const Histogram& Memory() const { return m_memory; }
  bool Counting() const { return m_counting; }
  bool RedrawPending() const { return m_redrawPending; }
  McaScale Scale() const { return m_scale; }
  int PeakChannel() const { return m_peakChannel; }
  std::int32_t PeakCount() const { return m_peakCount; }
  int CursorChannel() const { return m_cursorChannel; }
  std::int32_t CursorCount() const { return m_cursorCount; }
  const McaPicture& Picture() const { return m_picture; }
  McaPicture& Picture() { return m_picture; }
  const AcquisitionReadouts& Readouts() const { return m_readouts; }

 private:
  void MoveCursor(int channel);

  Histogram m_memory{};
  bool m_counting = false;
  bool m_redrawPending = true;
  int m_peakChannel = 1;
  std::int32_t m_peakCount = 0;
  int m_cursorChannel = 1;
  std::int32_t m_cursorCount = 0;
  McaScale m_scale = McaScale::Log;
  McaPicture m_picture;
  AcquisitionReadouts m_readouts;
};

// The rate meter's reading for its source: "Off" 0; "Lamp/Start" the pulse rate when
// the lamp is on; "PMT/Stop" the photons and dark counts at the detector and "TAC-out"
// those inside the window, each with a noise term of (u - 0.5) times its square root,
// rounded to the nearest integer with ties to even. Draws u only for the last two.
std::int64_t RateMeterReading(const InstrumentSettings& settings, const PhotonCountingModel& model,
                              RandomSource& random);

// The nearest integer, an exact half going to the even neighbour; a value that is not a
// number reads as 0 and one beyond 64 bits as the nearest 64-bit integer.
std::int64_t RoundHalfToEven(double value);
