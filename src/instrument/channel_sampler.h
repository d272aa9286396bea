#pragma once

#include <array>
#include <cstdint>

#include "session/session_record.h"

class RandomSource;

// Where the counts of one tick land. P[1..4096] is their cumulative distribution over the
// channels (P[0] is 0): one count goes to the first channel whose value is not below a
// uniform draw u from [0, 1), or to channel 4096 when there is none. P never falls, and
// where the first-photon cap was reached its last values lie above 1, so channel k holds
// a count with chance min(P[k], 1) - min(P[k-1], 1) and channel 4096 takes what is left.
using ChannelDistribution = std::array<double, kChannelCount + 1>;

// The channel of one count drawn as u: a 12-step binary search.
int SearchChannel(const ChannelDistribution& p, double u);

// Adds `counts` to a channel (1..4096), holding it at the largest 32-bit count.
void AddCounts(Histogram& histogram, int channel, std::int64_t counts);

// One uniform draw and one search per count.
void DrawCountsBySearch(const ChannelDistribution& p, std::int64_t n, Histogram& histogram,
                        RandomSource& random);

// All n counts at once, with exactly the distribution of n draws of the search: channel
// by channel, the counts still to place that fall in this channel rather than a later one
// are binomial with the channel's share of the chance that is left. The walk ends as soon
// as no count is left, so its cost follows the occupied channels, not n.
void DrawCountsMultinomial(const ChannelDistribution& p, std::int64_t n, Histogram& histogram,
                           RandomSource& random);

// A binomial draw of n trials with chance p each: by inversion (one uniform draw and a
// short walk from 0) when n p is small, by Hormann's transformed rejection with squeeze
// ("BTRS", about two draws) otherwise. p outside (0, 1) gives 0 or n.
std::int64_t DrawBinomial(std::int64_t n, double p, RandomSource& random);

// Up to this many counts a tick is drawn count by count: one search each costs about as
// much as one channel of the multinomial walk, which visits up to 4096 channels.
inline constexpr std::int64_t kSearchLimit = 4096;

enum class CountDrawing { Automatic, BySearch, Multinomial };

// Draws n counts into the histogram: by search up to kSearchLimit counts, multinomial
// beyond, unless `drawing` chooses one way.
void DrawCounts(const ChannelDistribution& p, std::int64_t n, Histogram& histogram,
                RandomSource& random, CountDrawing drawing = CountDrawing::Automatic);
