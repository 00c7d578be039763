#!/usr/bin/env bash
# The editor timed from outside, as a user waits for it (bench_outside): start-up, the first
# opening of each window, the finder search, a Find Player keystroke and an undo, each from the
# launch or the input to the last pixel painted, beside a plain Qt peer, in turn, many rounds.
# Brings up its own Xvfb and a D-Bus session bus, as a desktop has, and a full-size game
# (2000 players, 500 teams) with a few backups; the editor runs with a throwaway configuration
# folder, so no editor.dat or recent games of the user are read or written.
#   bench/outside.sh [BUILD_DIR] [RUNS] [-- bench_outside options: --only TEXT, --quiet MS, --markdown]
#   QUILBO_OUTSIDE_DISPLAY  the display number to use (default 64)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-15}
shift $(($# >= 2 ? 2 : $#))
[ "${1:-}" = "--" ] && shift
display=:${QUILBO_OUTSIDE_DISPLAY:-64}

cmake --build "$build" --target bench_outside bench_outside_peer bench_startup_bare \
    quilbo-editor quilbo-sample-generator quilbo-data >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/quilbo-outside.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/game"
"$build/tools/sample-generator/quilbo-sample-generator" "$work/game" --teams 500 --players 2000 \
    >/dev/null
# As many backups as the editor keeps, for Restore Backup to list: each resave keeps one.
for _ in $(seq 10); do
    "$build/tools/quilbo-data/quilbo-data" resave "$work/game" >/dev/null
done

Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do
    [ -S "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
    awk 'NR == 1 { print "export DBUS_SESSION_BUS_ADDRESS=" $0 } NR == 2 { print "bus_pid=" $0 }')"
pids+=("$bus_pid")
export XDG_CONFIG_HOME=$work/configuration XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"
unset QT_QPA_PLATFORM

echo "machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)," \
    "load $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/bench_outside" "$build/src/app/quilbo-editor" "$build/bench/bench_outside_peer" \
    "$build/bench/bench_startup_bare" "$work/game" --runs "$runs" "$@"
