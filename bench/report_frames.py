#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Prints frame_bench's JSON results as the figures the project reports."""
import json
import sys

runs = {b["name"]: b["cpu_time"] for b in json.load(sys.stdin)["benchmarks"]}
labels = [
    ("BM_TitlePass", "title pass"),
    ("BM_SelectionPass", "selection pass"),
    ("BM_JumpFrameAtStart", "jump frame, start of a jump"),
    ("BM_JumpFrameAtGround", "jump frame, at ground level (1400 px)"),
    ("BM_JumpFrameAtGroundRecorded", "the same, recorded for sharing"),
    ("BM_CopyVisibleWindow", "memcpy of the visible 383 x 381 pixels"),
    ("BM_PresentFrame/377/337", "PresentFrame at 1x (offscreen)"),
    ("BM_PresentFrame/754/674", "PresentFrame at 2x (offscreen)"),
    ("BM_PresentFrame/1131/1011", "PresentFrame at 3x (offscreen)"),
    ("BM_PresentFrame/1184/1058", "PresentFrame at 3.14x, 1080p full screen"),
    ("BM_PresentFrame/1206/1078", "PresentFrame at 1206 x 1078, 1080p height"),
    ("BM_PresentFrame/2410/2156", "PresentFrame at 2410 x 2156, 4K height"),
]
for name, label in labels:
    print(f"{label:42s} {runs[name]:8.1f} us")
copy = runs["BM_CopyVisibleWindow"]
for name, label in [("BM_JumpFrameAtStart", "start frame"), ("BM_JumpFrameAtGround", "ground frame")]:
    print(f"{'ratio, ' + label + ' / copy':42s} {runs[name] / copy:8.1f}")
