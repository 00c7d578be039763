#!/usr/bin/env bash
# Times the editor's start-up to its first shown main window on a full-size game (2000 players,
# 500 teams) beside a bare Qt window's start-up in the same run, compares their peak memory, and
# measures the idle editor's processor use (the 100 ms write-back tick) over ten seconds.
# Goals: start-up within 1.2x of the bare window, peak memory within 10 MB of it, idle below 0.5%
# of one core. Uses $DISPLAY when set (e.g. under Xvfb), else the offscreen platform.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-15}
idle_seconds=${QUILBO_IDLE_SECONDS:-10}
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen

cmake --build "$build" --target bench_startup_editor bench_startup_bare quilbo-editor \
    quilbo-sample-generator >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/quilbo-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/tools/sample-generator/quilbo-sample-generator" "$work" --teams 500 --players 2000

editor=$build/bench/bench_startup_editor
bare=$build/bench/bench_startup_bare

now_ns() { date +%s%N; }
# one run: wall-clock milliseconds from launch to exit after the first shown window, the
# program's own milliseconds from main() to that point, and its peak memory in kB
run_once() {
    local start end output
    start=$(now_ns)
    output=$("$@" 2>/dev/null)
    end=$(now_ns)
    echo "$(( (end - start) / 1000 )) $(awk '/^shown_ms/ {print $2}' <<<"$output") $(awk '/^peak_kb/ {print $2}' <<<"$output")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

"$bare" >/dev/null 2>&1 || true # warm the file cache
"$editor" "$work" >/dev/null 2>&1 || true
: >"$work/bare.txt"
: >"$work/caption.txt"
: >"$work/editor.txt"
for _ in $(seq "$runs"); do # in turn, so that all see the same machine
    run_once "$bare" >>"$work/bare.txt"
    run_once "$bare" --caption >>"$work/caption.txt"
    run_once "$editor" "$work" >>"$work/editor.txt"
done

column_median() { awk -v c="$2" '{ print $c }' "$1" | median; }
bare_us=$(column_median "$work/bare.txt" 1)
editor_us=$(column_median "$work/editor.txt" 1)
bare_main=$(column_median "$work/bare.txt" 2)
editor_main=$(column_median "$work/editor.txt" 2)
bare_kb=$(column_median "$work/bare.txt" 3)
caption_us=$(column_median "$work/caption.txt" 1)
caption_main=$(column_median "$work/caption.txt" 2)
caption_kb=$(column_median "$work/caption.txt" 3)
editor_kb=$(column_median "$work/editor.txt" 3)

# idle: the real editor on the same game, after it has settled
"$build/src/app/quilbo-editor" "$work" >/dev/null 2>&1 &
pid=$!
sleep 3
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$idle_seconds"
after=$(ticks)
kill "$pid"
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)

awk -v cu="$caption_us" -v cm="$caption_main" -v ck="$caption_kb" -v bu="$bare_us" -v eu="$editor_us" -v bm="$bare_main" -v em="$editor_main" \
    -v bk="$bare_kb" -v ek="$editor_kb" -v t0="$before" -v t1="$after" -v hz="$hz" \
    -v secs="$idle_seconds" -v runs="$runs" 'BEGIN {
    ratio = eu / bu
    extra = (ek - bk) / 1024
    idle = (t1 - t0) / hz / secs * 100
    printf "start-up to first shown window, median of %d runs (launch to exit):\n", runs
    printf "  bare Qt window  %7.1f ms   (from main: %6.1f ms)   peak %6.1f MB\n", bu / 1000, bm, bk / 1024
    printf "  ... with caption%7.1f ms   (from main: %6.1f ms)   peak %6.1f MB\n", cu / 1000, cm, ck / 1024
    printf "  QUILBO editor   %7.1f ms   (from main: %6.1f ms)   peak %6.1f MB\n", eu / 1000, em, ek / 1024
    printf "  ratio %.2fx (goal 1.2x)   extra memory %.1f MB (goal 10 MB)\n", ratio, extra
    printf "  beside the window with a caption: ratio %.2fx, extra memory %.1f MB\n", eu / cu, (ek - ck) / 1024
    printf "idle editor over %d s: %.2f%% of one core (goal 0.5%%)\n", secs, idle
    ok = ratio <= 1.2 && extra <= 10 && idle < 0.5
    print ok ? "all goals met" : "GOAL MISSED"
}'
