#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The page's Lighthouse scores, mobile and desktop presets, median of three.

Usage: lighthouse.py BUILD_WEB TOOLS_DIR

Lighthouse comes from npm, pinned, into TOOLS_DIR the first time; it drives
the system's Chromium against the site served with gzip as a host serves it.
Prints one line a preset (bench/goals.py reads them):
  web lighthouse mobile: performance 97, accessibility 100, best practices 100, seo 100 (runs: ...)
A figure on a shared machine, not a test.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from gzip_site import GzipSite

VERSION = "12.8.2"  # the last that runs on Debian 12's Node.js 20
CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]
RUNS = 3


def lighthouse_binary(tools):
    binary = os.path.join(tools, "node_modules", ".bin", "lighthouse")
    if not os.path.exists(binary):
        os.makedirs(tools, exist_ok=True)
        subprocess.run(["npm", "install", "--prefix", tools, "--no-audit", "--no-fund", "--loglevel=error",
                        "lighthouse@" + VERSION], check=True, stdout=subprocess.DEVNULL)
    return binary


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    return None


def one_run(binary, url, preset, work):
    """{category: score out of 100} of one Lighthouse run, or None."""
    report = os.path.join(work, "report.json")
    command = [binary, url, "--quiet", "--output=json", "--output-path=" + report,
               "--only-categories=" + ",".join(CATEGORIES),
               "--chrome-flags=--headless=new --no-sandbox --disable-gpu --user-data-dir=" + tempfile.mkdtemp(dir=work)]
    if preset == "desktop":
        command.append("--preset=desktop")
    result = subprocess.run(command, env={**os.environ, "CHROME_PATH": chromium()}, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, timeout=300)
    if result.returncode != 0 or not os.path.exists(report):
        sys.stderr.write(result.stderr.decode("utf-8", "replace")[-2000:])
        return None
    with open(report, encoding="utf-8") as f:
        categories = json.load(f)["categories"]
    os.remove(report)
    return {name: round(100 * (categories[name]["score"] or 0)) for name in CATEGORIES}


def main():
    build, tools = sys.argv[1], sys.argv[2]
    if not chromium():
        print("web lighthouse: not measured (no Chromium)")
        return 0
    binary = lighthouse_binary(tools)
    work = tempfile.mkdtemp(prefix="sky-lighthouse-")
    try:
        with GzipSite(build) as site:
            for preset in ("mobile", "desktop"):
                runs = [run for run in (one_run(binary, site.url("index.html"), preset, work) for _ in range(RUNS))
                        if run]
                if not runs:
                    print("web lighthouse %s: not measured (every run failed)" % preset)
                    continue
                medians = {name: statistics.median(run[name] for run in runs) for name in CATEGORIES}
                print("web lighthouse %s: %s (runs: %s)" % (
                    preset, ", ".join("%s %g" % (name.replace("-", " "), medians[name]) for name in CATEGORIES),
                    "; ".join("/".join(str(run[name]) for name in CATEGORIES) for run in runs)))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
