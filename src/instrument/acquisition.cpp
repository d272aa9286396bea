/*
 * Holds the analyser's state and carries out the screen's commands on it. Commands that change
 * what the display shows set m_redrawPending, and the tick's ClearIfPending consumes it before
 * Draw. Cursor moves go through MoveCursor, which refreshes the cursor readouts. FindPeak and
 * ReadCursor put their results into the readout texts. RateMeterReading and RoundHalfToEven
 * compute the rate meter's noisy reading outside the class.
 */
#include "instrument/acquisition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/random_source.h"
#include "instrument/instrument_settings.h"
#include "instrument/photon_counting_model.h"

void Acquisition::Reset() {
  // The arrows' position is saved here because the fresh readouts assigned below would put it back
  // on 1.
  const int arrows = m_readouts.cursorArrows;
  m_memory.fill(0);
  m_counting = false;
  m_redrawPending = true;
  m_peakChannel = 1;
  m_peakCount = 0;
  m_cursorChannel = 1;
  m_cursorCount = 0;
  m_scale = McaScale::Log;
  m_readouts = AcquisitionReadouts{};
  m_readouts.cursorArrows = arrows;
}

void Acquisition::StartStop() {
  m_counting = !m_counting;
  m_redrawPending = true;
}

void Acquisition::Clear() {
  m_memory.fill(0);
  ResetPeak();
  m_redrawPending = true;
}

void Acquisition::ResetPeak() {
  m_peakChannel = 1;
  m_peakCount = 0;
}

void Acquisition::SelectScale(McaScale scale) {
  m_scale = scale;
  m_redrawPending = true;
}

void Acquisition::MoveCursor(int channel) {
  // Cursor and arrows move together, and the counts are read at once, so the readouts match
  // without waiting for a tick.
  m_cursorChannel = channel;
  m_readouts.cursorArrows = channel;
  ReadCursor();
}

void Acquisition::StepCursor(int step) {
  MoveCursor(std::clamp(m_readouts.cursorArrows + step, 1, kChannelCount));
}

void Acquisition::ClickDisplay(int x) {
  MoveCursor(kChannelsPerColumn * std::clamp(x, 1, kMcaColumns));
}

void Acquisition::ClearIfPending() {
  // The picture is cleared only after a command asked for a redraw; otherwise it keeps what
  // earlier ticks drew.
  if (!m_redrawPending) return;
  ClearMca(m_picture);
  m_redrawPending = false;
}

void Acquisition::Draw(bool promptMode) {
  DrawMca(m_picture, m_memory, m_scale, m_cursorChannel, promptMode);
}

void Acquisition::FindPeak() {
  // The running peak persists between calls, so each scan replaces it only with a strictly larger
  // count; Clear, ResetPeak and Reset start it over.
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    const std::int32_t count = m_memory[static_cast<std::size_t>(channel - 1)];
    if (count > m_peakCount) {
      m_peakChannel = channel;
      m_peakCount = count;
    }
  }
  m_readouts.peak = std::to_string(m_peakChannel) + " / " + std::to_string(m_peakCount);
}

void Acquisition::ReadCursor() {
  // Channels are numbered from 1 and the memory from 0. The count is read afresh on every call, so
  // counts added since the last move show up.
  m_cursorCount = m_memory[static_cast<std::size_t>(m_cursorChannel - 1)];
  m_readouts.cursorChannel = std::to_string(m_cursorChannel);
  m_readouts.cursorCount = std::to_string(m_cursorCount);
}

void Acquisition::ShowRate(std::int64_t reading) {
  m_readouts.rate = "Rate: " + std::to_string(reading);
}

std::int64_t RoundHalfToEven(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 and its negative are exact doubles; everything strictly between them converts.
  constexpr double kLimit = 9223372036854775808.0;
  // Out-of-range values are caught before the cast, because converting a double beyond the int64
  // range is undefined.
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  const double below = std::floor(value);
  const double fraction = value - below;
  double nearest = below;
  // For 2.5, the floor is 2, which is even, so the result stays 2. For 3.5, the floor 3 is odd, so
  // it goes to 4. For -2.5, the floor -3 is odd, so it goes up to -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) nearest = below + 1.0;
  if (nearest >= kLimit) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(nearest);
}

std::int64_t RateMeterReading(const InstrumentSettings& settings, const PhotonCountingModel& model,
                              RandomSource& random) {
  double x = 0.0;
  switch (settings.rateMeterSource) {
    case kRateMeterLampStart:
      // Lamp/Start gives the lamp frequency times 1000 with no noise and no draw; a lamp that is
      // off reads 0.
      return settings.lampOn ? static_cast<std::int64_t>(settings.lampFrequency) * 1000 : 0;
    case kRateMeterPmtStop:
      x = static_cast<double>(model.DetectorPhotonRate()) + model.DetectorDarkRate();
      break;
    case kRateMeterTacOut:
      x = static_cast<double>(model.WindowSignalRate()) + model.WindowDarkRate();
      break;
    default:
      // Off and any other source value read 0 without drawing.
      return 0;
  }
  const double u = random.NextUniform();
  // Example: x = 100 and u = 0.75 give 100 + 0.25 * 10 = 102.5, which rounds to the even 102.
  return RoundHalfToEven(x + (u - 0.5) * std::sqrt(x));
}
