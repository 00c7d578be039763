#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless, one line per stage:
# the formatting check; the build with warnings as errors and its tests; the tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang), leak detection on; each fuzz target for a
# bounded time; the Debian package, unpacked and run, and lintian on it; the validators of the
# files it installs.
#
# Each stage's whole output goes to build/test-logs/STAGE.log; when a stage fails, the tail of
# its log is printed with the log's path and the script exits non-zero.
#   JOBS                 parallel jobs for building and testing (default: every core)
#   QUILBO_FUZZ_SECONDS  how long each fuzz target runs (default: 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
fuzz_seconds=${QUILBO_FUZZ_SECONDS:-60}
logs=$root/build/test-logs
export QT_QPA_PLATFORM=offscreen

# The fuzz targets of fuzz/, one a line: the target, then its corpus folder and its dictionary,
# both under fuzz/.
fuzz_targets=(
    "fuzz_game_files corpus game_files.dict"
    "fuzz_csv_import corpus-csv csv_import.dict"
    "fuzz_batch_script corpus-batch batch_script.dict"
    "fuzz_patch corpus-patch patch.dict"
    "fuzz_merge corpus-merge merge.dict"
)

# The leaks of the system libraries that the sanitizer runs know of; none of our own.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"

tests_passed=0
started=$SECONDS

# run_stage LABEL NAME FUNCTION [ARGUMENT...]: runs the stage function with its output in
# NAME.log; the function may write a short result to descriptor 3.
run_stage() {
    local label=$1 name=$2
    shift 2
    local log=$logs/$name.log result=$logs/$name.result stage_started=$SECONDS
    printf '%s ... ' "$label"
    set +e
    (
        set -euo pipefail
        "$@"
    ) >"$log" 2>&1 3>"$result"
    local status=$?
    set -e
    local summary
    summary=$(tr '\n' ' ' <"$result" | sed 's/ *$//')
    if [ $status -ne 0 ]; then
        echo "FAILED (exit $status)"
        echo "---- last lines of $log:"
        tail -n 40 "$log"
        echo "---- whole log: $log"
        exit 1
    fi
    echo "ok (${summary:+$summary, }$((SECONDS - stage_started)) s)"
}

# run_ctest BUILD: every test of BUILD; writes how many passed to descriptor 3 and the count to
# BUILD/tests-passed.
run_ctest() {
    local build=$1
    ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" | tee "$build/ctest.out"
    local count
    count=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9][0-9]*\)$/\1/p' "$build/ctest.out")
    [ "${count:-0}" -gt 0 ] || { echo "no test ran" >&2; return 1; }
    echo "$count" >"$build/tests-passed"
    echo "$count tests passed" >&3
}

formatting() {
    cd "$root"
    local files
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
    clang-format --dry-run --Werror "${files[@]}"
    echo "${#files[@]} files" >&3
}

build_and_test() {
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILBO_WERROR=ON \
        -DQUILBO_TESTS=ON -DQUILBO_BENCH=ON -DQUILBO_WIDGETS=ON -DQUILBO_SANITIZE=OFF -DQUILBO_FUZZ=OFF
    cmake --build "$root/build" -j "$jobs"
    run_ctest "$root/build"
}

# With clang, whose undefined-behaviour checks take in conversions of numbers outside their type.
sanitizers() {
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # A folder configured with another compiler is configured afresh.
    if [ -f "$root/build-asan/CMakeCache.txt" ] &&
        ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++-14$' "$root/build-asan/CMakeCache.txt"; then
        rm -rf "$root/build-asan"
    fi
    cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILBO_SANITIZE=ON \
        -DCMAKE_CXX_COMPILER=clang++-14 \
        -DQUILBO_WERROR=ON -DQUILBO_TESTS=ON -DQUILBO_BENCH=OFF -DQUILBO_WIDGETS=ON -DQUILBO_FUZZ=OFF
    cmake --build "$root/build-asan" -j "$jobs"
    run_ctest "$root/build-asan"
}

fuzz_build() {
    cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-14 -DQUILBO_FUZZ=ON -DQUILBO_WIDGETS=OFF -DQUILBO_TESTS=OFF \
        -DQUILBO_BENCH=OFF -DQUILBO_SANITIZE=OFF
    # Only the fuzz targets: the data layer is instrumented for them, and links into nothing else.
    local entry targets=()
    for entry in "${fuzz_targets[@]}"; do
        targets+=("${entry%% *}")
    done
    cmake --build "$root/build-fuzz" -j "$jobs" --target "${targets[@]}"
    echo "${targets[*]}" >&3
}

# fuzz TARGET CORPUS DICTIONARY
fuzz() {
    "$root/fuzz/run.sh" "$root/build-fuzz/fuzz/$1" "$fuzz_seconds" "$root/fuzz/$2" "$root/fuzz/$3"
    sed -n 's/^stat::number_of_executed_units: *\([0-9]*\)/\1 runs/p' "$logs/$1.log" | tail -n 1 >&3
}

# A release build of its own, packaged, unpacked into a scratch folder and run from there.
package() {
    local build=$root/build-package
    local unpacked=$build/unpacked
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
        -DQUILBO_WERROR=ON -DQUILBO_TESTS=OFF -DQUILBO_BENCH=OFF -DQUILBO_WIDGETS=ON \
        -DQUILBO_SANITIZE=OFF -DQUILBO_FUZZ=OFF
    cmake --build "$build" -j "$jobs"
    rm -f "$build"/*.deb
    (cd "$build" && cpack -G DEB)
    local debs=("$build"/*.deb)
    [ ${#debs[@]} -eq 1 ]
    local deb=${debs[0]}
    [ -f "$deb" ]
    dpkg-deb --info "$deb"
    dpkg-deb --contents "$deb"
    rm -rf "$unpacked"
    dpkg-deb -x "$deb" "$unpacked"

    "$unpacked/usr/bin/quilbo-data" check "$unpacked/usr/share/quilbo-editor/sample"
    local version expected shown
    version=$(dpkg-deb --field "$deb" Version)
    # The program's version is the package's without its Debian revision.
    expected="quilbo-editor ${version%-*}"
    shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$unpacked/usr/bin/quilbo-editor" --version)
    echo "quilbo-editor --version without a display: $shown"
    [ "$shown" = "$expected" ]

    # Any error or warning of lintian fails the stage; its pedantic and informational tags are
    # listed in the log and counted.
    local report status=0
    report=$(lintian --pedantic --display-info --fail-on error,warning "$deb" 2>&1) || status=$?
    echo "lintian --pedantic --display-info $(basename "$deb"):"
    echo "${report:-no tag}"
    if [ $status -ne 0 ] || grep -q '^[EW]: ' <<<"$report"; then
        return 1
    fi
    local tags
    tags=$(grep -c '^[PIX]: ' <<<"$report" || true)
    echo "$(basename "$deb"), $(dpkg-deb --contents "$deb" | grep -cv '/$') files, lintian clean" \
        "(${tags} pedantic or informational tags)" >&3
}

# The desktop entry, the metainfo and the manual pages, as the package installs them.
installed_files() {
    local usr=$root/build-package/unpacked/usr
    local desktop=("$usr"/share/applications/*.desktop)
    local metainfo=("$usr"/share/metainfo/*.metainfo.xml)
    local pages=("$usr"/share/man/man1/*.1.gz)
    [ ${#desktop[@]} -eq 1 ]
    [ ${#metainfo[@]} -eq 1 ]
    [ ${#pages[@]} -eq 2 ]
    # What the editor and the manual pages name.
    local doc=$usr/share/doc/quilbo-editor
    local file
    for file in "$doc"/{help.txt,README.md,docs/patch-format.md,copyright,changelog.Debian.gz} \
        "$usr"/share/quilbo-editor/sample/{teams,players}.dat \
        "$usr"/share/quilbo-editor/translations/quilbo-editor_en.qm; do
        [ -f "$file" ] || { echo "not installed: ${file#"$usr"/}" >&2; return 1; }
    done
    # The entry's icon is there in every folder of the icon theme.
    local icon folder sizes=()
    icon=$(sed -n 's/^Icon=//p' "${desktop[0]}")
    for folder in "$usr"/share/icons/hicolor/*/apps; do
        [ -f "$folder/$icon.png" ] || [ -f "$folder/$icon.svg" ]
        sizes+=("$(basename "$(dirname "$folder")")")
    done
    echo "icon $icon: ${sizes[*]}"
    # desktop-file-validate exits 0 on warnings and hints: any word from it fails the stage.
    local complaints
    complaints=$(desktop-file-validate "${desktop[0]}" 2>&1)
    echo "desktop-file-validate $(basename "${desktop[0]}"): ${complaints:-no complaint}"
    [ -z "$complaints" ]
    appstreamcli validate --no-net --pedantic "${metainfo[0]}"
    # The tree as installed: the metainfo finds its desktop entry.
    appstreamcli validate-tree --no-net --pedantic "$root/build-package/unpacked"
    for page in "${pages[@]}"; do
        local warnings
        warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
        echo "groff -ww $(basename "$page"): ${warnings:-no warning}"
        [ -z "$warnings" ]
    done
    echo "desktop entry, metainfo, ${#sizes[@]} icon sizes, ${#pages[@]} manual pages" >&3
}

"$root/scripts/install-deps.sh" test
mkdir -p "$logs"

run_stage "formatting" formatting formatting
run_stage "build" build build_and_test
tests_passed=$((tests_passed + $(cat "$root/build/tests-passed")))
run_stage "sanitizers" sanitizers sanitizers
tests_passed=$((tests_passed + $(cat "$root/build-asan/tests-passed")))
run_stage "fuzz build" fuzz-build fuzz_build
for entry in "${fuzz_targets[@]}"; do
    read -r target corpus dictionary <<<"$entry"
    label=${target#fuzz_}
    run_stage "fuzz ${label//_/ } ${fuzz_seconds}s" "$target" fuzz "$target" "$corpus" "$dictionary"
done
run_stage "package" package package
run_stage "installed files" installed-files installed_files

# Every stage above stops the script on a failure, so reaching here means all passed.
echo "all stages passed in $((SECONDS - started)) s; logs in $logs"
echo "tests: ${tests_passed} passed, 0 failed"
