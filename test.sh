#!/usr/bin/env bash
# Builds VerUda and runs every test: the sanitizer builds first (ASan+UBSan on
# the code without widgets, TSan on the code without Qt), then a short run of
# every fuzz target (clang, libFuzzer), then the full build, so that the
# output ends with the full run's ctest summary.
set -uo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh || exit 1

jobs=$(nproc)
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
# Paths relative to the clone, so that every clone of the project shares the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$jobs}
rc=0

configure_and_build() { # dir, cmake options...
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DVERUDA_WERROR=ON "$@" >/dev/null || return 1
    cmake --build "$dir" -j"$jobs" || return 1
}

echo "== Format check (.clang-format)"
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror; then
    echo "Some files are not formatted: run clang-format -i on the files named above."
    rc=1
fi

if [ "${VERUDA_SKIP_SANITIZERS:-0}" != 1 ]; then
    echo "== ASan+UBSan build (code without widgets)"
    if configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DVERUDA_SANITIZE=address \
        -DVERUDA_WITH_WIDGETS=OFF -DVERUDA_BUILD_BENCH=OFF; then
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --test-dir build-asan --output-on-failure -LE slow || rc=1
    else
        rc=1
    fi
    echo "== TSan build (code without Qt)"
    if configure_and_build build-tsan -DCMAKE_BUILD_TYPE=Debug -DVERUDA_SANITIZE=thread \
        -DVERUDA_WITH_QT=OFF -DVERUDA_BUILD_BENCH=OFF; then
        TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
            ctest --test-dir build-tsan --output-on-failure -LE slow || rc=1
    else
        rc=1
    fi
fi

if [ "${VERUDA_SKIP_SANITIZERS:-0}" != 1 ] && [ "${VERUDA_SKIP_FUZZ:-0}" != 1 ]; then
    # Only the fuzz targets are built here: the rest of the code is built and
    # tested by the other builds. Each target runs VERUDA_FUZZ_SECONDS (20 s by
    # default); a crash, leak, sanitizer report or hang fails the run.
    echo "== Fuzz targets (clang, ASan+UBSan, libFuzzer)"
    if CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVERUDA_WERROR=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERUDA_FUZZ=ON -DVERUDA_WITH_QT=OFF -DVERUDA_BUILD_TESTS=OFF \
        -DVERUDA_BUILD_BENCH=OFF -DVERUDA_FUZZ_SECONDS="${VERUDA_FUZZ_SECONDS:-20}" >/dev/null &&
        cmake --build build-fuzz -j"$jobs" --target fuzzers; then
        ctest --test-dir build-fuzz --output-on-failure -L fuzz || rc=1
    else
        rc=1
    fi
fi

echo "== Full build"
if configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo; then
    ctest --test-dir build --output-on-failure || rc=1
else
    rc=1
fi
exit $rc
