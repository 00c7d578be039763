#!/usr/bin/env bash
# Builds everything and runs every test headless: the test suite, then the tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the file-format fuzzer for a bounded time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${QUILBO_FUZZ_SECONDS:-60}
export QT_QPA_PLATFORM=offscreen

"$root/scripts/install-deps.sh"

echo "== formatting"
(cd "$root" && git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror)

echo "== build and test"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILBO_WERROR=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
test_count=$(ctest --test-dir "$root/build" -N | sed -n 's/^Total Tests: //p')

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILBO_SANITIZE=ON -DQUILBO_WERROR=ON \
    -DQUILBO_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

if [ -f "$root/fuzz/CMakeLists.txt" ]; then
    echo "== fuzzing the game file loader for ${fuzz_seconds}s"
    cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-14 -DQUILBO_FUZZ=ON -DQUILBO_WIDGETS=OFF -DQUILBO_TESTS=OFF \
        -DQUILBO_BENCH=OFF >/dev/null
    cmake --build "$root/build-fuzz" -j "$jobs" --target fuzz_game_files
    "$root/fuzz/run.sh" "$root/build-fuzz/fuzz/fuzz_game_files" "$fuzz_seconds"
fi

# Every step above stops the script on a failure, so reaching here means all passed.
echo "test programs: ${test_count} passed, 0 failed"
