#!/usr/bin/env bash
# fuzz/run.sh BINARY SECONDS: fuzzes the game files for SECONDS on a copy of the corpus.
# Exits non-zero when the fuzzer finds a fault; the input that shows it is kept and its path
# printed, to become a row of the regression test.
set -uo pipefail
if [ $# -lt 1 ]; then
    echo "usage: $0 BINARY [SECONDS]" >&2
    exit 2
fi
binary=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
mkdir "$work/corpus" "$work/artifacts"
cp "$here"/corpus/* "$work/corpus/"

ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -dict="$here/game_files.dict" -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
    "$work/corpus"
status=$?
if [ $status -ne 0 ] || [ -n "$(ls -A "$work/artifacts")" ]; then
    echo "fuzz_game_files found a fault (exit $status); inputs kept in $work/artifacts:" >&2
    ls -l "$work/artifacts" >&2
    exit 1
fi
rm -rf "$work"
echo "fuzz_game_files: no fault in ${seconds}s"
