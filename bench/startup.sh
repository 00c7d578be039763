#!/usr/bin/env bash
# Start-up of quilbo-editor itself on a full-size game (2000 players, 500 teams) to its first
# painted window, beside a bare Qt window showing one label, the two started in turn, with their
# peak memory (bench_startup); then the idle editor's processor use (the 100 ms write-back tick)
# over ten seconds. The editor runs with the game directory on its command line and a throwaway
# configuration folder that does not exist at first, so no editor.dat is read or written.
# Goals: start-up within 1.3x the bare window, peak memory within 10 MB of it, idle below 0.5% of
# one core. Uses $DISPLAY when set (e.g. under Xvfb), else the offscreen platform.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-15}
idle_seconds=${QUILBO_IDLE_SECONDS:-10}
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen

cmake --build "$build" --target bench_startup bench_startup_bare quilbo-editor \
    quilbo-sample-generator >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/quilbo-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/game"
"$build/tools/sample-generator/quilbo-sample-generator" "$work/game" --teams 500 --players 2000
editor=$build/src/app/quilbo-editor

"$build/bench/bench_startup" "$editor" "$build/bench/bench_startup_bare" "$work/game" "$runs"

# idle: the editor on the same game, after it has settled
XDG_CONFIG_HOME="$work/no-configuration" "$editor" "$work/game" >/dev/null 2>&1 &
pid=$!
sleep 3
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$idle_seconds"
after=$(ticks)
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v t0="$before" -v t1="$after" -v hz="$(getconf CLK_TCK)" -v secs="$idle_seconds" 'BEGIN {
    idle = (t1 - t0) / hz / secs * 100
    printf "idle editor over %d s: %.2f%% of one core (goal: below 0.5%%)\n", secs, idle
    print idle < 0.5 ? "idle goal met" : "GOAL MISSED"
}'
