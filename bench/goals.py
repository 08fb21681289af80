#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The closing table of bench/run.sh: each figure of the run against its goal.

Usage: goals.py FRAMES SESSION FIRST_FRAME [PRESENT [WEB]]   (the run's printed lines, one file each)

PRESENT holds the jump at each client size and presentation path; the
software path has goals, the OpenGL path is reported without one (its goal
holds on a graphics card only, and the machines measured here have none).
"""
import re
import statistics
import sys


def number_after(text, label):
    """The first number on the line that starts with `label`; None when it is missing."""
    for line in text.splitlines():
        if line.startswith(label):
            found = re.search(r"[-+]?\d+(?:\.\d+)?", line[len(label):])
            if found:
                return float(found.group())
    return None


# Client size, its name, and the software path's goal in % of a core.
PRESENT_SIZES = [
    ("377x337", "1x", 3.0),
    ("754x674", "2x", 3.0),
    ("1206x1078", "1080p height", 5.0),
    ("2410x2156", "4K height", 8.0),
]


def present_rows(present):
    rows = []
    for path in ("software", "opengl"):
        for size, name, goal in PRESENT_SIZES:
            value = number_after(present, f"jump CPU {path} {size}:")
            rows.append((f"jump {path} {name}", value, goal if path == "software" else None, " %", size))
    return rows


# Lighthouse's categories and the least score each should reach.
LIGHTHOUSE_GOALS = [("performance", 95.0), ("accessibility", 100.0), ("best practices", 100.0), ("seo", 95.0)]


def lighthouse_rows(web):
    rows = []
    for preset in ("mobile", "desktop"):
        line = re.search(r"^web lighthouse %s: (.*)$" % preset, web, re.M)
        for category, goal in LIGHTHOUSE_GOALS:
            score = re.search(r"%s (\d+(?:\.\d+)?)" % category, line.group(1)) if line else None
            rows.append((f"lighthouse {preset} {category}", float(score.group(1)) if score else None, -goal, "",
                         "median of 3, at least"))
    return rows


def web_rows(web):
    """The browser version's figures (bench/web/web_figures.py); the zip has no goal."""
    difference = re.search(r"^web jump frame gap:.*difference (\d+(?:\.\d+)?) ms", web, re.M)
    firefox_difference = re.search(r"^web firefox jump frame gap:.*difference (\d+(?:\.\d+)?) ms", web, re.M)
    desktop_size = number_after(web, "web main thread during a jump:")
    return [
        ("web before the title", number_after(web, "web downloads before the title:"), 1024.0, " kB", "gzip"),
        ("web before first course", number_after(web, "web downloads before the first course:"), 2048.0, " kB",
         "gzip, title tune included"),
        ("web whole session", number_after(web, "web downloads for a whole session:"), 6144.0, " kB",
         "gzip, all five courses"),
        ("web 2nd visit downloads", number_after(web, "web downloads, second visit:"), None, " kB",
         "the worker's copy"),
        ("web logo, 2nd visit", number_after(web, "web first logo frame, second visit:"), 500.0, " ms",
         "median of 3"),
        ("web site zip", number_after(web, "web site zip:"), None, " MB", ""),
        ("web first logo frame", number_after(web, "web first logo frame:"), 500.0, " ms", "median of 3"),
        ("web jump gap vs desktop", float(difference.group(1)) if difference else None, 2.0, " ms", ""),
        ("web main thread in jump", desktop_size, 10.0, " %", "of a core"),
        ("web main thread, touch", number_after(web, "web main thread during a jump with touch controls at 390x844:"),
         None if desktop_size is None else desktop_size + 1.0, " %", "390x844, goal: desktop size + 1"),
        ("firefox first logo frame", number_after(web, "web firefox first logo frame:"), 500.0, " ms", "median of 3"),
        ("firefox jump gap vs desk", float(firefox_difference.group(1)) if firefox_difference else None, 2.0, " ms",
         ""),
    ] + lighthouse_rows(web)


def main():
    frames, session, first_frame = (open(path).read() for path in sys.argv[1:4])
    present = open(sys.argv[4]).read() if len(sys.argv) > 4 else None
    logo_runs = [float(ms) for ms in re.findall(r"first logo frame: (\d+) ms", first_frame)]
    logo = statistics.median(logo_runs) if logo_runs else None
    logo_note = "median of " + ", ".join(f"{ms:.0f}" for ms in logo_runs) if logo_runs else "not seen"
    rows = [
        ("ground frame / memcpy", number_after(frames, "ratio, ground frame / copy"), 3.0, "x", ""),
        ("title screen CPU", number_after(session, "title screen CPU:"), 2.0, " %", "of a core"),
        ("jump CPU", number_after(session, "jump CPU:"), 3.0, " %", "of a core"),
        ("first logo frame", logo, 200.0, " ms", logo_note),
        ("peak memory", number_after(session, "peak memory:"), 120.0, " MB", ""),
    ]
    if present is not None:
        rows += present_rows(present)
    if len(sys.argv) > 5:
        rows += web_rows(open(sys.argv[5]).read())
    print(f"{'figure':30s} {'value':>10s} {'goal':>10s}  met")
    all_met = True
    for name, value, goal, unit, note in rows:
        if goal is None:
            shown = "missing" if value is None else f"{value:g}{unit}"
            print(f"{name:30s} {shown:>10s} {'no goal':>10s}   -   ({note})")
            continue
        # A negative goal is a least value (a score): met at or above it.
        met = value is not None and (value >= -goal if goal < 0 else value <= goal)
        all_met = all_met and met
        shown = "missing" if value is None else f"{value:g}{unit}"
        wanted = (">= " + f"{-goal:g}{unit}") if goal < 0 else ("<= " + f"{goal:g}{unit}")
        print(f"{name:30s} {shown:>10s} {wanted:>10s}  {'yes' if met else 'NO'}"
              + (f"   ({note})" if note else ""))
    print("every goal met" if all_met else "some goals not met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
