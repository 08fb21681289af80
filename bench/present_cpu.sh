#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The running jump's CPU share at the client sizes players have (1x, 2x, the
# height of a full-HD screen, the height of a 4K screen), at depth 24, with
# each presentation path; several runs each, the median reported.
# Usage: bench/present_cpu.sh path/to/skyplunge [runs]
set -euo pipefail
cd "$(dirname "$0")/.."

GAME="${1:?usage: present_cpu.sh path/to/skyplunge [runs]}"
RUNS="${2:-3}"
SIZES=(377x337 754x674 1206x1078 2410x2156)

median() { tr ' ' '\n' | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for path in software opengl; do
    for size in "${SIZES[@]}"; do
        figures=()
        for _ in $(seq "$RUNS"); do
            line=$(SKY_PRESENT=$path bash bench/session_cpu.sh "$GAME" 5 "$size" 24 | tee /dev/stderr | grep '^jump CPU:')
            figures+=("$(echo "$line" | awk '{print $3}')")
        done
        echo "jump CPU $path $size: $(echo "${figures[*]}" | median) % of a core (median of ${figures[*]}; load $(cut -d' ' -f1-3 /proc/loadavg))"
    done
done
