#!/usr/bin/env python3
"""Counts how many catalogue stars a chart keeps with given star orbs.

Follows the chart model's star filter: a star is kept when it lies within the orb of its
brightness class of at least one of the chart's objects (visible bodies and all twelve cusps),
longitudes compared without wrap at 0/360 degrees. The class comes from the visual magnitude
(brighter than 1 -> 0, 1 to 2 -> 1, 2 to 3 -> 2, fainter -> 3). Uses Debian's Swiss Ephemeris
(libswe.so.2, analytical ephemeris) and its star catalogue.

Usage: count_chart_stars.py [--orbs SO0 SO1 SO2 SO3] [--charts N] [--lat 53.9 --lon 27.6]
"""
import argparse
import ctypes
import random
import statistics

EPHE = b"/usr/share/libswe/ephe"
MOSEPH = 4
# Bodies visible by default: Sun..Pluto, Chiron, true node (and the opposite node), mean Lilith.
BODIES = list(range(10)) + [15, 11, 12]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--orbs", type=float, nargs=4, default=[1.0, 0.5, 0.25, 0.017])
    p.add_argument("--charts", type=int, default=200)
    p.add_argument("--lat", type=float, default=53.9)
    p.add_argument("--lon", type=float, default=27.6)
    p.add_argument("--seed", type=int, default=1)
    a = p.parse_args()

    swe = ctypes.CDLL("libswe.so.2")
    swe.swe_set_ephe_path(ctypes.c_char_p(EPHE))
    serr = ctypes.create_string_buffer(256)
    xx = (ctypes.c_double * 6)()

    # Catalogue: enumerate by sequence number until a star is not found, as the model does.
    stars = []  # (name, class)
    n = 1
    while True:
        buf = ctypes.create_string_buffer(str(n).encode(), 256)
        if swe.swe_fixstar(buf, ctypes.c_double(2451545.0), MOSEPH, xx, serr) < 0:
            break
        name = buf.value.decode("latin-1")
        mag = ctypes.c_double()
        swe.swe_fixstar_mag(ctypes.create_string_buffer(str(n).encode(), 256), ctypes.byref(mag), serr)
        m = mag.value
        cls = 0 if m < 1 else 1 if m < 2 else 2 if m < 3 else 3
        stars.append((name, cls))
        n += 1

    rng = random.Random(a.seed)
    counts, by_class = [], [0, 0, 0, 0]
    cusps = (ctypes.c_double * 13)()
    ascmc = (ctypes.c_double * 10)()
    for _ in range(a.charts):
        jd = rng.uniform(2433282.5, 2458849.5)  # 1950..2020
        objs = []
        for b in BODIES:
            swe.swe_calc_ut(ctypes.c_double(jd), b, MOSEPH, xx, serr)
            objs.append(xx[0])
            if b == 11:
                objs.append((xx[0] + 180.0) % 360.0)
        swe.swe_houses(ctypes.c_double(jd), ctypes.c_double(a.lat), ctypes.c_double(a.lon),
                       ord("P"), cusps, ascmc)
        objs += [cusps[i] for i in range(1, 13)]
        kept = 0
        for i, (name, cls) in enumerate(stars, 1):
            buf = ctypes.create_string_buffer(str(i).encode(), 256)
            swe.swe_fixstar(buf, ctypes.c_double(jd), MOSEPH, xx, serr)
            lon = xx[0]
            if any(abs(lon - o) <= a.orbs[cls] for o in objs):
                kept += 1
                by_class[cls] += 1
        counts.append(kept)

    classes = [sum(1 for _, c in stars if c == k) for k in range(4)]
    print(f"catalogue entries: {len(stars)}, by class 0..3: {classes}")
    print(f"orbs (degrees): {a.orbs}")
    print(f"charts: {a.charts}; stars kept per chart: median {statistics.median(counts)}, "
          f"mean {statistics.mean(counts):.1f}, min {min(counts)}, max {max(counts)}")
    print("mean kept by class 0..3: " + ", ".join(f"{x / a.charts:.1f}" for x in by_class))


if __name__ == "__main__":
    main()
