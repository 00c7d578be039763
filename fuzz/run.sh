#!/usr/bin/env bash
# fuzz/run.sh BINARY SECONDS CORPUS_DIR [DICT]: runs the libFuzzer target BINARY for SECONDS on a
# copy of its corpus (the committed corpus stays as it is), with its dictionary when given.
# Exits non-zero when the fuzzer finds a fault; the input that shows it is kept and its path
# printed, to become a row of the regression test.
set -uo pipefail
usage="usage: $0 BINARY SECONDS CORPUS_DIR [DICT]"
if [ $# -lt 3 ] || [ $# -gt 4 ]; then
    echo "$usage" >&2
    exit 2
fi
binary=$1
seconds=$2
corpus=$3
dictionary=${4:-}
if [ ! -x "$binary" ] || ! [[ $seconds =~ ^[1-9][0-9]*$ ]] || [ ! -d "$corpus" ] ||
    { [ -n "$dictionary" ] && [ ! -f "$dictionary" ]; }; then
    echo "$usage: BINARY must be a program, SECONDS a whole number, CORPUS_DIR a folder and DICT a file" >&2
    exit 2
fi
name=$(basename "$binary")
work=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
mkdir "$work/corpus" "$work/artifacts"
cp -R "$corpus"/. "$work/corpus/"

options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384
    -artifact_prefix="$work/artifacts/" -print_final_stats=1)
[ -n "$dictionary" ] && options+=(-dict="$dictionary")
ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    "$binary" "${options[@]}" "$work/corpus"
status=$?
if [ $status -ne 0 ] || [ -n "$(ls -A "$work/artifacts")" ]; then
    echo "$name found a fault (exit $status); inputs kept in $work/artifacts:" >&2
    ls -l "$work/artifacts" >&2
    exit 1
fi
rm -rf "$work"
echo "$name: no fault in ${seconds}s"
