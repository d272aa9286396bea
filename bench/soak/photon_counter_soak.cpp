// An hour at full rate: a student leaves the photon counter counting the brightest prompt
// through a lunch break. Runs 36,000 ticks (one hour of 100 ms ticks, display on) of the
// screen's logic as fast as it can and reports the time per tick and the resident memory
// at the start and at the end, and whether the channels held at the largest count instead
// of wrapping round to negative counts.
//
//   build/bench/kx_photon_counter_soak [ticks]
//
// Goals: resident memory flat within 1 MB after the first window, a tick after the hour no
// slower than one at the start (median per tick, within 5 %, timed in turns with a fresh
// screen so that the machine's other work weighs on both alike), no channel negative. The exit code
// is 1 when memory grew or a channel went negative; the times are only reported, as they vary with
// what else the machine runs.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "counting_screen.h"

namespace {

constexpr int kHourOfTicks = 36000;
// The first and the last this many ticks are timed as a window each.
constexpr int kWindow = 500;
constexpr long kMemoryToleranceKb = 1024;

// VmRSS of this process in kB, or -1 when /proc cannot tell.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

double MedianMs(std::vector<double> times) {
  std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
  return times[times.size() / 2];
}

double TickMs(CountingScreen& screen) {
  const auto start = std::chrono::steady_clock::now();
  screen.logic.Tick(true);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double MeanMs(const std::vector<double>& times) {
  double sum = 0.0;
  for (const double t : times) sum += t;
  return sum / static_cast<double>(times.size());
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::max(2 * kWindow, std::atoi(argv[1])) : kHourOfTicks;
  auto screen = std::make_unique<CountingScreen>();
  const long rssBefore = ResidentKb();

  std::vector<double> first;
  std::vector<double> last;
  long rssStart = 0;
  std::int64_t counts = 0;
  for (int tick = 1; tick <= ticks; ++tick) {
    const auto start = std::chrono::steady_clock::now();
    screen->logic.Tick(true);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const PhotonCountingModel& model = screen->logic.Model();
    counts += model.SignalCounts() + model.DarkCounts();
    if (tick <= kWindow) first.push_back(ms);
    if (tick > ticks - kWindow) last.push_back(ms);
    if (tick == kWindow) rssStart = ResidentKb();
    if (tick % 3600 == 0) std::fprintf(stderr, "%d ticks\n", tick);
  }
  const long rssEnd = ResidentKb();

  // The two windows lie minutes apart, and whatever else the machine ran then weighs on
  // them. So the soaked screen is also timed in turns with a fresh one that has counted
  // for the same first window: both see the same machine.
  auto fresh = std::make_unique<CountingScreen>();
  for (int tick = 0; tick < kWindow; ++tick) fresh->logic.Tick(true);
  std::vector<double> freshTimes;
  std::vector<double> soakedTimes;
  for (int turn = 0; turn < kWindow / 10; ++turn) {
    for (int tick = 0; tick < 10; ++tick) freshTimes.push_back(TickMs(*fresh));
    for (int tick = 0; tick < 10; ++tick) soakedTimes.push_back(TickMs(*screen));
  }

  const Histogram& memory = screen->logic.Analyser().Memory();
  const auto limit = std::numeric_limits<std::int32_t>::max();
  const auto negative = std::count_if(memory.begin(), memory.end(), [](auto c) { return c < 0; });
  const auto atLimit = std::count(memory.begin(), memory.end(), limit);
  const PhotonCounterView& view = screen->logic.View();

  std::printf("ticks:                 %d (%.1f simulated minutes), %lld counts drawn\n", ticks,
              ticks / 600.0, static_cast<long long>(counts));
  std::printf("time per tick, first %d: median %.3f ms, mean %.3f ms (%.0f ticks/s)\n", kWindow,
              MedianMs(first), MeanMs(first), 1000.0 / MeanMs(first));
  std::printf("time per tick, last %d:  median %.3f ms, mean %.3f ms (%.0f ticks/s)\n", kWindow,
              MedianMs(last), MeanMs(last), 1000.0 / MeanMs(last));
  std::printf("in turns, %d ticks each: fresh median %.3f ms, after the soak median %.3f ms\n",
              kWindow, MedianMs(freshTimes), MedianMs(soakedTimes));
  std::printf(
      "resident memory:       %ld kB before, %ld kB after %d ticks, %ld kB at the end "
      "(%+ld kB)\n",
      rssBefore, rssStart, kWindow, rssEnd, rssEnd - rssStart);
  std::printf("channels:              %lld at %d, %lld negative; peak readout %s\n",
              static_cast<long long>(atLimit), limit, static_cast<long long>(negative),
              view.readouts.peak.c_str());

  const bool memoryFlat = rssEnd - rssStart <= kMemoryToleranceKb;
  const bool noWrap = negative == 0;
  // Within 5 %: the median of 500 ticks moves that much with the machine's other work.
  const double ratio = MedianMs(soakedTimes) / MedianMs(freshTimes);
  const bool notSlower = ratio <= 1.05;
  std::printf(
      "memory flat within 1 MB: %s; no channel wrapped: %s; last ticks no slower: %s "
      "(median after the soak / fresh, in turns: %.3f)\n",
      memoryFlat ? "yes" : "NO", noWrap ? "yes" : "NO", notSlower ? "yes" : "no", ratio);
  return memoryFlat && noWrap ? 0 : 1;
}
