#!/usr/bin/python3
"""Fits the decays of an exported report a second way, to hold against the program's lifetimes.

    tools/reconvolution_check.py REPORT --channel-width NS --background LOW HIGH

Needs numpy and scipy (Debian: python3-numpy, python3-scipy), so it runs with Debian's own
/usr/bin/python3 rather than whichever python3 comes first on the PATH.

For each measurement whose prompt, decay and analysis the report holds, the decay range is
the channel range of its analysis section and the background range is the one given (the
report does not hold it). Both histograms lose their mean count over the background range;
the decay is then fitted over the decay range by

    decay[j] = B + A * sum over i = low..j of (prompt[i] - P) * exp(-(j - i) * width / tau)

with B and P the two background means, free amplitude A and lifetime tau. The fit is least
squares weighted by the model's own Poisson variance (scipy.optimize.least_squares on
(decay - model) / sqrt(model)), where the program weights each channel by its measured
count and takes the amplitude from the areas; so the two are different methods that must
agree when the data are good.

Prints one CSV line a measurement, after a header:

    measurement,decay_low,decay_high,lifetime_ns,amplitude,reduced_chi_squared

The report leaves channel 4096 out; a decay range that reaches it is fitted up to 4095.
Exits with 1 when the report cannot be read or holds no measurement to fit.
"""

import argparse
import sys

try:
    import numpy as np
    from scipy.optimize import least_squares
except ImportError as missing:
    sys.exit(f"{missing}: this needs numpy and scipy (Debian: python3-numpy, python3-scipy); "
             "Debian's own /usr/bin/python3 has them once installed")

LAST_REPORTED_CHANNEL = 4095


def read_sections(path):
    """The report's sections as {heading: [rows of fields]}, the header lines left out."""
    with open(path, encoding="cp1252", newline="") as report:
        lines = report.read().split("\r\n")
    sections = {}
    i = 6
    while i < len(lines) and lines[i]:
        heading = lines[i]
        i += 2  # the heading, then the column line
        rows = []
        while i < len(lines) and lines[i]:
            rows.append(lines[i].split(","))
            i += 1
        sections[heading] = rows
        i += 1
    return sections


def histogram(rows):
    """Counts by channel: element c holds channel c; element 0 and channel 4096 are 0."""
    counts = np.zeros(LAST_REPORTED_CHANNEL + 2)
    for channel, count in rows:
        counts[int(channel)] = float(count)
    return counts


def fit(prompt, decay, low, high, background, width):
    """Lifetime, amplitude and reduced chi-squared of one decay."""
    b_low, b_high = background
    prompt_background = prompt[b_low:b_high + 1].mean()
    decay_background = decay[b_low:b_high + 1].mean()
    p = prompt[low:high + 1] - prompt_background
    d = decay[low:high + 1]
    channels = np.arange(low, high + 1)

    steps = np.arange(len(p))

    def convolved(tau):
        # sum over i <= j of p[i] k^(j - i); numpy's own convolution spares the import of
        # scipy.signal, which takes longer than the whole fit.
        return np.convolve(p, np.exp(-width / tau * steps))[:len(p)]

    def residuals(parameters):
        amplitude, tau = parameters
        model = decay_background + amplitude * convolved(tau)
        return (d - model) / np.sqrt(np.maximum(model, 1.0))

    # Start from the mean delay of the decay behind the prompt, which is tau for a single
    # exponential, and the amplitude that matches the areas.
    above = np.maximum(d - decay_background, 0.0)
    tau0 = max((np.sum(channels * above) / np.sum(above) -
                np.sum(channels * p) / np.sum(p)) * width, 2.0 * width)
    amplitude0 = np.sum(d - decay_background) / np.sum(convolved(tau0))
    result = least_squares(residuals, [amplitude0, tau0], bounds=([-np.inf, width / 100.0],
                                                                  [np.inf, np.inf]),
                           x_scale=[abs(amplitude0) or 1.0, tau0])
    amplitude, tau = result.x
    chi_squared = float(np.sum(result.fun ** 2)) / (len(d) - 2)
    return tau, amplitude, chi_squared


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("report", help="a report the export screen wrote")
    parser.add_argument("--channel-width", type=float, required=True, metavar="NS",
                        help="the time calibration, ns per channel")
    parser.add_argument("--background", type=int, nargs=2, required=True,
                        metavar=("LOW", "HIGH"), help="the background range, channels")
    args = parser.parse_args(argv)
    b_low, b_high = args.background
    if not 1 <= b_low < b_high <= LAST_REPORTED_CHANNEL or args.channel_width <= 0.0:
        parser.error("the background range must lie within 1..4095 and the width be positive")

    try:
        sections = read_sections(args.report)
    except (OSError, UnicodeDecodeError) as error:
        sys.stderr.write(f"{args.report}: {error}\n")
        return 1

    out = ["measurement,decay_low,decay_high,lifetime_ns,amplitude,reduced_chi_squared"]
    for n in range(1, 11):
        names = (f"Prompt {n}:", f"Decay {n}:", f"Analysis {n}:")
        if not all(name in sections for name in names) or not sections[names[2]]:
            continue
        analysis = sections[names[2]]
        low = int(analysis[0][0])
        high = min(int(analysis[-1][0]), LAST_REPORTED_CHANNEL)
        if not b_high < low < high:
            sys.stderr.write(f"measurement {n}: decay range {low}..{high} does not lie after "
                             "the background range\n")
            continue
        tau, amplitude, chi_squared = fit(histogram(sections[names[0]]),
                                          histogram(sections[names[1]]), low, high,
                                          (b_low, b_high), args.channel_width)
        out.append(f"{n},{low},{high},{tau:.6f},{amplitude:.6g},{chi_squared:.4f}")
    if len(out) == 1:
        sys.stderr.write(f"{args.report}: no measurement with a prompt, a decay and an "
                         "analysis\n")
        return 1
    sys.stdout.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
