#!/usr/bin/env bash
# Builds the editor and opens it on a copy of the bundled sample game (the bundled files stay clean).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DQUILBO_BENCH=OFF -DQUILBO_TESTS=OFF >/dev/null
cmake --build "$root/build" --target quilbo-editor
game=$(mktemp -d "${TMPDIR:-/tmp}/quilbo-sample.XXXXXX")
cp "$root/sample/players.dat" "$root/sample/teams.dat" "$game/"
echo "Sample game copied to $game"
exec "$root/build/src/app/quilbo-editor" "$game"
