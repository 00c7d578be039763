#!/usr/bin/env bash
# Installs what building and running the editor needs, builds the editor and quilbo-data in
# build-editor/, and opens the editor on a copy of the bundled sample game (the bundled files stay
# clean). JOBS caps the parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-editor
"$root/scripts/install-deps.sh" editor
cmake -S "$root" -B "$build" -G Ninja -DQUILBO_TESTS=OFF -DQUILBO_BENCH=OFF -DQUILBO_WIDGETS=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
echo "Built $build/src/app/quilbo-editor and $build/tools/quilbo-data/quilbo-data"
game=$(mktemp -d "${TMPDIR:-/tmp}/quilbo-sample.XXXXXX")
cp "$root/sample/players.dat" "$root/sample/teams.dat" "$game/"
echo "Sample game copied to $game"
exec "$build/src/app/quilbo-editor" "$game"
