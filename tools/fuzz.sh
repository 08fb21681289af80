#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Fuzzes the file readers with libFuzzer: builds the fuzz targets with clang
# in build-fuzz/ and runs each for the given number of seconds (600 unless
# told), two at a time. New inputs go to build-fuzz/fuzz-corpus/<target>/,
# crashes to build-fuzz/fuzz-crashes/<target>/; a crash kept as a regression
# case is copied into tests/fuzz/corpus/<target>/ under a name saying what it
# broke; load_game shares saved_game's folder.
#
#   tools/fuzz.sh [seconds] [target...]    targets: record_file high_score saved_game load_game
set -eu

seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=${*:-record_file high_score saved_game load_game}

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz

# The libraries under test get coverage counters (fuzzer-no-link) and the
# sanitizers; the targets themselves add -fsanitize=fuzzer.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKY_SANITIZE=ON -DSKY_BUILD_TOOLS=OFF -DSKY_BUILD_BENCH=OFF -DSKY_ONLY_TEST_SUITES=fuzz \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
for target in $targets; do
  cmake --build "$build" -j2 --target "fuzz_$target"
done

# The checked-in inputs of a target: both saved-game targets read one folder.
corpus_of() {
  case $1 in
    load_game) echo saved_game ;;
    *) echo "$1" ;;
  esac
}

run() {
  target=$1
  mkdir -p "$build/fuzz-corpus/$target" "$build/fuzz-crashes/$target"
  # The first folder takes the new inputs; the checked-in seeds stay as they are.
  status=0
  ASAN_OPTIONS=detect_leaks=1 "$build/fuzz_$target" \
    "$build/fuzz-corpus/$target" "$root/tests/fuzz/corpus/$(corpus_of "$target")" \
    -max_len=4096 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-crashes/$target/" \
    >"$build/fuzz-$target.log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-$target.log")
  cov=$(grep -E '^#[0-9]+.*(DONE|cov:)' "$build/fuzz-$target.log" | tail -n 1)
  echo "$target: exit $status, $runs executions; $cov"
  return $status
}

failed=0
set -- $targets
while [ $# -gt 0 ]; do
  # Two at a time: the machine is shared.
  first=$1; shift
  if [ $# -gt 0 ]; then
    second=$1; shift
    run "$first" & pid=$!
    run "$second" || failed=1
    wait $pid || failed=1
  else
    run "$first" || failed=1
  fi
done
[ $failed -eq 0 ] || echo "crashes: see $build/fuzz-crashes/ and the logs $build/fuzz-*.log" >&2
exit $failed
