#include "instrument/channel_sampler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/random_source.h"

namespace {

// Below this mean a binomial is drawn by inversion, from it on by rejection.
constexpr double kRejectionMean = 10.0;
// A working uniform source is rejected this often in a row with a chance far below
// 1e-100; only a scripted or broken one gets here, and the draw then ends at the mode
// instead of running for ever.
constexpr int kMostRejections = 1000;

// log(k!) - [(k + 1/2) log(k + 1) - (k + 1) + log(sqrt(2 pi))]: the tail of Stirling's
// series, tabulated for small k.
double StirlingTail(double k) {
  static constexpr std::array<double, 10> kSmall = {
      0.0810614667953272,  0.0413406959554092, 0.0276779256849983, 0.02079067210376509,
      0.0166446911898211,  0.0138761288230707, 0.0118967099458917, 0.0104112652619720,
      0.00925546218271273, 0.00833056343336287};
  if (k < static_cast<double>(kSmall.size())) return kSmall[static_cast<std::size_t>(k)];
  const double next = k + 1.0;
  const double square = next * next;
  return (1.0 / 12.0 - (1.0 / 360.0 - (1.0 / 1260.0 - 1.0 / (1680.0 * square)) / square) / square) /
         next;
}

// Inversion from 0, for n p < 10 and p <= 1/2: the chances of 0, 1, 2, ... by their
// recurrence, subtracted from one draw until it is used up.
std::int64_t BinomialByInversion(std::int64_t n, double p, RandomSource& random) {
  const double q = 1.0 - p;
  const double ratio = p / q;
  const double a = (static_cast<double>(n) + 1.0) * ratio;
  double chance = std::exp(static_cast<double>(n) * std::log1p(-p));
  // Far beyond any value a draw below 1 can reach; it only bounds the walk for a draw that
  // rounding has left above the sum of all chances.
  const double mean = static_cast<double>(n) * p;
  const auto last = static_cast<std::int64_t>(
      std::min(static_cast<double>(n), mean + 30.0 * std::sqrt(mean * q) + 30.0));
  double u = random.NextUniform();
  std::int64_t x = 0;
  while (u > chance && x < last) {
    u -= chance;
    ++x;
    chance *= a / static_cast<double>(x) - ratio;
  }
  return x;
}

// BTRS (W. Hormann, "The generation of binomial random variates", 1993), for n p >= 10
// and p <= 1/2. A candidate k from a transformed uniform is accepted at once inside the
// squeeze, else when the exact log ratio of its chance to that of the mode allows it.
std::int64_t BinomialByRejection(std::int64_t n, double p, RandomSource& random) {
  const double trials = static_cast<double>(n);
  const double q = 1.0 - p;
  const double spq = std::sqrt(trials * p * q);
  const double b = 1.15 + 2.53 * spq;
  const double a = -0.0873 + 0.0248 * b + 0.01 * p;
  const double c = trials * p + 0.5;
  const double vr = 0.92 - 4.2 / b;
  const double alpha = (2.83 + 5.1 / b) * spq;
  const double r = p / q;
  const double m = std::floor((trials + 1.0) * p);
  const double nm = trials - m + 1.0;
  const double h =
      (m + 0.5) * std::log((m + 1.0) / (r * nm)) + StirlingTail(m) + StirlingTail(trials - m);

  for (int attempt = 0; attempt < kMostRejections; ++attempt) {
    const double u = random.NextUniform() - 0.5;
    double v = random.NextUniform();
    const double us = 0.5 - std::fabs(u);
    // A draw of exactly 0 gives us = 0 and k = -infinity, which the range test rejects.
    const double k = std::floor((2.0 * a / us + b) * u + c);
    if (!(k >= 0.0 && k <= trials)) continue;
    if (us >= 0.07 && v <= vr) return static_cast<std::int64_t>(k);
    v = std::log(v * alpha / (a / (us * us) + b));
    const double nk = trials - k + 1.0;
    if (v <= h + (trials + 1.0) * std::log(nm / nk) + (k + 0.5) * std::log(nk * r / (k + 1.0)) -
                 StirlingTail(k) - StirlingTail(trials - k))
      return static_cast<std::int64_t>(k);
  }
  return static_cast<std::int64_t>(m);
}

}  // namespace

int SearchChannel(const ChannelDistribution& p, double u) {
  int pos = 0;
  for (int step = kChannelCount / 2; step >= 1; step /= 2)
    if (p[static_cast<std::size_t>(pos + step)] < u) pos += step;
  return pos + 1;
}

void AddCounts(Histogram& histogram, int channel, std::int64_t counts) {
  std::int32_t& cell = histogram[static_cast<std::size_t>(channel - 1)];
  constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
  cell = static_cast<std::int32_t>(std::min(kMost, cell + counts));
}

void DrawCountsBySearch(const ChannelDistribution& p, std::int64_t n, Histogram& histogram,
                        RandomSource& random) {
  for (std::int64_t i = 0; i < n; ++i)
    AddCounts(histogram, SearchChannel(p, random.NextUniform()), 1);
}

void DrawCountsMultinomial(const ChannelDistribution& p, std::int64_t n, Histogram& histogram,
                           RandomSource& random) {
  std::int64_t left = n;
  // min(P[k - 1], 1): the chance that a count lies in the channels before this one.
  double before = 0.0;
  for (int k = 1; k < kChannelCount && left > 0; ++k) {
    const double upTo = p[static_cast<std::size_t>(k)];
    // No chance here; also what a value that is not a number (damaged data) reads as.
    if (!(upTo > before)) continue;
    if (upTo >= 1.0) {
      AddCounts(histogram, k, left);
      return;
    }
    const std::int64_t here = DrawBinomial(left, (upTo - before) / (1.0 - before), random);
    AddCounts(histogram, k, here);
    left -= here;
    before = upTo;
  }
  if (left > 0) AddCounts(histogram, kChannelCount, left);
}

std::int64_t DrawBinomial(std::int64_t n, double p, RandomSource& random) {
  if (n <= 0 || !(p > 0.0)) return 0;
  if (!(p < 1.0)) return n;
  if (p > 0.5) return n - DrawBinomial(n, 1.0 - p, random);
  if (static_cast<double>(n) * p < kRejectionMean) return BinomialByInversion(n, p, random);
  return BinomialByRejection(n, p, random);
}

void DrawCounts(const ChannelDistribution& p, std::int64_t n, Histogram& histogram,
                RandomSource& random, CountDrawing drawing) {
  if (drawing == CountDrawing::Automatic)
    drawing = n <= kSearchLimit ? CountDrawing::BySearch : CountDrawing::Multinomial;
  if (drawing == CountDrawing::BySearch)
    DrawCountsBySearch(p, n, histogram, random);
  else
    DrawCountsMultinomial(p, n, histogram, random);
}
