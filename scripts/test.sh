#!/usr/bin/env bash
# Installs the dependencies, then builds and runs every test twice: once in the normal
# build and once built with AddressSanitizer and UndefinedBehaviorSanitizer. The widget
# tests run on Qt's offscreen platform, so no display is needed. Before them, the session
# record fuzzer runs for a minute on its seed corpus (scripts/fuzz.sh), so the test
# results stay the last lines of the output.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

"$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite() {
  local dir="$1"; shift
  echo "== $dir"
  cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$root/$dir" -j "$jobs"
  ctest --test-dir "$root/$dir" -j "$jobs" --output-on-failure --timeout 300
}

echo "== build-fuzz"
"$root/scripts/fuzz.sh" 60

run_suite build -DKX_SANITIZE=OFF -DKX_BUILD_TESTS=ON -DKX_BUILD_BENCH=ON
run_suite build-asan -DKX_SANITIZE=ON -DKX_BUILD_TESTS=ON -DKX_BUILD_BENCH=OFF
