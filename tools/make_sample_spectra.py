#!/usr/bin/env python3
"""Writes src/session/sample_spectra_data.cpp, the compiled-in spectra of the sample tables.

Run from the repository root:  python3 tools/make_sample_spectra.py [--svg DIR]

The build never runs this script: its output is committed. Run it again only to change the
spectra, and commit the result together with the change here.

Solute spectra are vibronic progressions of Gaussian bands on the wavenumber scale (the
natural scale of a vibronic progression), each band with its own width on its blue and red
side. The amplitudes are solved so that the curve passes exactly through the values the
tables promise, the free widths are solved so that the edge values hold, and a common width
scale makes the fluorescence add up to 1. Solvent spectra are a monotone cubic through the
promised values on the logarithm of the absorbance, flat at 2.0 before their first drop.

Every value is rounded to single precision, the promised values are then set to the single
nearest to them, and the fluorescence is nudged by single-precision steps until its exact sum
lies within 1e-9 of 1.0. The script checks every promise before it writes anything.
"""

import decimal
import math
import os
import struct
import sys

FIRST_NM = 200
LAST_NM = 800
OUTPUT = os.path.join("src", "session", "sample_spectra_data.cpp")


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def next_f32(x, direction):
    """The neighbouring single of a positive single x, up (direction > 0) or down."""
    bits = struct.unpack("<I", struct.pack("<f", x))[0]
    bits += 1 if direction > 0 else -1
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def wavenumber(nm):
    return 1.0e7 / nm


# ---- solute spectra -------------------------------------------------------------------

class Band:
    """A Gaussian on the wavenumber scale, centred at `centre_nm`, with the widths (cm-1)
    on its blue (higher wavenumber) and red side."""

    def __init__(self, centre_nm, sigma_blue, sigma_red):
        self.centre = wavenumber(centre_nm)
        self.sigma_blue = sigma_blue
        self.sigma_red = sigma_red

    def at(self, nm, scale=1.0):
        nu = wavenumber(nm)
        sigma = (self.sigma_blue if nu > self.centre else self.sigma_red) * scale
        return math.exp(-0.5 * ((nu - self.centre) / sigma) ** 2)


def solve_linear(matrix, rhs):
    n = len(rhs)
    a = [row[:] + [rhs[i]] for i, row in enumerate(matrix)]
    for col in range(n):
        pivot = max(range(col, n), key=lambda r: abs(a[r][col]))
        a[col], a[pivot] = a[pivot], a[col]
        for r in range(n):
            if r != col:
                factor = a[r][col] / a[col][col]
                for c in range(col, n + 1):
                    a[r][c] -= factor * a[col][c]
    return [a[i][n] / a[i][i] for i in range(n)]


class Progression:
    """Groups of bands; each group has one free amplitude and fixed inner ratios. The
    amplitudes are solved so that the spectrum passes through one promised value per group."""

    def __init__(self, groups, anchors):
        self.groups = groups  # [[(band, ratio), ...], ...]
        self.anchors = anchors  # [(nm, value), ...], one per group
        self.scale = 1.0
        self.amplitudes = None

    def group_at(self, group, nm):
        return sum(ratio * band.at(nm, self.scale) for band, ratio in group)

    def solve(self):
        matrix = [[self.group_at(g, nm) for g in self.groups] for nm, _ in self.anchors]
        self.amplitudes = solve_linear(matrix, [v for _, v in self.anchors])
        if min(self.amplitudes) <= 0:
            raise SystemExit("a band came out with a negative amplitude: %r" % self.amplitudes)

    def at(self, nm):
        return sum(a * self.group_at(g, nm) for a, g in zip(self.amplitudes, self.groups))


def solve_monotone(f, target, lo, hi, increasing):
    """Bisection for f(x) = target on [lo, hi] where f rises (or falls) with x."""
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if (f(mid) < target) == increasing:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def fit_edge(progression, band, side, nm, value, lo=50.0, hi=3000.0):
    """Solves the blue or red width of `band` so that the spectrum reads `value` at `nm`."""

    def value_at(sigma):
        setattr(band, side, sigma)
        progression.solve()
        return progression.at(nm)

    setattr(band, side, solve_monotone(value_at, value, lo, hi, increasing=True))
    progression.solve()


def fit_unit_sum(progression, first_nm, last_nm):
    def total(scale):
        progression.scale = scale
        progression.solve()
        return sum(progression.at(nm) for nm in range(first_nm, last_nm + 1))

    progression.scale = solve_monotone(total, 1.0, 0.2, 5.0, increasing=True)
    progression.solve()


def fluorophore1_absorption():
    # Anthracene-like: the 0-0 band at 379 nm and its progression towards the blue; the
    # next member near 313 nm lies mostly below the band's start at 318 nm.
    b379 = Band(379, 300, 280)
    b359 = Band(359, 380, 380)
    b342 = Band(342, 400, 400)
    b327 = Band(327, 420, 420)
    b313 = Band(313, 400, 400)
    p = Progression([[(b379, 1.0)], [(b359, 1.0)], [(b342, 1.0)], [(b327, 1.0), (b313, 0.05)]],
                    [(379, 29900.0), (359, 32240.0), (342, 22072.0), (327, 9500.0)])
    for _ in range(4):
        fit_edge(p, b379, "sigma_red", 393, 40.0)
        fit_edge(p, b327, "sigma_blue", 318, 584.0)
    return 318, 393, p.at


def fluorophore1_fluorescence():
    # Close to a mirror image of the absorption: the 0-0 band at 378 nm and the progression
    # towards the red, with a weak fifth member carrying the red tail.
    b378 = Band(378, 300, 330)
    b400 = Band(400, 340, 340)
    b424 = Band(424, 360, 360)
    b450 = Band(450, 380, 380)
    b479 = Band(479, 420, 480)
    p = Progression([[(b378, 1.0)], [(b400, 1.0)], [(b424, 1.0)], [(b450, 1.0), (b479, 0.35)]],
                    [(378, 0.023703), (400, 0.025960), (424, 0.013019), (450, 0.0038462)])
    fit_unit_sum(p, 362, 520)
    return 362, 520, p.at


def fluorophore2_absorption():
    b287 = Band(287, 380, 380)
    b293 = Band(293, 360, 340)
    b300 = Band(300, 340, 340)
    b308 = Band(308, 330, 300)
    p = Progression([[(b293, 1.0), (b287, 0.55)], [(b300, 1.0), (b308, 0.35)]],
                    [(293, 12016.01), (300, 7930.26)])
    fit_edge(p, b308, "sigma_red", 325, 259.81)
    return 283, 325, p.at


def fluorophore2_fluorescence():
    b321 = Band(321, 280, 380)
    b335 = Band(334.7, 420, 420)
    shoulder = [(b335, 1.0), (Band(350, 440, 440), 0.8), (Band(366, 460, 460), 0.45)]
    tail = [(Band(384, 480, 480), 1.0), (Band(403, 500, 520), 0.45), (Band(424, 520, 600), 0.15)]
    p = Progression([[(b321, 1.0)], shoulder, tail],
                    [(321, 0.018874), (335, 0.019740), (400, 0.0016553)])
    fit_unit_sum(p, 306, 475)
    return 306, 475, p.at


# ---- solvent spectra ------------------------------------------------------------------

def monotone_cubic(knots):
    """Fritsch-Carlson monotone cubic through (x, y) knots, with zero slope at the first
    knot so that it leaves a flat stretch smoothly."""
    xs = [k[0] for k in knots]
    ys = [k[1] for k in knots]
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    delta = [(ys[i + 1] - ys[i]) / h[i] for i in range(n - 1)]
    d = [0.0] * n
    for i in range(1, n - 1):
        if delta[i - 1] * delta[i] > 0:
            w1 = 2 * h[i] + h[i - 1]
            w2 = h[i] + 2 * h[i - 1]
            d[i] = (w1 + w2) / (w1 / delta[i - 1] + w2 / delta[i])
    d[-1] = delta[-1]

    def at(x):
        i = max(j for j in range(n - 1) if xs[j] <= x) if x < xs[-1] else n - 2
        t = (x - xs[i]) / h[i]
        h00 = 2 * t ** 3 - 3 * t ** 2 + 1
        h10 = t ** 3 - 2 * t ** 2 + t
        h01 = -2 * t ** 3 + 3 * t ** 2
        h11 = t ** 3 - t ** 2
        return h00 * ys[i] + h10 * h[i] * d[i] + h01 * ys[i + 1] + h11 * h[i] * d[i + 1]

    return at


def solvent(flat_until, points, last_nm):
    curve = monotone_cubic([(flat_until, math.log(2.0))] +
                           [(nm, math.log(v)) for nm, v in points])

    def at(nm):
        return 2.0 if nm <= flat_until else math.exp(curve(nm))

    return FIRST_NM, last_nm, at


def toluene():
    return solvent(270, [(280, 1.75924), (290, 0.3267), (300, 0.12322), (350, 0.01328),
                         (398, 0.00102)], 398)


def triacetin():
    return solvent(251, [(260, 1.23692), (280, 0.5784), (300, 0.37686), (350, 0.07206),
                         (400, 0.00476)], 400)


# ---- rounding, checks and output ------------------------------------------------------

def sample(curve, promised):
    first, last, at = curve
    values = {nm: f32(at(nm)) for nm in range(first, last + 1)}
    for nm, value in promised.items():
        if abs(values[nm] - value) > 1e-6 * abs(value):
            raise SystemExit("%d nm came out as %r instead of %r" % (nm, values[nm], value))
        values[nm] = f32(value)
    return first, last, values


def normalise(band, promised):
    """Nudges the values that were not promised by single-precision steps until their sum,
    taken exactly, lies within 1e-9 of 1.0: far inside a single's rounding of 1.0."""
    first, last, values = band
    free = sorted((nm for nm in values if nm not in promised), key=lambda nm: -values[nm])
    excess = math.fsum(values.values()) - 1.0
    weight = math.fsum(values[nm] for nm in free)
    for nm in free:
        values[nm] = f32(values[nm] - excess * values[nm] / weight)
    for step in range(10000):
        excess = math.fsum(values.values()) - 1.0
        if abs(excess) < 1e-9:
            return band
        nm = free[step % 20]
        values[nm] = next_f32(values[nm], -1 if excess > 0 else 1)
    raise SystemExit("could not bring the sum to 1.0")


def local_maxima(values):
    nms = sorted(values)
    return [nm for nm in nms[1:-1] if values[nm - 1] < values[nm] > values[nm + 1]]


def check_solute_band(name, band, maxima=None, largest=None):
    first, last, values = band
    if min(values.values()) <= 0:
        raise SystemExit(name + ": a value inside the band is not positive")
    if largest is not None and max(values, key=values.get) != largest:
        raise SystemExit(name + ": the largest value is not at %d nm" % largest)
    if maxima is not None and local_maxima(values) != maxima:
        raise SystemExit(name + ": local maxima at %r" % local_maxima(values))


def check_solvent(name, band, flat_until):
    first, last, values = band
    for nm in range(first, last + 1):
        if nm <= flat_until and values[nm] != 2.0:
            raise SystemExit(name + ": not 2.0 at %d nm" % nm)
        if nm > flat_until and not 0.0 < values[nm] < values[nm - 1]:
            raise SystemExit(name + ": does not fall at %d nm" % nm)


def literal(x):
    if x == 0.0:
        return "0.0f"
    for digits in range(1, 10):
        text = "%.*g" % (digits, x)
        if f32(float(text)) == x:
            break
    text = format(decimal.Decimal(text), "f")
    if "." not in text:
        text += ".0"
    return text + "f"


def emit(out, name, comment, band):
    first, last, values = band
    out.append("// %s" % comment)
    out.append("const float %sValues[] = {" % name)
    line = ""
    for nm in range(first, last + 1):
        item = literal(values[nm]) + ","
        if line and len(line) + 1 + len(item) > 96:
            out.append(line)
            line = ""
        line = line + " " + item if line else "    " + item
    out.append(line)
    out.append("};")
    out.append("extern const SpectrumBand %s{%d, %sValues};" % (name, first, name))
    out.append("")


def write_svg(folder, name, band):
    first, last, values = band
    top = max(values.values())
    points = " ".join("%.2f,%.2f" % ((nm - FIRST_NM) * 1.0, 300 - 290 * values.get(nm, 0) / top)
                      for nm in range(FIRST_NM, LAST_NM + 1))
    with open(os.path.join(folder, name + ".svg"), "w") as svg:
        svg.write('<svg xmlns="http://www.w3.org/2000/svg" width="610" height="310">'
                  '<rect width="610" height="310" fill="white"/>'
                  '<polyline fill="none" stroke="black" points="%s"/></svg>\n' % points)


def main():
    abs1 = {327: 9500.0, 342: 22072.0, 359: 32240.0, 379: 29900.0, 318: 584.0, 393: 40.0}
    flu1 = {378: 0.023703, 400: 0.025960, 424: 0.013019, 450: 0.0038462}
    abs2 = {293: 12016.01, 300: 7930.26, 325: 259.81}
    flu2 = {321: 0.018874, 335: 0.019740, 400: 0.0016553}
    tol = {280: 1.75924, 290: 0.3267, 300: 0.12322, 350: 0.01328, 398: 0.00102}
    tri = {260: 1.23692, 280: 0.5784, 300: 0.37686, 350: 0.07206, 400: 0.00476}

    bands = {
        "kFluorophore1Absorption": sample(fluorophore1_absorption(), abs1),
        "kFluorophore1Fluorescence": normalise(sample(fluorophore1_fluorescence(), flu1), flu1),
        "kFluorophore2Absorption": sample(fluorophore2_absorption(), abs2),
        "kFluorophore2Fluorescence": normalise(sample(fluorophore2_fluorescence(), flu2), flu2),
        "kTolueneAbsorption": sample(toluene(), tol),
        "kTriacetinAbsorption": sample(triacetin(), tri),
    }
    check_solute_band("Fluorophore-1 absorption", bands["kFluorophore1Absorption"],
                      maxima=[327, 342, 359, 379], largest=359)
    check_solute_band("Fluorophore-1 fluorescence", bands["kFluorophore1Fluorescence"],
                      largest=400)
    check_solute_band("Fluorophore-2 absorption", bands["kFluorophore2Absorption"], largest=293)
    check_solute_band("Fluorophore-2 fluorescence", bands["kFluorophore2Fluorescence"],
                      largest=335)
    check_solvent("Toluene", bands["kTolueneAbsorption"], 270)
    check_solvent("Triacetin", bands["kTriacetinAbsorption"], 251)

    comments = {
        "kFluorophore1Absorption": "Fluorophore-1 molar absorption coefficient, L mol-1 cm-1.",
        "kFluorophore1Fluorescence": "Fluorophore-1 fluorescence shape; the values add up to 1.",
        "kFluorophore2Absorption": "Fluorophore-2 molar absorption coefficient, L mol-1 cm-1.",
        "kFluorophore2Fluorescence": "Fluorophore-2 fluorescence shape; the values add up to 1.",
        "kTolueneAbsorption": "Toluene absorbance.",
        "kTriacetinAbsorption": "Triacetin absorbance.",
    }
    out = ["// Generated by tools/make_sample_spectra.py; do not edit by hand.",
           "// Each band lists the non-zero values of one spectrum, 1 nm apart from its first",
           "// wavelength on; the spectrum is zero elsewhere.",
           "",
           '#include "session/sample_spectra_data.h"',
           ""]
    for name, band in bands.items():
        emit(out, name, comments[name], band)
    with open(OUTPUT, "w", newline="\n") as cpp:
        cpp.write("\n".join(out).rstrip("\n") + "\n")

    if len(sys.argv) == 3 and sys.argv[1] == "--svg":
        for name, band in bands.items():
            write_svg(sys.argv[2], name, band)


if __name__ == "__main__":
    main()
