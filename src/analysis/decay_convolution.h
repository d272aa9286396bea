#pragma once

#include <span>

// The unscaled model of the fit: a prompt convolved with a single exponential,
//
//   convolution[n] = sum over m = 0..n of prompt[m] * k^(n - m),
//
// in single precision with a fixed order of rounding, because the saved results are
// compared to the last bit. Each source channel m starts with v = prompt[m] and, target
// after target from n = m upwards, adds v to convolution[n] (rounded to single) and then
// damps it, v = k * v (rounded to single). Every target therefore receives its
// contributions in ascending order of source channel, each damped one rounding at a time.
//
// `convolution` must be as long as `prompt`; it is overwritten.

// The fast form used by the fit. It takes several source channels through each target at
// once (which keeps every target's order) so that their damping steps overlap, and it
// damps values near 0 without the processor's slow subnormal arithmetic. Expects finite
// prompt values and a damping factor k in 0..1.
void ConvolveDecay(std::span<const float> prompt, float k, std::span<float> convolution);

// The same result one source channel at a time, written for reading; the tests and the
// benchmark hold the fast form against it.
void ConvolveDecayPlain(std::span<const float> prompt, float k, std::span<float> convolution);
