#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs a test program compiled for Node: run_node.sh NODE PROGRAM.js [ARGS...]
# A Node newer than Debian's would fetch the program's .wasm over the network
# API and fail on a file path; --no-experimental-fetch keeps it on the file
# system (Debian's Node 18 accepts the flag too).
set -euo pipefail
node=$1 program=$2
shift 2
if [[ ! -f $program ]]; then
    echo "$program is missing: build the browser version first (bash setup.sh --web, or see the README)" >&2
    exit 1
fi
exec "$node" --no-experimental-fetch "$program" "$@"
